/*
 * Each call writes captions, colours or enabled flags into the main window's model and ends with a
 * Render, so the caller need not redraw.
 */
#include "mainwindow/FormKeyerLabels.h"

#include "state/LogFormModel.h"
#include "state/LogWindows.h"

namespace zob {

void FormKeyerLabels::ShowPotSpeed(const std::string& text) {
    view_.Model().lblSpeedWK.caption = text;
    view_.Render();
}

void FormKeyerLabels::ShowCWSpeed(const std::string& text) {
    view_.Model().lblSpeedCW.caption = text;
    view_.Render();
}

void FormKeyerLabels::ShowSpeedSource(const KeyerSpeedColours& c) {
    LogFormModel& f = view_.Model();
    // ShowClosed disables these two labels, so the next speed source must enable them again as
    // well as colour them.
    f.lblCWWK.enabled = true;
    f.lblSpeedWK.enabled = true;
    f.lblCWPC.foreColor = c.lblCWPC;
    f.lblSpeedCW.foreColor = c.lblSpeedCW;
    f.lblCWWK.foreColor = c.lblCWWK;
    f.lblSpeedWK.foreColor = c.lblSpeedWK;
    view_.Render();
}

void FormKeyerLabels::ShowClosed() {
    LogFormModel& f = view_.Model();
    for (ControlState* l : {&f.lblCWWK, &f.lblSpeedWK}) {
        l->foreColor = kLabelBlack;
        l->enabled = false;
    }
    f.lblCWPC.foreColor = kLabelBlue;
    f.lblSpeedCW.foreColor = kLabelBlue;
    view_.Render();
}

}  // namespace zob
