// Entry sequences generated from a seed and logged through the real commit, one plan per contest: calls
// worked again on their band and on others, portable and home forms of one call, a serial or zone typed
// straight after the call, the home contest's "/" and the station logged again in the refilled box, a
// band changed between the dupe check of the typed call and Enter, Edit Last Entry and Kill Last Entry, and
// in the contests whose Space jumps back to the call field, an exchange heard as two words typed across it.
// Every QSO is judged against a model of the contests' rules written out in this file, apart from the
// program: its dupe verdict, and the points, multipliers and score it leaves. The check made when the
// exchange field takes the focus, and the banner of Enter in the call field, must say what the model
// says Enter logs. Then the log is read again as a silent reload reads it, and the post-contest pass is
// run over it, each time over the log as it stood after every QSO, and both must give the model's
// standing. A failure names the seed and the steps, so it replays; ZOB_SEQUENCE_SEEDS=N runs N seeds per
// contest instead of three. Hand-counted sequences of the cases the model is there for come last.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "CommitFixture.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "entry/DupeRule.h"
#include "entry/Dupecheck.h"
#include "logfile/LogCopy.h"
#include "entry/TextAfterReturn.h"
#include "mainwindow/EditLog.h"
#include "mainwindow/EditMenu.h"

namespace zob::test {
namespace {

struct Rng {
    std::uint64_t s;
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 11);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
    }
};

// Multiplier tables written here by hand from the delivered start-up data file (zobwin126.dat), a few rows
// of each: a spelling the sequences type, the row of its table it names (two spellings of one row are one
// multiplier) and, for Sweepstakes, the short form the record stores. The program's tables are not read.
struct ModelRow {
    const char* spelling;
    int row;
    const char* stored = "";
};
using ModelTable = std::vector<ModelRow>;

const ModelTable kZOBCounties = {{"ALDN", 1}, {"ALDER", 1}, {"ASHC", 2}, {"ASHCO", 2}, {"BARR", 3}, {"BELL", 4}};
// Row 11, DX, is no multiplier.
const ModelTable kSprintStates = {{"CT", 1}, {"MA", 2}, {"ME", 3}, {"NH", 4}, {"PA", 5}, {"DX", 11}};
// The Maritime sections NB, NS and PE share a row of the data file; each is its own multiplier, NB
// stored under MR, their former joint form.
const ModelTable kSSSections = {{"CT", 1, "CT"}, {"EMA", 2, "EM"}, {"ME", 3, "ME"},  {"WMA", 7, "WM"},
                                {"NB", 0, "MR"}, {"NS", 0, "NS"},  {"PE", 0, "PE"}};
const ModelTable kPACounties = {{"ADA", 1}, {"ADAMS", 1}, {"ALL", 2}, {"ALLEG", 2}, {"ARM", 3}, {"BEA", 4}};
const ModelTable kNAQPStates = {{"CT", 1}, {"MA", 2}, {"ME", 3}, {"NH", 4}, {"DC", 5}, {"OH", 39}};
const ModelTable kTenStates = {{"CT", 1}, {"MA", 2}, {"ME", 3}, {"NH", 4}, {"RI", 5}};
const ModelTable kNEQPCounties = {{"FAICT", 1}, {"FAI", 1}, {"HARCT", 2}, {"HAR", 2}, {"LITCT", 3}, {"BARMA", 9}};
const ModelTable kARRLStates = {{"CT", 1}, {"MA", 2}, {"ME", 3}, {"NH", 4}, {"RI", 5}};

std::vector<std::string> Spellings(const ModelTable& t) {
    std::vector<std::string> out;
    for (const ModelRow& r : t) out.push_back(r.spelling);
    return out;
}

// The row a spelling names; 0 for none.
const ModelRow* RowIn(const ModelTable& t, const std::string& text) {
    for (const ModelRow& r : t)
        if (text == r.spelling) return &r;
    return nullptr;
}
int RowNumber(const ModelTable& t, const std::string& text) {
    const ModelRow* r = RowIn(t, text);
    return r ? r->row : 0;
}

std::string Nr(Rng& r) {
    return std::to_string(1 + r.Below(300));
}

using ExchangeFor = std::function<std::string(const ProgramState&, Rng&, const std::string& call)>;

struct Plan {
    const char* name;
    ContestChoice contest;
    std::vector<Int16> bandModes;
    std::vector<std::string> calls;  // home forms; portable forms are made from them
    ExchangeFor exchange;
    bool numberInCall = false;  // a serial or zone may follow the call in its field
    bool slash = false;         // an exchange may end with "/" to log the station again
};

// The contests whose exchange field takes no blank: Space there jumps back to the call field.
bool SpaceJumpsBack(Int16 contest) {
    return contest == ARRLDX || contest == WPX || contest == AllAsian || contest == ARRL10 || contest == NEQP;
}

// A signal report as heard with an exchange: 5, then one or two digits or N (59, 599, 5NN).
bool IsSignalReport(const std::string& w) {
    auto tone = [](char c) { return (c >= '1' && c <= '9') || c == 'N'; };
    return (w.size() == 2 || w.size() == 3) && w[0] == '5' && tone(w[1]) && (w.size() == 2 || tone(w[2]));
}

bool IsWVE(const std::string& call) {
    return call[0] == 'K' || call[0] == 'W' || call[0] == 'N' || call.rfind("VE", 0) == 0;
}

const std::vector<std::string> kDX = {"DL1ABC", "JA1ABC", "OH2ABC", "XE1ABC",
                                      "DL2QQ",  "JH3XYZ", "4U1VIC", "Q1ABC"};
const std::vector<std::string> kWVE = {"K1ABC", "W2XYZ", "N3QQ", "K8MOB", "VE3ABC", "W9ZZ", "KH6ZZ", "KL7AA"};
const std::vector<std::string> kNames = {"BOB", "JIM", "ANN", "SUE"};

std::vector<Plan> Plans() {
    std::vector<std::string> all = kDX;
    all.insert(all.end(), kWVE.begin(), kWVE.end());
    return {
        {"ARRLDXFromUSA",
         {ARRLDX, true, false, true, false, "NA", true},
         {2, 3, 4},
         kDX,
         [](const ProgramState&, Rng& r, const std::string&) { return r.Chance(50) ? "100" : "5"; }},
        {"ARRLDXFromDX",
         {ARRLDX, true, false, false, false, "EU", false},
         {2, 3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return r.Pick(Spellings(kARRLStates));
         }},
        {"ZOBOutside",
         {ZOB, true, false, true, false, "NA", false},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(Spellings(kZOBCounties));
         },
         false,
         true},
        {"CQWW",
         {CQWW, true, false, false, false, "EU", false},
         {2, 3, 4},
         all,
         [](const ProgramState&, Rng& r, const std::string&) { return std::to_string(1 + r.Below(40)); },
         true},
        {"Sprint",
         {Sprint, true},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(kNames) + " " + r.Pick(Spellings(kSprintStates));
         }},
        {"Sweepstakes",
         {Sweepstakes, true},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return Nr(r) + " " + std::string(1, "ABQMSU"[r.Below(6)]) + " " +
                    std::to_string(10 + r.Below(90)) + " " + r.Pick(Spellings(kSSSections));
         }},
        {"WPX",
         {WPX, true, false, false, false, "EU", false},
         {2, 3, 4},
         all,
         [](const ProgramState&, Rng& r, const std::string&) { return Nr(r); },
         true},
        {"AllAsian",
         {AllAsian, true, false, false, false, "EU", false},
         {2, 3, 4},
         all,
         [](const ProgramState&, Rng& r, const std::string&) { return std::to_string(20 + r.Below(80)); }},
        {"PAQP",
         {PAQP, true},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(Spellings(kPACounties));
         }},
        {"NAQP",
         {NAQP, true},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return r.Pick(kNames) + " " + r.Pick(Spellings(kNAQPStates));
         }},
        {"TenMeter",
         {ARRL10, true, false, false, true, "NA", false},
         {1, 9},
         all,
         [](const ProgramState&, Rng& r, const std::string& call) {
             // A station of a known country outside W/VE now and then heard sending a state, which Enter
             // refuses (Q1ABC's country is unknown).
             return IsWVE(call) || (call[0] != 'Q' && r.Chance(15)) ? r.Pick(Spellings(kTenStates)) : Nr(r);
         }},
        {"NEQP",
         {NEQP, true},
         {3, 4},
         kWVE,
         [](const ProgramState&, Rng& r, const std::string&) {
             return r.Pick(Spellings(kNEQPCounties));
         }},
        {"Generic",
         {GenericLog, true},
         {1, 16, 3, 11},
         all,
         [](const ProgramState&, Rng& r, const std::string&) { return r.Pick(kNames) + " notes"; }},
        {"CWOpen",
         {CWOpen, true},
         {3, 4},
         all,
         [](const ProgramState&, Rng& r, const std::string&) { return Nr(r) + " " + r.Pick(kNames); }},
    };
}

int SeedsPerContest() {
    const char* env = std::getenv("ZOB_SEQUENCE_SEEDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 3;
}

struct Case {
    Plan plan;
    int seed;
};

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Plan& p : Plans())
        for (int seed = 1; seed <= SeedsPerContest(); ++seed) out.push_back({p, seed});
    return out;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.plan.name << " seed " << c.seed;
}

// What the log gives after a QSO: its verdict, and the totals with it and every QSO before it.
struct Standing {
    bool dupe = false;
    Int32 points = 0, score = 0;
    Int16 mults = 0;
    bool operator==(const Standing&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Standing& s) {
    return os << (s.dupe ? "dupe" : "new") << " points=" << s.points << " mults=" << s.mults
              << " score=" << s.score;
}

// --- The contests' rules, written out here apart from the program: what each generated QSO must give ---

// The fixture's countries (kCommitCty) by hand: the prefix a QSO's multiplier field holds, the continent,
// and the beginnings of calls that belong to it. The Vienna centre counts for no DXCC entity, so ARRL DX
// does not know it.
struct ModelCountry {
    const char* prefix;
    const char* continent;
    bool inARRLDX;
    std::vector<std::string> aliases;
};

const std::vector<ModelCountry> kModelCountries = {
    {"K", "NA", true, {"AA", "K", "N", "W"}},   {"VE", "NA", true, {"VA", "VE", "VO", "VY"}},
    {"KL", "NA", true, {"AL", "KL", "NL", "WL"}}, {"KH6", "OC", true, {"AH6", "KH6", "NH6", "WH6"}},
    {"DL", "EU", true, {"DA", "DL"}},           {"JA", "AS", true, {"JA", "JH"}},
    {"XE", "NA", true, {"XE"}},                 {"4U1V", "EU", false, {"4U1V"}},
    {"OH", "EU", true, {"OH"}},
};

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The prefix of a call without "/": up to its last digit after the first character; none: two letters and 0.
std::string PrefixOfHomeCall(const std::string& call) {
    for (std::size_t k = call.size(); k >= 2; --k)
        if (IsDigitChar(call[k - 1])) return call.substr(0, k);
    return call.substr(0, 2) + "0";
}

// The prefix of the forms the sequences log: a home call, "/P", "/MM" and "/QRP" (the home call's prefix)
// and "/" with a call-area digit (the home call's prefix with that digit for its last).
std::string ModelPrefix(const std::string& call) {
    const std::size_t slash = call.find('/');
    if (slash == std::string::npos) return PrefixOfHomeCall(call);
    const std::string home = call.substr(0, slash), after = call.substr(slash + 1);
    if (after == "P" || after == "MM" || after == "QRP") return PrefixOfHomeCall(home);
    if (after.size() == 1 && IsDigitChar(after[0])) {
        std::string p = PrefixOfHomeCall(home);
        p.back() = after[0];
        return p;
    }
    ADD_FAILURE() << "the model has no prefix rule for " << call;
    return "";
}

// The country of a call: its longest alias; a call with "/" is known by its place: the home call behind
// "/P" (a way of working, no place), the home call's prefix with the area digit behind "/" and a digit.
const ModelCountry* ModelCountryOf(const std::string& call, bool arrlDX) {
    const std::size_t slash = call.find('/');
    const std::string looked = slash == std::string::npos ? call
                               : call.substr(slash + 1) == "P" ? call.substr(0, slash)
                                                                : ModelPrefix(call);
    const ModelCountry* best = nullptr;
    std::size_t longest = 0;
    for (const ModelCountry& c : kModelCountries) {
        if (arrlDX && !c.inARRLDX) continue;
        for (const std::string& a : c.aliases)
            if (looked.rfind(a, 0) == 0 && a.size() > longest) {
                best = &c;
                longest = a.size();
            }
    }
    return best;
}

bool InCountry(const ModelCountry* c, std::initializer_list<const char*> prefixes) {
    return c && std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return c->prefix == std::string(p); });
}

// The home form of a call with "/": the longer part (the part before it on a tie); empty without "/".
std::string HomeForm(const std::string& call) {
    const std::size_t p = call.find('/');
    if (p == std::string::npos) return "";
    return p >= call.size() - p - 1 ? call.substr(0, p) : call.substr(p + 1);
}

std::string LastWord(const std::string& text) {
    std::istringstream in(text);
    std::string word, last;
    while (in >> word) last = word;
    if (!last.empty() && last.back() == '/') last.pop_back();
    return last;
}

// A QSO as the model takes it: the call that is logged, the band-mode, the exchange as typed (a zone or
// serial typed after the call in `number`).
struct ModelEntry {
    std::string call;
    Int16 bandMode = 0;
    std::string exchange;
    std::string number;
};

// The log as the model keeps it: each QSO's call and band-mode, and the points and multiplier its record
// stores (points in tenths in the PA QSO Party).
struct ModelRecord {
    std::string call;
    Int16 bandMode = 0;
    int points = 0;
    std::string mult;
    ModelEntry entry;  // as it was logged
};

class RulesModel {
  public:
    explicit RulesModel(const ContestChoice& c) : c_(c) {}

    // Whether a QSO of the call on the band-mode, logged next, is a dupe.
    bool Dupe(const std::string& call, Int16 bandMode) const {
        return DupeAfter(static_cast<int>(log_.size()), Verdicts(static_cast<int>(log_.size())), call, bandMode);
    }

    Standing Log(const ModelEntry& e) {
        const bool dupe = Dupe(e.call, e.bandMode);
        ModelRecord r{e.call, e.bandMode, dupe ? 0 : Points(e), MultText(e), e};
        log_.push_back(r);
        return After(static_cast<int>(log_.size()));
    }
    void KillLast() { log_.pop_back(); }
    // The dialog changes QSO k's call and band-mode: it is judged again as Enter judges it, with the
    // exchange it was logged with (in ARRL 10 m what its state box holds, see StateBox), and so is every QSO whose dupe verdict that changes (a new dupe scores
    // nothing; one no longer a dupe scores by the rules). A "/" that logged a dupe is forgotten: the record
    // keeps no mark of it.
    void Edit(int k, const std::string& call, Int16 bandMode) {
        const std::vector<bool> before = Verdicts(Size());
        std::vector<bool> after;
        for (int i = 0; i < Size(); ++i) {
            ModelRecord& r = log_[static_cast<std::size_t>(i)];
            const bool wasDupe = before[static_cast<std::size_t>(i)];
            if (i == k) {
                r.entry.call = r.call = call;
                r.entry.bandMode = r.bandMode = bandMode;
            }
            const bool dupe = DupeAfter(i, after, r.call, r.bandMode);
            after.push_back(dupe);
            if (i != k && dupe == wasDupe) continue;
            if (dupe && i != k) {
                r.points = 0;
                continue;
            }
            if (i != k && StateBox(r) && !BoxTaken(r, r.call)) continue;
            if (wasDupe && !r.entry.exchange.empty() && r.entry.exchange.back() == '/')
                r.entry.exchange.pop_back();
            ModelEntry judged = r.entry;
            if (StateBox(r)) judged.exchange = r.mult;
            r.points = dupe ? 0 : Points(judged);
            r.mult = MultText(judged);
        }
    }
    int Size() const { return static_cast<int>(log_.size()); }
    // Whether the dialog refuses QSO k with the call typed over: only where its state box holds what the
    // entry refuses for that call (see StateBox).
    bool EditRefused(int k, const std::string& call) const {
        const ModelRecord& r = log_[static_cast<std::size_t>(k)];
        return StateBox(r) && !BoxTaken(r, call);
    }
    // The points of QSO k's record as the model keeps them (tenths in the PA QSO Party).
    int PointsOf(int k) const { return log_[static_cast<std::size_t>(k)].points; }
    // The points a record's stored digit stands for, in the model's units: PA's "3" is 1.5 points.
    int PointsOfDigit(const std::string& digit) const {
        const int d = digit.empty() || !IsDigitChar(digit[0]) ? 0 : digit[0] - '0';
        if (c_.contest == PAQP) return d == 3 ? 15 : d * 10;
        return d;
    }
    // Whether Enter refuses the QSO: in ARRL 10 m a station outside W/VE sends a serial, not a state.
    bool Refuses(const ModelEntry& e) const {
        const std::string word = LastWord(e.exchange);
        return c_.contest == ARRL10 && Country(e.call) && !TenWVE(e.call) && !word.empty() && !IsDigitChar(word[0]);
    }
    // What QSO k's record stores as its multiplier (trimmed) and received number, where the model knows
    // the stored form: the country of CQ WW with the zone, the prefix of WPX and All Asian, the state or
    // country of ARRL DX and ARRL 10 m, the row of a PA county.
    std::optional<std::pair<std::string, std::optional<int>>> Stored(int k) const {
        const ModelRecord& r = log_[static_cast<std::size_t>(k)];
        switch (c_.contest) {
            case CQWW: {
                const std::size_t at = r.mult.find("@zone");
                return std::pair{r.mult.substr(0, at), std::optional<int>(std::stoi(r.mult.substr(at + 5)))};
            }
            case WPX:
            case AllAsian:
            case ARRLDX:
            case PAQP:
                return std::pair{r.mult, std::optional<int>()};
            default:
                return std::nullopt;
        }
    }

    // The standing after QSO n, as a reload of the log as it stood then must give it.
    Standing After(int n) const {
        const std::vector<bool> dupe = Verdicts(n);
        std::set<std::string> mults;
        Int32 points = 0;
        // The points as each record stores them (0 for a dupe when it was logged); a dupe counts no multiplier.
        for (int i = 0; i < n; ++i) {
            const ModelRecord& r = log_[static_cast<std::size_t>(i)];
            points += r.points;
            if (!dupe[static_cast<std::size_t>(i)])
                for (const std::string& k : MultKeys(r)) mults.insert(k);
        }
        const Int16 m = static_cast<Int16>(mults.size());
        Int32 score = points * m;
        if (c_.contest == PAQP) {  // tenths of a point: halves go to the even score
            const Int32 whole = score / 10, rest = score % 10;
            score = whole + (rest > 5 || (rest == 5 && whole % 2 == 1) ? 1 : 0);
        }
        return {n > 0 && dupe[static_cast<std::size_t>(n - 1)], points, score, m};
    }

  private:
    // A QSO is a dupe when its call, or the call's other form, was logged before on its band-mode (in
    // Sweepstakes anywhere). A call with "/" has its home form; a home call has the first call logged
    // with "/" whose home form it is. The home contest's county line: the QSO right after a "/" QSO
    // (one that scored nothing without being a dupe: the record keeps no other mark of the "/"), with
    // the same call on the same band-mode, is that station again and no dupe.
    bool DupeAfter(int n, const std::vector<bool>& dupe, const std::string& call, Int16 bm) const {
        if (c_.contest == ZOB && n > 0) {
            const ModelRecord& prev = log_[static_cast<std::size_t>(n - 1)];
            if (!dupe[static_cast<std::size_t>(n - 1)] && prev.points == 0 && prev.call == call && prev.bandMode == bm)
                return false;
        }
        std::string other = HomeForm(call);
        for (int i = 0; other.empty() && i < n; ++i)
            if (HomeForm(log_[static_cast<std::size_t>(i)].call) == call) other = log_[static_cast<std::size_t>(i)].call;
        for (int i = 0; i < n; ++i) {
            const ModelRecord& r = log_[static_cast<std::size_t>(i)];
            if ((c_.contest == Sweepstakes || r.bandMode == bm) && (r.call == call || (!other.empty() && r.call == other)))
                return true;
        }
        return false;
    }
    std::vector<bool> Verdicts(int n) const {
        std::vector<bool> dupe;
        for (int i = 0; i < n; ++i) {
            const ModelRecord& r = log_[static_cast<std::size_t>(i)];
            dupe.push_back(DupeAfter(i, dupe, r.call, r.bandMode));
        }
        return dupe;
    }

    bool CW(Int16 bm) const { return bm < 9; }

    // The country of a call; in CQ WW a maritime mobile station counts no country.
    const ModelCountry* Country(const std::string& call) const {
        if (c_.contest == CQWW && call.size() > 3 && call.compare(call.size() - 3, 3, "/MM") == 0) return nullptr;
        return ModelCountryOf(call, c_.contest == ARRLDX);
    }

    // The points of a QSO that is no dupe.
    int Points(const ModelEntry& e) const {
        const Int16 bm = e.bandMode;
        const ModelCountry* country = Country(e.call);
        switch (c_.contest) {
            case ARRLDX:  // a W/VE station scores nothing with the USA and Canada
                return c_.arrlSideWVE && InCountry(country, {"K", "VE"}) ? 0 : 3;
            case ZOB:  // "/" at the end of the exchange: the station comes again for its next county
                return !e.exchange.empty() && e.exchange.back() == '/' ? 0 : CW(bm) ? 3 : 2;
            case CQWW:  // from outside W/VE: 1 on the own continent (2 in NA), 3 elsewhere
                return country && country->continent == std::string(c_.continent)
                           ? (c_.continent == std::string("NA") ? 2 : 1)
                           : 3;
            case Sprint:
            case NAQP:
            case CWOpen:
                return 1;
            case Sweepstakes:
                return 2;
            case WPX: {  // from outside W/VE; 10, 15, 20 m are the high bands
                const bool high = bm % 8 < 4;
                if (country && country->continent == std::string(c_.continent))
                    return c_.continent == std::string("NA") ? (high ? 2 : 4) : (high ? 1 : 2);
                return high ? 3 : 6;
            }
            case AllAsian:  // only a station in Asia scores
                if (!country || country->continent != std::string("AS")) return 0;
                return bm == 6 || bm == 14 ? 3 : bm == 5 || bm == 13 ? 2 : 1;
            case PAQP:  // tenths: 1.5 on CW on 10-40 m, 6 and 2 m; 2 on CW on 80 and 160 m; 1 on phone
                return bm <= 4 || bm == 7 || bm == 8 ? 15 : bm <= 6 ? 20 : 10;
            case ARRL10:
                return CW(bm) ? 4 : 2;
            case NEQP:
                return CW(bm) ? 2 : 1;
            case GenericLog:
                return bm >= 9 && bm <= 20 ? 1 : 2;
        }
        ADD_FAILURE() << "no points rule for contest " << c_.contest;
        return 0;
    }

    bool TenWVE(const std::string& call) const {
        return InCountry(ModelCountryOf(call, false), {"K", "VE", "KL", "KH6"});
    }
    // ARRL 10 m: a QSO logged without a number shows its multiplier in the dialog's state box, and that is
    // what an edit judges, not the exchange typed: a state, or the country a station outside W/VE keeps
    // in its place (a W/VE call's state, edited into a station outside W/VE, becomes that country).
    bool StateBox(const ModelRecord& r) const {
        return c_.contest == ARRL10 && !r.entry.exchange.empty() && !IsDigitChar(r.entry.exchange[0]);
    }
    // The entry takes a state from any station, and a country's prefix from a station outside W/VE.
    bool BoxTaken(const ModelRecord& r, const std::string& call) const {
        if (RowIn(kTenStates, r.mult)) return true;
        return !TenWVE(call) && std::any_of(kModelCountries.begin(), kModelCountries.end(),
                                            [&](const ModelCountry& c) { return r.mult == c.prefix; });
    }

    // What the record's multiplier field names: a country prefix, a state, a table row or a prefix.
    std::string MultText(const ModelEntry& e) const {
        const std::string word = LastWord(e.exchange);
        const ModelCountry* country = Country(e.call);
        switch (c_.contest) {
            case ARRLDX:
                return c_.arrlSideWVE ? (country ? country->prefix : "") : word;
            case ZOB:
                return std::to_string(RowNumber(kZOBCounties, word));
            case CQWW:
                return std::string(country ? country->prefix : "") + "@zone" +
                       (e.number.empty() ? LastWord(e.exchange) : e.number);
            case Sprint: {  // row 11 is no multiplier
                const int row = RowNumber(kSprintStates, word);
                return std::to_string(row == 11 ? 0 : row);
            }
            case Sweepstakes: {
                const ModelRow* row = RowIn(kSSSections, word);
                return row ? row->stored : "";
            }
            case WPX:
            case AllAsian:
                return ModelPrefix(e.call);
            case PAQP:
                return std::to_string(RowNumber(kPACounties, word));
            case NAQP:
                return std::to_string(RowNumber(kNAQPStates, word));
            case ARRL10:
                return TenWVE(e.call) ? word : country ? country->prefix : "";
            case NEQP:
                return std::to_string(RowNumber(kNEQPCounties, word));
            default:
                return "";
        }
    }

    // The multipliers a QSO that is no dupe counts, each named with its scope (a band-mode, a mode or the
    // whole contest); the log's multipliers are the distinct names.
    std::vector<std::string> MultKeys(const ModelRecord& r) const {
        const std::string bm = "@" + std::to_string(r.bandMode);
        const bool none = r.mult.empty() || r.mult == "0";
        switch (c_.contest) {
            case ARRLDX:
                if (c_.arrlSideWVE && (r.mult == "K" || r.mult == "VE")) return {};
                return none ? std::vector<std::string>{} : std::vector<std::string>{r.mult + bm};
            case CQWW: {  // the country and the zone, each per band-mode
                const std::size_t at = r.mult.find("@zone");
                std::vector<std::string> keys{"zone " + r.mult.substr(at + 5) + bm};
                if (at > 0) keys.push_back(r.mult.substr(0, at) + bm);
                return keys;
            }
            case NAQP:
            case AllAsian:  // a QSO brings its prefix only where it scores
                if (c_.contest == AllAsian && r.points == 0) return {};
                return none ? std::vector<std::string>{} : std::vector<std::string>{r.mult + bm};
            case ARRL10:  // W/VE by the call's country: the state per mode; elsewhere the country per mode
                if (TenWVE(r.call)) {
                    if (!RowIn(kTenStates, r.mult)) return {};
                    return {"state " + r.mult + (r.bandMode == 1 ? "@CW" : "@phone")};
                }
                for (const ModelCountry& c : kModelCountries)
                    if (r.mult == c.prefix) return {"country " + r.mult + (CW(r.bandMode) ? "@CW" : "@phone")};
                return {};
            case CWOpen:  // every call once
                return {r.call};
            case GenericLog:  // counts countries, no multiplier
                return {};
            default:  // once in the whole contest
                return none ? std::vector<std::string>{} : std::vector<std::string>{r.mult};
        }
    }

    ContestChoice c_;
    std::vector<ModelRecord> log_;
};

// Entries through the real commit, each judged against the model as it is logged.
class SequenceFixture : public CommitFixture {
  protected:
    void SetUp() override {
        // The question about a station's portable form is answered as the operator does; any other box
        // fails the case through the prompt's script.
        f.fake.prompt.whileShown = [this](const ShownBox& b) {
            if (b.title == "Portable Station?") f.fake.prompt.Answer(MsgResult::OK);
        };
    }

    // A new log of the contest, opened as the loader opens it, so that nothing of an earlier log counts.
    void Start(const ContestChoice& c, Int16 bandMode) {
        NewLog(c, bandMode);
        Reopen();
        SetBand(bandMode);
        model = std::make_unique<RulesModel>(c);
    }

    Standing Now(bool dupe) const {
        const ScoreData& s = f.state->score;
        return {dupe, s.QSOPoints, s.Score, s.TotalMults};
    }
    int Logged() const { return f.state->log.QSONr - 1; }
    bool LedgerVerdict(const DupeLedger& l, int n) const {
        return n >= 1 && static_cast<std::size_t>(n) < l.dupe.size() && l.dupe[static_cast<std::size_t>(n)];
    }

    // The check the entry box makes when the exchange field takes the focus, on the typed call: its verdict
    // (the DUPE banner and the red call) is the one the model gives a QSO logged now.
    void FocusCheck(const std::string& call) {
        EntryContext ctx{St(), view, f.fake.prompt};
        St().calls.CurCall = call;
        Dupecheck(ctx, St().calls.CurCall);
        EXPECT_EQ(St().calls.DupeFound, model->Dupe(call, St().radio.CurBand))
            << "the check as the exchange field takes the focus: " << call << " on " << St().radio.CurBand
            << trace.str();
    }
    void SetBand(Int16 bm) { St().radio.CurBand = St().radio.Radio1Band = bm; }

    // Enter in field `index` on what the fields hold; `e` is the QSO as the model takes it (its band-mode
    // is the one Enter logs on). Enter in the call field checks the call the field holds and shows the
    // banner for a dupe: where that is the call logged, the banner says what the model says.
    void Commit(Int16 index, ModelEntry e, bool modelRefuses = false) {
        const int before = Logged();
        e.bandMode = St().radio.CurBand;
        const bool bannerOfTheLoggedCall = index == 0 && e.number.empty();
        view.dupeBanner.reset();
        try {
            CommitEntry(f.app, seams, index, 0);
        } catch (const std::exception& ex) {
            FAIL() << ex.what() << trace.str();
        }
        LocalDateTime& now = f.fake.clock.now;
        now.minute += 3;
        if (now.minute >= 60) {
            now.minute -= 60;
            ++now.hour;
        }
        if (Logged() == before) {
            trace << " (refused)";
            EXPECT_TRUE(modelRefuses) << "refused, the model logs it" << trace.str();
            return;
        }
        ASSERT_FALSE(modelRefuses) << "logged, the model refuses it" << trace.str();
        ASSERT_EQ(Logged(), before + 1);
        // The verdict the commit scored by is the one its ledger keeps for the QSO.
        ASSERT_EQ(St().calls.DupeFound, LedgerVerdict(St().calls.Dupes, Logged())) << trace.str();
        loggedOn.emplace_back(e.call, e.bandMode);
        const Standing expected = model->Log(e);
        ASSERT_EQ(Now(St().calls.DupeFound), expected) << "the commit, QSO " << Logged() << trace.str();
        if (bannerOfTheLoggedCall) {
            EXPECT_EQ(view.dupeBanner.has_value(), expected.dupe)
                << "the banner of Enter in the call field, QSO " << Logged() << trace.str();
        }
    }
    void Type(const std::string& call, const std::string& exchange) {
        view.text[0] = call;
        view.text[1] = exchange;
    }

    // The log as it stood after each QSO, read again and tallied: each must give the model's standing.
    void ExpectEveryReloadAndPassAsTheModel() {
        ASSERT_EQ(Logged(), model->Size());
        const std::string whole = ReadFileBytes(LogPath());
        for (int n = 1; n <= Logged(); ++n) {
            WriteFileBytes(LogPath(), whole.substr(0, static_cast<std::size_t>(n + 1) * 60));
            Reopen();
            ASSERT_EQ(Logged(), n);
            const Standing reloaded = Now(LedgerVerdict(St().calls.Dupes, n));
            PostContestState p;
            RunPostTally(p);
            const Standing tallied = Now(LedgerVerdict(p.Dupes, n));
            const Standing expected = model->After(n);
            EXPECT_EQ(reloaded, expected) << "reload, QSO " << n << trace.str();
            EXPECT_EQ(tallied, expected) << "post-contest pass, QSO " << n << trace.str();
            if (reloaded != expected || tallied != expected) return;
        }
    }

    std::unique_ptr<RulesModel> model;
    std::vector<std::pair<std::string, Int16>> loggedOn;  // each logged QSO's call and band-mode
    std::ostringstream trace;
};

class EntrySequence : public SequenceFixture, public ::testing::WithParamInterface<Case> {
  protected:
    void Step(const Plan& plan, Rng& r) {
        ProgramState& st = St();
        // A station already in the log comes back often, so that dupes and repeats are common.
        std::string call = !worked.empty() && r.Chance(45) ? worked[r.Below(static_cast<int>(worked.size()))]
                                                           : r.Pick(plan.calls);
        if (call.find('/') == std::string::npos && r.Chance(16))
            call += r.Pick(std::vector<std::string>{"/P", "/7", "/MM", "/QRP"});
        else if (call.find('/') != std::string::npos && r.Chance(50))
            call = call.substr(0, call.find('/'));
        const Int16 band = r.Chance(75) ? st.radio.CurBand : r.Pick(plan.bandModes);
        const std::string exchange = plan.exchange(st, r, call);
        const int op = r.Below(100);
        if (op < 6 && Logged() > 0) {
            trace << "\n kill last";
            f.fake.prompt.Answer(MsgResult::Yes);
            mnuEditKillLastEntry_Click(f.app);
            model->KillLast();
            loggedOn.pop_back();
            ASSERT_EQ(Logged(), model->Size()) << trace.str();
            ASSERT_EQ(Now(LedgerVerdict(st.calls.Dupes, Logged())), model->After(Logged()))
                << "the log reloaded after Kill Last Entry" << trace.str();
            return;
        }
        if (op < 12 && Logged() > 0) {
            // Edit Last Entry or the log browser's Edit on any QSO: the call, often the band, in the
            // contests that edit it the mode too, typed over in the dialog.
            const int k = r.Chance(40) ? Logged() : 1 + r.Below(Logged());
            EditLogModel m;
            st.log.EditLastEntry = k == Logged();
            st.win.ViewTopEntry = static_cast<Int16>(k);
            st.win.ViewSelRow = 1;
            m.Fill(st, f.app.profile.DateCodeDecade);
            Int16 bm = LoggedEntry(st, k).BandModeIndex;
            if (r.Chance(35)) bm = r.Pick(plan.bandModes);
            if (m.ModeBox.enabled && r.Chance(25)) bm = static_cast<Int16>(bm >= 9 ? bm - 8 : bm + 8);
            const std::string band = TrimBlanks(st.ref.BandNamesShort[bm >= 9 ? bm - 8 : bm]);
            trace << "\n edit QSO " << k << ": call " << call << " on " << bm;
            m.Box("Text5")->caption = call.substr(0, 10);
            for (std::size_t i = 0; i < m.BandItems.size(); ++i)
                if (TrimBlanks(m.BandItems[i]) == band) m.BandIndex = static_cast<int>(i);
            m.ModeIndex = bm >= 9 ? 1 : 0;
            if (model->EditRefused(k - 1, call.substr(0, 10))) {
                trace << " (refused)";
                f.fake.prompt.Answer(MsgResult::OK);
                ASSERT_FALSE(m.OK(f.app)) << trace.str();
                st.log.EditLastEntry = false;
                return;
            }
            ASSERT_TRUE(m.OK(f.app)) << trace.str();
            st.log.EditLastEntry = false;
            Reopen();
            model->Edit(k - 1, call.substr(0, 10), bm);
            loggedOn[static_cast<std::size_t>(k - 1)] = {call.substr(0, 10), bm};
            ASSERT_EQ(Now(LedgerVerdict(st.calls.Dupes, Logged())), model->After(Logged()))
                << "the log reloaded after the edit" << trace.str();
            for (int i = 1; i <= Logged(); ++i)
                ASSERT_EQ(model->PointsOfDigit(LoggedEntry(st, i).Points.Str()), model->PointsOf(i - 1))
                    << "QSO " << i << " after the edit" << trace.str();
            // The edited record's own multiplier (and CQ WW's zone): a total may agree while it is wrong.
            if (const auto stored = model->Stored(k - 1)) {
                const LogEntry60 q = FileRecord(k);
                EXPECT_EQ(q.Mult.Trimmed(), stored->first) << "QSO " << k << " after the edit" << trace.str();
                if (stored->second) { EXPECT_EQ(q.HisNr, *stored->second) << "QSO " << k << trace.str(); }
            }
            return;
        }
        worked.push_back(call);
        if (op < 24) {
            // Typed on one band, checked there when the exchange field took the focus, logged on another.
            const Int16 other = r.Pick(plan.bandModes);
            trace << "\n " << call << " checked on " << st.radio.CurBand << ", logged on " << other << " '"
                  << exchange << "'";
            FocusCheck(call);
            SetBand(other);
            Type(call, exchange);
            const ModelEntry e{call, 0, exchange, ""};
            if (model->Refuses(e)) f.fake.prompt.Answer(MsgResult::OK);
            Commit(1, e, model->Refuses(e));
            return;
        }
        SetBand(band);
        // The parsers take a number from the call field only after a call without "/" that ends in a letter.
        if (plan.numberInCall && op < 36 && call.find('/') == std::string::npos &&
            !std::isdigit(static_cast<unsigned char>(call.back()))) {
            const std::string number = plan.exchange(st, r, call);
            trace << "\n " << call << number << " on " << band << " (number after the call)";
            Type(call + number, "");
            Commit(0, {call, 0, "", number});
            return;
        }
        if (plan.slash && op < 48) {
            trace << "\n " << call << " on " << band << " '" << exchange
                  << "/', then again in the refilled box";
            Type(call, exchange + "/");
            const int before = Logged();
            Commit(r.Below(2), {call, 0, exchange + "/", ""});
            if (HasFatalFailure() || Logged() == before) return;
            const std::string more = plan.exchange(st, r, call);
            const int next = r.Below(10);
            if (next < 4) {
                // Not the station again: another call typed over the refilled box, or the same call on
                // another band-mode, where only the dupe rule decides.
                const std::string again = next < 2 ? worked[r.Below(static_cast<int>(worked.size()))] : call;
                if (next >= 2) SetBand(r.Pick(BandModesWorkedBefore(call, plan.bandModes)));
                trace << "\n then " << again << " on " << st.radio.CurBand << " '" << more << "'";
                Type(again, more);
                FocusCheck(again);
                Commit(1, {again, 0, more, ""});
                return;
            }
            // The program has put the call and the number back: the operator types the next county after it.
            view.text[1] += more.substr(more.find(' '));
            trace << " '" << view.text[1] << "'";
            // The refilled call, checked again, says what Enter logs: the same station again, no dupe unless
            // its "/" QSO was one.
            FocusCheck(view.text[0]);
            Commit(r.Below(2), {view.text[0], 0, view.text[1], ""});
            return;
        }
        if (SpaceJumpsBack(plan.contest.contest) && op >= 80 && !IsSignalReport(exchange)) {
            TypeWithABlank(r, call, exchange);
            return;
        }
        const Int16 index = static_cast<Int16>(r.Below(2));
        trace << "\n " << call << " on " << band << " '" << exchange << "' Enter in field " << index;
        if (index == 1) FocusCheck(call);
        Type(call, exchange);
        const ModelEntry e{call, 0, exchange, ""};
        if (model->Refuses(e)) f.fake.prompt.Answer(MsgResult::OK);
        Commit(index, e, model->Refuses(e));
    }

    // The exchange heard as two words, the first typed in the exchange field, the second behind the call
    // after Space jumped back: a signal report in front of or behind the exchange, or a word that is
    // neither exchange nor part of a call. Enter in the call field, where the focus is.
    void TypeWithABlank(Rng& r, const std::string& call, const std::string& exchange) {
        const std::string report = r.Pick(std::vector<std::string>{"599", "59", "5NN"});
        const int how = r.Below(3);
        const std::string first = how == 0 ? report : exchange;
        const std::string behind = how == 0 ? exchange : how == 1 ? report : "QQQQQ";
        const bool refused = how == 2 || model->Refuses({call, 0, exchange, ""});
        trace << "\n " << call << " '" << first << "' Space '" << behind << "' on " << St().radio.CurBand
              << (refused ? " (the model refuses)" : "");
        view.text[0] = call;
        view.text[1] = first;
        NoteReturnToCall(St(), view.text[0]);  // what Space in the exchange field does
        view.text[0] = call + behind;
        if (refused) f.fake.prompt.Answer(MsgResult::OK);
        Commit(0, {call, 0, exchange, ""}, refused);
    }

    // The band-modes other than the current one where the call was logged, else all of the plan's.
    std::vector<Int16> BandModesWorkedBefore(const std::string& call, const std::vector<Int16>& all) const {
        std::vector<Int16> out;
        for (const auto& [c, bm] : loggedOn)
            if (c == call && bm != f.state->radio.CurBand) out.push_back(bm);
        return out.empty() ? all : out;
    }

    std::vector<std::string> worked;
};

TEST_P(EntrySequence, EachQSOCountsByTheRulesAtEnterAfterAReloadAndInThePass) {
    const Plan& plan = GetParam().plan;
    constexpr int kSteps = 24;
    Start(plan.contest, plan.bandModes.front());
    Rng r{0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(GetParam().seed) + plan.contest.contest};
    for (int i = 0; i < kSteps; ++i) {
        Step(plan, r);
        if (HasFatalFailure()) return;
    }
    ExpectEveryReloadAndPassAsTheModel();
}

INSTANTIATE_TEST_SUITE_P(EveryContest, EntrySequence, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.plan.name) + "Seed" + std::to_string(info.param.seed);
});

// Sequences counted by hand from the rules, each with Enter in either field: the cases the model above is
// there for. The check as the exchange field takes the focus must say what Enter logs, the refilled box
// after "/" included.
struct HandStep {
    Int16 bandMode;
    const char* call;      // nullptr: the box the program refilled after "/", the exchange typed after it
    const char* exchange;
    Standing after;        // dupe, points, score, multipliers
    const char* mult = nullptr;  // where given: the multiplier field of the QSO's record, trimmed
};

struct HandCase {
    const char* why;
    ContestChoice contest;
    std::vector<HandStep> steps;
};

const ContestChoice kHomeFromOutside{ZOB, true, false, true, false, "NA", false};

const HandCase kHandCounted[] = {
    {"NAQP: one station on 20 m and on 40 m, no dupe, its state a multiplier on both",
     {NAQP, true},
     {{3, "K1ABC", "BOB OH", {false, 1, 1, 1}}, {4, "K1ABC", "BOB OH", {false, 2, 4, 2}}}},
    {"home contest: a three-county corner, two \"/\" and the last county",
     kHomeFromOutside,
     {{3, "K8MOB", "7 ALDN/", {false, 0, 0, 1}},
      {3, nullptr, " ASHC/", {false, 0, 0, 2}},
      {3, nullptr, " BARR", {false, 3, 9, 3}}}},
    {"home contest: after another station's \"/\" the station worked before is a dupe",
     kHomeFromOutside,
     {{3, "K8MOB", "1 ALDN", {false, 3, 3, 1}},
      {3, "W1ABC", "2 ASHC/", {false, 3, 6, 2}},
      {3, "K8MOB", "3 BARR", {true, 3, 6, 2}}}},
    {"home contest: after its \"/\" on 20 m the station is a dupe on 40 m, where it was worked",
     kHomeFromOutside,
     {{4, "K8MOB", "1 ALDN", {false, 3, 3, 1}},
      {3, "K8MOB", "2 ASHC/", {false, 3, 6, 2}},
      {4, "K8MOB", "3 BARR", {true, 3, 6, 2}}}},
    {"ARRL 10 m: a country the country file marks with \"*\" counts once per mode",
     {ARRL10, true, false, false, true, "NA", false},
     {{1, "4U1VIC", "5", {false, 4, 4, 1}}, {9, "4U1VIC", "6", {false, 6, 12, 2}}}},
    // Allegheny is the second row of the delivered county table ("ALL/ALLEG"); points in tenths, the
    // score rounded with halves to the even number: 1.5 x 1 gives 2.
    {"PA QSO Party from out of state: Allegheny by its first form and by its second, two stations on 20 m CW",
     {PAQP, true},
     {{3, "W3ABC", "1 ALL", {false, 15, 2, 1}, "2"}, {3, "K3XYZ", "2 ALLEG", {false, 30, 3, 1}, "2"}}},
    {"generic log: 10 m CW and 2 m phone are two band-modes",
     {GenericLog, true},
     {{1, "K1ABC", "notes", {false, 2, 0, 0}},
      {16, "K1ABC", "notes", {false, 3, 0, 0}},
      {16, "K1ABC", "notes", {true, 3, 0, 0}}}},
};

TEST_F(SequenceFixture, HandCountedSequencesAtEnterAfterAReloadAndInThePass) {
    for (const HandCase& c : kHandCounted) {
        for (const Int16 field : {0, 1}) {
            SCOPED_TRACE(std::string(c.why) + (field == 0 ? ", Enter in the call field" : ", Enter in the exchange field"));
            trace.str("");
            Start(c.contest, c.steps.front().bandMode);
            for (const HandStep& s : c.steps) {
                SetBand(s.bandMode);
                if (s.call)
                    Type(s.call, s.exchange);
                else
                    view.text[1] += s.exchange;
                trace << "\n " << view.text[0] << " '" << view.text[1] << "' on " << s.bandMode;
                FocusCheck(view.text[0]);
                EXPECT_EQ(St().calls.DupeFound, s.after.dupe) << trace.str();
                const int before = Logged();
                Commit(field, {view.text[0], 0, view.text[1], ""});
                ASSERT_EQ(Logged(), before + 1) << trace.str();
                EXPECT_EQ(Now(St().calls.DupeFound), s.after) << trace.str();
                if (s.mult) { EXPECT_EQ(FileRecord(Logged()).Mult.Trimmed(), s.mult) << trace.str(); }
            }
            ExpectEveryReloadAndPassAsTheModel();
        }
    }
}

}  // namespace
}  // namespace zob::test
