/*
 * Lays out one row of the form model for either CW or the voice keyer. Both layouts use lblCWPC,
 * so each branch rewrites its caption, width and top, and hides controls that belong to the other.
 * The caller decides the few extra changes.
 */
#include "entry/SendingControls.h"

#include <optional>

#include "state/KeyerSpeedColours.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kBlue = 0x0000FF;

// Placing a control also shows it; note that height comes before width.
void Place(ControlState& s, int height, int width, int left, int top) {
    s.visible = true;
    s.height = height;
    s.width = width;
    s.left = left;
    s.top = top;
}

}  // namespace

void ShowSendingControls(LogFormModel& f, const ProgramState& st, bool phone, SendingRowCaller caller) {
    const bool keys = caller == SendingRowCaller::BandKeys;
    if (!phone) {
        f.lblCWPC.caption = "CW-PC:";
        Place(f.lblCWPC, 195, 650, 2500, 1900);
        Place(f.ScrollCWPC, 195, 600, 3200, 1900);
        f.ScrollCWPC.enabled = true;
        Place(f.lblSpeedCW, 220, 300, 3900, 1890);
        f.lblSpeedCW.enabled = true;
        // Shown for both callers, but only the band keys set their place and the pot caption
        // below.
        f.lblCWWK.visible = f.lblSpeedWK.visible = true;
        if (keys) {
            const KeyerState& k = st.keyer;
            // The colours change only while the Winkeyer sends with its port open and its speed
            // mode yields a set; otherwise they stay as they were.
            if (st.settings.CWSendbyWinkey && k.WinkeyPortOpen) {
                if (std::optional<KeyerSpeedColours> colours = WinkeySpeedColours(k.WinkeySpeedMode)) {
                    f.lblCWPC.foreColor = colours->lblCWPC;
                    f.lblCWWK.foreColor = colours->lblCWWK;
                    f.lblSpeedCW.foreColor = colours->lblSpeedCW;
                    f.lblSpeedWK.foreColor = colours->lblSpeedWK;
                }
            }
            Place(f.lblCWWK, 195, 800, 4400, 1890);
            f.lblCWWK.caption = "WK Pot:";
            Place(f.lblSpeedWK, 220, 300, 5200, 1890);
            f.lblSpeedWK.enabled = true;
        }
        for (ControlState* s : {&f.CheckCall, &f.CheckExchange, &f.CheckGreeting, &f.CheckThanks, &f.DVKSpeedLabel})
            s->visible = false;
        return;
    }
    const SettingsData& in = st.settings;
    for (ControlState* s : {&f.lblSpeedCW, &f.lblSpeedWK, &f.ScrollCWPC, &f.lblCWWK}) s->visible = false;
    f.ScrollCWPC.enabled = false;
    if (keys) f.lblCWWK.enabled = false;
    else f.lblSpeedCW.enabled = false;
    f.lblCWPC.visible = f.lblCWPC.enabled = true;
    // Left and height are not set here, so they keep the values of the last layout.
    f.lblCWPC.width = 500;
    f.lblCWPC.top = 1750;
    f.lblCWPC.caption = "DVK:";
    if (keys) f.lblCWPC.foreColor = kBlue;
    f.CheckCall.checked = in.DVKSendCallEnabled;
    f.CheckExchange.checked = in.DVKSendExchEnabled;
    for (ControlState* s : {&f.CheckCall, &f.CheckExchange, &f.CheckGreeting, &f.CheckThanks}) s->visible = true;
    f.DVKSpeedLabel.visible = true;
    static constexpr const char* kSpeeds[] = {"Fast", "Normal", "Mixed"};
    // Mode 1 gives "Normal"; a value outside 0..2 leaves the caption as it was, which also keeps
    // the index inside the table.
    if (in.DVKCallExchMode >= 0 && in.DVKCallExchMode <= 2) f.DVKSpeedLabel.caption = kSpeeds[in.DVKCallExchMode];
}

}  // namespace zob
