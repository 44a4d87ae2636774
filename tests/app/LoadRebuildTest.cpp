// The rebuild pass on logs held in memory: minute stamps and contest days, operating time, void
// entries, "/" calls, the worked-call index, and the multiplier rules where the load counts its own
// way - each case small enough to show its edge.
#include "app/LoadRebuild.h"

#include <gtest/gtest.h>

#include <random>

#include "contests/ContestSetup.h"
#include "logfile/LogCopy.h"
#include "state/LogStateReset.h"
#include "refdata/WorkedCalls.h"
#include "support/LogBytes.h"

namespace zob {
namespace {

struct Q {
    const char* call;
    Int16 bm = 3;
    const char* mult = "";
    const char* points = "1";
    Int16 time = 1200;
    Int16 date = 1;
    Int16 hisNr = 0;
};

class Rebuild : public ::testing::Test {
  protected:
    Rebuild() {
        test::LoadReferenceTables(*st);
        ResetLogState(*st, nullptr);
    }
    // Loads the entries as a log of the contest in the given form and rebuilds it.
    void Run(Int16 contest, const std::vector<Q>& qsos, bool newFormat = true) {
        ProgramState& s = *st;
        s.contest.ContestType = contest;
        s.log.NewFormat = newFormat;
        SetupContestOnLoad(s);
        int i = 1;
        for (const Q& q : qsos) {
            LogEntry26& e = LoggedEntry(s, i++);
            e.Call = q.call;
            e.BandModeIndex = q.bm;
            e.Mult = q.mult;
            e.Points = q.points;
            e.QSOTime = q.time;
            e.QSODate = q.date;
            e.HisNr = q.hisNr;
        }
        s.log.QSONr = static_cast<Int16>(qsos.size() + 1);
        RebuildLog(s, nullptr);
        ComputeTotals(s, scoreLabel, multsLabel);
    }
    std::unique_ptr<ProgramState> st = MakeProgramState();
    std::string scoreLabel, multsLabel;
};

TEST_F(Rebuild, TheFirstQSOOfAnAfternoonContestFallsOnItsSecondDay) {
    struct Case {
        Int16 contest;
        Int16 time;
        Int16 day;
    };
    for (Case c :
         {Case{ZOB, 1559, 2}, Case{ZOB, 1600, 1}, Case{PAQP, 1559, 2}, Case{NEQP, 1959, 2},
          Case{NEQP, 2000, 1}, Case{Sweepstakes, 2059, 2}, Case{Sweepstakes, 2100, 1}, Case{CQWW, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.contest) + " " + std::to_string(c.time));
        ResetLogState(*st, nullptr);
        Run(c.contest, {{"K1A", 3, "", "1", c.time}});
        EXPECT_EQ(st->contest.ContestDay, c.day);
        EXPECT_EQ(st->score.QSOMinutes[1], (c.day - 1) * 1440 + (c.time / 100) * 60 + c.time % 100);
    }
}

TEST_F(Rebuild, ThirdDatesAreStampedAsTheSecondAndOnlyTodaysFormHoldsTheDay) {
    const std::vector<Q> log = {{"K1A", 3, "K", "3", 2350, 1},
                                {"K1B", 3, "K", "3", 2355, 1},
                                {"K1C", 3, "K", "3", 10, 2},
                                {"K1D", 3, "K", "3", 20, 3},
                                {"K1E", 3, "K", "3", 25, 3}};
    Run(CQWW, log, true);
    EXPECT_EQ(st->contest.ContestDay, 2);  // held to the contest's last day
    EXPECT_EQ(st->score.QSOMinutes[3], 1440 + 10);
    EXPECT_EQ(st->score.QSOMinutes[4], 1440 + 20);
    // 5 + 15 (across midnight) + 10 + 5 minutes
    EXPECT_EQ(st->score.OnTimeMinutes, 35);

    ResetLogState(*st, nullptr);
    Run(CQWW, log, false);  // a 26-byte log counts the day on, its stamps still stop at day 2
    EXPECT_EQ(st->contest.ContestDay, 2);
    EXPECT_EQ(st->score.QSOMinutes[4], 1440 + 20);

    // Sweepstakes may count three days in today's form, the generic log eighteen.
    ResetLogState(*st, nullptr);
    Run(Sweepstakes, {{"K1A", 3, "A01CT", "2", 2200, 1},
                      {"K1B", 3, "A01CT", "2", 10, 2},
                      {"K1C", 3, "A01CT", "2", 10, 3},
                      {"K1D", 3, "A01CT", "2", 10, 4}});
    EXPECT_EQ(st->contest.ContestDay, 2);  // a non-void entry brings the day back to 2 for its stamp
}

TEST_F(Rebuild, GapsUpToTheOffTimeThresholdAreOperatingTimeAndTheBandTimeRestartsOnAChange) {
    Run(ZOB, {{"K1A", 3, " 1", "3", 1600},
              {"K1B", 3, " 1", "3", 1615},    // 15: counts
              {"K1C", 3, " 1", "3", 1631},    // 16: off time
              {"K1D", 4, " 1", "3", 1631},    // 0: nothing, and a new band-mode
              {"K1E", 4, " 1", "3", 1638}});  // 7
    EXPECT_EQ(st->score.OnTimeMinutes, 22);
    EXPECT_EQ(st->score.OnBandMinutes, 7);
    EXPECT_EQ(st->score.OnTimeByBandMode[3], 15);
    EXPECT_EQ(st->score.OnTimeByBandMode[4], 7);
    EXPECT_EQ(st->score.OnTimeCW, 22);

    // Unlike the commit, the gap right after a change of band-mode counts on the new band too.
    ResetLogState(*st, nullptr);
    Run(ZOB, {{"K1A", 3, " 1", "3", 1600}, {"K1B", 4, " 1", "3", 1610}});
    EXPECT_EQ(st->score.OnBandMinutes, 10);
}

TEST_F(Rebuild, AVoidEntryKeepsItsPlaceButCountsNothingOfItsOwn) {
    Run(CWOpen, {{"K1A", 3, "", "1", 1200}, {"void", 0, "", "1", 1300}, {"K1B", 3, "", "1", 1210}});
    const ProgramState& s = *st;
    EXPECT_EQ(s.score.QSOsPerBandMode[3], 2);
    EXPECT_EQ(s.score.QSOPoints, 2);
    EXPECT_EQ(s.calls.CWOCallCount, 2);
    EXPECT_EQ(s.score.QSOMinutes[2], s.score.QSOMinutes[1]);
    EXPECT_EQ(s.score.OnTimeMinutes, 10);
    EXPECT_EQ(s.calls.CallText[2], "void");
    // Its key carries the band-mode of the entry before it; a void first entry has "00".
    Int16 at = 0;
    EXPECT_TRUE(FindOrInsertWorkedCall(st->calls, "void03", 1, at));
    ResetLogState(*st, nullptr);
    Run(WPX, {{"VOID", 9}, {"K1A", 3, "K1", "1"}});
    EXPECT_EQ(st->calls.WorkedCalls[2], "VOID00");
    EXPECT_EQ(st->score.QSOMinutes[1], 0);
}

TEST_F(Rebuild, SlashCallsAreListedOnceWithTheirHomeCall) {
    Run(WPX, {{"DL/K1ABC"}, {"K1ABC/P"}, {"AB/CD"}, {"DL/K1ABC", 4}});
    const CallIndexData& c = st->calls;
    ASSERT_EQ(c.PortableCallCount, 3);
    EXPECT_EQ(c.PortableCalls(1, 2), "K1ABC");
    EXPECT_EQ(c.PortableCalls(2, 2), "K1ABC");
    EXPECT_EQ(c.PortableCalls(3, 2), "AB");
}

TEST_F(Rebuild, MultiplierRulesOfTheLoad) {
    // Sweepstakes: every row with the stored short form is marked, one multiplier counted.
    st->ref.SSShortForms[2] = "CT";
    Run(Sweepstakes, {{"K1A", 3, "A01CT", "2"}});
    EXPECT_EQ(st->ref.SSMults(1, 4), "Y");
    EXPECT_EQ(st->ref.SSMults(2, 4), "Y");
    EXPECT_EQ(st->score.MultsByBandMode[3], 1);
    EXPECT_EQ(st->score.TotalMults, 2);
    EXPECT_EQ(st->score.BandModePoints[3], 2);     // raised for every contest
    EXPECT_EQ(st->score.PointsPerBandMode[3], 0);  // not kept in Sweepstakes

    // All Asian: a full column takes and counts nothing more.
    ResetLogState(*st, nullptr);
    std::vector<Q> many;
    std::vector<std::string> prefixes, calls;
    for (int k = 0; k < 151; ++k) {
        prefixes.push_back("P" + std::to_string(k));
        calls.push_back("JA1A" + std::to_string(k));  // each a station of its own: no dupe
    }
    for (int k = 0; k < 151; ++k) many.push_back({calls[k].c_str(), 3, prefixes[k].c_str(), "1"});
    Run(AllAsian, many);
    EXPECT_EQ(st->score.TotalMults, 150);

    // ARRL DX from DX: a name listed twice is marked in its first row only.
    ResetLogState(*st, nullptr);
    st->ref.ARRLMults(5, 0) = "MA";
    st->contest.ARRLSideWVE = false;
    Run(ARRLDX, {{"K1A", 3, "MA", "3"}, {"K1B", 3, "MA", "3"}});
    EXPECT_EQ(st->score.TotalMults, 1);
    EXPECT_EQ(st->ref.ARRLMults(5, 3), "N");

    // Home contest, station inside: a county marks row 5 once; an empty Mult equals an empty spelling.
    ResetLogState(*st, nullptr);
    st->contest.InState = true;
    Run(ZOB, {{"K1A", 3, "ALDN", "3", 1600}, {"K1B", 3, "ASHC", "3", 1601}, {"K1C", 3, " 12", "3", 1602}});
    EXPECT_EQ(st->ref.ZOBMults(5, 4), "Y");
    EXPECT_EQ(st->score.TotalMults, 2);

    // ARRL 10 m: the call's country tells a DX entry from a US/VE one, so a DX prefix that begins with
    // a US/VE name counts no state.
    ResetLogState(*st, nullptr);
    Run(ARRL10,
        {{"K1A", 1, "MA", "4"}, {"K1A", 9, "MA", "2"}, {"K1B", 1, "MA", "4"}, {"OE1A", 1, "NYXX", "4"}});
    EXPECT_EQ(st->score.TenMultsCW, 1);
    EXPECT_EQ(st->score.TenMultsSSB, 1);
    EXPECT_EQ(st->score.MultsByBandMode[1], 0);
    EXPECT_EQ(st->score.CWQSOCount, 3);
    EXPECT_EQ(st->score.SSBQSOCount, 1);
}

TEST_F(Rebuild, PointsTalliesAndScores) {
    // PA QSO party: tenths, halves of the score to the even number.
    Run(PAQP, {{"K3A", 3, " 1", "1", 1600}, {"K3B", 3, " 2", "2", 1601}, {"K3C", 3, " 3", "3", 1602}});
    EXPECT_EQ(st->score.QSOPoints, 45);
    EXPECT_EQ(st->score.Score, 14);  // 13.5
    EXPECT_EQ(st->score.SSBQSOCount, 1);
    EXPECT_EQ(st->score.CWQSOCount, 2);
    ResetLogState(*st, nullptr);
    Run(PAQP, {{"K3A", 3, " 1", "1", 1600}, {"K3B", 3, " 1", "2", 1601}, {"K3C", 3, " 1", "3", 1602}});
    EXPECT_EQ(st->score.Score, 4);  // 4.5

    // WPX outside North America: the same-continent count reads the stored 2 and 4 points only; the
    // prefix list comes out sorted.
    ResetLogState(*st, nullptr);
    st->contest.OwnIsW = st->contest.OwnIsVE = false;
    Run(WPX,
        {{"OE1A", 3, "OE1", "1"}, {"K1A", 3, "K1", "2"}, {"DL1A", 5, "DL1", "4"}, {"JA1A", 3, "JA1", "3"}});
    EXPECT_EQ(st->score.SameContinentQSOs, 2);
    EXPECT_EQ(st->calls.WPXPrefixList[1], "DL1");
    EXPECT_EQ(st->calls.WPXPrefixList[4], "OE1");
    EXPECT_EQ(st->score.AvgPointsPerBandMode[3], 2.0f);

    // A points field without a digit counts 0.
    ResetLogState(*st, nullptr);
    Run(CQWW, {{"K1A", 3, "K", "x", 1200, 1, 5}, {"K1B", 3, "K", " ", 1200, 1, 5}});
    EXPECT_EQ(st->score.QSOPoints, 0);
    EXPECT_EQ(scoreLabel, "Score: 0");
    EXPECT_EQ(multsLabel, "Mults:   2");
}

TEST_F(Rebuild, AnEmptyLogStartsOnTheContestsBandWithNothingCounted) {
    Run(CQWW, {});
    EXPECT_EQ(st->score.TotalMults, 0);
    EXPECT_EQ(scoreLabel, "Score: 0");
    EXPECT_EQ(multsLabel, "Mults:   0");
    ResetLogState(*st, nullptr);
    Run(GenericLog, {});
    EXPECT_EQ(scoreLabel, " CW Cties: 0");
    EXPECT_EQ(multsLabel, "SSB Cties: 0");
}

// The whole-log insertion of the worked-call keys gives exactly the index that inserting them one by
// one gives, also for calls that are another call followed by digits.
TEST(WorkedCallIndex, InsertingAWholeLogEqualsInsertingKeyByKey) {
    std::mt19937 rng(7);
    const char* stems[] = {"K1AB", "K1AB0", "K1AB01", "W1AW", "W1A", "OE1X", "VOID", "A", ""};
    auto one = MakeProgramState(), all = MakeProgramState();
    std::vector<std::string> keys;
    for (int n = 0; n < 3000; ++n) {
        std::string call = stems[rng() % 9];
        if (rng() % 3 == 0) call += static_cast<char>('0' + rng() % 10);
        keys.push_back(WorkedCallKey(call, static_cast<Int16>(rng() % 25)));
    }
    for (const std::string& k : keys) {
        Int16 at = 0;
        FindOrInsertWorkedCall(one->calls, k, 0, at);
    }
    InsertWorkedCalls(all->calls, keys);
    ASSERT_EQ(all->calls.WorkedCallCount, one->calls.WorkedCallCount);
    for (int j = 1; j <= one->calls.WorkedCallCount; ++j)
        ASSERT_EQ(all->calls.WorkedCalls[j], one->calls.WorkedCalls[j]) << j;
}

}  // namespace
}  // namespace zob
