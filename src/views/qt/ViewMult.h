// The multiplier window: the painted canvas and the prefix scroll bar VScroll1, both as the model
// says. Moving the scroll bar by hand runs the model's change handler.
#pragma once

#include "views/qt/PaintedToolWindow.h"

class QScrollBar;

namespace zob {

class ViewMult : public PaintedToolWindow {
    Q_OBJECT

  public:
    explicit ViewMult(ViewMultModel& model, QWidget* parent = nullptr);
    QScrollBar* VScroll1() const { return scroll_; }

  protected:
    void SyncControls() override;

  private:
    ViewMultModel& mult_;
    QScrollBar* scroll_;
};

}  // namespace zob
