/*
 * Fills the hint labels of the entry window while a call or exchange is typed: matching calls,
 * whether a country or prefix is still needed, and the bands where a multiplier is missing. The
 * two prefix checks leave their finding in HintPrefix and PrefixIsNew of the shared state, and
 * ShowPrefixCheck paints the box from there, so those must be set before it runs. The contest
 * object decides which checks apply and how they are worded. Band-modes and table rows count from
 * 1, and a row of 0 means not found.
 */
#include "entry/CallHints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "base/TextRoutines.h"
#include "refdata/InstaMatch.h"
#include "entry/StationActions.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedCalls.h"
#include "refdata/WorkedPrefixes.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

void ShowBox(ControlState& c, const std::string& caption, int colour) {
    c.enabled = true;
    c.visible = true;
    c.caption = caption;
    c.foreColor = colour;
}

bool CountryInRange(Int16 c) {
    return c >= 1 && c <= MaxCountries;
}

bool BandModeInRange(int bm) {
    return bm >= 1 && bm <= BandModeCount;
}

}  // namespace

std::string CheckBoxCaption(const char* title, const std::string& prefix, bool needed) {
    // Centres the prefix in 12 columns: "W1" gets 5 blanks, "DL1" 4.5 and so 4, a five-letter
    // prefix 3.5 and so 4. The size becomes a double before the subtraction, so a prefix longer
    // than 12 gives a negative number, and no blanks, instead of wrapping.
    const double half = (12.0 - static_cast<double>(prefix.size())) / 2.0;
    const long blanks = std::lrint(half);  // to nearest, a half to the even one
    return std::string(title) + "\n" + std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') +
           prefix + "\n" + (needed ? " NEEDED" : " Worked");
}

void ShowCallMatches(HintContext& h, const std::string& text) {
    ProgramState& st = h.st;
    LogFormModel& f = h.form;
    if (st.ref.InstaMatchUseCurrentLog) {
        f.CallMatchLabel1.visible = true;
        f.CallMatchLabel2.visible = true;
        // Where a call counts once in the whole contest, its QSOs on other bands are dupes too.
        const bool once = RunningContest(st).Entry().dupeScope == DupeScope::WholeContest;
        f.CallMatchLabel2.foreColor = once ? kHintPureRed : kHintBlack;
        Int16 p = 0;
        FindOrInsertWorkedCall(st.calls, text, 1, p);
        // Scanning begins two entries before the position found, but not below 1, and ends at most
        // 100 after it. The prefix test in the loop drops the neighbours that do not match.
        int from = p == 1 ? 1 : (p == 2 ? 1 : p - 2);
        int to = std::min<int>(p + 100, st.calls.WorkedCallCount);
        std::string thisBand, otherBands;
        for (int i = std::max(from, 1); i <= to; ++i) {
            const std::string& key = st.calls.WorkedCalls[i];
            if (key.size() < 2 || !key.starts_with(text)) continue;
            const std::string_view call(key.data(), key.size() - 2);
            // A key is the call followed by two digits of band-mode: "K1ABC09" is K1ABC on
            // band-mode 9. A call with keys for two other band-modes is therefore listed twice
            // among the others.
            const int bm = (key[key.size() - 2] - '0') * 10 + (key[key.size() - 1] - '0');
            (bm == st.radio.CurBand ? thisBand : otherBands).append(call).push_back(' ');
        }
        const MatchWording w = RunningContest(st).Wording();
        // The heading is added only to a list with calls in it, so an empty list clears its label.
        if (!thisBand.empty())
            thisBand = (w == MatchWording::BandMode ? "This bd/md: "
                        : w == MatchWording::Mode   ? "This mode: "
                                                    : "This band: ") +
                       thisBand;
        if (!otherBands.empty())
            otherBands = (w == MatchWording::BandMode ? "Other bd/mds: "
                          : w == MatchWording::Mode   ? "Other mode: "
                                                      : "Other bands: ") +
                         otherBands;
        f.CallMatchLabel1.caption = thisBand;
        f.CallMatchLabel2.caption = otherBands;
    }
    if (st.ref.InstaMatchUseFormerLogs) {
        f.OldCallMatchLabel.visible = true;
        Int16 p = 0;
        FindOrInsertInstaMatchCall(st.ref, text, 1, p, "");
        std::string old;
        // At most seven old calls are shown, from the position found to six beyond it.
        const int last = std::min<int>(p + 6, st.ref.InstaMatchCount);
        for (int i = std::max<int>(p, 1); i <= last; ++i) {
            const std::string& call = st.ref.InstaMatchCalls(i, 1);
            if (call.starts_with(text)) old += call + " ";
        }
        f.OldCallMatchLabel.caption = old.empty() ? old : "Old logs: " + old;
    }
}

void ShowCountryCheck(HintContext& h, Int16 country) {
    if (!CountryInRange(country)) return;
    ProgramState& st = h.st;
    std::string prefix = TrimBlanks(st.ref.Countries[country].Prefix.View());
    // A leading star in the country table is not part of the prefix to show.
    if (prefix.starts_with('*')) prefix.erase(0, 1);
    const int bm = st.radio.CurBand;
    // The range test comes first to guard the table index; on a band-mode outside the table the
    // country shows as needed.
    const bool worked = BandModeInRange(bm) && st.score.CountriesWorked(country, bm) != 0;
    ShowBox(h.form.NeedPfxLabel, CheckBoxCaption("Country Ck", prefix, !worked),
            worked ? kHintWorked : kHintNeeded);
}

// Keeps the box on screen but without text, for a call that gives nothing to check.
void ShowEmptyCheckBox(HintContext& h) {
    ControlState& box = h.form.NeedPfxLabel;
    box.enabled = true;
    box.visible = true;
    box.caption.clear();
}

void ShowPrefixCheck(HintContext& h, Int16 country) {
    ProgramState& st = h.st;
    LogFormModel& f = h.form;
    f.NeedPfxLabel.enabled = true;
    f.NeedPfxLabel.visible = true;
    // Contests that track countries by mode get a CW and a PH line in place of the prefix. The box
    // takes the worked colour only when both modes are worked.
    if (const std::optional<CountryModes> m = RunningContest(st).CountryModesOf(st, country)) {
        if (m->blank) {
            f.NeedPfxLabel.caption.clear();
            f.LblWpxCountry.caption.clear();
            return;
        }
        const bool cw = m->cw, ph = m->phone;
        f.NeedPfxLabel.caption = std::string(cw ? "CW - Wkd" : "CW - NEED") + "\n" + (ph ? "PH - Wkd" : "PH - NEED");
        f.NeedPfxLabel.foreColor = (cw && ph) ? kHintWorked : kHintNeeded;
        return;
    }
    ShowBox(f.NeedPfxLabel, CheckBoxCaption("Prefix Ck", st.calls.HintPrefix, st.calls.PrefixIsNew),
            st.calls.PrefixIsNew ? kHintNeeded : kHintWorked);
}

void CheckWPXPrefix(HintContext& h, const std::string& call) {
    ProgramState& st = h.st;
    st.calls.PrefixIsNew = false;
    // PrefixIsNew has already been cleared, so a call that is not checked does not leave the last
    // one's result behind.
    if (call.empty() || RunningContest(st).CallHint(st) != CallFieldHint::WPXPrefix) return;
    // Takes unsigned char because isalpha is undefined for negative values.
    if (std::none_of(call.begin(), call.end(), [](unsigned char c) { return std::isalpha(c) != 0; })) {
        // A number (a frequency, a text command) is no call and has no prefix to check.
        h.form.NeedPfxLabel.caption.clear();
        return;
    }
    st.calls.HintPrefix = GetWPXPrefix(st.ref, call);
    if (st.calls.HintPrefix.empty()) {
        // No call ("1/QRP"): the box of the text before the last key ("1/QR", QR0) goes with it.
        h.form.NeedPfxLabel.caption.clear();
        return;
    }
    Int16 position = 0;
    FindOrInsertPrefix(st, st.calls.HintPrefix, 1, position, nullptr);
    // Country 0 is passed because this check is about the prefix, not a country.
    ShowPrefixCheck(h, 0);
    // The prefix page's scroll bar runs to the last prefix of the list.
    if (position > st.calls.WPXPrefixCount) --position;
    st.win.PrefixScrollEnabled = false;
    h.views.ShowPrefixPage(position);
}

void CheckAAPrefix(HintContext& h, const std::string& call) {
    ProgramState& st = h.st;
    // Starts from new and lets the search below disprove it, the reverse of CheckWPXPrefix. The
    // early returns for an empty text or another kind of hint thus leave it true.
    st.calls.PrefixIsNew = true;
    const std::string trimmed = TrimBlanks(call);
    if (trimmed.empty() || RunningContest(st).CallHint(st) != CallFieldHint::AAPrefix) return;
    st.calls.HintPrefix = GetWPXPrefix(st.ref, trimmed);
    if (st.calls.HintPrefix.empty()) return;
    if (!RunningContest(st).CallCountsPrefix(st, trimmed)) {
        // A station whose QSO brings no prefix: the box stays empty, never "NEEDED".
        st.calls.PrefixIsNew = false;
        ShowEmptyCheckBox(h);
        return;
    }
    const int bm = st.radio.CurBand;
    // Only the column of the current band-mode is searched, so a prefix worked on one band still
    // shows as needed on another. Outside the valid range the search is skipped and the prefix
    // counts as new.
    if (BandModeInRange(bm))
        for (int i = 1; i <= 150; ++i)
            if (st.score.AAPrefixes(i, bm) == st.calls.HintPrefix) {
                st.calls.PrefixIsNew = false;
                break;
            }
    ShowPrefixCheck(h, 0);
}

// The row points at column 0 of a multiplier table and is indexed by band-mode, so its columns
// must lie next to each other in memory. A null row gives just the opening words.
std::string NeededOnText(const ProgramState& st, const std::string& mult, const std::string* row) {
    std::string text = mult + " needed on  ";
    if (!row) return text;
    const bool cwLog = st.contest.ModeAllowed[2];
    // Where CW is allowed only the CW columns 1 to 6 are read, otherwise the phone columns 9 to
    // 14.
    const int first = cwLog ? 1 : 9, last = cwLog ? 6 : 14;
    for (int j = first; j <= last; ++j) {
        if (row[j] != "N") continue;
        // The remainder brings phone columns back to their band: 9 gives 1 and 14 gives 6. The
        // band now in use is set in brackets.
        const std::string& band = st.ref.BandNames[j % 8];
        text += j == st.radio.CurBand ? " [" + band + "]" : " " + band;
    }
    return text;
}

int NAQPMultRow(const ProgramState& st, const std::string& mult) {
    for (int r = 1; r <= 72; ++r)
        if (st.ref.NAQPMults(r, 0) == mult) return r;
    return 0;
}

void ARRLFindMult(HintContext& h, const std::string& temp) {
    // A single character leaves all labels as they are.
    if (temp.size() < 2) return;
    LogFormModel& f = h.form;
    if (int row = ARRLMultRow(h.st, temp)) {
        f.Modelabel.caption = NeededOnText(h.st, temp, &h.st.ref.ARRLMults(row, 0));
        f.Modelabel.visible = true;
    }
    // The previous QSO lines and the other needed-on label are hidden even when no multiplier was
    // found; Modelabel then keeps its old text.
    for (int k = 1; k <= 8; ++k) f.PrevQSO[k].visible = false;
    f.LabelNeededOn.visible = false;
}

void ShowNAQPMultNeeded(HintContext& h, const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (text.empty() || blank == std::string::npos) return;
    // Everything after the first blank is the multiplier, so "BOB CT" looks up "CT", while "BOB CT
    // X" looks up "CT X".
    const std::string mult = TrimBlanks(std::string_view(text).substr(blank + 1));
    const int row = NAQPMultRow(h.st, mult);
    // With no matching row the label keeps what it showed before.
    if (!row) return;
    h.form.LabelNeededOn.caption = NeededOnText(h.st, mult, &h.st.ref.NAQPMults(row, 0));
    h.form.LabelNeededOn.visible = true;
}

}  // namespace zob
