/*
 * Supplies the rules of the NEQP log, where a multiplier is one of the 67 rows of NEQPMults. The
 * edit dialog stores a multiplier as text for its row and turns that back into an abbreviation
 * when the contact is opened again. Points are 2 for CW and 1 otherwise, and the tallies and the
 * post-contest pass tell the modes apart by those points, so a change in Points must be carried
 * through them. The class adds no fields: its methods work on the state passed in.
 */
#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/TablePartyContest.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

class NeqpContest : public TablePartyContest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::Location, " In N.E.", " Out of N.E.", false, ChoiceSecondFrame::Hidden};
    }
    const char* VoiceExchangeFile() const override { return "Exch_NEQP.wav"; }
    NeqpContest() : TablePartyContest(NEQP) {}
    MatchWording Wording() const override { return MatchWording::BandMode; }
    bool BlanklessExchange() const override { return true; }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        return Filled(Blank(Resolved(st.ref.NEQPMults, 1, 67, q.Mult.Trimmed())));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        // A match tagged for another contest gives no prefill, because its text would not be a
        // county of this table.
        if (!InstaMatchTag(info, "NE")) return std::nullopt;
        return Filled(Blank(Lower(Resolved(st.ref.NEQPMults, 1, 67, InstaMatchRest(info)))));
    }
    // This exchange carries no number; ParseQSOPartyExchange skips the number step for NEQP.
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        // The band-mode comes from the contact being logged, QSO60, not from the work record.
        return IsCWForPoints(st.log.QSO60.BandModeIndex) ? "2" : "1";
    }
    // The 1 and 2 passed here are the two values Points returns, so they must change together.
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 1, {2}); }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        // Row numbers start at 1, so 0 (no multiplier) and anything past the table yield no cell
        // instead of a read outside it.
        if (i < 1 || i > 67) return std::nullopt;
        return GridCell(i, 7, 10, w, h, "$" + st.ref.NEQPMults(i, 3) + " ");
    }

  protected:
    PartyTable ReferenceTables::*TableOf() const override { return &ReferenceTables::NEQPMults; }
    // Must agree with the column count ParseQSOPartyExchange searches for NEQP, which is also 2.
    int AliasColumns() const override { return 2; }

  public:
    Int16 SecondDayBefore() const override { return 2000; }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.NEQPMults, 67, 4); }

  public:
    // --- The post-contest dialog and pass ---
    const char* PostName() const override { return "NEQP"; }
    // The box is bound to the settings field itself, the same one the label, the completeness
    // check and the listing read.
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Multiplier", .boxes = {{&SettingsData::ExchangeNEQPMult}}};
    }
    std::string PostLabelExchange(const SettingsData& set, bool) const override {
        return "59(9) " + set.ExchangeNEQPMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeNEQPMult.empty(); }
    bool PassCountsModes() const override { return true; }
    // A contact with 0 points counts in neither mode.
    void PassPointClass(PostContestState& p, int pts) const override {
        if (pts == 1) ++p.PostPhoneQSOCount;
        if (pts == 2) ++p.PostCWQSOCount;
    }
    // Two-point contacts go to the first table and the rest to the second, so the split follows
    // the points and not the band-mode.
    void PassHourTable(PostContestState& p, int band, int hour, int pts) const override {
        if (pts == 2)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    // 1200 minutes after 0000 is 2000 UTC on the first day.
    PostClockRow PassClock(const ContestData&) const override { return {1200, 28, 28}; }

    int ListingMultWidth() const override { return 6; }
    std::string ListingOwnExchange(const SettingsData& set) const override { return set.ExchangeNEQPMult; }
    // "59  " has a second blank so that both reports fill four characters and the listing columns
    // line up.
    std::string ListingSent(const ListingQSO& q) const override { return q.cw ? "599 " : "59  "; }
    std::string ListingReceived(const ListingQSO& q) const override { return ListingSent(q); }

    // --- The QSO edit dialog ---
    std::vector<std::string> EditBands() const override { return {"10", "15", "20", "40", "80", "160", "6m", "2m"}; }
    bool EditsMode() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        // Static, because the caller receives a pointer that must outlive this call.
        static const EditPointsRule rule{{0, 1, 2}, "Only Valid Points for NEQP Contest are 0, 1, or 2."};
        return &rule;
    }
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override {
        f.Label2.caption = "Callsign           My #                     County        Points";
        // With no received number its box has no use, and EditExchange accordingly reads Text8
        // alone.
        Hide(f.Text7);
    }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        const int r = StoredRow(m, 67);
        // Text that names no row is shown as it was stored, so the operator can see and correct
        // it.
        f.Text8.caption = r ? s.ref.NEQPMults(r, 1) : m;
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({&f.Text8});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        const std::string m = TrimBlanks(f.Text8.caption);
        // Either of the first two columns is accepted as a spelling; the comparison is exact, and
        // 0 means that no row matched.
        const int i = LastRow(67, [&](int i) { return s.ref.NEQPMults(i, 1) == m || s.ref.NEQPMults(i, 2) == m; });
        if (i == 0)
            return EditRefusal{"Not a legal New England County abbreviation.  Mults must match one of those "
                               "displayed in Multiplier window.",
                               kIllegalMult, "Text8"};
        // The row is stored, not the typed spelling, so both spellings of a county become the same
        // multiplier.
        rec.Mult = RowMultText(i);
        return std::nullopt;
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData& c) const override {
        return c.InState ? MultLoadForm::Untouched : MultLoadForm::NEQPCountyGrid;
    }
    std::string BrowserReceived(const ProgramState&, const LogEntry26&) const override { return ""; }
};

// NAQP: states, provinces and North American countries per band-mode.

}  // namespace

const Contest& NeqpContestRules() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const NeqpContest contest;
    return contest;
}

}  // namespace zob
