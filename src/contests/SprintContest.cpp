/*
 * Scores and shows Sprint QSOs against the 72 rows of SprintMults, where column 1 holds a
 * multiplier's name and column 2 whether it was worked. A QSO's Mult field holds a row number as
 * text when the typed multiplier is found, else the typed text itself, so each reader has to tell
 * the two apart. Entry, log rebuild, post-contest pass and listing all mark the same column 2, so
 * marks left by one would hide new multipliers from the next. The class has no fields: whatever
 * changes lives in the program state or the work objects handed in, and row 11 is kept out of the
 * count on each of these paths.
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

class SprintContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override { return {ChoiceFirstFrame::ModeCW}; }
    SprintContest() : Contest(Sprint) {}
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        return Filled(Blank(q.Name.Trimmed() + " " + Resolved(st.ref.SprintMults, 1, 72, q.Mult.Trimmed(), nullptr, 11)));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        if (!InstaMatchTag(info, "SP")) return std::nullopt;
        return Filled("  " + Lower(InstaMatchMiddle(info)) + " " +
                      Lower(Resolved(st.ref.SprintMults, 1, 72, InstaMatchLast2(info), nullptr, 11)));
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override {
        return st.entry.RcvSprintNr;
    }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const std::string& t = st.entry.RcvSprintMult;
        s.NewMultFlag = false;
        // Row 11 is never a multiplier.
        if (const Int16 i = FindRow(st.ref.SprintMults, t, 1, 1, 11); i > 0) {
            w.displayText = st.ref.SprintMults(i, 1);
            st.log.QSO60.Mult = RowMultText(i);
            // The dupe test stands first, so a dupe stops there and never reaches MarkWorked,
            // which could otherwise change the row's mark.
            if (!w.dupe && MarkWorked(st.ref.SprintMults(i, 2))) SetNewMult(s, i);
        } else {
            // Text that matches no countable row goes into the log as typed, so the QSO keeps what
            // was copied although it brings no multiplier.
            st.log.QSO60.Mult = t;
            w.displayText = t;
        }
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvSprintName; }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        // The row number indexes both map arrays and the name table, so anything outside 1..72
        // must be turned away first.
        if (i < 1 || i > 72) return std::nullopt;
        return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + st.ref.SprintMults(i, 1));
    }

  public:
    // Replays one logged QSO. With a stored 12, the first such QSO finds row 12 unworked, sets it
    // to "Y" and is counted; a second one finds "Y", leaves the flag false and counts nothing. The
    // flag is cleared on each call because it lives in the shared score and would otherwise carry
    // over from the QSO before.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        st.score.NewMultFlag = false;
        const int v = ToInt16(NumericValue(e.Mult.RTrimmed()));
        // Row 11 never counts.
        if (v >= 1 && v <= 72 && v != 11 && st.ref.SprintMults(v, 2) != "Y") {
            st.ref.SprintMults(v, 2) = "Y";
            st.score.NewMultFlag = true;
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    // The total is taken from the column 2 marks and not from a running sum, so it is right only
    // after RebuildMultiplier has seen the log's QSOs.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.SprintMults, 72, 2); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Name          Mult", .captionLeft = 400, .captionWidth = 2000, .captionLeftAligned = true,
                .boxes = {{&SettingsData::ExchangeSprintName, 400, 750}, {&SettingsData::ExchangeSprintMult, 1300, 600}}};
    }
    const char* PostName() const override { return "Sprint"; }
    PostCategoryDefaults PostCategories() const override { return {.bandItem = "ALL"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override {
        return "# " + set.ExchangeSprintName + " " + set.ExchangeSprintMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeSprintName.empty() || set.ExchangeSprintMult.empty();
    }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const int n = WholeValue(e.Mult.RTrimmed());
        // The range test must come before the table access, since a Mult field holding typed text
        // need not yield a valid row.
        if (n < 1 || n > 72 || n == 11) return;  // row 11 never counts
        if (MarkNotWorked(c.s.ref.SprintMults(n, 2))) PassNewMult(c, band);
    }
    PostClockRow PassClock(const ContestData&) const override { return {0, 48, 4}; }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.SprintMults, 2);
    }

    // Has to run before the first ListingLine, which takes a row as new only when its mark is
    // exactly "N"; marks left at "Y" by scoring would keep multipliers from being listed as new.
    void ListingReset(ProgramState& st) const override {
        for (int r = 1; r <= 72; ++r) st.ref.SprintMults(r, 2) = "N";
    }
    bool ListingKeepsWARC() const override { return true; }
    std::string ListingLine(ListingQSO& q) const override {
        ReferenceTables& ref = q.s.ref;
        const int n = ToInt16(NumericValue(q.e.Mult.Str()));
        if (n >= 1 && n <= 72 && n != 11) {
            q.M = L5(ref.SprintMults(n, 1));
            // The mark changes from "N" to "Y" with the first QSO of a row, so NewMult is called
            // once per row and listing.
            if (ref.SprintMults(n, 2) == "N") {
                ref.SprintMults(n, 2) = "Y";
                q.NewMult();
            }
        } else {
            q.M = q.e.Mult.Str();
        }
        const SettingsData& set = q.s.settings;
        // The sent name and multiplier come from the present settings, not from the QSO, so
        // changing them changes every line of a later listing.
        return q.Prefix() + q.e.Call.Str() + " " + ListNr(q.e.MyNr) + " " + set.ExchangeSprintName + " " +
               set.ExchangeSprintMult + "  " + ListNr(std::to_string(q.e.HisNr)) + "  " + q.e.Name.Str() + "   " +
               q.M + " " + q.Tail();
    }

    // --- The QSO edit dialog ---
    std::vector<std::string> EditBands() const override { return {"20", "40", "80"}; }
    bool WarcBandModes() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        // Static because the caller gets a pointer, which must stay valid after the return.
        static const EditPointsRule rule{{0, 1}, "Only Valid Points for This Contest are 0 or 1."};
        return &rule;
    }
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override { LayoutNameAndMult(f, true); }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        const int r = StoredRow(m, 72);
        // The name is padded to five characters for the box; EditStore trims it again, as its
        // comparison with the table cell is exact.
        f.Text10.caption = e.Name.Str();
        // Row 11 is stored as its text, never as a number; a stored 11 shows as such.
        f.Text12.caption = r && r != 11 ? PadTo(s.ref.SprintMults(r, 1), 5) : m;
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({&f.Text7, &f.Text10, &f.Text12});
    }
    // Turns the box text back into the stored form: the name in row 12 becomes RowMultText(12),
    // while text that names no countable row is stored as typed. No input is refused here.
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm form,
                                         LogEntry60& rec) const override {
        const std::string m = TrimBlanks(f.Text12.caption);
        const int i = LastRow(72, [&](int i) { return i != 11 && s.ref.SprintMults(i, 1) == m; });
        rec.Mult = i ? RowMultText(i) : m;
        // A record in the Short26 form keeps the name it came with; only the other forms take the
        // box's.
        if (form != RecordForm::Short26) rec.Name = TrimBlanks(f.Text10.caption);
        return std::nullopt;
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::SprintMap; }
    BrowserColumns BrowserLayout() const override { return {.received = 60, .name = 65, .exchange = 79, .points = 84}; }
    // A row number shows as its multiplier, except 11, which is stored as typed.
    std::string BrowserExchange(const ProgramState& s, const LogEntry26& q, const std::string&) const override {
        const std::string m = q.Mult.Str();
        const long n = LeadingNumber(m);
        // The cast to int follows the range test, so it can lose nothing.
        if (n >= 1 && n <= 72 && n != 11) return s.ref.SprintMults(static_cast<int>(n), 1);
        return TrimBlanks(m);
    }
};

// ARRL Sweepstakes: sections once per contest.

}  // namespace

// The object is built on the first call and lasts to the end of the program, so callers may keep
// the reference.
const Contest& SprintContestRules() {
    static const SprintContest contest;
    return contest;
}

}  // namespace zob
