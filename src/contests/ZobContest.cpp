/*
 * Scores a state QSO party whose multipliers are the 58 rows of the ZOBMults table, each counted
 * once for the whole log. A station in the home state also has its counties looked up in
 * ZOBCounties, and any of them counts as row 5. Column 4 of ZOBMults holds the worked mark, "N" or
 * "Y", and QSO entry, the rebuild, the post-contest pass and the listing all turn it in the same
 * table. Each of these therefore depends on the marks it finds, and a run over the whole log must
 * start with them cleared.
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

// The Mult field of a record has two forms: a row number of ZOBMults, or a text, which is a
// home-state county or an exchange found in no table. The methods that read the log tell them
// apart by letters and by the range 1 to 58, so a change to what Multipliers stores must be made
// in them too.
class ZobContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::Location, " In Marovia", " Out of State", true, ChoiceSecondFrame::Hidden};
    }
    const char* VoiceLastDigitSuffix() const override { return "_zob.wav"; }
    ZobContest() : Contest(ZOB) {}
    MatchWording Wording() const override { return MatchWording::BandMode; }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        return Filled(Blank(Resolved(st.ref.ZOBMults, 1, 58, q.Mult.Trimmed())));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        // Match information of another contest gives no prefill; only the first two characters of
        // the code are compared. Taking them from an empty text is allowed and gives an empty
        // text.
        if (info.substr(0, 2) != std::string(Codes()->Code).substr(0, 2)) return std::nullopt;
        return Filled(Blank(Lower(Resolved(st.ref.ZOBMults, 1, 58, InstaMatchRest(info)))));
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvQPNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        // A slash after the exchange marks a station worked again, which earns nothing in either
        // mode, so it is tested before the mode.
        if (st.entry.TrailingSlashFlag) return "0";
        return IsCWForPoints(st.log.QSO60.BandModeIndex) ? "3" : "2";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        ReferenceTables& ref = st.ref;
        const std::string& t = st.entry.RcvQPMult;
        // The counties come before the multiplier table, so a text that stands in both counts as
        // row 5 for an in-state station. A text that is no county goes on to the table below.
        if (st.contest.InState) {
            // Any county of the home state counts as the one multiplier of row 5.
            if (const Int16 i = FindRow(ref.ZOBCounties, t, 1, 3); i > 0) {
                // Whichever of the three spellings was received, the record keeps the one of
                // column 1. ListingLine compares with that column alone.
                st.log.QSO60.Mult = ref.ZOBCounties(i, 1);
                w.displayText = ref.ZOBCounties(i, 1);
                // The dupe test comes first because MarkWorked changes the table: a dupe must not
                // use up the mark.
                if (!w.dupe && MarkWorked(ref.ZOBMults(5, 4))) SetNewMult(s, 5);
                return;
            }
        }
        s.NewMultFlag = false;
        if (const Int16 i = FindRow(ref.ZOBMults, t, 1, 3); i > 0) {
            w.displayText = ref.ZOBMults(i, 1);
            // The record gets the number and the display the name: a match in row 12 is logged as
            // row 12 and shown as the text of its column 1.
            st.log.QSO60.Mult = RowMultText(i);
            if (!w.dupe && MarkWorked(ref.ZOBMults(i, 4))) SetNewMult(s, i);
        } else {
            // A text found in no row is logged as received and marks nothing, so the QSO counts
            // without a multiplier.
            w.displayText = t;
            st.log.QSO60.Mult = t;
        }
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 2, {3}); }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        // Keeps the row inside the table and the map arrays, which are indexed with it below.
        if (i < 1 || i > 58) return std::nullopt;
        const std::string& name = st.ref.ZOBMults(i, 1);
        if (st.contest.InState) return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + PadRight(name, 3));
        return GridCell(i, 8, 6, w, h, "$" + PadRight(name, 6));
    }
    bool RepeatsStation(const ProgramState& st) const override { return st.entry.TrailingSlashFlag; }
    bool StationRepeats() const override { return true; }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        auto& mults = st.ref.ZOBMults;
        st.score.NewMultFlag = false;
        const std::string text = e.Mult.RTrimmed();
        const int v = ToInt16(NumericValue(text));
        // A text with letters is never taken for a row, even if it has a number in it. "12" marks
        // row 12; "0" and "59" are out of range and go on to the county search.
        if (HasNoLetters(text) && v >= 1 && v <= 58) {
            if (MarkWorked(mults(v, 4))) st.score.NewMultFlag = true;
        } else if (mults(5, 4) == "N") {
            // A county of the home state in the exchange marks row 5.
            const auto& c = st.ref.ZOBCounties;
            for (int j = 1; j <= 58; ++j) {
                // All three spellings are accepted here. The search goes on after a match, but the
                // multiplier is counted once, after the loop.
                if (text == c(j, 1) || text == c(j, 2) || text == c(j, 3)) {
                    mults(5, 4) = "Y";
                    st.score.NewMultFlag = true;
                }
            }
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 SecondDayBefore() const override { return 1600; }
    // Counts the marks in column 4, so it is right only after the records have gone through
    // RebuildMultiplier.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.ZOBMults, 58, 4); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Multiplier", .boxes = {{&SettingsData::ExchangeZOBMult}}};
    }
    // An in-state station's county that is none of the standard spellings is asked about.
    std::optional<SentExchangeProblem> PostCheckExchange(const ProgramState& st,
                                                         std::vector<std::string>& v) const override {
        // Only an in-state station sends a county. The text checked is that of the one box
        // PostExchangeEditor sets up, and it must equal column 1 exactly: the other spellings,
        // which are accepted when received, are asked about here.
        if (!st.contest.InState) return std::nullopt;
        for (int r = 1; r <= 58; ++r)
            if (st.ref.ZOBCounties(r, 1) == v[0]) return std::nullopt;
        return SentExchangeProblem{0, "County Is not a standard ZOB county abbreviation.  Use it anyway?", true};
    }
    const char* PostName() const override { return "ZOB"; }
    bool PostShowsModeText() const override { return false; }
    PostModeFlags PostModes() const override { return PostModeFlags::ZOBInState; }
    PostCategoryDefaults PostCategories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangeZOBMult; }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeZOBMult.empty(); }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        // In a log not of the new format the blanks in front go as well; one left there would keep
        // a county from equalling its table text.
        const std::string mult = c.s.log.NewFormat ? e.Mult.RTrimmed() : e.Mult.Trimmed();
        ReferenceTables& ref = c.s.ref;
        const int n = WholeValue(mult);
        if (HasNoLetters(mult) && n >= 1 && n <= 58) {
            if (MarkNeeded(ref.ZOBMults(n, 4))) PassNewMult(c, band);
            return;
        }
        // A home-state county worked from the home state counts the home state itself (row 5).
        if (!c.s.contest.InState || ref.ZOBMults(5, 4) != "N") return;
        for (int r = 1; r <= 58; ++r)
            for (int col = 1; col <= 3; ++col)
                if (ref.ZOBCounties(r, col) == mult) {
                    ref.ZOBMults(5, 4) = "Y";
                    PassNewMult(c, band);
                    // Leaves both loops, so that one record counts one multiplier at most.
                    return;
                }
    }
    bool PassBandTallies() const override { return false; }
    bool PassCountsModes() const override { return true; }
    void PassPointClass(PostContestState& p, int pts) const override {
        // The mode is read from the points, 3 for CW and 2 for phone. A repeated station with 0
        // points is in neither count.
        if (pts == 3) ++p.PostCWQSOCount;
        if (pts == 2) ++p.PostPhoneQSOCount;
    }
    void PassHourTable(PostContestState& p, int band, int hour, int pts) const override {
        // Phone QSOs, at 2 points, go to the first table; CW at 3 goes to the second, and so does
        // a QSO with 0 points.
        if (pts == 2 || pts == 8)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    PostClockRow PassClock(const ContestData&) const override { return {960, 30, 30}; }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.ZOBMults, 4);
    }

    void ListingReset(ProgramState& st) const override {
        // ListingLine finds a new multiplier by turning "N" to "Y", so marks left from QSO entry
        // would hide the first QSO of each row worked.
        for (int r = 1; r <= 58; ++r) st.ref.ZOBMults(r, 4) = "N";
    }
    std::string ListingLine(ListingQSO& q) const override {
        ReferenceTables& ref = q.s.ref;
        const std::string r = q.e.Mult.RTrimmed();
        const int n = ToInt16(NumericValue(r));
        if (HasNoLetters(r) && n >= 1 && n <= 58) {
            if (ref.ZOBMults(n, 4) == "N") {
                ref.ZOBMults(n, 4) = "Y";
                q.NewMult();
            }
            // The row's name is shown for every QSO, new multiplier or not, unlike a listing that
            // leaves repeats blank.
            q.M = L5(ref.ZOBMults(n, 1));
        } else {
            // A spelled home-state county counts as row 5, the home state itself.
            if (ref.ZOBMults(5, 4) == "N")
                for (int j = 1; j <= 58; ++j)
                    if (ref.ZOBCounties(j, 1) == r) {
                        ref.ZOBMults(5, 4) = "Y";
                        q.NewMult();
                    }
            q.M = q.e.Mult.Str();
        }
        // The multiplier sent comes from the settings and not from the record, so every line shows
        // the present setting, even if another was sent at the time.
        return q.Prefix() + q.e.Call.Str() + " " + ListNr(q.e.MyNr) + " " + q.s.settings.ExchangeZOBMult + "  " +
               ListNr(q.e.HisNr) + "   " + q.M + " " + q.Tail();
    }

    // --- The QSO edit dialog ---
    std::vector<std::string> EditBands() const override { return {"10", "15", "20", "40", "80", "160", "6m", "2m"}; }
    bool EditsMode() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        // The values are those Points can give; a new value there must be added here, or the
        // dialog's rule would not list it. Static, because a pointer to it is returned.
        static const EditPointsRule rule{{0, 2, 3}, "Only Valid Points for ZOB are 0, 2, or 3."};
        return &rule;
    }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        // Row 0 means that the field holds no row number; the text is then shown as it is.
        // EditStore turns the name back into a number.
        const int r = StoredRow(m, 58);
        f.Text8.caption = r ? PadTo(s.ref.ZOBMults(r, 1), 5) : m;
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        // The slash is put back for a station worked again, since Points and RepeatsStation go by
        // it.
        return JoinedBoxes({&f.Text7, &f.Text8}) + (f.StationAgain ? "/" : "");
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        // EditFill pads the name to five characters, so the blanks must go before the comparison:
        // a name of three letters would otherwise match no row.
        const std::string m = TrimBlanks(f.Text8.caption);
        const int i = LastRow(58, [&](int i) { return s.ref.ZOBMults(i, 1) == m; });
        // Without a match i is 0 and the text itself is stored, so a home-state county stays a
        // text. Nothing is refused here.
        rec.Mult = i ? RowMultText(i) : m;
        return std::nullopt;
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData& c) const override {
        // Must agree with NewMultCell, which places a new multiplier on the map for an in-state
        // station and in the grid for any other.
        return c.InState ? MultLoadForm::HomeCallAreaMap : MultLoadForm::HomeCountyGrid;
    }
    bool FillsCountyList() const override { return true; }
    // A row number of the county table shows as the county; a text with capitals as it is.
    std::string BrowserExchange(const ProgramState& s, const LogEntry26& q, const std::string&) const override {
        const std::string m = q.Mult.Str();
        const long n = LeadingNumber(m);
        // The range is tested before the cast, so the number fits an int and names an existing
        // row.
        if (!HasCapital(m) && n >= 1 && n <= 58) return PadRight(s.ref.ZOBMults(static_cast<int>(n), 1), 5);
        return m;
    }
    // --- Opening a log ---
    // A header of before the "IN" / "OS" suffix leaves the station's location to ask.
    OlderHeaderForm ReadOlderHeader(const LogHeader&, ContestCodeReading& code) const override {
        return {.askLocation = !code.InState};
    }
};

// CQ WW: countries and zones per band-mode.

}  // namespace

const Contest& ZobContestRules() {
    // One object serves all callers, as its methods are const and keep the marks in the tables
    // passed in.
    static const ZobContest contest;
    return contest;
}

}  // namespace zob
