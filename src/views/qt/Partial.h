// The partial-check window: the calls that contain what is typed in the call field, from the log,
// the InstaMatch list and master.scp, in the colours the search gives them. A tool window that never
// takes the focus from the entry box; its close box hides it and switches the search off.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "state/qt/QtToolWindow.h"
#include "views/PartialCheck.h"

class QLabel;

namespace zob {

struct ProgramState;

class Partial : public QtToolWindow {
    Q_OBJECT

  public:
    explicit Partial(QWidget* parent = nullptr);

    // The search for the fragment, then the labels and the window as it says.
    void Search(ProgramState& st, const std::string& fragment);
    // The result captions emptied; with onlyWhenVisible a hidden window keeps them.
    void Clear(bool onlyWhenVisible);

    PartialCheckModel& Model() { return model_; }
    QLabel* MatchLabel(int i) const { return match_[static_cast<std::size_t>(i)]; }
    QLabel* SCPLabel(int i) const { return scp_[static_cast<std::size_t>(i)]; }

    // A click on a result: its call goes into the call field.
    std::function<void(const std::string& call)> onPick;
    // The close box: the main window unticks its View item and the search is switched off.
    std::function<void()> onClosedByUser;
    // The search brought the hidden window up: the main window ticks its View item.
    std::function<void()> onShownBySearch;

  protected:
    // A fresh model laid out; a shown window renders what it holds.
    void Fill() override;
    void Shown() override { Render(); }
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Layout();
    void Render();

    PartialCheckModel model_;
    std::array<QLabel*, kPartialMatchLabels> match_{};
    std::array<QLabel*, kPartialSCPLabels> scp_{};
    QLabel* instaHeading_ = nullptr;
    QLabel* scpHeading_ = nullptr;
};

}  // namespace zob
