// The dialog "Edit CW Messages": the running contest's nine message bodies with their display forms,
// the two exchange messages and the dupe message, typed in capitals. OK stores them trimmed (each
// radio-and-repeat prefix kept) and runs onStored; Cancel keeps nothing.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "state/LogWindows.h"
#include "state/qt/TwipGeometry.h"

class QLineEdit;

namespace zob {

struct ProgramState;

class EditMac : public QDialog, public MessageEditorWindow {
    Q_OBJECT

  public:
    explicit EditMac(ProgramState& st, QWidget* parent = nullptr);

    // MessageEditorWindow: modal from the Edit menu; from the message window without blocking, the
    // cursor in the body of message line + 1. An editor already open comes to the front.
    void ShowEditor(bool modal, int line) override;

    QLineEdit* FullMacro(int k) const { return FullMacro_[static_cast<std::size_t>(k)]; }
    QLineEdit* ShMacro(int k) const { return ShMacro_[static_cast<std::size_t>(k)]; }
    QLineEdit* Exchange(int j) const { return Exchange_[static_cast<std::size_t>(j)]; }
    QLineEdit* Dupe() const { return Dupe_; }
    void ClickOK();
    void ClickCancel();

    // After OK has stored the table: the settings file saved with the window places, the message
    // window rebuilt.
    std::function<void()> onStored;

  protected:
    void done(int result) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    void Fill();
    // Where the first opening of a run stands: centred over the main window, else on the screen.
    QPoint FirstPlace() const;
    QLineEdit* Box(const char* name, int index, int left, int top, int width);

    ProgramState& st_;
    std::array<QLineEdit*, 9> FullMacro_{};
    std::array<QLineEdit*, 9> ShMacro_{};
    std::array<QLineEdit*, 2> Exchange_{};
    QLineEdit* Dupe_ = nullptr;
    // Where its frame stood when it was last put away: the next opening comes back there, where the
    // window manager, which takes a hidden window's frame away, would have Qt put its inside.
    KeptPlace place_;
    std::optional<QPoint> stood_;
};

}  // namespace zob
