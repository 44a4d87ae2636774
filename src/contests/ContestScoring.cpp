/*
 * Turns logged contacts into points, multipliers and score, with one ContestScoring subclass per
 * contest type and ScoringFor choosing among them. On commit, a class scores the contact held in
 * st.log.QSO60 and keeps in its Mult field the text that names the multiplier. The Rebuild methods
 * redo the counts from stored LogEntry26 entries, mostly by reading that Mult text back, so a
 * change to what is written must be matched there. Both paths share ScoreData and the "N"/"Y"
 * worked columns in the reference tables. The call's prefix has to be set before the points and
 * multipliers that read st.calls.QSOPrefix.
 */
#include "contests/ContestScoring.h"

#include <cfenv>
#include <cmath>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "refdata/CountryLookup.h"
#include "contests/RebuildTables.h"
#include "base/ExchangeText.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

namespace {

// --- Shared pieces ---

std::string TrimmedCall(const ProgramState& st) {
    // Trailing blanks go because callers look at the end of the call, such as the "/T" test in
    // Arrl10Scoring::Points.
    return st.log.QSO60.Call.RTrimmed();
}

// Each use repeats the lookup on the call in QSO60, so that field must be filled before Points or
// Multipliers runs.
Int16 CountryOfNewCall(ProgramState& st) {
    return CountryOfCall(st, TrimmedCall(st));
}

// The country's prefix as the log stores it: without a leading "*"; blank for no country.
std::string CountryPrefixText(const ProgramState& st, Int16 c) {
    // Zero or a negative number means no country and must not be used as an index into Countries.
    if (c <= 0) return "";
    std::string p = st.ref.Countries[c].Prefix.RTrimmed();
    // Only one leading star is dropped; the empty test comes first so that p[0] is not read from a
    // blank prefix.
    if (!p.empty() && p[0] == '*') p.erase(0, 1);
    return p;
}

// The country's continent equals the own one; never for an unknown country.
bool SameContinent(const ProgramState& st, Int16 c) {
    // The c > 0 test has to stay in front, because it keeps an unknown country from indexing the
    // table.
    return c > 0 && st.ref.Countries[c].Continent == st.contest.OwnContinent;
}

// A plain threshold: 8 counts as CW and 9 as phone. GenericScoring does not use it, since its CW
// range also takes in 21 to 23.
bool IsCWForPoints(Int16 bm) {
    return bm < 9;
}

// Dots and question marks may stand in a call as typed; they are dropped so that GetWPXPrefix
// works on the remaining characters only.
std::string WithoutDotsAndQuestionMarks(std::string_view s) {
    return KeepOnly(TrimBlanks(s), [](char c) { return c != '.' && c != '?'; });
}

// A band-mode the per-band-mode worked columns of the ARRL DX and NAQP tables hold (1..14).
bool HasWorkedColumn(Int16 bm) {
    return bm >= 1 && bm <= 14;
}

// A worked column counts as new only when it holds exactly "N".
bool MarkWorked(std::string& column) {
    // Anything other than "N", be it "Y" or a blank cell, is left as it is and reported as not
    // new. Marking the same cell twice therefore yields true once.
    if (column != "N") return false;
    column = "Y";
    return true;
}

// Sets the flag together with the row that NewMultCell later turns into a screen position. It does
// not raise any count.
void SetNewMult(ScoreData& s, Int16 i) {
    s.NewMultFlag = true;
    s.NewMultIndex = i;
}

MultCell GridCell(Int16 i, int columns, int cellChars, int w, int h, std::string text) {
    return MultCell{((i - 1) % columns) * cellChars * w, ((i - 1) / columns) * h, std::move(text), false};
}

// Here x and y are taken as stored, with no scaling by character size; the last member is true,
// where GridCell sets false.
MultCell MapCell(Int16 x, Int16 y, std::string text) {
    return MultCell{x, y, std::move(text), true};
}

// Adds to PointsPerBandMode and keeps the average: the contests scored per band-mode.
void TallyWithAverage(ScoreData& s, int pts, Int16 bm) {
    // The sum is formed as int and then cast back to the Int16 the array holds.
    s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
    // The guard prevents a division by zero. QSOsPerBandMode is only read here, so the new QSO is
    // part of the average only if the caller has already counted it.
    if (s.QSOsPerBandMode[bm] > 0)
        s.AvgPointsPerBandMode[bm] =
            static_cast<Single>(s.PointsPerBandMode[bm]) / static_cast<Single>(s.QSOsPerBandMode[bm]);
}

// Adds to PointsPerBandMode and counts the QSO as phone or CW by its points.
void TallyByPoints(ScoreData& s, int pts, Int16 bm, int phonePts, std::initializer_list<int> cwPts) {
    // The mode is inferred from the points alone. With phonePts 2 and cwPts {4, 8}, a QSO of 8
    // points counts as CW, while one of 0 points counts as neither.
    if (pts == phonePts) ++s.SSBQSOCount;
    for (int p : cwPts)
        if (pts == p) ++s.CWQSOCount;
    // The points are added whether or not the QSO matched one of the mode values.
    s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
}

// The row of a table whose columns first..last hold t; 0 when none.
template <typename Table>
Int16 FindRow(const Table& table, const std::string& t, int first, int last, int skipRow = 0) {
    // Without this test a blank exchange would match the first blank cell of the table.
    if (t.empty()) return 0;
    // Rows are searched from the lowest up, so when a text stands in two rows the lower row is
    // returned.
    for (int i = Table::RowLow; i <= Table::RowHigh; ++i) {
        // The default 0 skips nothing in a table whose rows start at 1; SprintScoring passes 11 to
        // leave that row out.
        if (i == skipRow) continue;
        for (int c = first; c <= last; ++c)
            if (table(i, c) == t) return static_cast<Int16>(i);
    }
    return 0;
}

// --- Shared pieces of the load rebuild ---

void CountRebuiltMult(ProgramState& st, Int16 bm) {
    // Raises only the band-mode count. The contest total is worked out separately by
    // RebuildTotalMults, so nothing is added to TotalMults here.
    AddHeld(st.score.MultsByBandMode[bm], 1);
}

// Adds band-modes 1 to last in a long long, so the sum itself cannot overflow before AddHeld puts
// it into the Int16 result. Callers pass 14, which leaves higher band-modes out of the total.
Int16 SumOfBandModes(const ProgramState& st, int last) {
    long long sum = 0;
    for (int bm = 1; bm <= last; ++bm) sum += st.score.MultsByBandMode[bm];
    Int16 total = 0;
    AddHeld(total, sum);
    return total;
}

// Counts the cells of one column that hold exactly "Y". This gives the total for contests where a
// multiplier counts once, whatever band-mode it was worked on.
template <typename Table>
Int16 RowsWorked(const Table& t, int rows, int column) {
    Int16 n = 0;
    for (int k = 1; k <= rows; ++k)
        if (t(k, column) == "Y") ++n;
    return n;
}

// Countries per band-mode from a stored prefix. A prefix that names no country has no row to count in
// and counts nothing.
void RebuildCountry(ProgramState& st, Int16 c, Int16 column) {
    if (c < 1) return;
    // The zero test must come before the increment. Two QSOs with one country in the same column
    // raise its cell to 2 but the multiplier count by 1.
    Int16& worked = st.score.CountriesWorked(c, column);
    if (worked == 0) CountRebuiltMult(st, column);
    AddHeld(worked, 1);
}

// The CW and phone QSO counts by the points alone.
void CountModeByPoints(ScoreData& s, int pts, int phonePts, std::initializer_list<int> cwPts) {
    // Same mode test as TallyByPoints but without adding the points. It is meant to be paired with
    // TallyWithAverage, which adds them; pairing that with TallyByPoints would add them twice.
    if (pts == phonePts) ++s.SSBQSOCount;
    for (int p : cwPts)
        if (pts == p) ++s.CWQSOCount;
}

// --- The contests ---

// ARRL DX: W/VE stations work countries per band-mode, DX stations states and provinces.
class ArrlDxScoring : public ContestScoring {
  public:
    ArrlDxScoring() : ContestScoring(ARRLDX) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork& w) const override {
        // Only the W/VE side receives a number. For the DX side the exchange is a state or
        // province, which Multipliers reads from the same text.
        return st.contest.ARRLSideWVE ? ToInt16(NumericValue(w.exchangeText)) : 0;
    }
    std::string Points(ProgramState&, const QSOWork&) const override { return "3"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        // The flag still holds the result of the previous contact, and the branches below only
        // ever set it.
        s.NewMultFlag = false;
        if (st.contest.ARRLSideWVE) {
            const Int16 c = CountryOfNewCall(st);
            // For an unknown country this stores an empty text, and neither a country nor a
            // multiplier is counted.
            st.log.QSO60.Mult = CountryPrefixText(st, c);
            if (c > 0) {
                if (c == st.ref.CountryIndexK || c == st.ref.CountryIndexVE) {
                    // Points returns 3 for any contact, so this 0 lasts only if Multipliers runs
                    // after the points have been stored.
                    st.log.QSO60.Points = "0";  // W/VE works W/VE for nothing
                } else {
                    // The test has to precede the increment below, since a cell of 0 is what makes
                    // the country new on this band-mode.
                    if (s.CountriesWorked(c, bm) == 0) s.NewMultFlag = true;
                    ++s.CountriesWorked(c, bm);
                }
            }
            // Set for W/VE and unknown countries too; ShowCountry draws the row only for a value
            // above 0.
            w.displayCountry = c;
        } else {
            const std::string t = UpperCase(TrimBlanks(w.exchangeText));
            // The text is stored even when it matches no table row; in that case it counts
            // nothing.
            st.log.QSO60.Mult = t;
            const Int16 i = FindRow(st.ref.ARRLMults, t, 0, 0);
            // Band-modes without a worked column count nothing.
            if (i > 0 && HasWorkedColumn(bm) && MarkWorked(st.ref.ARRLMults(i, bm))) SetNewMult(s, i);
        }
        // Both sides meet here, so a new country or state raises the band-mode count and the total
        // by exactly one.
        if (s.NewMultFlag) {
            ++s.MultsByBandMode[bm];
            ++s.TotalMults;
        }
    }
    // Multipliers above raises the multiplier counts itself, so this contest answers false to
    // having them counted in common.
    bool CommonMultCount() const override { return false; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    void ShowCountry(const ProgramState& st, const QSOWork& w, LogViewSeams& v) const override {
        // The DX side works states and provinces and leaves displayCountry unset by its branch, so
        // there is no country row to draw.
        if (!st.contest.ARRLSideWVE) return;
        v.ClearMultWindow();
        v.ShowMultHeader();
        if (w.displayCountry > 0) v.ShowCountryRow("", w.displayCountry, st.log.QSO60.HisNr, 0);
        v.ShowZnCty("");
    }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        // Rows 1 to 63 have a map position. The W/VE side has no map cell, because its multipliers
        // are countries.
        if (st.contest.ARRLSideWVE || i < 1 || i > 63) return std::nullopt;
        return MapCell(st.ref.ARRLMapX[i], st.ref.ARRLMapY[i], "$" + st.ref.ARRLMults(i, 0));
    }
    void AfterNewMult(ProgramState& st, LogViewSeams& v) const override {
        if (!st.contest.ARRLSideWVE) v.ShowARRLUSVEMults();
    }
    bool ShowBandMap(LogViewSeams& v, Int16 bm) const override {
        v.ShowARRLMults(bm);
        return true;
    }
    std::optional<RecallText> Recall(const ProgramState& st, const LogEntry60& q) const override {
        RecallText r;
        r.call = q.Call.RTrimmed();
        // Rebuilds the exchange from the field that holds it: the number for the W/VE side, the
        // state or province for the DX side.
        r.exchange = st.contest.ARRLSideWVE ? std::to_string(q.HisNr) : q.Mult.Trimmed();
        return r;
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        const std::string text = e.Mult.Trimmed();
        if (st.contest.ARRLSideWVE) {
            // Unlike the commit, which scores W/VE contacts 0 and counts no country for them, the
            // USA and Canada count here like any other country.
            RebuildCountry(st, countries.Find(text), bm);
            return;
        }
        st.score.NewMultFlag = false;
        // The US/VE table has columns for band-modes 1..14 only: an entry elsewhere counts nothing.
        if (!HasWorkedColumn(bm)) return;
        for (int r = 1; r <= 63; ++r) {
            if (st.ref.ARRLMults(r, 0) != text) continue;
            if (MarkWorked(st.ref.ARRLMults(r, bm))) st.score.NewMultFlag = true;
            break;  // a name listed twice is marked in its first row only
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }
};

// The home contest: counties, states and provinces once per contest.
class ZobScoring : public ContestScoring {
  public:
    ZobScoring() : ContestScoring(ZOB) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvQPNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        // A trailing slash also makes RepeatsStation true, so such an entry is logged for 0
        // points. Multipliers does not look at the flag and may still find a new one.
        if (st.entry.TrailingSlashFlag) return "0";
        return IsCWForPoints(st.log.QSO60.BandModeIndex) ? "3" : "2";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        ReferenceTables& ref = st.ref;
        const std::string& t = st.entry.RcvQPMult;
        if (st.contest.InState) {
            // Any county of the home state counts as the one multiplier of row 5.
            if (const Int16 i = FindRow(ref.ZOBCounties, t, 1, 3); i > 0) {
                // The county's own name is stored rather than the number 5. RebuildMultiplier
                // recognises it by its letters and leads it back to row 5.
                st.log.QSO60.Mult = ref.ZOBCounties(i, 1);
                w.displayText = ref.ZOBCounties(i, 1);
                if (MarkWorked(ref.ZOBMults(5, 4))) SetNewMult(s, 5);
                // The contact is finished here; going on would look the county up as a state and
                // replace the text just stored.
                return;
            }
        }
        s.NewMultFlag = false;
        if (const Int16 i = FindRow(ref.ZOBMults, t, 1, 3); i > 0) {
            w.displayText = ref.ZOBMults(i, 1);
            // The row number is stored, not the name, and RebuildMultiplier reads it back as an
            // index. Reordering ZOBMults would therefore change the meaning of stored logs.
            st.log.QSO60.Mult = RowMultText(i);
            if (MarkWorked(ref.ZOBMults(i, 4))) SetNewMult(s, i);
        } else {
            w.displayText = t;
            // An exchange that is in no row keeps its text and counts no multiplier.
            st.log.QSO60.Mult = t;
        }
    }
    // Phone is worth 2 and CW 3, which lets the points tell the mode. A contact of 0 points raises
    // neither QSO count.
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 2, {3}); }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        if (i < 1 || i > 58) return std::nullopt;
        const std::string& name = st.ref.ZOBMults(i, 1);
        // Stations in the home state see a map, others a grid of 8 cells per line. Row 9 is thus
        // the first cell of the second grid line.
        if (st.contest.InState) return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + PadRight(name, 3));
        return GridCell(i, 8, 6, w, h, "$" + PadRight(name, 6));
    }
    bool RepeatsStation(const ProgramState& st) const override { return st.entry.TrailingSlashFlag; }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        auto& mults = st.ref.ZOBMults;
        st.score.NewMultFlag = false;
        const std::string text = e.Mult.RTrimmed();
        const int v = ToInt16(NumericValue(text));
        // Text with letters is not read as a row number, so a county name containing a digit goes
        // to the county search. The range test keeps v within the 58 rows.
        if (HasNoLetters(text) && v >= 1 && v <= 58) {
            if (MarkWorked(mults(v, 4))) st.score.NewMultFlag = true;
        } else if (mults(5, 4) == "N") {
            // A county of the home state in the exchange marks row 5.
            const auto& c = st.ref.ZOBCounties;
            for (int j = 1; j <= 58; ++j) {
                // The loop runs on after a match, but marking row 5 again changes nothing, so the
                // entry still counts once.
                if (text == c(j, 1) || text == c(j, 2) || text == c(j, 3)) {
                    mults(5, 4) = "Y";
                    st.score.NewMultFlag = true;
                }
            }
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 SecondDayBefore() const override { return 1600; }
    // The total comes from the worked column, not from the band-mode counts, because a multiplier
    // counts once per contest.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.ZOBMults, 58, 4); }
};

// CQ WW: countries and zones per band-mode.
class CqWwScoring : public ContestScoring {
  public:
    CqWwScoring() : ContestScoring(CQWW) {}
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange*) const override {
        // Takes the call split off the exchange rather than the raw field. DXQSOPoints reads the
        // resulting prefix, so this must run before Points for a W/VE station.
        st.calls.QSOPrefix = GetWPXPrefix(WithoutDotsAndQuestionMarks(w.split.CQWWCallsign));
    }
    const std::string* ParsedCall(const QSOWork& w) const override { return &w.split.CQWWCallsign; }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.split.CQWWZone));
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        if (st.contest.OwnIsW || st.contest.OwnIsVE) return DXQSOPoints(st);
        const Int16 c = CountryOfNewCall(st);
        // An unknown country is not on the same continent and so falls through to 3 points.
        if (SameContinent(st, c)) return st.contest.OwnContinent == "NA" ? "2" : "1";
        return "3";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        // One contact can bring two multipliers here, a country and a zone. The counts are
        // therefore raised directly and the flag, which could announce only one, stays false.
        s.NewMultFlag = false;
        const Int16 c = CountryOfNewCall(st);
        st.log.QSO60.Mult = CountryPrefixText(st, c);
        if (c > 0) {
            // Country and zone are tested independently: a first contact with both a new country
            // and a new zone on this band-mode adds 2 to TotalMults.
            if (s.CountriesWorked(c, bm) == 0) {
                ++s.TotalMults;
                ++s.MultsByBandMode[bm];
                ++s.CountriesByBandMode[bm];
            }
            ++s.CountriesWorked(c, bm);
        }
        // HisNr holds the zone from ReceivedNumber, so that number must be stored in QSO60 before
        // this runs.
        const Int16 z = st.log.QSO60.HisNr;
        if (z >= 1 && z <= 40) {  // the parser accepts only 1..40
            if (s.ZonesWorked(z, bm) == 0) {
                ++s.TotalMults;
                ++s.MultsByBandMode[bm];
                ++s.ZonesByBandMode[bm];
            }
            ++s.ZonesWorked(z, bm);
        }
        w.displayCountry = c;
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    void ShowCountry(const ProgramState& st, const QSOWork& w, LogViewSeams& v) const override {
        v.ClearMultWindow();
        v.ShowMultHeader();
        if (w.displayCountry > 0) v.ShowCountryRow("", w.displayCountry, st.log.QSO60.HisNr, 0);
        v.ShowZnCty("");
    }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }
    std::optional<RecallText> Recall(const ProgramState&, const LogEntry60& q) const override {
        return RecallText{q.Call.RTrimmed(), std::to_string(q.HisNr), true};
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        ScoreData& s = st.score;
        // Unlike the commit, which counts no country for an unknown call, a stored prefix that names
        // no country counts for country 1.
        Int16 c = countries.Find(e.Mult.Trimmed());
        if (c == 0) c = 1;
        if (s.CountriesWorked(c, bm) == 0) {
            CountRebuiltMult(st, bm);
            AddHeld(s.CountriesByBandMode[bm], 1);
        }
        AddHeld(s.CountriesWorked(c, bm), 1);
        const Int16 z = e.HisNr;
        // The country above has already been counted; a zone outside 1 to 40 loses only the zone
        // part and never indexes ZonesWorked.
        if (z < 1 || z > 40) return;
        if (s.ZonesWorked(z, bm) == 0) {
            CountRebuiltMult(st, bm);
            AddHeld(s.ZonesByBandMode[bm], 1);
        }
        AddHeld(s.ZonesWorked(z, bm), 1);
    }
    // Countries and zones share MultsByBandMode, so one sum over the band-modes covers both.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }
};

// NCJ Sprint: states, provinces and DX once per contest.
class SprintScoring : public ContestScoring {
  public:
    SprintScoring() : ContestScoring(Sprint) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override {
        return st.entry.RcvSprintNr;
    }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        // The multiplier has already been separated from number and name in st.entry, so no
        // parsing is done here.
        const std::string& t = st.entry.RcvSprintMult;
        s.NewMultFlag = false;
        // Row 11 is never a multiplier.
        if (const Int16 i = FindRow(st.ref.SprintMults, t, 1, 1, 11); i > 0) {
            w.displayText = st.ref.SprintMults(i, 1);
            st.log.QSO60.Mult = RowMultText(i);
            if (MarkWorked(st.ref.SprintMults(i, 2))) SetNewMult(s, i);
        } else {
            // Text found only in row 11 also ends up here, since the search skips that row, and is
            // stored as text.
            st.log.QSO60.Mult = t;
            w.displayText = t;
        }
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvSprintName; }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 72) return std::nullopt;
        // The ZOB map positions are shared by this contest and NAQP; moving one changes the maps
        // of all three.
        return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + st.ref.SprintMults(i, 1));
    }

  public:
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
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.SprintMults, 72, 2); }
};

// ARRL Sweepstakes: sections once per contest.
class SweepstakesScoring : public ContestScoring {
  public:
    SweepstakesScoring() : ContestScoring(Sweepstakes) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvSSNr; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "2"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        ReferenceTables& ref = st.ref;
        const std::string& section = st.entry.RcvSSSection;
        std::string shortSection;
        s.NewMultFlag = false;
        // A spelling may stand in two rows: each still needed is marked, up to the first worked one.
        for (int i = 1; i <= 83 && !section.empty(); ++i) {
            if (ref.SSMults(i, 1) != section && ref.SSMults(i, 2) != section && ref.SSMults(i, 3) != section)
                continue;
            // Each matching row overwrites the short form and sectionRow, so both describe the
            // last row looked at: the first worked one, or the last match if none was worked.
            shortSection = ref.SSShortForms[i];
            w.sectionRow = static_cast<Int16>(i);
            // The stop comes after the short form is taken, so a repeated section is still stored
            // with its text.
            if (ref.SSMults(i, 4) == "Y") break;
            ref.SSMults(i, 4) = "Y";
            SetNewMult(s, static_cast<Int16>(i));
        }
        // Precedence and check come first and the short form behind them. RebuildMultiplier reads
        // the short form as two characters from the fourth on, so the first two parts must fill
        // exactly three characters.
        st.log.QSO60.Mult = st.entry.RcvSSPrec + st.entry.RcvSSCheck + shortSection;
    }
    std::string LastLineText(const ProgramState&, const QSOWork&) const override { return ""; }
    // The last log line gets the section by its row number, which is why LastLineText is empty for
    // this contest.
    Int16 LastLineRow(const QSOWork& w) const override { return w.sectionRow; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 83) return std::nullopt;
        return MapCell(st.ref.SSMapX[i], st.ref.SSMapY[i], "$" + PadRight(st.ref.SSMults(i, 1), 3));
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        st.score.NewMultFlag = false;
        // Unlike the commit, which stops at the first matching row already worked, every row with the
        // stored short form is marked.
        const std::string shortForm = e.Mult.Str().substr(3, 2);
        for (int r = 1; r <= 83; ++r) {
            if (st.ref.SSShortForms[r] == shortForm && st.ref.SSMults(r, 4) != "Y") {
                st.ref.SSMults(r, 4) = "Y";
                st.score.NewMultFlag = true;
            }
        }
        // An entry that marks two rows raises the band-mode count once; the contest total is taken
        // from the rows instead.
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 SecondDayBefore() const override { return 2100; }
    Int16 LastContestDay() const override { return 3; }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.SSMults, 83, 4); }
};

// CQ WPX: prefixes once per contest, kept in the worked-prefix list.
class WpxScoring : public ContestScoring {
  public:
    WpxScoring() : ContestScoring(WPX) {}
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange* scroll) const override {
        // The prefix is looked up in the worked list at once and its index kept for AfterNewMult.
        // Because the lookup may insert, a second call for the same contact would find the prefix
        // already there.
        st.calls.QSOPrefix = GetWPXPrefix(WithoutDotsAndQuestionMarks(w.split.WPXCallsign));
        FindOrInsertPrefix(st, st.calls.QSOPrefix, 0, st.calls.QSOPrefixIndex, scroll);
    }
    const std::string* ParsedCall(const QSOWork& w) const override { return &w.split.WPXCallsign; }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.split.WPXNr));
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 bm = st.log.QSO60.BandModeIndex;
        if (st.contest.OwnIsW || st.contest.OwnIsVE) {
            // DXQSOPoints works from the prefix set by PrefixOfCall, not from a country lookup, so
            // the prefix must be current.
            std::string p = DXQSOPoints(st);
            // Points also keeps the count of contacts on the own continent, so calling it twice
            // for one contact would count that contact twice.
            if (p == "1" || p == "0") ++st.score.SameContinentQSOs;
            return p;
        }
        const Int16 c = CountryOfNewCall(st);
        // The remainder treats phone and CW alike: 3 and 11 both leave 3 and take the lower
        // points, while 5 and 13 leave 5 and take the doubled ones.
        const bool high = bm % 8 < 4;
        if (SameContinent(st, c)) {
            ++st.score.SameContinentQSOs;
            // North American stations get twice the same-continent points of others: 2 or 4
            // against 1 or 2.
            if (st.contest.OwnContinent == "NA") return high ? "2" : "4";
            return high ? "1" : "2";
        }
        return high ? "3" : "6";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        // NewMultFlag comes from the worked-prefix list.
        st.log.QSO60.Mult = st.calls.QSOPrefix;
        // Read back from the log field, so the text shown is the one that was stored.
        w.displayText = st.log.QSO60.Mult.Str();
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }
    void AfterNewMult(ProgramState& st, LogViewSeams& v) const override {
        // Scrolling is switched off before the page holding this contact's prefix is shown.
        st.win.PrefixScrollEnabled = false;
        v.ShowPrefixPage(st.calls.QSOPrefixIndex);
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        st.score.NewMultFlag = false;
        // Passes no scroll range, as nothing is drawn here. The list sets NewMultFlag when the
        // prefix is new, which is why the flag is cleared first.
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
    // The length of the prefix list is the total, since a prefix enters it once per contest.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return st.calls.WPXPrefixCount; }
};

// JARL All Asian: prefixes per band-mode.
class AllAsianScoring : public ContestScoring {
  public:
    AllAsianScoring() : ContestScoring(AllAsian) {}
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange*) const override {
        // This contest has no split call of its own, so the prefix comes straight from the call
        // field.
        st.calls.QSOPrefix = GetWPXPrefix(WithoutDotsAndQuestionMarks(w.callFieldText));
    }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.exchangeText));
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 c = CountryOfNewCall(st);
        // A contact outside Asia or with an unknown country is worth nothing, but Multipliers
        // still lists its prefix.
        if (c <= 0 || st.ref.Countries[c].Continent != "AS") return "0";
        // The points follow the radio's current band, while the prefix column below follows the
        // band-mode stored in the QSO.
        const Int16 bm = st.radio.CurBand;
        if (bm == 6 || bm == 14) return "3";
        if (bm == 5 || bm == 13) return "2";
        return "1";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const std::string& prefix = st.calls.QSOPrefix;
        // The reverse of the other contests: the prefix is taken as new until a match in its
        // column clears the flag.
        s.NewMultFlag = true;
        if (bm >= 1 && bm <= BandModeCount) {
            for (int i = 1; i <= 150; ++i) {
                std::string& row = s.AAPrefixes(i, bm);
                // This test must precede the one for an empty slot. An empty prefix equals the
                // first free slot and is therefore not counted as new.
                if (row == prefix) {
                    s.NewMultFlag = false;
                    break;
                }
                // Slots are filled from the top without gaps, so the first empty one ends the
                // search and takes the new prefix.
                if (row.empty()) {
                    row = prefix;
                    break;
                }
            }
        }
        st.log.QSO60.Mult = prefix;
        w.displayText = st.log.QSO60.Mult.Str();
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        const std::string prefix = e.Mult.Trimmed();
        // Unlike the commit, which counts a prefix as new when the column is full, a full column takes
        // and counts nothing.
        for (int r = 1; r <= 150; ++r) {
            std::string& slot = st.score.AAPrefixes(r, bm);
            // A prefix already listed ends the work without a count, so repeats across the log add
            // nothing.
            if (slot == prefix) return;
            if (slot.empty()) {
                slot = prefix;
                CountRebuiltMult(st, bm);
                return;
            }
        }
    }
    // The same prefix counts again on another band-mode, so the total is a sum over columns and
    // not a list length.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }
};

// A QSO party whose multipliers are rows of one table, once per contest (PA and New England).
class TablePartyScoring : public ContestScoring {
  public:
    using ContestScoring::ContestScoring;
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        // The reference has to be writable, because column 4 of the table keeps the worked marks.
        auto& table = Table(st.ref);
        s.NewMultFlag = false;
        // The search covers columns 1 to AliasColumns only. Column 4 must stay out of it, or an
        // exchange of "N" or "Y" would match a worked mark.
        if (const Int16 i = FindRow(table, st.entry.RcvQPMult, 1, AliasColumns()); i > 0) {
            w.displayText = table(i, 1);
            st.log.QSO60.Mult = RowMultText(i);
            if (MarkWorked(table(i, 4))) SetNewMult(s, i);
        }
    }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }

  protected:
    // The subclasses supply the table and the number of columns to search; the lookup, marking and
    // rebuild above are common to both.
    virtual Arr2<std::string, 1, 67, 1, 4>& Table(ReferenceTables& ref) const = 0;
    virtual int AliasColumns() const = 0;

  public:
    // The row number stored in Mult.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        auto& table = Table(st.ref);
        st.score.NewMultFlag = false;
        const int v = ToInt16(NumericValue(e.Mult.RTrimmed()));
        // The range test stands before MarkWorked so that a text without a valid row number does
        // not index the table.
        if (v >= 1 && v <= 67 && MarkWorked(table(v, 4))) st.score.NewMultFlag = true;
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
};

// Pennsylvania QSO Party: points in halves, counted in tenths.
class PaqpScoring : public TablePartyScoring {
  public:
    PaqpScoring() : TablePartyScoring(PAQP) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvQPNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 bm = st.log.QSO60.BandModeIndex;
        if ((bm >= 1 && bm <= 4) || bm == 7 || bm == 8) return "3";  // 1.5 points
        if (bm == 5 || bm == 6) return "2";
        // The log keeps the points as one digit, so 1.5 points are coded as "3"; TallyPoints turns
        // the digit into tenths.
        return "1";
    }
    int TallyPoints(const std::string& digit) const override {
        const int pts = ContestScoring::TallyPoints(digit) * 10;
        // Tenths keep halves in whole numbers: "3" gives 30 and becomes 15, "2" gives 20 and "1"
        // gives 10.
        return pts == 30 ? 15 : pts;
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override {
        // Points arrive in tenths here. Only 10 counts as phone, while 15 and 20 are CW; comparing
        // with 1 would put each contact under CW.
        if (pts == 10)
            ++s.SSBQSOCount;
        else
            ++s.CWQSOCount;
        s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        if (i < 1 || i > 67) return std::nullopt;
        return GridCell(i, 8, 5, w, h, "$" + st.ref.PAQPMults(i, 1) + "  ");
    }
    Int32 Score(const ScoreData& s) const override {
        // QSOPoints counts tenths; halves go to the even score.
        std::fesetround(FE_TONEAREST);
        // The nearest-even rule decides exact halves: 45 tenths with 1 multiplier is 4.5 and gives
        // 4, with 3 multipliers 13.5 and gives 14. nearbyint follows the rounding mode set just
        // above, and that mode stays in force afterwards.
        return static_cast<Int32>(std::nearbyint(static_cast<double>(s.QSOPoints) / 10.0 * s.TotalMults));
    }

  protected:
    Arr2<std::string, 1, 67, 1, 4>& Table(ReferenceTables& ref) const override { return ref.PAQPMults; }
    // Columns 1 to 3 hold spellings accepted in the exchange, which leaves column 4 for the worked
    // mark.
    int AliasColumns() const override { return 3; }

  public:
    Int16 SecondDayBefore() const override { return 1600; }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.PAQPMults, 67, 4); }
};

// New England QSO Party: 2 points on CW and 1 on phone, multipliers once per contest through the
// common table code. The exchange is matched in columns 1 and 2 only, while the grid shows the
// text of column 3.
class NeqpScoring : public TablePartyScoring {
  public:
    NeqpScoring() : TablePartyScoring(NEQP) {}
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        return IsCWForPoints(st.log.QSO60.BandModeIndex) ? "2" : "1";
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 1, {2}); }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int w, int h) const override {
        if (i < 1 || i > 67) return std::nullopt;
        // Seven cells of 10 characters stand on a line, so row 8 starts the second line.
        return GridCell(i, 7, 10, w, h, "$" + st.ref.NEQPMults(i, 3) + " ");
    }

  protected:
    Arr2<std::string, 1, 67, 1, 4>& Table(ReferenceTables& ref) const override { return ref.NEQPMults; }
    int AliasColumns() const override { return 2; }

  public:
    Int16 SecondDayBefore() const override { return 2000; }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.NEQPMults, 67, 4); }
};

// NAQP: states, provinces and North American countries per band-mode.
class NaqpScoring : public ContestScoring {
  public:
    NaqpScoring() : ContestScoring(NAQP) {}
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const std::string& t = st.entry.RcvNAQPMult;
        s.NewMultFlag = false;
        if (const Int16 i = FindRow(st.ref.NAQPMults, t, 0, 0); i > 0) {
            w.displayText = st.ref.NAQPMults(i, 0);
            // The row number is stored even on a band-mode without a worked column; only the
            // marking and counting below depend on that.
            st.log.QSO60.Mult = RowMultText(i);
            // Band-modes without a worked column count nothing.
            if (HasWorkedColumn(bm) && MarkWorked(st.ref.NAQPMults(i, bm))) SetNewMult(s, i);
        } else {
            st.log.QSO60.Mult = t;
            w.displayText = t;
        }
    }
    // The name goes to its own log field, from which Recall puts it back in front of the
    // multiplier.
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvNAQPName; }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 72) return std::nullopt;
        return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + st.ref.NAQPMults(i, 0));
    }
    bool ShowBandMap(LogViewSeams& v, Int16 bm) const override {
        v.ShowNAQPMap(bm);
        return true;
    }
    std::optional<RecallText> Recall(const ProgramState& st, const LogEntry60& q) const override {
        RecallText r;
        r.call = q.Call.RTrimmed();
        // A multiplier outside the table is stored as its text: recall that text.
        const std::string mult = q.Mult.Trimmed();
        const auto row = NumericValueOfWholeText(mult);
        // Only a whole number from 1 to 72 is a row: "12" recalls the name in row 12, while "73"
        // or a text with letters is recalled as it stands.
        const bool isRow = row && *row >= 1 && *row <= 72 && *row == std::floor(*row);
        r.exchange = q.Name.Trimmed() + " " + (isRow ? st.ref.NAQPMults(static_cast<int>(*row), 0) : mult);
        return r;
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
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
    // Each of the 14 band-modes has its own worked column, so one state worked on three of them
    // contributes 3.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }
};

// ARRL 10 m: W/VE states and provinces per mode, other countries per band-mode.
class Arrl10Scoring : public ContestScoring {
  public:
    Arrl10Scoring() : ContestScoring(ARRL10) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvTenNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        if (!IsCWForPoints(st.log.QSO60.BandModeIndex)) return "2";
        const std::string call = TrimmedCall(st);
        // A call shorter than two characters is taken whole; otherwise size() - 2 would wrap round
        // to a huge position and substr would throw.
        const std::string tail = call.size() >= 2 ? call.substr(call.size() - 2) : call;
        // The suffix matters on CW only, since phone has already returned 2.
        return tail == "/T" || tail == "/N" ? "8" : "4";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const ReferenceTables& ref = st.ref;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        // The index is cleared as well as the flag, so a contact that is no state leaves no cell
        // of the previous one to rewrite.
        s.NewMultIndex = 0;
        const Int16 c = CountryOfNewCall(st);
        st.log.QSO60.Mult = CountryPrefixText(st, c);
        if (c > 0 && (c == ref.CountryIndexK || c == ref.CountryIndexVE || c == ref.CountryIndexKL ||
                      c == ref.CountryIndexKH6)) {
            const std::string& t = st.entry.RcvTenMult;
            // Replaces the country prefix stored above. For these four countries the exchange text
            // is the multiplier, and a text that is not in the table counts neither as a state nor
            // as a country.
            st.log.QSO60.Mult = t;
            if (const Int16 i = FindRow(st.ref.TenMults, t, 0, 0); i > 0) {
                // Column 1 holds the CW marks and column 2 those of any other band-mode.
                const int column = bm == 1 ? 1 : 2;
                // The counts depend on this test and not on NewMultFlag, which is set for repeats
                // too.
                if (st.ref.TenMults(i, column) == "N") {
                    ++(column == 1 ? s.TenMultsCW : s.TenMultsSSB);
                    ++s.TotalMults;
                }
                st.ref.TenMults(i, column) = "Y";
                // Set whether new or not: the window rewrites the cell of the state just worked.
                SetNewMult(s, i);
            }
        } else if (c > 0) {
            // States go into TenMultsCW and TenMultsSSB, other countries into MultsByBandMode; the
            // total takes both.
            if (s.CountriesWorked(c, bm) == 0) {
                ++s.MultsByBandMode[bm];
                ++s.TotalMults;
            }
            ++s.CountriesWorked(c, bm);
        }
        w.displayCountry = c;
    }
    // NewMultFlag is also set for a state worked before, so a count based on it would count
    // repeats. Multipliers keeps the totals itself.
    bool CommonMultCount() const override { return false; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 2, {4, 8}); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.entry.RcvTenMult;
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 65) return std::nullopt;
        return MapCell(st.ref.TenMapX[i], st.ref.TenMapY[i], "$" + st.ref.TenMults(i, 0) + " ");
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        st.score.NewMultFlag = false;
        // Unlike the commit, which goes by the call's country, a US/VE entry is told from a DX entry
        // by the stored text alone.
        const std::string name = e.Mult.Str().substr(0, 2);
        for (int r = 1; r <= 65; ++r) {
            if (st.ref.TenMults(r, 0) != name) continue;
            const int column = bm == 1 ? 1 : 2;
            // Must be read before the next line marks the cell, or no state would be counted.
            if (st.ref.TenMults(r, column) == "N") AddHeld(column == 1 ? st.score.TenMultsCW : st.score.TenMultsSSB, 1);
            st.ref.TenMults(r, column) = "Y";
            // Leaving here keeps a state from being counted as a country as well.
            return;
        }
        // The country goes into column 1 for CW and 9 for phone, the two band-modes that
        // RebuildTotalMults adds up.
        RebuildCountry(st, countries.Find(e.Mult.Trimmed()), bm < 9 ? 1 : 9);
    }
    // Unlike the commit, the average per band-mode too.
    void RebuildTally(ProgramState& st, int pts, Int16 bm) const override {
        // Counts the modes only; the next line adds the points, so each is done once.
        CountModeByPoints(st.score, pts, 2, {4, 8});
        TallyWithAverage(st.score, pts, bm);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override {
        Int16 total = 0;
        // The sum of the four counts starts as a long long, so it is complete before AddHeld
        // stores it in the Int16 total.
        AddHeld(total, static_cast<long long>(st.score.TenMultsCW) + st.score.TenMultsSSB +
                           st.score.MultsByBandMode[1] + st.score.MultsByBandMode[9]);
        return total;
    }
};

// The generic log: countries counted per mode for the labels, no score.
class GenericScoring : public ContestScoring {
  public:
    GenericScoring() : ContestScoring(GenericLog) {}
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 bm = st.log.QSO60.BandModeIndex;
        // Band-modes 9 to 20 are worth 1 and the rest 2. TallyByMode relies on these two values to
        // tell phone from CW.
        return bm >= 9 && bm <= 20 ? "1" : "2";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        const Int16 c = CountryOfNewCall(st);
        w.displayCountry = c;
        if (c > 0) {
            // Only the first contact with a country on this band-mode counts here; TotalMults is
            // left alone, as this log has no multipliers.
            if (s.CountriesWorked(c, bm) == 0) ++s.CountriesByBandMode[bm];
            ++s.CountriesWorked(c, bm);
            // The ranges complement those in Points: what is worth 2 there counts as CW here, for
            // valid band-modes. RebuildMultiplier repeats the same test and must be kept in step.
            if ((bm >= 1 && bm <= 8) || (bm >= 21 && bm <= 23))
                ++s.CWQSOsByCountry[c];
            else
                ++s.SSBQSOsByCountry[c];
        }
    }
    // The notes: characters 1-10 in Name, 11-15 in Mult.
    void NameField(ProgramState& st, QSOWork& w) const override {
        const std::string notes = UpperCase(TrimBlanks(w.exchangeText));
        st.log.QSO60.Name = notes.substr(0, std::min<std::size_t>(notes.size(), 10));
        // A note of 18 characters puts 10 in Name, the next 5 in Mult and drops the last 3. The
        // length test avoids asking substr for a start beyond the end.
        st.log.QSO60.Mult = notes.size() > 10 ? notes.substr(10, 5) : std::string();
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 1, {2}); }
    void ShowCountry(const ProgramState&, const QSOWork& w, LogViewSeams& v) const override {
        v.ClearMultWindow();
        v.ShowMultHeader();
        if (w.displayCountry > 0) v.ShowCountryStatus(w.displayCountry);
        v.ShowZnCty("");
    }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Name.Str() + st.log.QSO60.Mult.Str();
    }
    void ScoreLabels(ScoreData& s, std::string& scoreLabel, std::string& multsLabel) const override {
        // The country counts are worked out afresh from the per-country QSO counts on each call,
        // so they must start at zero.
        s.CWCountryCount = 0;
        s.SSBCountryCount = 0;
        for (int c = 1; c <= MaxCountries; ++c) {
            if (s.CWQSOsByCountry[c] > 0) ++s.CWCountryCount;
            if (s.SSBQSOsByCountry[c] > 0) ++s.SSBCountryCount;
        }
        // The score is still stored, although the two labels show country counts in its place.
        s.Score = Score(s);
        scoreLabel = " CW Cties: " + std::to_string(s.CWCountryCount);
        multsLabel = "SSB Cties: " + std::to_string(s.SSBCountryCount);
    }

  public:
    // No multipliers: the countries of the calls per band-mode and per mode, as the commit counts them.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        std::string call = e.Call.RTrimmed();
        Int16 c = 0;
        FindCountry(st, call, c);
        // The country number indexes arrays of MaxCountries entries, so an unknown or outsized one
        // has to stop here.
        if (c < 1 || c > MaxCountries) return;
        ScoreData& s = st.score;
        if (s.CountriesWorked(c, bm) == 0) AddHeld(s.CountriesByBandMode[bm], 1);
        AddHeld(s.CountriesWorked(c, bm), 1);
        const bool cw = (bm >= 1 && bm <= 8) || (bm >= 21 && bm <= 23);
        AddHeld(cw ? s.CWQSOsByCountry[c] : s.SSBQSOsByCountry[c], 1);
    }
    Int16 LastContestDay() const override { return 18; }
};

// CWops CW Open: every distinct call is a multiplier.
class CwOpenScoring : public ContestScoring {
  public:
    CwOpenScoring() : ContestScoring(CWOpen) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvCWONr; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork&) const override {
        // The total is copied from the length of the call list instead of being raised, so
        // repeating this does no harm. The call must already be in the list when this runs.
        st.score.TotalMults = st.calls.CWOCallCount;
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvCWOName; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState&, const QSOWork&) const override { return "0"; }

  public:
    // The multipliers are the distinct calls, which the rebuild pass lists itself.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return st.calls.CWOCallCount; }
};

}  // namespace

// Reads the stored digit as plain points. PaqpScoring overrides this to work in tenths, so the
// unit of QSOPoints depends on the contest.
int ContestScoring::TallyPoints(const std::string& digit) const {
    return ToInt16(NumericValue(digit));
}

// Default for contests whose Mult field is readable as it stands; those that store a row number
// override it to show the name.
std::string ContestScoring::LastLineText(const ProgramState& st, const QSOWork&) const {
    return st.log.QSO60.Mult.Str();
}

void ContestScoring::ScoreLabels(ScoreData& s, std::string& scoreLabel, std::string& multsLabel) const {
    // Score is asked through the contest object, so PAQP's rounding applies here too. The result
    // is kept in ScoreData as well as shown.
    s.Score = Score(s);
    scoreLabel = "Score: " + ScoreText(s.Score);
    multsLabel = "Mults:  " + NumberText(s.TotalMults);
}

// The scoring objects are built on the first call and live until the program ends, so callers may
// keep the reference.
const ContestScoring& ScoringFor(Int16 contestType) {
    static const ArrlDxScoring arrlDx;
    static const ZobScoring zob;
    static const CqWwScoring cqww;
    static const SprintScoring sprint;
    static const SweepstakesScoring ss;
    static const WpxScoring wpx;
    static const AllAsianScoring aa;
    static const PaqpScoring paqp;
    static const NaqpScoring naqp;
    static const Arrl10Scoring ten;
    static const NeqpScoring neqp;
    static const GenericScoring generic;
    static const CwOpenScoring cwo;
    // A new contest class has to be added to this list; otherwise its contest type falls through
    // to the generic log.
    static const ContestScoring* const registry[] = {&arrlDx, &zob,  &cqww, &sprint, &ss,      &wpx, &aa,
                                                     &paqp,   &naqp, &ten,  &neqp,   &generic, &cwo};
    for (const ContestScoring* c : registry)
        if (c->Contest() == contestType) return *c;
    return generic;
}

// Points for a W/VE station, found by sorting the prefix of the call into an area and then
// comparing that area with the station's own. The result is empty if the station is neither W nor
// VE, or the contest is neither WPX nor CQ WW.
std::string DXQSOPoints(const ProgramState& st) {
    enum class Area { USA, Canada, OtherNA, Elsewhere };
    const std::string& p = st.calls.QSOPrefix;
    const std::size_t L = p.size();
    // The minimum makes the slice explicit for prefixes shorter than two or three characters.
    const std::string p2 = p.substr(0, std::min<std::size_t>(L, 2));
    const std::string p3 = p.substr(0, std::min<std::size_t>(L, 3));
    // Compares as text with both ends included: "J7" lies within "J6" to "J8". This works because
    // both sides have the same length.
    auto in = [](const std::string& s, const char* lo, const char* hi) { return s >= lo && s <= hi; };
    auto oneOf = [](const std::string& s, std::initializer_list<const char*> list) {
        for (const char* e : list)
            if (s == e) return true;
        return false;
    };
    const char first = L > 0 ? p[0] : '\0';
    const bool knw = first == 'K' || first == 'N' || first == 'W';
    Area area = Area::Elsewhere;
    // With two characters the second is usually the digit, so one leading K, N or W is enough for
    // the USA. Longer prefixes need the letter pairs tested below.
    if (L == 2) {
        if (knw)
            area = Area::USA;
        else if (p2 == "C6" || p2 == "J3" || in(p2, "J6", "J8") || in(p2, "V2", "V4"))
            area = Area::OtherNA;
    } else if (L > 2) {
        // Order matters in this chain. KP, KL and KH also start with K, so they must be sorted out
        // before the general K, N, W test: "KP4" becomes other North America and "KH6" elsewhere,
        // while "KA1" gets through to the USA.
        if (in(p2, "AA", "AG") || in(p2, "AI", "AK"))
            area = Area::USA;
        else if (in(p2, "6D", "6J") || oneOf(p2, {"6Y", "8P", "C6", "CM", "CO", "FG", "FJ", "FM", "FP", "FS",
                                                  "HH", "HI", "HO", "HP", "HQ", "HR", "OX", "TG", "TD", "TI",
                                                  "TE"}))
            area = Area::OtherNA;
        else if (in(p2, "XA", "XI") || oneOf(p2, {"YN", "YS", "ZF", "KP", "NP", "WP", "AL", "KL", "NL", "WL"}))
            area = Area::OtherNA;
        else if (oneOf(p2, {"AH", "KH", "NH", "WH"}))
            area = Area::Elsewhere;
        else if (p2 == "J3" || in(p2, "J6", "J8") || in(p2, "V2", "V4") || p2 == "HT" || p2 == "HU")
            area = Area::OtherNA;
        else if (in(p2, "CF", "CK") || p2 == "CY" || p2 == "CZ" || in(p2, "VA", "VG") || p2 == "VO" ||
                 p2 == "VX" || p2 == "VY" || in(p2, "XJ", "XO"))
            area = Area::Canada;
        else if (knw)
            area = Area::USA;
        else if (in(p3, "PJ5", "PJ8") || oneOf(p3, {"VP2", "VP5", "VP9"}))
            area = Area::OtherNA;
    }
    const Int16 bm = st.radio.CurBand;
    // Matters for WPX only, where these band-modes give 1, 2 or 3 points and the others give 1, 4
    // or 6.
    const bool high = (bm >= 1 && bm <= 3) || (bm >= 9 && bm <= 11);
    // If both flags are set, the station is treated as W.
    const bool w = st.contest.OwnIsW, ve = !w && st.contest.OwnIsVE;
    if (!w && !ve) return "";
    // USA and Canada are separate areas, so a W station working Canada gets the North American
    // points, 2 in CQ WW, and not those of its own area.
    const Area home = w ? Area::USA : Area::Canada;
    switch (st.contest.ContestType) {
        case WPX:
            // Contacts within the own area are worth 1 on any band, so this stands before the band
            // is looked at.
            if (area == home) return "1";
            if (area == Area::Elsewhere) return high ? "3" : "6";
            return high ? "2" : "4";
        case CQWW:
            if (area == home) return "0";
            if (area == Area::Elsewhere) return "3";
            return "2";
        default:
            return "";
    }
}

std::string ScoreText(Int32 score) {
    const std::string s = std::to_string(score);
    const std::size_t L = s.size();
    // Commas are placed by length: 12345 gives "12,345" and 1234567, handled below, gives
    // "1,234,567". Shorter numbers and those of eight or more characters are returned without
    // commas.
    if (L >= 4 && L <= 6) return s.substr(0, L - 3) + "," + s.substr(L - 3);
    if (L == 7) return s.substr(0, 1) + "," + s.substr(1, 3) + "," + s.substr(4);
    return s;
}

// The form in which a table row is kept in the Mult field: row 12 becomes " 12". The rebuild
// methods turn it back into the row number, and NAQP's Recall trims the blank first.
std::string RowMultText(int row) {
    return " " + std::to_string(row);
}

}  // namespace zob
