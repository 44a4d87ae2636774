#include "contests/PostContestRules.h"

#include <array>
#include <cmath>
#include <memory>

#include "base/NumericValue.h"
#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/RebuildTables.h"
#include "refdata/CallContinent.h"
#include "refdata/CountryLookup.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

namespace {

std::string Rst(bool cw) { return cw ? "599 " : "59 "; }

int WholeValue(const std::string& text) { return ToInt16(NumericValue(text)); }

// A worked cell counts as new only when it holds exactly "N".
bool MarkNeeded(std::string& cell) {
    if (cell != "N") return false;
    cell = "Y";
    return true;
}
// A worked cell that is anything but "Y" becomes "Y".
bool MarkNotWorked(std::string& cell) {
    if (cell == "Y") return false;
    cell = "Y";
    return true;
}

void NewMult(PostQSOContext& c, int band) {
    c.s.score.NewMultFlag = true;
    c.p.NewMultCount = 1;
    if (band >= 1) AddHeld(c.p.MultsPerBand[band], 1);
}


// The first country whose trimmed prefix does not begin with "*" and equals the text; 0 for none.
Int16 CountryByPlainPrefix(const ReferenceTables& ref, const std::string& mult) {
    if (mult.empty()) return 0;
    const int count = std::min<int>(ref.CountryCount, MaxCountries);
    for (int k = 1; k <= count; ++k) {
        const std::string p = ref.Countries[k].Prefix.Trimmed();
        if (!p.empty() && p[0] != '*' && p == mult) return static_cast<Int16>(k);
    }
    return 0;
}

// The distinct-call rule of CW Open and the CWT: true for a call not counted yet, which is stored.
bool NewDistinctCall(PostQSOContext& c, const LogEntry26& e) {
    const std::string call = UpperCase(e.Call.Trimmed());
    if (!c.distinctCalls.insert(call).second) return false;
    CallIndexData& calls = c.s.calls;
    calls.CWOCalls.resize(static_cast<std::size_t>(calls.CWOCallCount) + 1);
    calls.CWOCalls.push_back(FixedText<10>(call));
    AddHeld(calls.CWOCallCount, 1);
    return true;
}

template <typename Table>
Int16 RowsWorked(const Table& t, int column) {
    Int16 n = 0;
    for (int r = Table::RowLow; r <= Table::RowHigh; ++r)
        if (t(r, column) == "Y") ++n;
    return n;
}

Int16 SumMultsPerBand(const PostContestState& p, int last) {
    long long n = 0;
    for (int b = 1; b <= last; ++b) n += p.MultsPerBand[b];
    Int16 v = 0;
    AddHeld(v, n);
    return v;
}

// --- One class per contest ---

class ArrlDxPost : public PostContestRules {
  public:
    ArrlDxPost() : PostContestRules(ARRLDX) {}
    const char* Name() const override { return "ARRL DX"; }
    PostHeaderRule HeaderRule() const override { return PostHeaderRule::ARRLSide; }
    PostCategoryDefaults Categories() const override { return {.band = true}; }
    std::string LabelExchange(const SettingsData& set, bool cw) const override {
        return Rst(cw) + set.ExchangeARRLMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeARRLMult.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = e.Mult.Trimmed();
        ReferenceTables& ref = c.s.ref;
        if (!c.p.ARRLDXSideWVE) {
            for (int r = 1; r <= 63; ++r) {
                if (ref.ARRLMults(r, 0) != mult) continue;
                if (MarkNeeded(ref.ARRLMults(r, band))) NewMult(c, band);
                return;
            }
            return;
        }
        // A multiplier that names no country counts no country and no multiplier.
        const Int16 country = CountryByPlainPrefix(ref, mult);
        if (country == 0) return;
        Int16& worked = c.s.score.CountriesWorked(country, band);
        if (worked == 0 && country != ref.CountryIndexK && country != ref.CountryIndexVE) NewMult(c, band);
        AddHeld(worked, 1);
    }
    Int16 TotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }
};

class ZobPost : public PostContestRules {
  public:
    ZobPost() : PostContestRules(ZOB) {}
    const char* Name() const override { return "ZOB"; }
    bool ShowsModeText() const override { return false; }
    PostModeFlags ModeFlags() const override { return PostModeFlags::ZOBInState; }
    PostCategoryDefaults Categories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangeZOBMult; }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeZOBMult.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = c.s.log.NewFormat ? e.Mult.RTrimmed() : e.Mult.Trimmed();
        ReferenceTables& ref = c.s.ref;
        const int n = WholeValue(mult);
        if (HasNoLetters(mult) && n >= 1 && n <= 58) {
            if (MarkNeeded(ref.ZOBMults(n, 4))) NewMult(c, band);
            return;
        }
        // A home-state county worked from the home state counts the home state itself (row 5).
        if (!c.s.contest.InState || ref.ZOBMults(5, 4) != "N") return;
        for (int r = 1; r <= 58; ++r)
            for (int col = 1; col <= 3; ++col)
                if (ref.ZOBCounties(r, col) == mult) {
                    ref.ZOBMults(5, 4) = "Y";
                    NewMult(c, band);
                    return;
                }
    }
    bool BandTallies() const override { return false; }
    void PointClass(PostContestState& p, int pts) const override {
        if (pts == 3) ++p.PostCWQSOCount;
        if (pts == 2) ++p.PostPhoneQSOCount;
    }
    void HourTable(PostContestState& p, int band, int hour, int pts) const override {
        if (pts == 2 || pts == 8)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    PostClockRow Clock(const ContestData&) const override { return {960, 30, 30}; }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.ZOBMults, 4);
    }
};

class CqWwPost : public PostContestRules {
  public:
    CqWwPost() : PostContestRules(CQWW) {}
    const char* Name() const override { return "CQWW DX"; }
    PostOverlayList Overlays() const override { return PostOverlayList::CQWW; }
    PostCategoryDefaults Categories() const override { return {.band = true, .overlay = true}; }
    std::string LabelExchange(const SettingsData& set, bool cw) const override {
        return Rst(cw) + set.ExchangeCQWWMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeCQWWMult.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        ScoreData& sc = c.s.score;
        const Int16 country = c.countries.Find(e.Mult.Trimmed());
        if (country >= 1 && country <= MaxCountries) {
            if (sc.CountriesWorked(country, band) == 0) {
                NewMult(c, band);
                AddHeld(sc.CountriesByBandMode[band], 1);
            }
            AddHeld(sc.CountriesWorked(country, band), 1);
        }
        // A zone outside 1..40 counts the QSO without a zone.
        const int zone = e.HisNr;
        if (zone < 1 || zone > 40) return;
        if (sc.ZonesWorked(zone, band) == 0) {
            c.p.SecondMultFlag = 1;
            AddHeld(c.p.MultsPerBand[band], 1);
            AddHeld(sc.ZonesByBandMode[band], 1);
        }
        AddHeld(sc.ZonesWorked(zone, band), 1);
    }
    Int16 TotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }
};

class SprintPost : public PostContestRules {
  public:
    SprintPost() : PostContestRules(Sprint) {}
    const char* Name() const override { return "Sprint"; }
    PostCategoryDefaults Categories() const override { return {.bandItem = "ALL"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override {
        return "# " + set.ExchangeSprintName + " " + set.ExchangeSprintMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeSprintName.empty() || set.ExchangeSprintMult.empty();
    }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const int n = WholeValue(e.Mult.RTrimmed());
        if (n < 1 || n > 72 || n == 11) return;  // row 11 never counts
        if (MarkNotWorked(c.s.ref.SprintMults(n, 2))) NewMult(c, band);
    }
    PostClockRow Clock(const ContestData&) const override { return {0, 48, 4}; }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.SprintMults, 2);
    }
};

class SweepstakesPost : public PostContestRules {
  public:
    SweepstakesPost() : PostContestRules(Sweepstakes) {}
    const char* Name() const override { return "SS "; }
    PostHeaderRule HeaderRule() const override { return PostHeaderRule::SSYear; }
    PostCategoryDefaults Categories() const override { return {.bandItem = "ALL"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override {
        return "# " + set.ExchangeSSPrec + " " + set.ExchangeSSCall + " " + set.ExchangeSSCheck + " " +
               set.ExchangeSSSection;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeSSPrec.empty() || set.ExchangeSSCall.empty() || set.ExchangeSSCheck.empty() ||
               set.ExchangeSSSection.empty();
    }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string key = e.Mult.Str().substr(3, 2);
        ReferenceTables& ref = c.s.ref;
        for (int r = 1; r <= 83; ++r) {
            if (ref.SSShortForms[r] != key || ref.SSMults(r, 4) == "Y") continue;
            ref.SSMults(r, 4) = "Y";
            NewMult(c, band);  // every matching row counts
        }
    }
    PostClockRow Clock(const ContestData&) const override { return {1260, 48, 30}; }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.SSMults, 4);
    }
};

class WpxPost : public PostContestRules {
  public:
    WpxPost() : PostContestRules(WPX) {}
    const char* Name() const override { return "WPX"; }
    PostHeaderRule HeaderRule() const override { return PostHeaderRule::WPXLocation; }
    PostOverlayList Overlays() const override { return PostOverlayList::WPX; }
    PostCategoryDefaults Categories() const override { return {.band = true, .overlay = true}; }
    std::string LabelExchange(const SettingsData&, bool cw) const override { return cw ? "599 #" : "59 #"; }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string prefix = e.Mult.Trimmed();
        // A QSO without a prefix has no prefix to count.
        if (prefix.empty()) return;
        c.s.score.NewMultFlag = false;
        Int16 index = 0;
        FindOrInsertPrefix(c.s, prefix, 0, index, nullptr);
        if (c.s.score.NewMultFlag) NewMult(c, band);
        CountContinentClass(c.s, c.p, prefix, band);
    }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override { return s.calls.WPXPrefixCount; }
};

class AllAsianPost : public PostContestRules {
  public:
    AllAsianPost() : PostContestRules(AllAsian) {}
    const char* Name() const override { return "All Asian"; }
    PostCategoryDefaults Categories() const override { return {.band = true}; }
    std::string LabelExchange(const SettingsData& set, bool cw) const override {
        return Rst(cw) + set.ExchangeAAMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeAAMult.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = e.Mult.Trimmed();
        if (mult.empty()) return;
        auto& slots = c.s.score.AAPrefixes;
        for (int k = 1; k <= 150; ++k) {
            if (slots(k, band) == mult) return;
            if (slots(k, band).empty()) {
                slots(k, band) = mult;
                NewMult(c, band);
                return;
            }
        }
        // The 151st prefix of a band is not counted.
    }
    Int16 TotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }
};

// The PA and New England QSO parties: one table of counties and states, column 4 the worked mark.
class TablePartyPost : public PostContestRules {
  public:
    using PartyTable = Arr2<std::string, 1, 67, 1, 4>;
    TablePartyPost(Int16 contest, PartyTable ReferenceTables::*table) : PostContestRules(contest), table_(table) {}
    bool ShowsModeText() const override { return false; }
    PostModeFlags ModeFlags() const override { return PostModeFlags::Both; }
    PostCategoryDefaults Categories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = c.s.log.NewFormat ? e.Mult.RTrimmed() : e.Mult.Trimmed();
        const int n = WholeValue(mult);
        if (n < 1 || n > 67) return;
        if (MarkNeeded((c.s.ref.*table_)(n, 4))) NewMult(c, band);
    }
    bool BandTallies() const override { return false; }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(s.ref.*table_, 4);
    }

  private:
    PartyTable ReferenceTables::*table_;
};

class PaqpPost : public TablePartyPost {
  public:
    PaqpPost() : TablePartyPost(PAQP, &ReferenceTables::PAQPMults) {}
    const char* Name() const override { return "PAQP"; }
    std::string LabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangePAQPMult; }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangePAQPMult.empty(); }
    void PointClass(PostContestState& p, int pts) const override {
        if (pts == 10) ++p.PostPhoneQSOCount;
        if (pts > 10) ++p.PostCWQSOCount;
    }
    void HourTable(PostContestState& p, int band, int hour, int pts) const override {
        if (pts == 10)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    PostClockRow Clock(const ContestData&) const override { return {960, 30, 30}; }
    // Points are held in tenths.
    Int32 Score(Int32 qsoPoints, Int16 totalMults) const override {
        return static_cast<Int32>(std::nearbyint(static_cast<double>(qsoPoints) / 10.0 * totalMults));
    }
};

class NeqpPost : public TablePartyPost {
  public:
    NeqpPost() : TablePartyPost(NEQP, &ReferenceTables::NEQPMults) {}
    const char* Name() const override { return "NEQP"; }
    std::string LabelExchange(const SettingsData& set, bool) const override {
        return "59(9) " + set.ExchangeNEQPMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeNEQPMult.empty(); }
    void PointClass(PostContestState& p, int pts) const override {
        if (pts == 1) ++p.PostPhoneQSOCount;
        if (pts == 2) ++p.PostCWQSOCount;
    }
    void HourTable(PostContestState& p, int band, int hour, int pts) const override {
        if (pts == 2)
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        else
            AddHeld(p.SecondQSOsPerBandHour(band, hour), 1);
    }
    PostClockRow Clock(const ContestData&) const override { return {1200, 28, 28}; }
};

class NaqpPost : public PostContestRules {
  public:
    NaqpPost() : PostContestRules(NAQP) {}
    const char* Name() const override { return "NAQP"; }
    PostCategoryDefaults Categories() const override { return {.powerItem = "LOW"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override {
        return set.ExchangeNAQPName + " " + set.ExchangeNAQPMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeNAQPName.empty() || set.ExchangeNAQPMult.empty();
    }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const int n = WholeValue(e.Mult.RTrimmed());
        if (n < 1 || n > 72) return;
        if (MarkNotWorked(c.s.ref.NAQPMults(n, band))) NewMult(c, band);
    }
    PostClockRow Clock(const ContestData&) const override { return {1080, 48, 12}; }
    Int16 TotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }
};

class Arrl10Post : public PostContestRules {
  public:
    Arrl10Post() : PostContestRules(ARRL10) {}
    const char* Name() const override { return "ARRL 10m"; }
    bool ShowsModeText() const override { return false; }
    PostModeFlags ModeFlags() const override { return PostModeFlags::Both; }
    PostCategoryDefaults Categories() const override { return {.bandItem = "10M", .modeItem = "MIXED"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override {
        return "59(9) " + set.ExchangeARRLMult;
    }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeARRLMult.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int) const override {
        ReferenceTables& ref = c.s.ref;
        ScoreData& sc = c.s.score;
        const std::string key = e.Mult.Str().substr(0, 2);
        for (int r = 1; r <= 65; ++r) {
            if (ref.TenMults(r, 0) != key) continue;
            const bool cw = bmi == 1;
            if (MarkNeeded(ref.TenMults(r, cw ? 1 : 2))) {
                c.s.score.NewMultFlag = true;
                c.p.NewMultCount = 1;
                AddHeld(cw ? sc.TenMultsCW : sc.TenMultsSSB, 1);
            }
            return;
        }
        // A DX station: its country once per mode (column and MultsPerBand element 1 CW, 2 phone).
        const Int16 country = CountryByPlainPrefix(ref, e.Mult.Trimmed());
        if (country == 0) return;
        const int column = bmi < 9 ? 1 : 2;
        if (sc.CountriesWorked(country, column) == 0) NewMult(c, column);
        AddHeld(sc.CountriesWorked(country, column), 1);
    }
    bool BandTallies() const override { return false; }
    void PointClass(PostContestState& p, int pts) const override {
        if (pts == 2) {
            ++p.PostPhoneQSOCount;
            p.PhonePointTotal += 2;
        } else if (pts == 4 || pts == 8) {
            ++p.PostCWQSOCount;
            p.CWPointTotal += pts;
        }
    }
    void HourTable(PostContestState& p, int, int hour, int pts) const override {
        AddHeld(p.QSOsPerBandHour(pts == 2 ? 2 : 1, hour), 1);
    }
    Int16 TotalMults(const ProgramState& s, const PostContestState& p) const override {
        Int16 n = 0;
        AddHeld(n, static_cast<long long>(s.score.TenMultsCW) + s.score.TenMultsSSB + p.MultsPerBand[1] +
                       p.MultsPerBand[2]);
        return n;
    }
};

class GenericPost : public PostContestRules {
  public:
    GenericPost() : PostContestRules(GenericLog) {}
    const char* Name() const override { return "None - General Logging"; }
    bool ShowsModeText() const override { return false; }
    PostModeFlags ModeFlags() const override { return PostModeFlags::Both; }
    PostHeaderRule HeaderRule() const override { return PostHeaderRule::GenericCWT; }
    PostCategoryDefaults Categories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    std::string LabelExchange(const SettingsData& set, bool) const override { return set.ExchangeGeneric; }
    // Unlike the contests, the WARC band-modes (17..19 phone, 21..23 CW) keep their own index for the
    // generic summary; they count on no band of 1..8.
    Int16 PassBandMode(Int16 stored) const override {
        if ((stored >= 17 && stored <= 19) || (stored >= 21 && stored <= 23)) return stored;
        return PostContestRules::PassBandMode(stored);
    }
    int PassBand(Int16 bmi) const override { return bmi > 16 ? 0 : PostContestRules::PassBand(bmi); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int band) const override {
        ScoreData& sc = c.s.score;
        std::string call = e.Call.RTrimmed();
        Int16 country = 0;
        FindCountry(c.s, call, country);
        if (country >= 1 && country <= MaxCountries) {
            if (sc.CountriesWorked(country, bmi) == 0) AddHeld(sc.CountriesByBandMode[bmi], 1);
            AddHeld(sc.CountriesWorked(country, bmi), 1);
            // The WARC CW band-modes are CW, as the commit counts them.
            const bool cw = (bmi >= 1 && bmi <= 8) || (bmi >= 21 && bmi <= 23);
            AddHeld(cw ? sc.CWQSOsByCountry[country] : sc.SSBQSOsByCountry[country], 1);
        }
        CountContinentClass(c.s, c.p, e.Call.RTrimmed(), bmi, country);
        // A CWT call is counted without marking the QSO new; one first worked on WARC counts in
        // TotalMults only.
        if (c.p.IsCWTContest && NewDistinctCall(c, e) && band >= 1) AddHeld(c.p.MultsPerBand[band], 1);
    }
    bool BandTallies() const override { return false; }
    void PointClass(PostContestState& p, int pts) const override {
        if (pts == 1) ++p.PostPhoneQSOCount;
        if (pts == 2) ++p.PostCWQSOCount;
    }
    void HourTable(PostContestState&, int, int, int) const override {}
    PostClockRow Clock(const ContestData&) const override { return {0, 48, 0, true}; }
    Int16 TotalMults(const ProgramState& s, const PostContestState& p) const override {
        return p.IsCWTContest ? s.calls.CWOCallCount : Int16{0};
    }
};

class CwOpenPost : public PostContestRules {
  public:
    CwOpenPost() : PostContestRules(CWOpen) {}
    const char* Name() const override { return "CW Open"; }
    PostHeaderRule HeaderRule() const override { return PostHeaderRule::CWOSession; }
    PostCategoryDefaults Categories() const override {
        return {.bandItem = "ALL", .modeItem = "CW", .stationItem = "FIXED", .modeAndStationDisabled = true};
    }
    std::string LabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangeCWOName; }
    bool ExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeCWOName.empty(); }
    void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        if (NewDistinctCall(c, e)) NewMult(c, band);
    }
    PostClockRow Clock(const ContestData& cd) const override {
        const int offset = cd.CWOSession == 1200 ? 720 : cd.CWOSession == 2000 ? 1200 : 0;
        return {offset, 4, 4};
    }
    Int16 TotalMults(const ProgramState& s, const PostContestState&) const override { return s.calls.CWOCallCount; }
};

const std::array<std::unique_ptr<PostContestRules>, 13>& Registry() {
    static const std::array<std::unique_ptr<PostContestRules>, 13> rules = {
        std::make_unique<ArrlDxPost>(),   std::make_unique<ZobPost>(),       std::make_unique<CqWwPost>(),
        std::make_unique<SprintPost>(),   std::make_unique<SweepstakesPost>(), std::make_unique<WpxPost>(),
        std::make_unique<AllAsianPost>(), std::make_unique<PaqpPost>(),      std::make_unique<NaqpPost>(),
        std::make_unique<Arrl10Post>(),   std::make_unique<NeqpPost>(),      std::make_unique<GenericPost>(),
        std::make_unique<CwOpenPost>()};
    return rules;
}

}  // namespace

Int16 PostContestRules::PassBandMode(Int16 stored) const {
    return stored >= 1 && stored <= 16 ? stored : Int16{7};
}

int PostContestRules::PassBand(Int16 bmi) const {
    if (bmi >= 1 && bmi <= 8) return bmi;
    if (bmi >= 9 && bmi <= 16) return bmi - 8;
    return 0;
}

void PostContestRules::HourTable(PostContestState& p, int band, int hour, int) const {
    AddHeld(p.QSOsPerBandHour(band, hour), 1);
}

Int16 PostContestRules::TotalMults(const ProgramState&, const PostContestState&) const { return 0; }

const PostContestRules* PostRulesFor(Int16 contestType) {
    if (contestType < 1 || contestType > 13) return nullptr;
    return Registry()[static_cast<std::size_t>(contestType - 1)].get();
}

void CountContinentClass(ProgramState& s, PostContestState& p, const std::string& text, int index,
                         std::optional<Int16> known) {
    std::string cls = GetCallContinent(text);
    if (cls == "NONE") {
        Int16 country = known.value_or(0);
        if (!known) {
            std::string call = text;
            FindCountry(s, call, country);
        }
        cls = country >= 1 && country <= MaxCountries ? s.ref.Countries[country].Continent.Str() : "";
    }
    struct Row {
        const char* cls;
        Arr<Int16, 1, 24> PostContestState::*table;
    };
    static constexpr Row kRows[] = {{"AF", &PostContestState::AfQSOs}, {"AS", &PostContestState::AsQSOs},
                                    {"EU", &PostContestState::EuQSOs}, {"NA", &PostContestState::NaQSOs},
                                    {"SA", &PostContestState::SaQSOs}, {"OC", &PostContestState::OcQSOs},
                                    {"US", &PostContestState::UsQSOs}, {"JA", &PostContestState::JaQSOs},
                                    {"VE", &PostContestState::VeQSOs}};
    if (index < 1 || index > 24) return;
    for (const Row& r : kRows)
        if (cls == r.cls) {
            AddHeld((p.*r.table)[index], 1);
            return;
        }
}

}  // namespace zob
