/*
 * Supplies the rules of the PAQP log, whose contacts can be worth one and a half points. Points
 * answers with a single digit in which "3" stands for 1.5, and TallyPoints turns the digit into
 * tenths, so running totals stay whole numbers until the score divides by ten. The listing and the
 * edit dialog translate between "3" and "1.5" for the operator. Multipliers are the 67 rows of
 * PAQPMults, and the edit dialog stores them by row. Code that handles points must know which form
 * it holds: the digit or the tenths.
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

class PaqpContest : public TablePartyContest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::Location, " In PA", " Out of State", false, ChoiceSecondFrame::Hidden};
    }
    const char* VoiceLastDigitSuffix() const override { return "_paqp.wav"; }
    PaqpContest() : TablePartyContest(PAQP) {}
    MatchWording Wording() const override { return MatchWording::BandMode; }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        return Filled(Blank(Resolved(st.ref.PAQPMults, 1, 67, q.Mult.Trimmed())));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        // Only text tagged for this contest is looked up as a county.
        if (!InstaMatchTag(info, "PA")) return std::nullopt;
        return Filled(Blank(Lower(Resolved(st.ref.PAQPMults, 1, 67, InstaMatchRest(info)))));
    }
    // The number ParseQSOPartyExchange took from the start of the exchange.
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvQPNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        // Indexes 1 to 8 earn more than one point, with 5 and 6 the highest; every other index
        // gets 1.
        const Int16 bm = st.log.QSO60.BandModeIndex;
        if ((bm >= 1 && bm <= 4) || bm == 7 || bm == 8) return "3";  // 1.5 points
        if (bm == 5 || bm == 6) return "2";
        return "1";
    }
    // Digit to tenths: "1" gives 10, "2" gives 20, and "3" gives 30, which is replaced by 15.
    // Later tests for 10 or for more than 10 rely on this scale.
    int TallyPoints(const std::string& digit) const override {
        const int pts = Contest::TallyPoints(digit) * 10;
        return pts == 30 ? 15 : pts;
    }
    // By the points, as the post-contest pass counts: 10 tenths phone, more CW. A dupe scores nothing
    // and counts in neither mode, or the statistics window would add CW points for it.
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override {
        if (pts == 10) ++s.SSBQSOCount;
        if (pts > 10) ++s.CWQSOCount;
        // The sum is in tenths, like QSOPoints. A dupe adds 0 here and changes nothing.
        s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        if (i < 1 || i > 67) return std::nullopt;
        return GridCell(i, 8, 5, w, h, "$" + st.ref.PAQPMults(i, 1) + "  ");
    }
    Int32 Score(const ScoreData& s) const override {
        // QSOPoints counts tenths; halves go to the even score.
        std::fesetround(FE_TONEAREST);
        // Contacts of 10, 15 and 20 tenths make 45: with 3 multipliers 13.5 becomes 14, with 5
        // multipliers 22.5 becomes 22.
        return static_cast<Int32>(std::nearbyint(static_cast<double>(s.QSOPoints) / 10.0 * s.TotalMults));
    }

  protected:
    PartyTable ReferenceTables::*TableOf() const override { return &ReferenceTables::PAQPMults; }
    // Matches the three columns ParseQSOPartyExchange searches for PAQP.
    int AliasColumns() const override { return 3; }

  public:
    Int16 SecondDayBefore() const override { return 1600; }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.PAQPMults, 67, 4); }

  public:
    // --- The post-contest dialog and pass ---
    const char* PostName() const override { return "PAQP"; }
    // The dialog edits ExchangePAQPMult in place; the label and the listing show the same field.
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Multiplier", .boxes = {{&SettingsData::ExchangePAQPMult}}};
    }
    // The "# " holds the place of the serial number, which differs from contact to contact and so
    // cannot be printed as one value.
    std::string PostLabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangePAQPMult; }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangePAQPMult.empty(); }
    bool PassCountsModes() const override { return true; }
    // The pass hands over tenths, so 15 and 20 are both CW and a dupe's 0 is counted in neither
    // mode.
    void PassPointClass(PostContestState& p, int pts) const override {
        if (pts == 10) ++p.PostPhoneQSOCount;
        if (pts > 10) ++p.PostCWQSOCount;
    }
    // Ten tenths, the phone value, selects the first table; any other value goes to the second.
    void PassHourTable(PostContestState& p, int band, int hour, int pts) const override {
        if (pts == 10)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    // 960 minutes after 0000 is 1600 UTC on the first day.
    PostClockRow PassClock(const ContestData&) const override { return {960, 30, 30}; }
    // Points are held in tenths.
    Int32 PassScore(const ProgramState& s, const PostContestState&) const override {
        // Uses the totals in the score record, not the post-contest state, and must stay the same
        // formula as Score or the two results would differ.
        return static_cast<Int32>(std::nearbyint(static_cast<double>(s.score.QSOPoints) / 10.0 * s.score.TotalMults));
    }

    std::string ListingOwnExchange(const SettingsData& set) const override { return set.ExchangePAQPMult; }
    // Works on the stored digit, before it becomes tenths, so only "3" needs translating.
    std::string ListingPoints(const std::string& digit) const override { return digit == "3" ? "1.5" : digit; }

    // --- The QSO edit dialog ---
    bool EditsMode() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        static const EditPointsRule rule{{0, 1, 2}, "Only Valid Points for PAQP are 0, 1, 1.5, or 2."};
        return &rule;
    }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        const int r = StoredRow(m, 67);
        // The two blanks added after the abbreviation do no harm on saving, because EditStore
        // trims the box before its search.
        f.Text8.caption = r ? s.ref.PAQPMults(r, 1) + "  " : m;
        // Half points are stored as "3".
        if (f.Text9.caption == "3") f.Text9.caption = "1.5";
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        // Unlike NEQP, the received number is part of this exchange, so its box Text7 is joined in
        // front of the multiplier.
        return JoinedBoxes({&f.Text7, &f.Text8});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        const std::string m = TrimBlanks(f.Text8.caption);
        // Only the first-column abbreviation is matched here, exactly as spelled; 0 means no row
        // has it.
        const int i = LastRow(67, [&](int i) { return s.ref.PAQPMults(i, 1) == m; });
        if (i == 0)
            return EditRefusal{"Not a legal Pennsylvania County abbreviation.  Mults must match one of those "
                               "displayed in Multiplier window.",
                               kIllegalMult, "Text8"};
        // Keeps the row rather than the abbreviation, which is what EditFill looks up again.
        rec.Mult = RowMultText(i);
        return std::nullopt;
    }
    // Reverses the change EditFill makes: "1.5" goes back to "3", and other values follow the
    // general rule.
    std::string EditStoredPoints(const std::string& box, Int16 bandMode) const override {
        return TrimBlanks(box) == "1.5" ? "3" : Contest::EditStoredPoints(box, bandMode);
    }

  public:
    // --- The multiplier windows ---
    MultLoadForm MultLoad(const ContestData& c) const override {
        // An in-state station keeps the multiplier window as it is; others get the county grid.
        return c.InState ? MultLoadForm::Untouched : MultLoadForm::PAQPCountyGrid;
    }
};

}  // namespace

const Contest& PaqpContestRules() {
    // One shared object, created on first use and valid until the program ends.
    static const PaqpContest contest;
    return contest;
}

}  // namespace zob
