// The QSO statistics window: the band table, the rate lines and the operating times, as labels placed
// by the layout for the open log's contest and rewritten by every update. Its close box hides it.
#pragma once

#include <array>
#include <functional>

#include "state/qt/QtToolWindow.h"
#include "views/QSOStatsModel.h"

class QLabel;

namespace zob {

struct ProgramState;

class QSOStats : public QtToolWindow, public QSOStatsSurface {
    Q_OBJECT

  public:
    explicit QSOStats(const ProgramState& st, QWidget* parent = nullptr);

    // QSOStatsSurface.
    void EnsureLoaded() override { Load(); }
    void Apply(const QSOStatsUpdate& update) override;

    QLabel* Label(int label) const { return labels_[static_cast<std::size_t>(label)]; }
    int RatesTop() const { return layout_.RatesTop; }

    // The close box: the main window unticks its View item.
    std::function<void()> onClosedByUser;

  protected:
    // The layout for the open log's contest, and the window's place; closing empties the labels.
    void Fill() override;
    void Empty() override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void PlaceLabel(int label);
    // Grows a window that has no saved place until its shown labels fit.
    void FitToLabels();

    const ProgramState& st_;
    bool fitToLabels_ = false;
    QSOStatsLayout layout_;
    std::array<QLabel*, StatsLabelCount> labels_{};
    std::array<int, StatsLabelCount> lefts_{};  // twips
};

}  // namespace zob
