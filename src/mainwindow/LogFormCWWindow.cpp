#include "mainwindow/LogFormCWWindow.h"

#include "mainwindow/LogFormHandlers.h"
#include "state/LogFormModel.h"
#include "state/AppContext.h"

namespace zob {

void LogFormCWWindow::ShowCWSpeed(Int16 speed) {
    LogFormModel& m = app_.windows.LogForm.Model();
    m.lblSpeedCW.caption = " " + std::to_string(speed);
    SetScrollCWPC(app_, speed);
    app_.windows.LogForm.Render();
}

std::string LogFormCWWindow::TimingDisplayCaption() const { return app_.windows.LogForm.Model().NeedPfxLabel.caption; }

void LogFormCWWindow::ShowTimingDisplay(const std::string& caption) {
    LogFormModel& m = app_.windows.LogForm.Model();
    m.NeedPfxLabel.caption = caption;
    m.NeedPfxLabel.visible = true;
    app_.windows.LogForm.Render();
}

void LogFormCWWindow::HideTimingDisplay() {
    LogFormModel& m = app_.windows.LogForm.Model();
    m.NeedPfxLabel.caption.clear();
    m.NeedPfxLabel.visible = false;
    app_.windows.LogForm.Render();
}

}  // namespace zob
