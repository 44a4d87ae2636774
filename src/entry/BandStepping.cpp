/*
 * Moves the logging band along a fixed cycle of band slots or switches it between CW and phone.
 * Every step changes CurBand first, because the QSO number label, the radio's remembered band and
 * the frequency lookup are all taken from it afterwards. An active logging radio is then sent the
 * new frequency or mode, and the contest decides whether windows are repainted.
 */
#include "entry/BandStepping.h"

#include <array>

#include "contests/Contest.h"
#include "entry/SendingControls.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

// Slots from the highest frequency down: 10, 12, 15, 17, 20, 30, 40, 80, 160, 2, 6 m; stepping down
// walks it forwards (160 m wraps to 2 m), stepping up backwards.
constexpr std::array<int, 11> kDownCycle = {1, 9, 2, 10, 3, 11, 4, 5, 6, 8, 7};

// Anything but 2 selects radio 1, so callers check first that LogRadio is 1 or 2.
Single& FreqMemory(RadioState& r, int bandMode) {
    return r.LogRadio == 2 ? r.Radio2BandFreq[bandMode] : r.Radio1BandFreq[bandMode];
}

void RecordRadioBand(RadioState& r) {
    (r.LogRadio == 2 ? r.Radio2Band : r.Radio1Band) = r.CurBand;
}

bool LogRadioActive(const RadioState& r) {
    return (r.LogRadio == 1 || r.LogRadio == 2) && r.RadioActive[r.LogRadio];
}

void StepBand(EntryBoxContext& c, int direction) {
    ProgramState& st = c.st;
    RadioState& r = st.radio;
    const int slot = BandSlotOf(r.CurBand);
    int at = -1;
    for (int i = 0; i < static_cast<int>(kDownCycle.size()); ++i)
        if (kDownCycle[i] == slot) at = i;
    // A band without a place in the cycle cannot be stepped from.
    if (at < 0) return;
    const int n = static_cast<int>(kDownCycle.size());
    int next = -1;
    // Tries each slot once, ending with the current one, so a contest with a single band steps
    // onto itself. The double modulo keeps the index positive: up from 10 m, index 0, gives -1 and
    // then 10, the 6 m slot.
    for (int k = 1; k <= n; ++k) {
        const int s = kDownCycle[((at + direction * k) % n + n) % n];
        if (st.contest.BandEnabled[s]) {
            next = s;
            break;
        }
    }
    // No band is enabled, and nothing has been changed yet.
    if (next < 0) return;
    // The new band and the QSO number label that shows it.
    r.CurBand = static_cast<Int16>(BandModeOfSlot(next, IsPhoneBandMode(r.CurBand)));
    c.form.QSONrLabel.caption = QSONrLabelText(st);
    // The radio's band remembered.
    RecordRadioBand(r);
    if (r.LogRadio != 1 && r.LogRadio != 2) return;
    const Single f = FreqMemory(r, r.CurBand);
    if (LogRadioActive(r)) c.station.QSYRadio(r.LogRadio, false, f);
    // The contest's windows repainted where the band step changes them.
    if (RunningContest(st).RepaintAfter(BandChange::BandStep, st, c.views)) c.ActivateMainWindow();
}

void KeyerRowCW(EntryBoxContext& c) {
    ShowSendingControls(c.form, c.st, false, SendingRowCaller::BandKeys);
}

void KeyerRowVoice(EntryBoxContext& c) {
    ShowSendingControls(c.form, c.st, true, SendingRowCaller::BandKeys);
}

}  // namespace

// Slots 1 to 8 are their own CW band-modes, with phone at 9 to 16. Slots 9 to 11 have phone at 17
// to 19 and CW at 21 to 23, so 30 m, slot 11, is 19 in phone and 23 in CW.
int BandModeOfSlot(int slot, bool phone) {
    if (phone) return slot + 8;
    return slot <= 8 ? slot : slot + 12;
}

void BandDown(EntryBoxContext& c) {
    StepBand(c, +1);
}

void BandUp(EntryBoxContext& c) {
    StepBand(c, -1);
}

void ToggleMode(EntryBoxContext& c) {
    ProgramState& st = c.st;
    RadioState& r = st.radio;
    const int old = r.CurBand;
    Int16 mode = 3;
    if (IsPhoneBandMode(old)) {
        // Whether the contest allows the other mode is settled before the keyer row or the band
        // changes.
        if (!st.contest.ModeAllowed[2]) return;
        KeyerRowCW(c);
        r.CurBand = static_cast<Int16>(old >= 17 && old <= 19 ? old + 4 : old - 8);
    } else {
        if (!st.contest.ModeAllowed[1]) return;
        KeyerRowVoice(c);
        r.CurBand = static_cast<Int16>(old >= 21 && old <= 23 ? old - 4 : old + 8);
        mode = r.CurBand >= 12 && r.CurBand <= 14 ? 0 : 1;  // LSB on 40, 80 and 160 m
    }
    c.form.QSONrLabel.caption = QSONrLabelText(st);
    if (r.LogRadio == 1 || r.LogRadio == 2) {
        // The frequency carries over to the new mode's memory, as the radio is sent a mode but no
        // frequency. The range test guards both array indexes.
        if (r.CurBand >= 1 && r.CurBand <= BandModeCount && old >= 1 && old <= BandModeCount)
            FreqMemory(r, r.CurBand) = FreqMemory(r, old);
        RecordRadioBand(r);
        if (LogRadioActive(r))
            c.station.SendRigCommand(r.LogRadio, c.station.RigSetModeCommand(r.LogRadio, mode), 1);
    }
    if (RunningContest(st).RepaintAfter(BandChange::ModeToggle, st, c.views)) c.ActivateMainWindow();
}

}  // namespace zob
