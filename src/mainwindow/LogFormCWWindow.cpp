/*
 * Puts the CW sender's speed and timing text into the main window's model and renders after each
 * change. The timing display borrows the prefix label: the first show saves the label's place, and
 * the next hide gives it back.
 */
#include "mainwindow/LogFormCWWindow.h"

#include <algorithm>

#include "mainwindow/LogFormHandlers.h"
#include "state/LogFormModel.h"
#include "state/AppContext.h"

namespace zob {

void LogFormCWWindow::ShowCWSpeed(Int16 speed) {
    LogFormModel& m = app_.windows.LogForm.Model();
    m.lblSpeedCW.caption = " " + std::to_string(speed);
    // Does nothing when the bar already stands at this speed, which is why the caption is set
    // separately above.
    SetScrollCWPC(app_, speed);
    app_.windows.LogForm.Render();
}

std::string LogFormCWWindow::TimingDisplayCaption() const { return app_.windows.LogForm.Model().NeedPfxLabel.caption; }

void PlaceTimingDisplay(LogFormModel& m) {
    ControlState& l = m.NeedPfxLabel;
    // The rightmost edge decides: edges at 2400 and 3000 put the display at 3100.
    int right = 0;
    for (const ControlState* c : {&m.InData[0], &m.InData[1], &m.lblCallsign, &m.lblExchange, &m.lblDupe})
        right = std::max(right, c->left + c->width);
    l.left = right + kTimingDisplayGap;
    l.top = m.MultsLabel.top + m.MultsLabel.height + kTimingDisplayGap;
    l.width = kTimingDisplayWidth;
    l.height = kTimingDisplayHeight;
}

void LogFormCWWindow::ShowTimingDisplay(const std::string& caption) {
    LogFormModel& m = app_.windows.LogForm.Model();
    // A repeated show must not save again, or the display's own place would replace the label's
    // and hide could not restore it.
    if (!moved_) {
        const ControlState& l = m.NeedPfxLabel;
        prefixPlace_ = {l.left, l.top, l.width, l.height};
        moved_ = true;
    }
    PlaceTimingDisplay(m);
    m.NeedPfxLabel.caption = caption;
    m.NeedPfxLabel.visible = true;
    app_.windows.LogForm.Render();
}

void LogFormCWWindow::HideTimingDisplay() {
    LogFormModel& m = app_.windows.LogForm.Model();
    m.NeedPfxLabel.caption.clear();
    m.NeedPfxLabel.visible = false;
    if (moved_) {
        ControlState& l = m.NeedPfxLabel;
        l.left = prefixPlace_[0];
        l.top = prefixPlace_[1];
        l.width = prefixPlace_[2];
        l.height = prefixPlace_[3];
        moved_ = false;
    }
    app_.windows.LogForm.Render();
}

}  // namespace zob
