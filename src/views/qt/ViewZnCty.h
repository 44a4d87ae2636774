// The zones-and-countries window: the painted grid, the tab strip of zones and continents and the
// radio choice, placed by the model's rules for the window's height. Clicks go to the model, which
// repaints; nothing here takes the keyboard.
#pragma once

#include "views/qt/PaintedToolWindow.h"

class QLabel;
class QRadioButton;
class QTabBar;

namespace zob {

class ViewZnCty : public PaintedToolWindow {
    Q_OBJECT

  public:
    explicit ViewZnCty(ZnCtyModel& model, QWidget* parent = nullptr);
    QTabBar* TabStripZnCty() const { return tabs_; }
    QRadioButton* OptionR1() const { return r1_; }
    QRadioButton* OptionR2() const { return r2_; }

  protected:
    void SyncControls() override;

  private:
    ZnCtyModel& zn_;
    QTabBar* tabs_;
    QLabel* label_;
    QRadioButton* r1_;
    QRadioButton* r2_;
};

}  // namespace zob
