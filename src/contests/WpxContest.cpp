/*
 * Scores a contest whose multipliers are call prefixes, each counted once for the whole log. When
 * a QSO is entered, PrefixOfCall takes the prefix from the call and enters it in the worked-prefix
 * list in the program state; Points and Multipliers then use the prefix it left there, so it has
 * to run before them. The rebuild, the post-contest pass and the listing put the prefix stored in
 * the record through the same list instead of working it out from the call again. A prefix is a
 * new multiplier when the list did not hold it yet, which NewMultFlag reports.
 */
#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/ExchangeParsers.h"
#include "contests/PostPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

class WpxContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::ModeKept, nullptr, nullptr, true, ChoiceSecondFrame::Location};
    }
    const char* VoiceExchangeFile() const override { return "59.wav"; }
    const char* VoiceLastDigitSuffix() const override { return "_wpx.wav"; }
    WpxContest() : Contest(WPX) {}
    bool BlanklessExchange() const override { return true; }
    bool RefusesDigitsAfterCall() const override { return true; }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::WPXPrefix; }
    void FinishRebuild(ProgramState& st) const override { SortPrefixList(st.calls); }
    // The prefix is set for a dupe too, because Multipliers still stores it in the record. Only
    // the list is left alone then, and QSOPrefixIndex keeps its earlier value.
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange* scroll) const override {
        st.calls.QSOPrefix = GetWPXPrefix(st.ref, WithoutDotsAndQuestionMarks(w.split.WPXCallsign));
        if (!w.dupe) FindOrInsertPrefix(st, st.calls.QSOPrefix, 0, st.calls.QSOPrefixIndex, scroll);
    }
    // "DL2XYZ14" gives 2: the digits at the end start after six characters that contain a digit.
    // "DL2XYZ" gives 0, as it does not end in a digit.
    std::size_t DigitsOfNumberAfterCall(std::string_view call, std::size_t afterCall) const override {
        return WPXSerialDigits(call, afterCall);
    }
    const std::string* ParsedCall(const QSOWork& w) const override { return &w.split.WPXCallsign; }
    // WPXParse accepts only numbers from 1 to 9999, so what it delivers fits in 16 bits.
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.split.WPXNr));
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const Int16 c = CountryOfNewCall(st);
        if (st.contest.OwnIsW || st.contest.OwnIsVE) {
            std::string p = DXQSOPoints(st, c, st.calls.QSOPrefix);
            // For a W/VE station the count goes by the points and not by the continent: "0" and
            // "1" add to it, "2" and more do not.
            if (p == "1" || p == "0") ++st.score.SameContinentQSOs;
            return p;
        }
        // Band-mode indexes run in groups of eight, the first four of each being the high bands:
        // index 10 leaves 2 and is high, index 13 leaves 5 and is low. A low band doubles the
        // points.
        const bool high = bm % 8 < 4;
        if (SameContinent(st, c)) {
            ++st.score.SameContinentQSOs;
            if (st.contest.OwnContinent == "NA") return high ? "2" : "4";
            return high ? "1" : "2";
        }
        return high ? "3" : "6";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        // NewMultFlag comes from the worked-prefix list.
        st.log.QSO60.Mult = st.calls.QSOPrefix;
        // Read back from the record, so that the display shows what the log keeps.
        w.displayText = st.log.QSO60.Mult.Str();
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }
    // Relies on the index that PrefixOfCall stored for this same QSO; a later insertion would
    // bring up another page.
    void AfterNewMult(ProgramState& st, LogViewSeams& v) const override {
        st.win.PrefixScrollEnabled = false;
        v.ShowPrefixPage(st.calls.QSOPrefixIndex);
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        // The flag is the only result taken from the insertion, so it is cleared first; a value
        // left by the record before would count a known prefix again.
        st.score.NewMultFlag = false;
        FindOrInsertPrefix(st, e.Mult.Trimmed(), 0, st.calls.QSOPrefixIndex, nullptr);
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    void RebuildTally(ProgramState& st, int pts, Int16 bm) const override {
        TallyWithAverage(st.score, pts, bm);
        // Unlike the commit, which counts QSOs on the own continent, the count comes from the stored
        // points: 0 or 1 for a W/VE station, 2 or 4 (the North American values) for any other.
        const bool wve = st.contest.OwnIsW || st.contest.OwnIsVE;
        if (wve ? pts == 0 || pts == 1 : pts == 2 || pts == 4) AddHeld(st.score.SameContinentQSOs, 1);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return st.calls.WPXPrefixCount; }

  public:
    // --- The post-contest dialog and pass ---
    const char* PostName() const override { return "WPX"; }
    PostHeaderRule PostHeader() const override { return PostHeaderRule::WPXLocation; }
    PostOverlayList PostOverlays() const override { return PostOverlayList::WPX; }
    PostCategoryDefaults PostCategories() const override { return {.band = true, .overlay = true}; }
    std::string PostLabelExchange(const SettingsData&, bool cw) const override { return cw ? "599 #" : "59 #"; }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string prefix = e.Mult.Trimmed();
        // A QSO without a prefix has no prefix to count.
        if (prefix.empty()) return;
        c.s.score.NewMultFlag = false;
        // A local index, so that the pass does not move QSOPrefixIndex, which belongs to QSO
        // entry. The prefix list and NewMultFlag are still the shared ones.
        Int16 index = 0;
        FindOrInsertPrefix(c.s, prefix, 0, index, nullptr);
        if (c.s.score.NewMultFlag) PassNewMult(c, band);
    }
    void PassContinentCount(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string prefix = e.Mult.Trimmed();
        if (!prefix.empty()) CountContinentClass(c.s, c.p, prefix, band);
    }
    void PassSortLists(ProgramState& s) const override { SortPrefixList(s.calls); }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override { return s.calls.WPXPrefixCount; }

    std::string ListingLine(ListingQSO& q) const override {
        const std::string rst = q.cw ? "599 " : "59 ";
        const std::string prefix = q.e.Mult.RTrimmed();
        // Five blanks hold the column when the prefix is missing or was listed before. Only the
        // first QSO with a prefix prints it, which takes for granted a list without that prefix
        // when the listing starts.
        q.M = "     ";
        if (!prefix.empty()) {
            q.s.score.NewMultFlag = false;
            FindOrInsertPrefix(q.s, prefix, 0, q.s.calls.QSOPrefixIndex, nullptr);
            if (q.s.score.NewMultFlag) q.M = L5(prefix);
        }
        return q.Prefix() + q.e.Call.Str() + " " + rst + ListNr(q.e.MyNr) + "  " + rst + ListNr(q.e.HisNr) + "   " +
               q.M + "  " + q.Points();
    }

    // --- The QSO edit dialog ---
    bool EditMultFromCall() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        // Static, because the caller gets a pointer that must outlive the call. The values are
        // those that Points and USVEPoints give, and 0.
        static const EditPointsRule rule{{0, 1, 2, 3, 4, 6}, "Only Valid Points for WPX Contest are 0, 1, 2, 3, 4, or 6."};
        return &rule;
    }

  public:
    // --- The CW message's call, the multiplier windows, the log browser ---
    bool CWCallDropsTrailingDigits() const override { return true; }
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::PrefixPages; }
    BrowserColumns BrowserLayout() const override { return {.received = 60, .exchange = 66, .points = 74}; }
    // --- The points worked from the USA or Canada ---
    std::string USVEPoints(DXPointsArea a, bool highBand) const override {
        // The own country is tested first because it earns 1 on any band; only the other two
        // classes double on the low bands, from 3 to 6 and from 2 to 4.
        if (a == DXPointsArea::OwnCountry) return "1";
        if (a == DXPointsArea::Elsewhere) return highBand ? "3" : "6";
        return highBand ? "2" : "4";
    }
    // --- Opening a log ---
    OlderHeaderForm ReadOlderHeader(const LogHeader& h, ContestCodeReading& code) const override {
        const char digit = h.CategoryDigit[0];
        // The older form's "0" and "1" for a station in the USA and in Canada.
        code.OwnIsW = code.OwnIsW || digit == '0';
        // Joined with "or", so that a location already read from the contest code stands when the
        // digit names none.
        code.OwnIsVE = code.OwnIsVE || digit == '1';
        OlderHeaderForm f;
        // Only an old 26-byte log is converted: a log of today's form with no location digit (a
        // station that chose no continent) is read as it is, every time.
        if (h.FormatFlag != 1 && digit != '2' && digit != '3' && !code.OwnContinent) {
            f.oldWPX = true;
            // Replaces the reading above: in such a log every digit but "1" means the USA, a blank
            // one included.
            code.OwnIsW = digit != '1';
        }
        return f;
    }
};

// JARL All Asian: prefixes per band-mode.

}  // namespace

const Contest& WpxContestRules() {
    // Built at the first call and kept to the end of the program, so the reference stays valid.
    // The class adds no data members; what changes is in the ProgramState passed in.
    static const WpxContest contest;
    return contest;
}

}  // namespace zob
