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

class GenericLogContest : public Contest {
  public:
    GenericLogContest() : Contest(GenericLog) {}
    bool ShowsCallCountry(const ProgramState&) const override { return true; }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::CountryStatus; }
    MatchWording Wording() const override { return MatchWording::BandMode; }
    // Hawaii counts in the states' list, not as a country.
    std::optional<CountryModes> CountryModesOf(const ProgramState& st, Int16 c) const override {
        CountryModes m;
        m.blank = c == st.ref.CountryIndexKH6 || c < 1 || c > MaxCountries;
        if (m.blank) return m;
        m.cw = st.score.CWQSOsByCountry[c] > 0;
        m.phone = st.score.SSBQSOsByCountry[c] > 0;
        return m;
    }
    std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& q) const override {
        return Filled(Blank(TrimBlanks(q.Name.Trimmed() + q.Mult.Trimmed())));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& info) const override {
        if (!InstaMatchTag(info, "GE")) return std::nullopt;
        return Filled(Blank(Lower(InstaMatchRest(info))));
    }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork&) const override { return 0; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 bm = st.log.QSO60.BandModeIndex;
        return bm >= 9 && bm <= 20 ? "1" : "2";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        const Int16 c = CountryOfNewCall(st);
        w.displayCountry = c;
        // The countries stand in for multipliers: a dupe counts none.
        if (c > 0 && !w.dupe) {
            if (s.CountriesWorked(c, bm) == 0) ++s.CountriesByBandMode[bm];
            ++s.CountriesWorked(c, bm);
            if (IsCWBandMode(bm))
                ++s.CWQSOsByCountry[c];
            else
                ++s.SSBQSOsByCountry[c];
        }
    }
    // The notes: characters 1-10 in Name, 11-15 in Mult.
    void NameField(ProgramState& st, QSOWork& w) const override {
        const std::string notes = UpperCase(TrimBlanks(w.exchangeText));
        st.log.QSO60.Name = notes.substr(0, std::min<std::size_t>(notes.size(), 10));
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
        s.CWCountryCount = 0;
        s.SSBCountryCount = 0;
        for (int c = 1; c <= MaxCountries; ++c) {
            if (s.CWQSOsByCountry[c] > 0) ++s.CWCountryCount;
            if (s.SSBQSOsByCountry[c] > 0) ++s.SSBCountryCount;
        }
        s.Score = Score(s);
        scoreLabel = " CW Cties: " + std::to_string(s.CWCountryCount);
        multsLabel = "SSB Cties: " + std::to_string(s.SSBCountryCount);
    }

  public:
    // No multipliers: the countries of the calls per band-mode and per mode, as the commit counts them.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        std::string call = e.Call.RTrimmed();
        Int16 c = 0;
        FindCountry(st, call, c, CountryAliasesUsed());
        if (c < 1 || c > MaxCountries) return;
        ScoreData& s = st.score;
        if (s.CountriesWorked(c, bm) == 0) AddHeld(s.CountriesByBandMode[bm], 1);
        AddHeld(s.CountriesWorked(c, bm), 1);
        AddHeld(IsCWBandMode(bm) ? s.CWQSOsByCountry[c] : s.SSBQSOsByCountry[c], 1);
    }
    Int16 LastContestDay() const override { return 18; }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Exchange", .captionLeft = 400, .boxes = {{&SettingsData::ExchangeGeneric, 700, 1200}}};
    }
    // At most 15 characters are kept.
    std::optional<SentExchangeProblem> PostCheckExchange(const ProgramState&, std::vector<std::string>& v) const override {
        if (v[0].size() > 15) v[0].resize(15);
        return std::nullopt;
    }
    const char* PostName() const override { return "None - General Logging"; }
    bool PostShowsModeText() const override { return false; }
    PostModeFlags PostModes() const override { return PostModeFlags::Both; }
    PostHeaderRule PostHeader() const override { return PostHeaderRule::GenericCWT; }
    bool PostGeneralFiles() const override { return true; }
    PostCategoryDefaults PostCategories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override { return set.ExchangeGeneric; }
    // Unlike the contests, the WARC band-modes (17..19 phone, 21..23 CW) keep their own index for the
    // generic summary; they count on no band of 1..8.
    Int16 PassBandMode(Int16 stored) const override {
        if ((stored >= 17 && stored <= 19) || (stored >= 21 && stored <= 23)) return stored;
        return Contest::PassBandMode(stored);
    }
    int PassBand(Int16 bmi) const override { return bmi > 16 ? 0 : Contest::PassBand(bmi); }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int band) const override {
        ScoreData& sc = c.s.score;
        std::string call = e.Call.RTrimmed();
        Int16 country = 0;
        FindCountry(c.s, call, country, CountryAliasesUsed());
        if (country >= 1 && country <= MaxCountries) {
            if (sc.CountriesWorked(country, bmi) == 0) AddHeld(sc.CountriesByBandMode[bmi], 1);
            AddHeld(sc.CountriesWorked(country, bmi), 1);
            // The WARC CW band-modes are CW, as the commit counts them.
            AddHeld(IsCWBandMode(bmi) ? sc.CWQSOsByCountry[country] : sc.SSBQSOsByCountry[country], 1);
        }
        // A CWT call is counted without marking the QSO new; one first worked on WARC counts in
        // TotalMults only.
        if (c.p.IsCWTContest && NewDistinctCall(c, e) && band >= 1) AddHeld(c.p.MultsPerBand[band], 1);
    }
    void PassContinentCount(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int) const override {
        CountContinentClass(c.s, c.p, e.Call.RTrimmed(), bmi);
    }
    bool PassBandTallies() const override { return false; }
    bool PassCountsModes() const override { return true; }
    void PassPointClass(PostContestState& p, int pts) const override {
        if (pts == 1) ++p.PostPhoneQSOCount;
        if (pts == 2) ++p.PostCWQSOCount;
    }
    void PassHourTable(PostContestState&, int, int, int) const override {}
    PostClockRow PassClock(const ContestData&) const override { return {0, 48, 0, true}; }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState& p) const override {
        return p.IsCWTContest ? s.calls.CWOCallCount : Int16{0};
    }
    // A CWT claims each valid CW QSO once (the WARC CW band-modes too) times the distinct calls.
    Int32 PassScore(const ProgramState& s, const PostContestState& p) const override {
        if (!p.IsCWTContest) return Contest::PassScore(s, p);
        long long cwQSOs = 0;
        for (int bm = 1; bm <= 23; ++bm)
            if (IsCWBandMode(bm)) cwQSOs += s.score.QSOsPerBandMode[bm] - p.ZeroPointQSOs[bm];
        return static_cast<Int32>(cwQSOs * s.score.TotalMults);
    }

    bool ListingKeepsWARC() const override { return true; }
    std::string ListingLine(ListingQSO& q) const override {
        std::string g = q.s.settings.ExchangeGeneric;
        if (const std::size_t hash = g.find('#'); hash != std::string::npos)
            g.replace(hash, 1, " " + ListNr(q.e.MyNr) + " ");
        std::string sent = g + "  ";
        if (q.showRST) sent = q.cw ? "599 " + g + "  599" : "59  " + g + "   59";
        const std::string rcvd = TrimBlanks(q.e.Name.Str() + q.e.Mult.Str());
        return q.Prefix() + q.e.Call.Str() + " " + sent + "  " + rcvd + q.M + " " + q.Tail();
    }

    // --- The QSO edit dialog ---
    std::vector<std::string> EditBands() const override {
        return {"10", "15", "20", "40", "80", "160", "6m", "2m", "12", "17", "30"};
    }
    bool WarcBandModes() const override { return true; }
    bool EditsMode() const override { return true; }
    // The multiplier box holds the notes.
    std::size_t EditMultLength() const override { return 15; }
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override {
        f.Label2.caption = "Callsign           My #               Notes";
        Place(f.Text8, 3000, kRow2, 2000, 8);
        Hide(f.Text7);
        Hide(f.Text9);
    }
    void EditFill(EditForm& f, const ProgramState&, const LogEntry60& e) const override {
        f.Text8.caption = TrimBlanks(e.Name.Str() + e.Mult.Str());
        f.Text10.caption = e.Name.Str();
    }
    // The notes: their first ten characters in the name, the rest in the multiplier.
    // The notes, which the entry takes as they are: the edit is judged for its dupe standing and points.
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return TrimBlanks(f.Text8.caption);
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState&, RecordForm form,
                                         LogEntry60& rec) const override {
        if (form != RecordForm::Short26) {
            const std::string notes = TrimBlanks(f.Text8.caption);
            rec.HisNr = 0;
            rec.Name = notes.substr(0, std::min<std::size_t>(10, notes.size()));
            rec.Mult = notes.size() > 10 ? notes.substr(10, 5) : "";
        }
        return std::nullopt;
    }
    // A dupe, as the judgement found it, keeps 0; otherwise the points of the mode.
    std::string EditStoredPoints(const std::string& box, Int16 bandMode) const override {
        if (TrimBlanks(box) == "0") return "0";
        return IsPhoneBandMode(bandMode) ? "1" : "2";
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::CountryLines; }
    CountryLineForm CountryLines() const override { return CountryLineForm::PhoneAndCW; }
    // The name and the multiplier as one field, and no points.
    std::vector<RowField> BrowserFields(const ProgramState&, const LogEntry26& q, const LogEntry60& full,
                                        const std::string&) const override {
        return {{60, TrimBlanks(full.Name.Str() + TrimBlanks(q.Mult.View()))}};
    }
};

// CWops CW Open: every distinct call is a multiplier.

}  // namespace

const Contest& GenericLogContestRules() {
    static const GenericLogContest contest;
    return contest;
}

}  // namespace zob
