/*
 * Supplies the rules of the CQ WW contest to the program through the Contest interface: field
 * hints, points, multipliers, post-contest sheets and edit dialog. Countries and zones are
 * separate multipliers, each counted once per band slot. The commit of a QSO, the rebuild from
 * stored records, the post-contest pass and the listing all count in the same two tables,
 * CountriesWorked and ZonesWorked in the score. Each one tests a cell for zero before raising it,
 * so the tables must be empty before a recount begins. The class holds no data of its own; what
 * changes lives in the objects passed in.
 */
#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/ExchangeParsers.h"
#include "contests/PostPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/CallDesignators.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

class CqWwContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::ModeKept, nullptr, nullptr, true, ChoiceSecondFrame::Location};
    }
    const char* VoiceExchangeFile() const override { return "Exch_CQWW.wav"; }
    CqWwContest() : Contest(CQWW) {}
    bool ShowsCallCountry(const ProgramState&) const override { return true; }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::CountryAndZone; }
    ExchangeFieldHint ExchangeHint(const ProgramState&) const override { return ExchangeFieldHint::CQZone; }
    bool VoiceSendsQSONumber() const override { return false; }
    bool PrefillsOverNumber() const override { return true; }
    // HisNr holds the received zone in this contest, so an earlier QSO with the station can supply
    // the exchange.
    std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& q) const override {
        return Filled(Blank(std::to_string(q.HisNr)));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& info) const override {
        // Without the "WW" tag the text is not taken as a zone, and nothing is prefilled.
        if (!InstaMatchTag(info, "WW")) return std::nullopt;
        return Filled(Blank(InstaMatchRest(info)));
    }
    bool RepaintAfter(BandChange why, const ProgramState&, LogViewSeams& v) const override {
        // Only a band step clears the ShowZnCty text; for other changes the view is left alone and
        // the result is false.
        if (why != BandChange::BandStep) return false;
        v.ShowZnCty("");
        return true;
    }
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange*) const override {
        // Points hands this prefix to DXQSOPoints for a station in the USA or Canada, so it must
        // be set for the current call before the points are worked out.
        st.calls.QSOPrefix = GetWPXPrefix(st.ref, WithoutDotsAndQuestionMarks(w.split.CQWWCallsign));
    }
    std::size_t DigitsOfNumberAfterCall(std::string_view call, std::size_t afterCall) const override {
        return CQWWZoneDigits(call, afterCall);
    }
    // A zone typed after the call and an exchange that is not that zone ("VK100ANZW1" and "14").
    bool NumberAfterCallDisagrees(std::string_view number, std::string_view exchange) const override {
        // An empty exchange is no disagreement, since the zone after the call may be the only one
        // typed so far.
        return !exchange.empty() && !SameCQWWZone(number, exchange);
    }
    const std::string* ParsedCall(const QSOWork& w) const override { return &w.split.CQWWCallsign; }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.split.CQWWZone));
    }
    Int16 CountedCountry(std::string_view call, Int16 lookedUp) const override {
        // A maritime mobile station counts its zone and no country.
        return IsMaritimeMobile(TrimBlanks(call)) ? 0 : lookedUp;
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 c = CountryOfNewCall(st);
        if (st.contest.OwnIsW || st.contest.OwnIsVE) return DXQSOPoints(st, c, st.calls.QSOPrefix);
        if (SameContinent(st, c)) return st.contest.OwnContinent == "NA" ? "2" : "1";
        return "3";
    }
    // Counts the multipliers of the QSO being committed. BandModeIndex and HisNr must already be
    // in QSO60 and w.dupe must be decided, because all three are read here.
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        // A maritime mobile call comes back as country 0, which skips the country block below but
        // still reaches the zone block.
        const Int16 c = CountedCountry(TrimmedCall(st), CountryOfNewCall(st));
        st.log.QSO60.Mult = CountryPrefixText(st, c);
        w.displayCountry = c;
        // The country text and displayCountry are set before this return, so a duplicate still
        // shows its country in ShowCountry and LastLineText while adding no multiplier.
        if (w.dupe) return;
        if (c > 0) {
            // The zero test must come before the count is raised, or no country would ever be new.
            // Later QSOs with the country in this slot raise only its own count.
            if (s.CountriesWorked(c, bm) == 0) {
                ++s.TotalMults;
                ++s.MultsByBandMode[bm];
                ++s.CountriesByBandMode[bm];
            }
            ++s.CountriesWorked(c, bm);
        }
        // Judged apart from the country: a QSO with a new country and a new zone raises TotalMults
        // by 2.
        const Int16 z = st.log.QSO60.HisNr;
        if (z >= 1 && z <= 40) {  // the parser accepts only 1..40
            if (s.ZonesWorked(z, bm) == 0) {
                ++s.TotalMults;
                ++s.MultsByBandMode[bm];
                ++s.ZonesByBandMode[bm];
            }
            ++s.ZonesWorked(z, bm);
        }
    }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    void ShowCountry(const ProgramState& st, const QSOWork& w, LogViewSeams& v) const override {
        v.ClearMultWindow();
        v.ShowMultHeader();
        // A call without a counted country, such as a maritime mobile, gets no row.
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
    // Repeats the counting of Multipliers for a stored record, but finds the country from the
    // stored prefix instead of the call. There is no duplicate test, so a record handed in is
    // counted whatever it is.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        ScoreData& s = st.score;
        // A stored prefix that names no country (an unknown call's blank) counts no country, as in the
        // commit; its zone still counts.
        const Int16 c = countries.Find(e.Mult.Trimmed());
        if (c > 0) {
            if (s.CountriesWorked(c, bm) == 0) {
                CountRebuiltMult(st, bm);
                AddHeld(s.CountriesByBandMode[bm], 1);
            }
            AddHeld(s.CountriesWorked(c, bm), 1);
        }
        const Int16 z = e.HisNr;
        // Stands after the country block so that a zone out of range does not cost the QSO its
        // country.
        if (z < 1 || z > 40) return;
        if (s.ZonesWorked(z, bm) == 0) {
            CountRebuiltMult(st, bm);
            AddHeld(s.ZonesByBandMode[bm], 1);
        }
        AddHeld(s.ZonesWorked(z, bm), 1);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Zone", .boxes = {{&SettingsData::ExchangeCQWWMult}}};
    }
    const char* PostName() const override { return "CQWW DX"; }
    PostOverlayList PostOverlays() const override { return PostOverlayList::CQWW; }
    PostCategoryDefaults PostCategories() const override { return {.band = true, .overlay = true}; }
    std::string PostLabelExchange(const SettingsData& set, bool cw) const override {
        return PostRst(cw) + set.ExchangeCQWWMult;
    }
    // PostLabelExchange and ListingLine print this setting as the sent zone, so an empty one would
    // leave a gap in their texts.
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeCQWWMult.empty(); }
    // The second index of the tables is the band passed in, where Multipliers uses the band and
    // mode index. The two kinds of count must therefore not be mixed in the tables during one
    // pass.
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        ScoreData& sc = c.s.score;
        const Int16 country = c.countries.Find(e.Mult.Trimmed());
        // The upper limit keeps the index within the country table; a country outside it is
        // skipped and the zone is still counted.
        if (country >= 1 && country <= MaxCountries) {
            if (sc.CountriesWorked(country, band) == 0) {
                PassNewMult(c, band);
                AddHeld(sc.CountriesByBandMode[band], 1);
            }
            AddHeld(sc.CountriesWorked(country, band), 1);
        }
        // A zone outside 1..40 counts the QSO without a zone.
        const int zone = e.HisNr;
        if (zone < 1 || zone > 40) return;
        if (sc.ZonesWorked(zone, band) == 0) {
            // A new zone has its own flag, while a new country goes through PassNewMult, so one
            // QSO can bring both. The flag is only set here and must be cleared elsewhere before
            // the next QSO.
            c.p.SecondMultFlag = 1;
            AddHeld(c.p.MultsPerBand[band], 1);
            AddHeld(sc.ZonesByBandMode[band], 1);
        }
        AddHeld(sc.ZonesWorked(zone, band), 1);
    }
    // The 6 is also the last band slot of this contest's row in ContestSheets.cpp.
    Int16 PassTotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }

    // ListingLine decides by these tables what is new, so a listing has to start from empty ones.
    // The counts they held before are lost.
    void ListingReset(ProgramState& st) const override {
        st.score.CountriesWorked.Fill(0);
        st.score.ZonesWorked.Fill(0);
    }
    // Prints the country and the zone only on the first QSO that brings them in q.slot; later
    // lines keep blanks of the same place. The result therefore depends on the order of the calls,
    // and formatting the same QSO twice gives two different lines.
    std::string ListingLine(ListingQSO& q) const override {
        const ReferenceTables& ref = q.s.ref;
        ScoreData& sc = q.s.score;
        const std::string rst = q.cw ? "599 " : "59 ";
        const std::string mult = q.e.Mult.Trimmed();
        std::string c = "     ";
        // Uses the caller's lookup when there is one; otherwise a temporary one is built for this
        // line alone, which repeats that work on each call.
        if (const Int16 k = q.countries ? q.countries->Find(mult) : CountryByPrefix(ref).Find(mult); k > 0) {
            const std::string prefix = ref.Countries[k].Prefix.Str();
            // A leading star is dropped and up to four characters after it are kept: "*4U1V"
            // prints as "4U1V".
            if (sc.CountriesWorked(k, q.slot) == 0) c = prefix[0] == '*' ? prefix.substr(1, 4) : prefix;
            AddHeld(sc.CountriesWorked(k, q.slot), 1);
        }
        // A zone outside 1..40 has no column to count in: its text stays blank.
        std::string z = "  ";
        const int zone = q.e.HisNr;
        if (zone >= 1 && zone <= 40) {
            if (sc.ZonesWorked(zone, q.slot) == 0) z = ListCount(zone);
            AddHeld(sc.ZonesWorked(zone, q.slot), 1);
        }
        return q.Prefix() + q.e.Call.Str() + " " + rst + " " + q.s.settings.ExchangeCQWWMult + "  " + rst +
               ListNr(q.e.HisNr) + "    " + c + " " + z + " " + q.Points();
    }

    // --- The QSO edit dialog ---
    bool EditMultFromCall() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        // Static, because the caller receives a pointer that must stay valid after the return.
        static const EditPointsRule rule{{0, 1, 2, 3}, "Only Valid Points for CQWW are 0, 1, 2, or 3."};
        return &rule;
    }

  public:
    // --- The multiplier windows ---
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::CountriesAndZones; }
    CountryLineForm CountryLines() const override { return CountryLineForm::CountryAndZone; }
    // --- The points worked from the USA or Canada ---
    std::string USVEPoints(DXPointsArea a, bool) const override {
        if (a == DXPointsArea::OwnCountry) return "0";
        // The area of the own country is already dealt with, so 2 goes to the areas that are
        // neither that nor Elsewhere.
        return a == DXPointsArea::Elsewhere ? "3" : "2";
    }
};

// NCJ Sprint: states, provinces and DX once per contest.

}  // namespace

const Contest& CqWwContestRules() {
    // Built on the first call and shared by all callers, which works because the methods are const
    // and keep nothing between calls.
    static const CqWwContest contest;
    return contest;
}

}  // namespace zob
