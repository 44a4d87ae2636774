/*
 * Turns a contest code into the object holding that contest's rules, and supplies the general
 * Contest methods for tallying, labels, browser rows and editing. RunningContest reads the code
 * from the program state on each call and passes it to ContestFor. For DX points, the worked
 * station is first placed in an area, by country or else by prefix; the area is then seen from the
 * operator's own country and handed to the running contest, which sets the points. The contest
 * objects are shared and const, so changing data travels in the arguments.
 */
#include "contests/Contest.h"

#include <cmath>
#include <iterator>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/ContestClasses.h"
#include "contests/ContestPieces.h"

namespace zob {

int Contest::TallyPoints(const std::string& digit) const {
    // The stored points are one digit: read without the general number reader, since the load reads
    // every QSO's.
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') return digit[0] - '0';
    // Reached by text that is not exactly one digit, such as an empty string or "12".
    return ToInt16(NumericValue(digit));
}

std::string Contest::LastLineText(const ProgramState& st, const QSOWork&) const {
    return st.log.QSO60.Mult.Str();
}

void Contest::ScoreLabels(ScoreData& s, std::string& scoreLabel, std::string& multsLabel) const {
    // Stored before the labels are made, since the score label reads s.Score. TotalMults is only
    // read here, so it must already be current.
    s.Score = Score(s);
    scoreLabel = "Score: " + ScoreText(s.Score);
    multsLabel = "Mults:  " + NumberText(s.TotalMults);
}

std::string Contest::BrowserReceived(const ProgramState&, const LogEntry26& q) const {
    return PadLeft(std::to_string(q.HisNr), 4);
}

std::vector<RowField> Contest::BrowserFields(const ProgramState& s, const LogEntry26& q, const LogEntry60&,
                                             const std::string& name) const {
    const BrowserColumns at = BrowserLayout();
    // Fetched even when the layout has no received column, because the exchange cell is built from
    // it too.
    const std::string received = BrowserReceived(s, q);
    std::vector<RowField> f;
    // A column position of 0 means the contest does not show that field, so no cell is added.
    if (at.received) f.push_back({at.received, received});
    if (at.name) f.push_back({at.name, name});
    if (at.exchange) f.push_back({at.exchange, BrowserExchange(s, q, received)});
    if (at.points) f.push_back({at.points, ListingPoints(q.Points.Str())});
    return f;
}

long contest_pieces::LeadingNumber(const std::string& m) {
    const double v = NumericValue(m);
    // Must come before the cast: converting a NaN or an out-of-range double to long is undefined.
    // The 1e9 limit also fits a 32-bit long.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
    return static_cast<long>(std::nearbyint(v));
}

void Contest::EditFill(EditForm& f, const ProgramState&, const LogEntry60& e) const { f.Text8.caption = e.Mult.Str(); }

std::optional<EditRefusal> Contest::EditStore(EditForm& f, const ProgramState&, RecordForm, LogEntry60& rec) const {
    // The counterpart of EditFill: the same box goes back into Mult without its outer blanks. The
    // empty optional means the edit is accepted.
    rec.Mult = TrimBlanks(f.Text8.caption);
    return std::nullopt;
}

const Contest& ContestFor(Int16 contestType) {
    // Indexed by ContestType - 1.
    static const Contest* const registry[] = {
        &ArrlDxContestRules(), &ZobContestRules(),   &CqWwContestRules(),   &SprintContestRules(),
        &SweepstakesContestRules(), &WpxContestRules(), &AllAsianContestRules(), &PaqpContestRules(),
        &NaqpContestRules(),   &Arrl10ContestRules(), &NeqpContestRules(),  &GenericLogContestRules(),
        &CwOpenContestRules()};
    // Code 1 picks element 0 and code 13 element 12; 0 or 14 falls through to the generic log.
    // Callers thus always get a usable object, where FindContestFace would return nullptr.
    if (contestType >= 1 && contestType <= static_cast<Int16>(std::size(registry))) return *registry[contestType - 1];
    return GenericLogContestRules();
}

const Contest& RunningContest(const ProgramState& st) {
    return ContestFor(st.contest.ContestType);
}

namespace {

// USA and Canada stay apart because either can be the operator's own country; DXQSOPoints later
// merges the one that is not with OtherNA.
enum class DXArea { USA, Canada, OtherNA, Elsewhere };

// Where a WPX prefix lies by the letter ranges of the prefixes: for a call the country file places
// nowhere.
DXArea AreaOfPrefix(std::string_view place) {
    const std::string p(place);
    const std::size_t L = p.size();
    const std::string p2 = p.substr(0, std::min<std::size_t>(L, 2));
    const std::string p3 = p.substr(0, std::min<std::size_t>(L, 3));
    // Plain string comparison with both ends included: "J7" lies within "J6".."J8".
    auto in = [](const std::string& s, const char* lo, const char* hi) { return s >= lo && s <= hi; };
    auto oneOf = [](const std::string& s, std::initializer_list<const char*> list) {
        for (const char* e : list)
            if (s == e) return true;
        return false;
    };
    const char first = L > 0 ? p[0] : '\0';
    const bool knw = first == 'K' || first == 'N' || first == 'W';
    DXArea area = DXArea::Elsewhere;
    if (L == 2) {
        if (knw)
            area = DXArea::USA;
        else if (p2 == "C6" || p2 == "J3" || in(p2, "J6", "J8") || in(p2, "V2", "V4"))
            area = DXArea::OtherNA;
    } else if (L > 2) {
        // The order matters: special K, N and W prefixes must be caught before the general test
        // for those letters. "KL7" gives OtherNA and "KH6" Elsewhere, while "WA1" passes both
        // lists and ends as USA. The gap at "AH" in the first ranges lets it reach the Elsewhere
        // list.
        if (in(p2, "AA", "AG") || in(p2, "AI", "AK"))
            area = DXArea::USA;
        else if (in(p2, "6D", "6J") || oneOf(p2, {"6Y", "8P", "C6", "CM", "CO", "FG", "FJ", "FM", "FP", "FS",
                                                  "HH", "HI", "HO", "HP", "HQ", "HR", "OX", "TG", "TD", "TI",
                                                  "TE"}))
            area = DXArea::OtherNA;
        else if (in(p2, "XA", "XI") || oneOf(p2, {"YN", "YS", "ZF", "KP", "NP", "WP", "AL", "KL", "NL", "WL"}))
            area = DXArea::OtherNA;
        else if (oneOf(p2, {"AH", "KH", "NH", "WH"}))
            area = DXArea::Elsewhere;
        else if (p2 == "J3" || in(p2, "J6", "J8") || in(p2, "V2", "V4") || p2 == "HT" || p2 == "HU")
            area = DXArea::OtherNA;
        else if (in(p2, "CF", "CK") || p2 == "CY" || p2 == "CZ" || in(p2, "VA", "VG") || p2 == "VO" ||
                 p2 == "VX" || p2 == "VY" || in(p2, "XJ", "XO"))
            area = DXArea::Canada;
        else if (knw)
            area = DXArea::USA;
        else if (in(p3, "PJ5", "PJ8") || oneOf(p3, {"VP2", "VP5", "VP9"}))
            area = DXArea::OtherNA;
    }
    return area;
}

DXArea AreaOfCountry(const ReferenceTables& ref, Int16 country) {
    // Both countries are matched by index first, as the continent alone could not tell them from
    // the rest of North America.
    if (country == ref.CountryIndexK) return DXArea::USA;
    if (country == ref.CountryIndexVE) return DXArea::Canada;
    return ref.Countries[country].Continent == "NA" ? DXArea::OtherNA : DXArea::Elsewhere;
}

}  // namespace

std::string DXQSOPoints(const ProgramState& st, Int16 country, std::string_view prefix) {
    // The range check also guards the index into Countries; any other number falls back to the
    // prefix.
    const DXArea area = country >= 1 && country <= MaxCountries ? AreaOfCountry(st.ref, country)
                                                                 : AreaOfPrefix(prefix);
    const Int16 bm = st.radio.CurBand;
    // True for the first three band-modes on either side of the split at 9 that IsCWForPoints
    // uses: 3 and 11 qualify, 4 and 12 do not.
    const bool high = (bm >= 1 && bm <= 3) || (bm >= 9 && bm <= 11);
    // OwnIsW wins if both flags are set. With neither, the result is an empty string and no
    // contest is asked.
    const bool w = st.contest.OwnIsW, ve = !w && st.contest.OwnIsVE;
    if (!w && !ve) return "";
    const DXArea home = w ? DXArea::USA : DXArea::Canada;
    // For a US operator a Canadian station is NorthAmerica, not OwnCountry; for a Canadian
    // operator the same holds for a US station.
    const DXPointsArea a = area == home                ? DXPointsArea::OwnCountry
                           : area == DXArea::Elsewhere ? DXPointsArea::Elsewhere
                                                       : DXPointsArea::NorthAmerica;
    return RunningContest(st).USVEPoints(a, high);
}

std::string ScoreText(Int32 score) {
    const std::string s = std::to_string(score);
    const std::size_t L = s.size();
    // 12345 becomes "12,345"; seven digits need two commas, so 1234567 becomes "1,234,567".
    if (L >= 4 && L <= 6) return s.substr(0, L - 3) + "," + s.substr(L - 3);
    if (L == 7) return s.substr(0, 1) + "," + s.substr(1, 3) + "," + s.substr(4);
    return s;
}

std::string RowMultText(int row) {
    return " " + std::to_string(row);
}

int ARRLMultRow(const ProgramState& st, const std::string& mult) {
    // Rows count from 1, which leaves 0 free to mean no match. The comparison is exact and the
    // first equal row wins.
    for (int r = 1; r <= 63; ++r)
        if (st.ref.ARRLMults(r, 0) == mult) return r;
    return 0;
}

}  // namespace zob
