/*
 * Turns a frequency into a band-mode index, one number for both the band and CW or phone, and
 * keeps the radios' state in step with it. The row whose edges hold the frequency is found first,
 * then the contest's allowed modes pick its CW or phone index. RadioBandUpdate sets the current
 * band itself, while ShowBandChange expects it already set and is told the one before. Both write
 * to the shared RadioState before the band map is repainted.
 */
#include "radio/BandTracking.h"

#include <array>

#include "contests/Contest.h"
#include "entry/StationActions.h"
#include "logfile/QSOFrequency.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

struct BandRow {
    int slot;  // its edges: logfile/QSOFrequency.h
    Int16 cw, phone;
    Single split;      // the highest CW frequency when both modes count
};

// 160, 80, 40, 30, 20, 17, 15, 12, 10, 6 and 2 m.
constexpr std::array<BandRow, 11> kBands{{
    {6, 6, 14, 1849.999f},
    {5, 5, 13, 3749.999f},
    {4, 4, 12, 7049.999f},
    {11, 23, 23, 10150},
    {3, 3, 11, 14099.999f},
    {10, 22, 18, 18109.999f},
    {2, 2, 10, 21099.999f},
    {9, 21, 17, 24922.999f},
    {1, 1, 9, 28099.999f},
    {7, 7, 15, 50500},
    {8, 8, 16, 144500},
}};

// Both edges count as inside, and the first matching row wins; null means the frequency lies in
// none of the bands.
const BandRow* RowOf(Single f) {
    for (const BandRow& b : kBands) {
        const BandEdges e = *SlotBandEdges(b.slot);
        if (f >= e.low && f <= e.high) return &b;
    }
    return nullptr;
}

enum class Rule { CWOnly, PhoneOnly, Both };

// A contest that allows neither mode is treated like one that allows both.
Rule RuleOf(const ProgramState& st) {
    const bool phone = st.contest.ModeAllowed[1], cw = st.contest.ModeAllowed[2];
    if (cw && !phone) return Rule::CWOnly;
    if (phone && !cw) return Rule::PhoneOnly;
    return Rule::Both;
}

// Any radio number but 2 lands in radio 1's memory, and the band is not checked here, so callers
// check it first.
Single& Memory(RadioState& r, Int16 radio, Int16 band) {
    return radio == 2 ? r.Radio2BandFreq[band] : r.Radio1BandFreq[band];
}

void RepaintMap(ProgramState& st, RadioView& view, LogViewSeams& views) {
    if (RunningContest(st).ShowBandMap(st, views, st.radio.CurBand)) view.ActivateWindow();
}

// The band's index by the contest's mode rule; `cwWhenBoth` decides where both modes count.
template <class CWWhenBoth>
Int16 IndexOf(const ProgramState& st, Single f, CWWhenBoth cwWhenBoth) {
    const BandRow* b = RowOf(f);
    if (!b) return 0;
    switch (RuleOf(st)) {
        case Rule::CWOnly: return b->cw;
        case Rule::PhoneOnly: return b->phone;
        case Rule::Both: break;
    }
    return cwWhenBoth(*b) ? b->cw : b->phone;
}

}  // namespace

// On the 20 m row, with both modes counting, 14050 gives 3 and 14200 gives 11, as the split is
// 14099.999.
Int16 FreqToBandIndex(const ProgramState& st, Single f) {
    return IndexOf(st, f, [f](const BandRow& b) { return f <= b.split; });
}

Int16 BandIndexFromFreqMode(const ProgramState& st, Single f, const std::string& mode) {
    return IndexOf(st, f, [&mode](const BandRow&) { return mode == "CW"; });
}

// Undoes the mode offset: phone 11 and CW 3 both give slot 3, and 23 gives 11.
int BandSlotOf(Int16 b) {
    return b <= 8 ? b : b <= 20 ? b - 8 : b - 12;
}

std::string BandCaption(const ProgramState& st, Int16 b) {
    const int slot = BandSlotOf(b);
    const std::string name = decltype(st.ref.BandNames)::InBounds(slot) ? st.ref.BandNames[slot] : std::string();
    return name + (b >= 9 && b <= 20 ? " SSB" : " CW");
}

namespace {

// The logging radio's band-mode is shown, and the sending row follows a change of mode.
void ShowCurBand(const ProgramState& st, RadioView& view, Int16 before) {
    view.ShowQSONrLabel();
    const bool phone = IsPhoneBandMode(st.radio.CurBand);
    if (phone != IsPhoneBandMode(before)) view.ShowSendingRow(phone);
}

}  // namespace

void RadioBandUpdate(ProgramState& st, RadioView& view, LogViewSeams& views, Int16 r, Int16 b, Single f) {
    // An off-band frequency gives index 0, which stops here and leaves the stored frequency and
    // band as they were.
    if (b <= 0 || b > BandModeCount) return;
    const int slot = BandSlotOf(b);
    if (!decltype(st.contest.BandEnabled)::InBounds(slot) || !st.contest.BandEnabled[slot]) return;
    RadioState& rs = st.radio;
    const bool logging = r == rs.LogRadio;
    const Int16 old = rs.CurBand;
    if (logging) {
        rs.CurBand = b;
        ShowCurBand(st, view, old);
    }
    Memory(rs, r, b) = f;
    (r == 2 ? rs.Radio2Band : rs.Radio1Band) = b;
    // The other radio's change is only stored; the map and hints follow the logging radio.
    if (logging && rs.CurBand != old) {
        RepaintMap(st, view, views);
        view.ShowCallHintsForBand();
    }
}

void ShowBandChange(ProgramState& st, RadioView& view, LogViewSeams& views, Single f, Int16 before) {
    RadioState& rs = st.radio;
    ShowCurBand(st, view, before);
    // Without a valid band or radio nothing is stored, yet the map is still repainted.
    if (rs.CurBand >= 1 && rs.CurBand <= BandModeCount && (rs.LogRadio == 1 || rs.LogRadio == 2)) {
        Memory(rs, rs.LogRadio, rs.CurBand) = f;
        (rs.LogRadio == 2 ? rs.Radio2Band : rs.Radio1Band) = rs.CurBand;
    }
    RepaintMap(st, view, views);
}

}  // namespace zob
