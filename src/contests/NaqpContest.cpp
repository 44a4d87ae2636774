/*
 * Scores, stores, recalls, lists and edits QSOs whose exchange is a name and a multiplier from a
 * 72-row table. Column 0 of the table holds the multiplier's name, the higher columns its worked
 * marks. A known multiplier is stored in the QSO as its row number in text, an unknown one as the
 * received text, so code that reads a QSO back has to tell the two apart. The commit and the
 * rebuild mark columns by band-mode, while the post-contest pass and the listing mark them by
 * band.
 */
#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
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

class NaqpContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override { return {ChoiceFirstFrame::ModeCW}; }
    const char* VoiceExchangeFile() const override { return "Exch_NAQP.wav"; }
    NaqpContest() : Contest(NAQP) {}
    ExchangeFieldHint ExchangeHint(const ProgramState&) const override { return ExchangeFieldHint::NAQPMult; }
    bool VoiceSendsQSONumber() const override { return false; }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        const std::string mult = q.Mult.Trimmed();
        bool wasRow = false;
        const std::string m = Resolved(st.ref.NAQPMults, 0, 72, mult, &wasRow);
        // A multiplier stored as text gets no line: there is no row to say where it is needed.
        if (!wasRow) return Filled(q.Name.Trimmed() + " " + m);
        // The number is read as a row only after wasRow has confirmed it, since it picks the table
        // row handed on for the needed line.
        return FilledWithNeeded(q.Name.Trimmed() + " " + m, m, &st.ref.NAQPMults(ToInt16(NumericValue(mult)), 0),
                                true);
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        if (!InstaMatchTag(info, "NA")) return std::nullopt;
        const std::string last2 = InstaMatchLast2(info);
        bool wasRow = false;
        const std::string m = Resolved(st.ref.NAQPMults, 0, 72, last2, &wasRow);
        // The shown text is put in lower case, but m is also passed as the table spells it.
        // Without a row the pointer is null, as no worked marks belong to the text.
        return FilledWithNeeded(Lower(InstaMatchMiddle(info)) + " " + Lower(m), m,
                                wasRow ? &st.ref.NAQPMults(ToInt16(NumericValue(last2)), 0) : nullptr, true);
    }
    bool RepaintAfter(BandChange why, const ProgramState& st, LogViewSeams& v) const override {
        // A mode toggle leaves the map alone and reports no repaint; other changes paint the map
        // of the current band.
        if (why == BandChange::ModeToggle) return false;
        return ShowBandMap(st, v, st.radio.CurBand);
    }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    // For a dupe, or a band-mode without a worked column, the test stops before MarkWorked, so
    // neither the marks nor the new-multiplier state change. The QSO still gets its Mult and
    // display text.
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const std::string& t = st.entry.RcvNAQPMult;
        s.NewMultFlag = false;
        if (const Int16 i = FindRow(st.ref.NAQPMults, t, 0, 0); i > 0) {
            w.displayText = st.ref.NAQPMults(i, 0);
            // The row number is stored instead of the name because the rebuild, the pass and the
            // listing count only a Mult that reads as 1..72.
            st.log.QSO60.Mult = RowMultText(i);
            // Band-modes without a worked column count nothing.
            if (!w.dupe && HasWorkedColumn(bm) && MarkWorked(st.ref.NAQPMults(i, bm))) SetNewMult(s, i);
        } else {
            // Text that matches no row is kept as received and counts nothing: NewMultFlag stays
            // false.
            st.log.QSO60.Mult = t;
            w.displayText = t;
        }
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvNAQPName; }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        // The range is checked before i indexes the map coordinates and the table.
        if (i < 1 || i > 72) return std::nullopt;
        return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + st.ref.NAQPMults(i, 0));
    }
    bool ShowBandMap(const ProgramState&, LogViewSeams& v, Int16 bm) const override {
        v.ShowNAQPMap(bm);
        return true;
    }
    std::optional<RecallText> Recall(const ProgramState& st, const LogEntry60& q) const override {
        RecallText r;
        r.call = q.Call.RTrimmed();
        // A multiplier outside the table is stored as its text: recall that text.
        const std::string mult = q.Mult.Trimmed();
        const auto row = NumericValueOfWholeText(mult);
        // Only a whole number from 1 to 72 is a row: "12" recalls the name in row 12, while "12.5"
        // or "80" comes back as the stored text.
        const bool isRow = row && *row >= 1 && *row <= 72 && *row == std::floor(*row);
        r.exchange = q.Name.Trimmed() + " " + (isRow ? st.ref.NAQPMults(static_cast<int>(*row), 0) : mult);
        return r;
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        // Cleared for each entry, so the count at the end runs only if this entry sets the mark.
        // Row 12 on band-mode 3 counts the first time; a second such entry finds "Y" and adds
        // nothing.
        st.score.NewMultFlag = false;
        const int v = ToInt16(NumericValue(e.Mult.RTrimmed()));
        // The table has columns for band-modes 1..14 only: an entry elsewhere counts nothing.
        if (HasWorkedColumn(bm) && v >= 1 && v <= 72 && st.ref.NAQPMults(v, bm) != "Y") {
            st.ref.NAQPMults(v, bm) = "Y";
            st.score.NewMultFlag = true;
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    // Unlike the commit, which keeps no NAQP tallies, the points and their average per band-mode.
    void RebuildTally(ProgramState& st, int pts, Int16 bm) const override { TallyWithAverage(st.score, pts, bm); }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Name          Mult", .captionLeft = 400, .captionWidth = 2000, .captionLeftAligned = true,
                .boxes = {{&SettingsData::ExchangeNAQPName, 400, 750}, {&SettingsData::ExchangeNAQPMult, 1300, 600}}};
    }
    const char* PostName() const override { return "NAQP"; }
    PostCategoryDefaults PostCategories() const override { return {.powerItem = "LOW"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override {
        return set.ExchangeNAQPName + " " + set.ExchangeNAQPMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeNAQPName.empty() || set.ExchangeNAQPMult.empty();
    }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const int n = WholeValue(e.Mult.RTrimmed());
        // A multiplier stored as text leaves here, before n can index the table.
        if (n < 1 || n > 72) return;
        // The column is the band, not the band-mode as in the rebuild, so CW and phone QSOs on one
        // band share a mark and the multiplier counts once for both.
        if (MarkNotWorked(c.s.ref.NAQPMults(n, band))) PassNewMult(c, band);
    }
    PostClockRow PassClock(const ContestData&) const override { return {1080, 48, 12}; }
    Int16 PassTotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }

    // Has to run before the first ListingLine, which numbers a multiplier only where its cell is
    // exactly "N". It overwrites earlier marks in columns 1..6 and leaves the names in column 0.
    void ListingReset(ProgramState& st) const override {
        for (int r = 1; r <= 72; ++r)
            for (int c = 1; c <= 6; ++c) st.ref.NAQPMults(r, c) = "N";
    }
    bool ListingKeepsWARC() const override { return true; }
    std::string ListingLine(ListingQSO& q) const override {
        ReferenceTables& ref = q.s.ref;
        const int n = ToInt16(NumericValue(q.e.Mult.Str()));
        if (n >= 1 && n <= 72) {
            q.M = ref.NAQPMults(n, 0);
            // The remainder folds phone onto the CW column of the same band: band-modes 3 and 11
            // both give column 3, so a multiplier is numbered once per band.
            std::string& worked = ref.NAQPMults(n, q.bm % 8);
            if (worked == "N") {
                worked = "Y";
                q.NewMult();
            }
        } else {
            // Text outside the table is listed as stored and never numbered as new.
            q.M = q.e.Mult.Trimmed();
        }
        const SettingsData& set = q.s.settings;
        // No number is received in this contest, so four blanks fill that column.
        return q.Prefix() + q.e.Call.Str() + " " + ListNr(q.e.MyNr) + " " + set.ExchangeNAQPName + " " +
               set.ExchangeNAQPMult + "  " + ListNr(std::string(4, ' ')) + "  " + q.e.Name.Str() + "   " + q.M + " " +
               q.Tail();
    }

    // --- The QSO edit dialog ---
    bool WarcBandModes() const override { return true; }
    // The rule is static so that the returned pointer stays valid after the call.
    const EditPointsRule* EditPoints() const override {
        static const EditPointsRule rule{{0, 1}, "Only Valid Points for This Contest are 0 or 1."};
        return &rule;
    }
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override { LayoutNameAndMult(f, false); }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        // A result of 0 means the stored text is no row, and the box then shows it unchanged.
        const int r = StoredRow(m, 72);
        f.Text10.caption = e.Name.Str();
        f.Text12.caption = r ? PadTo(s.ref.NAQPMults(r, 0), 5) : m;
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({&f.Text10, &f.Text12});
    }
    // Reverses EditFill: the name in the box goes back to its row number, and text that matches no
    // row is stored as it stands, without a refusal.
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm form,
                                         LogEntry60& rec) const override {
        // EditFill pads the name to five columns, so the blanks must go before the exact
        // comparison with column 0.
        const std::string m = TrimBlanks(f.Text12.caption);
        const int i = LastRow(72, [&](int i) { return s.ref.NAQPMults(i, 0) == m; });
        rec.Mult = i ? RowMultText(i) : m;
        // In the short record form only Mult is written; HisNr and Name keep what they held.
        if (form != RecordForm::Short26) {
            rec.HisNr = 0;
            rec.Name = TrimBlanks(f.Text10.caption);
        }
        return std::nullopt;
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::NAQPMap; }
    BrowserColumns BrowserLayout() const override { return {.received = 0, .name = 60, .exchange = 73, .points = 78}; }
    std::string BrowserExchange(const ProgramState& s, const LogEntry26& q, const std::string&) const override {
        const std::string m = q.Mult.Str();
        const long n = LeadingNumber(m);
        // A stored row number is shown as its name; anything outside 1..72 appears as the trimmed
        // stored text.
        if (n >= 1 && n <= 72) return s.ref.NAQPMults(static_cast<int>(n), 0);
        return TrimBlanks(m);
    }
};

// ARRL 10 m: W/VE states and provinces per mode, other countries per band-mode.

}  // namespace

// One instance, built on the first call, serves every caller. It can be shared because the class
// adds no fields: its methods are const and work on the state passed to them.
const Contest& NaqpContestRules() {
    static const NaqpContest contest;
    return contest;
}

}  // namespace zob
