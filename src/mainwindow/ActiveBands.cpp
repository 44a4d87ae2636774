/*
 * Offers a contest's band boxes and carries their ticks to and from the shared BandEnabled flags.
 * Load must run first: it saves the flags that Cancel puts back and that a refused empty selection
 * returns to. OK stores the ticks before checking them, so after a refusal the flags follow the
 * boxes only with the next OK, or return to the saved state with Cancel.
 */
#include "mainwindow/ActiveBands.h"

#include "state/ProgramState.h"
#include "contests/ContestFaces.h"
#include "platform/Prompt.h"

namespace zob {

namespace {

constexpr const char* kCaptions[] = {"",          "10 Meters",  "15 Meters",  "20 Meters",
                                     "40 Meters", "80 Meters",  "160 Meters", "6  Meters",
                                     "2  Meters", "12  Meters", "17 Meters",  "30 Meters"};
constexpr const char* kTitle = "Band Selection Error";

}  // namespace

void ActiveBandsModel::Load(const ProgramState& s) {
    Label1 =
        "NOTE:\r\nThese boxes\r\nselect which\r\nbands are active\r\nin contest.\r\n\r\nTo change bands\r\n"
        "while operating,\r\nuse <CTRL-arrow>\r\nkeys.";
    const ContestFace* face = FindContestFace(s.contest.ContestType);
    // Without a face for the contest, the first six boxes are shown, 10 to 160 m.
    const int shown = face ? face->bandBoxes : 6;
    FrameHeight = face ? face->bandFrameHeight : 2460;
    WindowHeight = face ? face->bandWindowHeight : 4060;
    for (int slot = 1; slot <= Boxes; ++slot) {
        ControlState& b = BandBox[slot];
        b = ControlState{};
        b.caption = kCaptions[slot];
        b.left = 240;
        b.top = 300 + (slot - 1) * 330;
        b.width = 1500;
        b.height = 300;
        b.visible = b.enabled = slot <= shown;
        // In the 10 m contest only the 10 m box may change.
        if (face && face->onlyTenMeterBox && slot >= 2 && slot <= 6) b.enabled = false;
        SavedBandEnabled[slot] = s.contest.BandEnabled[slot];
        // Hidden and disabled boxes take their flag too. Tick ignores a disabled box, so OK writes
        // such a band back as it was.
        b.checked = SavedBandEnabled[slot];
    }
}

bool ActiveBandsModel::OK(ProgramState& s, Prompt& prompt) {
    bool any = false;
    for (int slot = 1; slot <= Boxes; ++slot) {
        s.contest.BandEnabled[slot] = BandBox[slot].checked;
        any = any || BandBox[slot].checked;
    }
    const int current = BandSlotOf(s.radio.CurBand);
    // Tested before the current band: with nothing ticked the whole saved selection returns, not
    // just the box of the current band.
    if (!any) {
        prompt.ShowMsgBox("At least one band must be selected for the program to work.", MsgButtons::OK,
                          MsgIcon::Exclamation, kTitle);
        for (int slot = 1; slot <= Boxes; ++slot) BandBox[slot].checked = SavedBandEnabled[slot];
        return false;
    }
    // A current band without a box (slot outside 1 to 11) is not checked.
    if (current >= 1 && current <= Boxes && !BandBox[current].checked) {
        prompt.ShowMsgBox("No fair -- Can't delete current band.", MsgButtons::OK, MsgIcon::Exclamation,
                          kTitle);
        BandBox[current].checked = true;
        return false;
    }
    return true;
}

void ActiveBandsModel::Cancel(ProgramState& s) const {
    for (int slot = 1; slot <= Boxes; ++slot) s.contest.BandEnabled[slot] = SavedBandEnabled[slot];
}

}  // namespace zob
