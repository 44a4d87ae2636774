// Entry sequences generated from a seed and logged through the real commit, one plan per contest: calls
// worked again on their band and on others, portable and home forms of one call, a serial or zone typed
// straight after the call, the home contest's "/" and the station logged again in the refilled box, a
// band changed between the dupe check of the typed call and Enter, Edit Last Entry and Kill Last Entry.
// Then the log is read again as a silent reload reads it, and the post-contest pass is run over it, each
// time over the log as it stood after every QSO: each QSO's dupe verdict, and the points, multipliers and
// score it leaves, must be what the commit gave. A failure names the seed and the steps, so it replays;
// ZOB_SEQUENCE_SEEDS=N runs N seeds per contest instead of two.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "CommitFixture.h"
#include "contests/Contest.h"
#include "entry/DupeRule.h"
#include "entry/Dupecheck.h"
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

// The written forms of a table's rows that a parser takes: letters only, not empty.
template <typename Table>
std::vector<std::string> Names(const Table& t, int first, int last, int col) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) {
        const std::string& n = t(r, col);
        if (!n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            out.push_back(n);
    }
    return out;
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
         [](const ProgramState& st, Rng& r, const std::string&) {
             return r.Pick(Names(st.ref.ARRLMults, 1, 63, 0));
         }},
        {"ZOBOutside",
         {ZOB, true, false, true, false, "NA", false},
         {3, 4},
         kWVE,
         [](const ProgramState& st, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(Names(st.ref.ZOBMults, 1, 58, 1));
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
         [](const ProgramState& st, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(kNames) + " " + r.Pick(Names(st.ref.SprintMults, 1, 72, 1));
         }},
        {"Sweepstakes",
         {Sweepstakes, true},
         {3, 4},
         kWVE,
         [](const ProgramState& st, Rng& r, const std::string&) {
             return Nr(r) + " " + std::string(1, "ABQMSU"[r.Below(6)]) + " " +
                    std::to_string(10 + r.Below(90)) + " " + r.Pick(Names(st.ref.SSMults, 1, 83, 1));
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
         [](const ProgramState& st, Rng& r, const std::string&) {
             return Nr(r) + " " + r.Pick(Names(st.ref.PAQPMults, 1, 67, 1));
         }},
        {"NAQP",
         {NAQP, true},
         {3, 4},
         kWVE,
         [](const ProgramState& st, Rng& r, const std::string&) {
             return r.Pick(kNames) + " " + r.Pick(Names(st.ref.NAQPMults, 1, 72, 0));
         }},
        {"TenMeter",
         {ARRL10, true, false, false, true, "NA", false},
         {1, 9},
         all,
         [](const ProgramState& st, Rng& r, const std::string& call) {
             return IsWVE(call) ? r.Pick(Names(st.ref.TenMults, 1, 65, 0)) : Nr(r);
         }},
        {"NEQP",
         {NEQP, true},
         {3, 4},
         kWVE,
         [](const ProgramState& st, Rng& r, const std::string&) {
             return r.Pick(Names(st.ref.NEQPMults, 1, 67, 1));
         }},
        {"Generic",
         {GenericLog, true},
         {3, 4, 11},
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
    return n > 0 ? n : 2;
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

class EntrySequence : public CommitFixture, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        // The question about a station's portable form is answered as the operator does; any other box
        // fails the case through the prompt's script.
        f.fake.prompt.whileShown = [this](const ShownBox& b) {
            if (b.title == "Portable Station?") f.fake.prompt.Answer(MsgResult::OK);
        };
    }

    Standing Now(bool dupe) const {
        const ScoreData& s = f.state->score;
        return {dupe, s.QSOPoints, s.Score, s.TotalMults};
    }
    int Logged() const { return f.state->log.QSONr - 1; }
    bool LedgerVerdict(const DupeLedger& l, int n) const {
        return n >= 1 && static_cast<std::size_t>(n) < l.dupe.size() && l.dupe[static_cast<std::size_t>(n)];
    }

    // The check the entry box makes when the exchange field takes the focus, on the typed call.
    void FocusCheck(const std::string& call) {
        EntryContext ctx{St(), view, f.fake.prompt};
        St().calls.CurCall = call;
        Dupecheck(ctx, St().calls.CurCall);
    }
    void SetBand(Int16 bm) { St().radio.CurBand = St().radio.Radio1Band = bm; }

    // Enter in field `index` on what the fields hold; records the commit's standing of a logged QSO.
    void Commit(Int16 index) {
        const int before = Logged();
        try {
            CommitEntry(f.app, seams, index, 0);
        } catch (const std::exception& e) {
            FAIL() << e.what() << trace.str();
        }
        f.fake.clock.now.minute += 3;
        if (Logged() == before) {
            trace << " (refused)";
            return;
        }
        ASSERT_EQ(Logged(), before + 1);
        // The verdict the commit scored by is the one its ledger keeps for the QSO.
        ASSERT_EQ(St().calls.DupeFound, LedgerVerdict(St().calls.Dupes, Logged())) << trace.str();
        committed.push_back(Now(St().calls.DupeFound));
    }
    void Type(const std::string& call, const std::string& exchange) {
        view.text[0] = call;
        view.text[1] = exchange;
    }

    void Step(const Plan& plan, Rng& r) {
        ProgramState& st = St();
        // A station already in the log comes back often, so that dupes and repeats are common.
        std::string call = !worked.empty() && r.Chance(45) ? worked[r.Below(static_cast<int>(worked.size()))]
                                                           : r.Pick(plan.calls);
        if (call.find('/') == std::string::npos && r.Chance(12))
            call += r.Chance(50) ? "/P" : "/7";
        else if (call.find('/') != std::string::npos && r.Chance(50))
            call = call.substr(0, call.find('/'));
        const Int16 band = r.Chance(75) ? st.radio.CurBand : r.Pick(plan.bandModes);
        const std::string exchange = plan.exchange(st, r, call);
        const int op = r.Below(100);
        if (op < 6 && Logged() > 0) {
            trace << "\n kill last";
            f.fake.prompt.Answer(MsgResult::Yes);
            mnuEditKillLastEntry_Click(f.app);
            committed.pop_back();
            ASSERT_EQ(Logged(), static_cast<int>(committed.size())) << trace.str();
            return;
        }
        if (op < 12 && Logged() > 0) {
            trace << "\n edit last: call " << call;
            st.log.EditLastEntry = true;
            st.win.ViewTopEntry = static_cast<Int16>(Logged());
            st.win.ViewSelRow = 1;
            EditLogModel m;
            m.Fill(st, f.app.profile.DateCodeDecade);
            m.Box("Text5")->caption = call.substr(0, 10);
            ASSERT_TRUE(m.OK(f.app)) << trace.str();
            st.log.EditLastEntry = false;
            Reopen();
            // The edited QSO stands as the log now gives it; the QSOs after it must follow the commit.
            committed.back() = Now(LedgerVerdict(st.calls.Dupes, Logged()));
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
            Commit(1);
            return;
        }
        SetBand(band);
        // The parsers take a number from the call field only after a call without "/" that ends in a letter.
        if (plan.numberInCall && op < 36 && call.find('/') == std::string::npos &&
            !std::isdigit(static_cast<unsigned char>(call.back()))) {
            const std::string number = plan.exchange(st, r, call);
            trace << "\n " << call << number << " on " << band << " (number after the call)";
            Type(call + number, "");
            Commit(0);
            return;
        }
        if (plan.slash && op < 48) {
            trace << "\n " << call << " on " << band << " '" << exchange
                  << "/', then again in the refilled box";
            Type(call, exchange + "/");
            Commit(r.Below(2));
            // The program has put the call and the number back: the operator types the next county after it.
            const std::string more = plan.exchange(st, r, call);
            view.text[1] += more.substr(more.find(' '));
            trace << " '" << view.text[1] << "'";
            Commit(r.Below(2));
            return;
        }
        const Int16 index = static_cast<Int16>(r.Below(2));
        trace << "\n " << call << " on " << band << " '" << exchange << "' Enter in field " << index;
        if (index == 1) FocusCheck(call);
        Type(call, exchange);
        Commit(index);
    }

    std::vector<Standing> committed;  // after QSO n at n - 1
    std::vector<std::string> worked;
    std::ostringstream trace;
};

TEST_P(EntrySequence, EachQSOCountsAfterAReloadAndInThePassAsTheCommitCountedIt) {
    const Plan& plan = GetParam().plan;
    constexpr int kSteps = 24;
    NewLog(plan.contest, plan.bandModes.front());
    Rng r{0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(GetParam().seed) + plan.contest.contest};
    for (int i = 0; i < kSteps; ++i) {
        Step(plan, r);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(Logged(), static_cast<int>(committed.size()));

    // The log as it stood after each QSO, read again and tallied.
    const std::string whole = ReadFileBytes(LogPath());
    for (int n = 1; n <= Logged(); ++n) {
        WriteFileBytes(LogPath(), whole.substr(0, static_cast<std::size_t>(n + 1) * 60));
        Reopen();
        ASSERT_EQ(Logged(), n);
        const Standing reloaded = Now(LedgerVerdict(St().calls.Dupes, n));
        PostContestState p;
        RunPostTally(p);
        const Standing tallied = Now(LedgerVerdict(p.Dupes, n));
        const Standing& expected = committed[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(reloaded, expected) << "reload, QSO " << n << trace.str();
        EXPECT_EQ(tallied, expected) << "post-contest pass, QSO " << n << trace.str();
        if (reloaded != expected || tallied != expected) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryContest, EntrySequence, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.plan.name) + "Seed" + std::to_string(info.param.seed);
});

}  // namespace
}  // namespace zob::test
