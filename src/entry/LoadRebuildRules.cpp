/*
 * Recounts multipliers and points from stored log entries, with one rule object per contest.
 * LoadRulesFor picks the object; RebuildMultiplier takes an entry and marks what it worked in the
 * tables of ProgramState, and TallyPoints adds its points to the per-band-mode and per-mode
 * counts. TotalMults then reads those tables or counters back, and Score multiplies the stored
 * total by QSOPoints. The objects hold no data of their own, so a recount needs tables that start
 * out unworked: a row still marked from an earlier pass gives no new multiplier.
 */
#include "entry/LoadRebuildRules.h"

#include <cmath>
#include <limits>

#include "core/NumericValue.h"
#include "core/TextRoutines.h"
#include "entry/CountryLookup.h"
#include "entry/WorkedPrefixes.h"

namespace zob {

namespace {

// The flag texts of the multiplier tables. Some rules below count a row only when it says "N",
// others whenever it does not say "Y"; RowsWorked counts "Y" alone.
const std::string Worked = "Y";
const std::string Needed = "N";

// The whole number a stored Mult text starts with (0 when none), halves to the even number.
int NumberOf(const std::string& text) {
    return ToInt16(NumericValue(text));
}

// The band-mode indexes the array directly, so the caller must pass one that the array has.
void CountNewMult(ProgramState& s, Int16 bm) {
    AddHeld(s.score.MultsByBandMode[bm], 1);
}

// Adds band-modes 1 to last inclusive in a wide type, then lets AddHeld cap the result at the
// Int16 limit. Multipliers counted in a band-mode above last are left out of the total.
Int16 SumOfBandModes(const ProgramState& s, int last) {
    long long sum = 0;
    for (int bm = 1; bm <= last; ++bm) sum += s.score.MultsByBandMode[bm];
    Int16 total = 0;
    AddHeld(total, sum);
    return total;
}

// Counts the rows 1..rows whose flag in the column is "Y". Contests with one flag per multiplier
// for the whole contest take their total from here, not from MultsByBandMode.
template <typename Table>
Int16 RowsWorked(const Table& t, int rows, int column) {
    Int16 n = 0;
    for (int k = 1; k <= rows; ++k)
        if (t(k, column) == Worked) ++n;
    return n;
}

// The tallies of the contests that keep points and their average per band-mode.
void PointsAndAverage(ProgramState& s, Int16 bm, int points) {
    ScoreData& sc = s.score;
    AddHeld(sc.PointsPerBandMode[bm], points);
    // QSOsPerBandMode is read but not raised here, so it must already include this QSO. With 3
    // QSOs and 7 points the average becomes 2.33; with no QSOs the old average stays and no
    // division by zero occurs.
    if (sc.QSOsPerBandMode[bm] > 0)
        sc.AvgPointsPerBandMode[bm] =
            static_cast<Single>(sc.PointsPerBandMode[bm]) / static_cast<Single>(sc.QSOsPerBandMode[bm]);
}

// The tallies of the contests that count phone and CW QSOs by their points.
void CountByMode(ProgramState& s, Int16 bm, int points, bool phone, bool cw) {
    // Phone and CW are judged separately by the caller. When neither holds, the points still count
    // but no mode does.
    if (phone) AddHeld(s.score.SSBQSOCount, 1);
    if (cw) AddHeld(s.score.CWQSOCount, 1);
    AddHeld(s.score.PointsPerBandMode[bm], points);
}

// A flag per multiplier for the whole contest, found by the row number stored in Mult (the QSO
// parties): new when its column still says "N".
template <typename Table>
void MarkNumberedRow(ProgramState& s, Table& t, int rows, int column, const LogEntry26& e, Int16 bm) {
    s.score.NewMultFlag = false;
    // Text that starts with no number gives 0, which the range test rejects before the table is
    // read.
    const int v = NumberOf(e.Mult.RTrimmed());
    if (v >= 1 && v <= rows && t(v, column) == Needed) {
        t(v, column) = Worked;
        s.score.NewMultFlag = true;
    }
    // The flag was cleared on entry, so a second QSO with the same row, now "Y", adds nothing.
    if (s.score.NewMultFlag) CountNewMult(s, bm);
}

// Countries per band-mode from a stored prefix. A prefix that names no country has no row to count
// in and counts nothing.
void CountCountry(ProgramState& s, Int16 c0, Int16 column) {
    if (c0 < 1) return;
    // This is a reference into the table, so the test for 0 has to come before the increment;
    // after it, no country would look new. The column also names the MultsByBandMode element to
    // raise. NewMultFlag is not touched on this path.
    Int16& worked = s.score.CountriesWorked(c0, column);
    if (worked == 0) CountNewMult(s, column);
    AddHeld(worked, 1);
}

class ARRLDXLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return ARRLDX; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        const std::string text = e.Mult.Trimmed();
        // The W/VE side counts countries by stored prefix; the other side, below, counts names
        // from the US/VE table.
        if (s.contest.ARRLSideWVE) {
            // Unlike the commit, which scores W/VE contacts 0 and counts no country for them, the USA
            // and Canada count here like any other country.
            CountCountry(s, countries.Find(text), bm);
            return;
        }
        s.score.NewMultFlag = false;
        // The US/VE table has columns for band-modes 1..14 only: an entry elsewhere counts nothing.
        if (bm > 14) return;
        // Column 0 holds the name and column bm its flag, so the same name counts once on each
        // band-mode.
        for (int r = 1; r <= 63; ++r) {
            if (s.ref.ARRLMults(r, 0) != text) continue;
            if (s.ref.ARRLMults(r, bm) == Needed) {
                s.ref.ARRLMults(r, bm) = Worked;
                s.score.NewMultFlag = true;
            }
            break;  // a name listed twice is marked in its first row only
        }
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override { PointsAndAverage(s, bm, points); }
    Int16 TotalMults(const ProgramState& s) const override { return SumOfBandModes(s, 14); }
};

class ZOBLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return ZOB; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        auto& mults = s.ref.ZOBMults;
        s.score.NewMultFlag = false;
        const std::string text = e.Mult.RTrimmed();
        const int v = NumberOf(text);
        // Text without letters and in 1..58 is a row number. Anything else, including a number
        // such as 60, goes on to the county search, but only while row 5 is still needed.
        if (HasNoLetters(text) && v >= 1 && v <= 58) {
            if (mults(v, 4) == Needed) {
                mults(v, 4) = Worked;
                s.score.NewMultFlag = true;
            }
        } else if (mults(5, 4) == Needed) {
            // A county of the home state in the exchange marks row 5.
            for (int j = 1; j <= 58; ++j) {
                const auto& c = s.ref.ZOBCounties;
                // Any of a county's three forms matches. The loop runs on after a match, which is
                // harmless because the multiplier is counted once, after the loop.
                if (text == c(j, 1) || text == c(j, 2) || text == c(j, 3)) {
                    mults(5, 4) = Worked;
                    s.score.NewMultFlag = true;
                }
            }
        }
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        CountByMode(s, bm, points, points == 2, points == 3);
    }
    Int16 SecondDayBefore() const override { return 1600; }
    Int16 TotalMults(const ProgramState& s) const override { return RowsWorked(s.ref.ZOBMults, 58, 4); }
};

class CQWWLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return CQWW; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        // One QSO can bring two multipliers, a country and a zone, and both go into the same
        // MultsByBandMode element. CountriesByBandMode and ZonesByBandMode keep them apart.
        ScoreData& sc = s.score;
        // Unlike the commit, which counts no country for an unknown call, a prefix that names no
        // country counts for country 1.
        Int16 c0 = countries.Find(e.Mult.Trimmed());
        if (c0 == 0) c0 = 1;
        if (sc.CountriesWorked(c0, bm) == 0) {
            CountNewMult(s, bm);
            AddHeld(sc.CountriesByBandMode[bm], 1);
        }
        AddHeld(sc.CountriesWorked(c0, bm), 1);
        const Int16 z = e.HisNr;
        // HisNr is used as the zone. Outside 1..40 only the zone is skipped; the country above has
        // already been counted.
        if (z < 1 || z > 40) return;
        if (sc.ZonesWorked(z, bm) == 0) {
            CountNewMult(s, bm);
            AddHeld(sc.ZonesByBandMode[bm], 1);
        }
        AddHeld(sc.ZonesWorked(z, bm), 1);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override { PointsAndAverage(s, bm, points); }
    Int16 TotalMults(const ProgramState& s) const override { return SumOfBandModes(s, 14); }
};

class SprintLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return Sprint; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        s.score.NewMultFlag = false;
        const int v = NumberOf(e.Mult.RTrimmed());
        // Row 11 never counts.
        if (v >= 1 && v <= 72 && v != 11 && s.ref.SprintMults(v, 2) != Worked) {
            // Column 2 is one flag for the whole contest, so a repeat on another band-mode is not
            // new. The total comes from these rows.
            s.ref.SprintMults(v, 2) = Worked;
            s.score.NewMultFlag = true;
        }
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState&, Int16, int) const override {}
    Int16 TotalMults(const ProgramState& s) const override { return RowsWorked(s.ref.SprintMults, 72, 2); }
};

class SweepstakesLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return Sweepstakes; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        s.score.NewMultFlag = false;
        // Unlike the commit, which stops at the first matching row already worked, every row with the
        // stored short form is marked.
        const std::string shortForm = e.Mult.Str().substr(3, 2);
        // The short form is the fourth and fifth characters of the stored text, since substr
        // counts from 0. Str() must give at least three characters, because substr throws when the
        // start lies past the end.
        for (int r = 1; r <= 83; ++r) {
            if (s.ref.SSShortForms[r] == shortForm && s.ref.SSMults(r, 4) != Worked) {
                s.ref.SSMults(r, 4) = Worked;
                s.score.NewMultFlag = true;
            }
        }
        // MultsByBandMode rises by one for the QSO however many rows were marked, while TotalMults
        // counts the rows themselves.
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState&, Int16, int) const override {}
    Int16 SecondDayBefore() const override { return 2100; }
    Int16 LastContestDay() const override { return 3; }
    Int16 TotalMults(const ProgramState& s) const override { return RowsWorked(s.ref.SSMults, 83, 4); }
};

class WPXLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return WPX; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        s.score.NewMultFlag = false;
        // The flag is cleared first because the test after this call relies on the call to set it
        // for a new prefix.
        FindOrInsertPrefix(s, e.Mult.Trimmed(), 0, s.calls.QSOPrefixIndex, nullptr);
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        PointsAndAverage(s, bm, points);
        // Unlike the commit, which counts QSOs on the own continent, the count comes from the stored
        // points: 0 or 1 for a W/VE station, 2 or 4 (the North American values) for any other.
        const bool sameContinent = s.contest.OwnIsW || s.contest.OwnIsVE ? points == 0 || points == 1
                                                                          : points == 2 || points == 4;
        // PointsValue turns a character that is not a digit into 0, and a 0 counts as the own
        // continent for a W/VE station.
        if (sameContinent) AddHeld(s.score.SameContinentQSOs, 1);
    }
    Int16 TotalMults(const ProgramState& s) const override { return s.calls.WPXPrefixCount; }
};

class AllAsianLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return AllAsian; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        const std::string prefix = e.Mult.Trimmed();
        // Unlike the commit, which counts a prefix as new when the column is full, a full column takes
        // and counts nothing.
        for (int r = 1; r <= 150; ++r) {
            std::string& slot = s.score.AAPrefixes(r, bm);
            // Prefixes fill the column from row 1 without gaps, so the first empty slot ends the
            // list. Equality is tested before emptiness, so an empty prefix matches the empty slot
            // and returns without being counted.
            if (slot == prefix) return;
            if (slot.empty()) {
                slot = prefix;
                CountNewMult(s, bm);
                return;
            }
        }
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override { PointsAndAverage(s, bm, points); }
    Int16 TotalMults(const ProgramState& s) const override { return SumOfBandModes(s, 14); }
};

class PAQPLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return PAQP; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        MarkNumberedRow(s, s.ref.PAQPMults, 67, 4, e, bm);
    }
    // Tenths of a point: "3" stands for 1.5 points.
    int PointsValue(const FixedText<1>& points) const override {
        // "1" gives 10 and "2" gives 20, while "3" gives 30 and is then turned into 15.
        const int tenths = ContestLoadRules::PointsValue(points) * 10;
        return tenths == 30 ? 15 : tenths;
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        // In tenths, 10 means a phone QSO; every other value, 0 included, counts as CW.
        CountByMode(s, bm, points, points == 10, points != 10);
    }
    Int16 SecondDayBefore() const override { return 1600; }
    Int16 TotalMults(const ProgramState& s) const override { return RowsWorked(s.ref.PAQPMults, 67, 4); }
    Int32 Score(const ProgramState& s) const override {
        // The product is in tenths because the points are, so it is divided by 10 here. In the
        // default rounding mode halves go to the even number: 15 tenths with 3 multipliers is 45
        // and scores 4, with 5 multipliers it is 75 and scores 8.
        const Int32 product = ContestLoadRules::Score(s);
        return static_cast<Int32>(std::nearbyint(static_cast<double>(product) / 10.0));
    }
};

class NAQPLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return NAQP; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        s.score.NewMultFlag = false;
        const int v = NumberOf(e.Mult.RTrimmed());
        // The table has columns for band-modes 1..14 only: an entry elsewhere counts nothing.
        if (bm <= 14 && v >= 1 && v <= 72 && s.ref.NAQPMults(v, bm) != Worked) {
            // The flag is kept per band-mode, so the same row counts again on another one.
            s.ref.NAQPMults(v, bm) = Worked;
            s.score.NewMultFlag = true;
        }
        if (s.score.NewMultFlag) CountNewMult(s, bm);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override { PointsAndAverage(s, bm, points); }
    Int16 TotalMults(const ProgramState& s) const override { return SumOfBandModes(s, 14); }
};

class TenMeterLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return ARRL10; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        s.score.NewMultFlag = false;
        // Unlike the commit, which goes by the call's country, a US/VE entry is told from a DX entry
        // by the stored text alone.
        const std::string name = e.Mult.Str().substr(0, 2);
        for (int r = 1; r <= 65; ++r) {
            if (s.ref.TenMults(r, 0) != name) continue;
            // Only band-mode 1 uses the first flag column, counted in TenMultsCW; all others use
            // the second, counted in TenMultsSSB.
            const int column = bm == 1 ? 1 : 2;
            if (s.ref.TenMults(r, column) == Needed) AddHeld(column == 1 ? s.score.TenMultsCW : s.score.TenMultsSSB, 1);
            s.ref.TenMults(r, column) = Worked;
            // Leaving here keeps a US/VE entry from being counted as a country too.
            return;
        }
        // Countries are gathered in columns 1 and 9 only, the two MultsByBandMode elements that
        // TotalMults reads. Band-mode 5, for example, counts in column 1.
        CountCountry(s, countries.Find(e.Mult.Trimmed()), bm < 9 ? 1 : 9);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        // Points go in as 0 here because PointsAndAverage adds them to the same PointsPerBandMode
        // element; passing them twice would double them.
        CountByMode(s, bm, 0, points == 2, points == 4 || points == 8);
        PointsAndAverage(s, bm, points);
    }
    Int16 TotalMults(const ProgramState& s) const override {
        Int16 total = 0;
        // Adds US/VE multipliers of both modes to the countries in elements 1 and 9, in a wide
        // type so that the sum is capped, not wrapped.
        AddHeld(total, static_cast<long long>(s.score.TenMultsCW) + s.score.TenMultsSSB +
                           s.score.MultsByBandMode[1] + s.score.MultsByBandMode[9]);
        return total;
    }
};

class NEQPLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return NEQP; }
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        MarkNumberedRow(s, s.ref.NEQPMults, 67, 4, e, bm);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        CountByMode(s, bm, points, points == 1, points == 2);
    }
    Int16 SecondDayBefore() const override { return 2000; }
    Int16 TotalMults(const ProgramState& s) const override { return RowsWorked(s.ref.NEQPMults, 67, 4); }
};

class GenericLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return GenericLog; }
    // No multipliers: the countries worked per band-mode and per mode, looked up from the call.
    void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        std::string call = e.Call.RTrimmed();
        Int16 country = 0;
        FindCountry(s, call, country);
        // A call without a country is left out of all the counts below, and the arrays are not
        // read outside their range.
        if (country < 1 || country > MaxCountries) return;
        ScoreData& sc = s.score;
        // Tested before the next line raises the same cell, so a country is counted once per
        // band-mode.
        if (sc.CountriesWorked(country, bm) == 0) AddHeld(sc.CountriesByBandMode[bm], 1);
        AddHeld(sc.CountriesWorked(country, bm), 1);
        // Band-modes 1..8 and 21..23 are CW; the rest count as SSB.
        const bool cw = (bm >= 1 && bm <= 8) || (bm >= 21 && bm <= 23);
        AddHeld(cw ? sc.CWQSOsByCountry[country] : sc.SSBQSOsByCountry[country], 1);
    }
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override {
        CountByMode(s, bm, points, points == 1, points == 2);
    }
    Int16 LastContestDay() const override { return 18; }
    Int16 TotalMults(const ProgramState&) const override { return 0; }
    void ScoreLabels(ProgramState& s, std::string& scoreLabel, std::string& multsLabel) const override {
        ScoreData& sc = s.score;
        // Both counts are rebuilt from the per-country tallies each time, so asking for the labels
        // again does not add to them.
        sc.CWCountryCount = sc.SSBCountryCount = 0;
        for (int k = 1; k <= MaxCountries; ++k) {
            if (sc.CWQSOsByCountry[k] > 0) ++sc.CWCountryCount;
            if (sc.SSBQSOsByCountry[k] > 0) ++sc.SSBCountryCount;
        }
        scoreLabel = " CW Cties: " + std::to_string(sc.CWCountryCount);
        multsLabel = "SSB Cties: " + std::to_string(sc.SSBCountryCount);
    }
};

class CWOpenLoadRules final : public ContestLoadRules {
  public:
    Int16 Contest() const override { return CWOpen; }
    // The multipliers are the distinct calls, listed by the rebuild pass itself.
    void RebuildMultiplier(ProgramState&, const LogEntry26&, Int16, const CountryByPrefix&) const override {}
    void TallyPoints(ProgramState& s, Int16 bm, int points) const override { PointsAndAverage(s, bm, points); }
    Int16 TotalMults(const ProgramState& s) const override { return s.calls.CWOCallCount; }
};

// The rule objects are constant and shared. Everything a recount changes lives in the ProgramState
// passed in.
const ARRLDXLoadRules kARRLDX;
const ZOBLoadRules kZOB;
const CQWWLoadRules kCQWW;
const SprintLoadRules kSprint;
const SweepstakesLoadRules kSweepstakes;
const WPXLoadRules kWPX;
const AllAsianLoadRules kAllAsian;
const PAQPLoadRules kPAQP;
const NAQPLoadRules kNAQP;
const TenMeterLoadRules kTenMeter;
const NEQPLoadRules kNEQP;
const GenericLoadRules kGeneric;
const CWOpenLoadRules kCWOpen;

// In ContestType order.
const ContestLoadRules* const kRegistry[] = {&kARRLDX, &kZOB,  &kCQWW,     &kSprint, &kSweepstakes,
                                             &kWPX,    &kAllAsian, &kPAQP, &kNAQP,   &kTenMeter,
                                             &kNEQP,   &kGeneric,  &kCWOpen};

}  // namespace

CountryByPrefix::CountryByPrefix(const ReferenceTables& ref) {
    const int count = std::min<int>(ref.CountryCount, MaxCountries);
    for (int c = 1; c <= count; ++c) {
        std::string p = ref.Countries[c].Prefix.Trimmed();
        // Only one leading star is dropped, so "*TA1" is found as "TA1". Stored multiplier texts
        // are looked up without it.
        if (!p.empty() && p[0] == '*') p.erase(0, 1);
        first_.emplace(std::move(p), static_cast<Int16>(c));  // keeps the first country of a prefix
    }
}

// Needs an exact match and gives 0 when there is none. CountCountry ignores a 0, while the CQWW
// rules turn it into country 1.
Int16 CountryByPrefix::Find(std::string_view prefix) const {
    auto it = first_.find(std::string(prefix));
    return it == first_.end() ? Int16{0} : it->second;
}

int ContestLoadRules::PointsValue(const FixedText<1>& points) const {
    const char d = points[0];
    // A blank or any other character that is not a digit is worth 0 points.
    return d >= '0' && d <= '9' ? d - '0' : 0;
}

Int32 ContestLoadRules::Score(const ProgramState& s) const {
    // The multiplication is done in a wide type and then narrowed, so the product has to fit an
    // Int32.
    return static_cast<Int32>(static_cast<long long>(s.score.QSOPoints) * s.score.TotalMults);
}

void ContestLoadRules::ScoreLabels(ProgramState& s, std::string& scoreLabel, std::string& multsLabel) const {
    multsLabel = "Mults:   " + std::to_string(s.score.TotalMults);
    scoreLabel = "Score: " + ScoreText(s.score.Score);
}

// Contest types count from 1 and the registry from 0, so type 3 gives the third entry, kCQWW.
// Other types give null, which the caller must test for. The objects are static and must not be
// deleted; a new contest needs both a registry entry and a higher limit here.
const ContestLoadRules* LoadRulesFor(Int16 contestType) {
    if (contestType < 1 || contestType > 13) return nullptr;
    return kRegistry[contestType - 1];
}

// Sets commas by text length: "12345" becomes "12,345" and "1234567" becomes "1,234,567". Shorter
// texts, and those of eight characters or more, come back unchanged.
std::string ScoreText(Int32 score) {
    const std::string t = std::to_string(score);
    const std::size_t n = t.size();
    if (n >= 4 && n <= 6) return t.substr(0, n - 3) + "," + t.substr(n - 3);
    if (n == 7) return t.substr(0, 1) + "," + t.substr(1, 3) + "," + t.substr(4);
    return t;
}

// Adds in a wide type and stops at the Int16 limits, so 32767 plus 1 stays 32767 and a full
// counter does not turn negative.
void AddHeld(Int16& counter, long long amount) {
    long long v = static_cast<long long>(counter) + amount;
    if (v > std::numeric_limits<Int16>::max()) v = std::numeric_limits<Int16>::max();
    if (v < std::numeric_limits<Int16>::min()) v = std::numeric_limits<Int16>::min();
    counter = static_cast<Int16>(v);
}

}  // namespace zob
