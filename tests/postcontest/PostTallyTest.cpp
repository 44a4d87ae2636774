// The load-and-tally pass on small logs whose every total is worked out by hand in the comments.
#include <gtest/gtest.h>

#include "contests/Contest.h"
#include "postcontest/ContestClock.h"
#include "postcontest/PostFixture.h"
#include "postcontest/PostTally.h"

namespace zob::test {
namespace {

TEST(PostTallyTest, CQWWLogTalliedAsWorkedByHand) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), CQWWLog(), 60);
    PostContest& d = f.LoadAndRun();
    ASSERT_TRUE(d.Unloaded());
    ASSERT_TRUE(f.prompt.shown.empty()) << f.prompt.shown[0].text;
    const ScoreData& sc = f.s.score;
    const PostContestState& p = f.p;
    EXPECT_EQ(p.TotalQSOsText, "8");
    EXPECT_EQ(p.TotalPointsText, "13");
    EXPECT_EQ(p.TotalMultsText, "7");  // 20 m: 2 countries + 2 zones; 15 m: 2 countries + 1 zone
    EXPECT_EQ(sc.Score, 91);
    EXPECT_EQ(p.MultsPerBand[3], 4);
    EXPECT_EQ(p.MultsPerBand[2], 3);
    EXPECT_EQ(p.MultsPerBand[7], 2);
    EXPECT_EQ(sc.QSOsPerBandMode[3], 2);
    EXPECT_EQ(sc.QSOsPerBandMode[11], 1);
    EXPECT_EQ(sc.QSOsPerBandMode[2], 3);
    EXPECT_EQ(sc.QSOsPerBandMode[7], 1);
    EXPECT_EQ(sc.QSOsPerBandMode[17], 0);
    EXPECT_EQ(p.ZeroPointQSOs[7], 1);
    EXPECT_EQ(sc.CountriesByBandMode[3], 2);
    EXPECT_EQ(sc.ZonesByBandMode[2], 1);
    EXPECT_EQ(sc.PointsPerBandMode[3], 4);
    EXPECT_EQ(sc.PostQSOsPerBandMode[3], 3);
    EXPECT_FLOAT_EQ(sc.AvgPointsPerBandMode[3], 4.0f / 3);
    // Gaps 5, 0 (VOID), 7, 48 (off), 1, 1, 1 with a threshold of 15.
    EXPECT_EQ(sc.OnTimeMinutes, 15);
    EXPECT_FLOAT_EQ(sc.OnTimeByBandMode[3], 8.5f);
    EXPECT_FLOAT_EQ(sc.OnTimeByBandMode[11], 3.5f);
    EXPECT_FLOAT_EQ(sc.OnTimeByBandMode[2], 2.0f);
    EXPECT_FLOAT_EQ(sc.OnTimeByBandMode[7], 1.0f);
    // Hour 1 from minute 12 to the end is off (47); hour 2 after minute 3 (56); hours 3..48 all off.
    EXPECT_EQ(p.OffMinutesPerHour[1], 47);
    EXPECT_EQ(p.OffMinutesPerHour[2], 56);
    for (int h = 3; h <= 48; ++h) EXPECT_EQ(p.OffMinutesPerHour[h], 60) << h;
    EXPECT_EQ(p.PointsPerHour[1], 4);
    EXPECT_EQ(p.PointsPerHour[2], 9);
    EXPECT_EQ(p.MultsPerHour[1], 4);  // a new country and zone count 2 each
    EXPECT_EQ(p.MultsPerHour[2], 5);
    EXPECT_EQ(p.QSOsPerBandHour(3, 1), 3);
    EXPECT_EQ(p.QSOsPerBandHour(2, 2), 3);
    EXPECT_EQ(p.QSOsPerBandHour(7, 2), 1);
}

TEST(PostTallyTest, VoidIsACallLikeAnyOtherInA26ByteLog) {
    PostFixture f;
    f.WriteLog(HeaderBytes(0, "WW CW", '2'), CQWWLog(), 26);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.QSOsPerBandMode[3], 3);
    EXPECT_EQ(f.p.ZeroPointQSOs[3], 1);
    EXPECT_EQ(f.p.TotalMultsText, "7");
}

// ZOB from inside Marovia, 60 bytes: a state by its row number, then a home county, which counts row 5.
TEST(PostTallyTest, ZOBInStateCountsAHomeCountyAsRowFive) {
    PostFixture f;
    std::string county = f.s.ref.MultNames[59];
    county = county.substr(0, county.find('/'));
    while (!county.empty() && county.back() == ' ') county.pop_back();
    ASSERT_FALSE(county.empty());
    ASSERT_LE(county.size(), 5u);
    f.WriteLog(HeaderBytes(1, "ZOBIN", ' '),
               {Q(1600, 3, "W1A", " 12", 0, "3"), Q(1610, 11, "W1B", "12", 0, "2"), Q(1615, 11, "K1C", county, 0, "2"),
                Q(1620, 11, "K1D", county, 0, "2")},
               60);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.TotalMults, 2);
    EXPECT_EQ(f.s.ref.ZOBMults(5, 4), "Y");
    EXPECT_EQ(f.s.score.QSOPoints, 9);
    EXPECT_EQ(f.s.score.Score, 18);
    EXPECT_EQ(f.p.PostCWQSOCount, 1);
    EXPECT_EQ(f.p.PostPhoneQSOCount, 3);
    EXPECT_EQ(f.p.MultsPerBand[3], 2);
    EXPECT_EQ(f.p.SecondQSOsPerBandHour(3, 1), 1);  // 3 points
    EXPECT_EQ(f.p.QSOsPerBandHour(3, 1), 3);        // 2 points
    EXPECT_EQ(f.s.contest.ContestDay, 1);
}

// PA QSO Party, 26 bytes: points in tenths, "3" is 15; score = 4.5 x 2 = 9.
TEST(PostTallyTest, PAQPPointsInTenths) {
    PostFixture f;
    f.WriteLog(HeaderBytes(0, "PAQIN", ' '),
               {Q(1600, 3, "W1A", "1", 0, "3"), Q(1601, 11, "W1B", "2", 0, "1"), Q(1602, 3, "W1C", "2", 0, "2")}, 26);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.QSOPoints, 45);
    EXPECT_EQ(f.s.score.TotalMults, 2);
    EXPECT_EQ(f.s.score.Score, 9);
    EXPECT_EQ(f.p.PostCWQSOCount, 2);
    EXPECT_EQ(f.p.PostPhoneQSOCount, 1);
    EXPECT_EQ(f.p.QSOsPerBandHour(3, 1), 1);
    EXPECT_EQ(f.p.SecondQSOsPerBandHour(3, 1), 2);
}

TEST(PostTallyTest, PAQPScoreRoundsHalfToEven) {
    const Contest& r = ContestFor(PAQP);
    EXPECT_EQ(r.PassScore(1234, 10), 1234);
    EXPECT_EQ(r.PassScore(15, 1), 2);
    EXPECT_EQ(r.PassScore(25, 1), 2);
    EXPECT_EQ(ContestFor(CQWW).PassScore(13, 7), 91);
    EXPECT_FALSE(IsKnownContest(0));
    EXPECT_FALSE(IsKnownContest(14));
}

// Generic declared CWT, 60 bytes: K1A on 20 CW and 20 SSB, VE3B on 30 m CW (band-mode 21, kept).
TEST(PostTallyTest, GenericCWTKeepsWARCAndCountsDistinctCalls) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "GEN  ", ' '),
               {Q(1200, 3, "K1A", "", 0, "2"), Q(1201, 11, "K1A", "", 0, "1"), Q(1202, 21, "VE3B", "", 0, "2")}, 60);
    f.prompt.Answer(MsgResult::Yes);  // the CWT question
    f.LoadAndRun();
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].title, "Is File a CWT Contest?");
    EXPECT_EQ(f.prompt.shown[0].defaultButton, MsgResult::No);
    EXPECT_TRUE(f.p.IsCWTContest);
    EXPECT_EQ(f.s.score.TotalMults, 2);
    EXPECT_EQ(f.s.score.Score, 10);
    EXPECT_EQ(f.p.MultsPerBand[3], 1);
    EXPECT_EQ(f.s.score.QSOsPerBandMode[21], 1);
    EXPECT_EQ(f.s.score.CountriesByBandMode[21], 1);
    EXPECT_EQ(f.s.score.CWQSOsByCountry[4], 1);  // 30 m CW is CW
    EXPECT_EQ(f.s.score.SSBQSOsByCountry[5], 1);
    EXPECT_EQ(f.p.UsQSOs[3], 1);
    EXPECT_EQ(f.p.UsQSOs[11], 1);
    EXPECT_EQ(f.p.VeQSOs[21], 1);
    EXPECT_EQ(f.p.PostCWQSOCount, 2);
    EXPECT_EQ(f.p.PostPhoneQSOCount, 1);
}

TEST(PostTallyTest, SprintRowElevenNeverCounts) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "SP CW", ' '), {Q(1, 3, "W1A", "11", 0, "1"), Q(2, 3, "W1B", "12", 0, "1")}, 60);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.TotalMults, 1);
    EXPECT_EQ(f.s.ref.SprintMults(11, 2), "N");
}

// --- The contest clock, case by case ---

struct ClockRig {
    ClockRig(Int16 contest, bool newFormat = true) {
        s.contest.ContestType = contest;
        s.log.NewFormat = newFormat;
        s.contest.OffTimeThreshold = 15;
    }
    PostClock Clock(int last) { return PostClock{s, p, ClockRowFor(ContestFor(s.contest.ContestType), s.contest, false), last}; }
    std::unique_ptr<ProgramState> st = MakeProgramState();
    ProgramState& s = *st;
    PostContestState p;
};

TEST(ContestClockTest, OffTimeAcrossAnHourAndWithinOne) {
    struct Case {
        int m1, m2;
        int off1, off2;
    };
    const Case cases[] = {
        {50, 80, 9, 20},  // minute 50 to minute 20 of the next hour: 9 + 20
        {20, 30, 0, 0},   // 10 minutes: no off time
        {20, 31, 11, 0},  // 11 minutes within the hour
    };
    for (const Case& c : cases) {
        ClockRig r(CQWW);
        r.s.score.QSOMinutes[1] = static_cast<Int16>(c.m1);
        r.s.score.QSOMinutes[2] = static_cast<Int16>(c.m2);
        PostClock clock = r.Clock(99);
        PostTimeOff(clock, 2);
        EXPECT_EQ(r.p.OffMinutesPerHour[1], c.off1) << c.m1 << "->" << c.m2;
        EXPECT_EQ(r.p.OffMinutesPerHour[2], c.off2) << c.m1 << "->" << c.m2;
    }
}

TEST(ContestClockTest, OperatingTimeAtTheThresholdAndAcrossABandChange) {
    struct Case {
        int gap;
        Int16 bm, prevBm;
        float on, onPrev;
    };
    const Case cases[] = {
        {15, 3, 3, 15, 15},  // exactly the threshold counts
        {16, 3, 3, 0, 0},    // one minute more does not
        {0, 3, 3, 0, 0},
        {10, 3, 11, 5, 5},   // a band change shares the gap
        {-5, 3, 3, 0, 0},    // a clock running backwards adds nothing
    };
    for (const Case& c : cases) {
        ClockRig r(CQWW);
        r.s.score.QSOMinutes[1] = 100;
        r.s.score.QSOMinutes[2] = static_cast<Int16>(100 + c.gap);
        PostClock clock = r.Clock(2);
        PostAddOperatingTime(clock, c.bm, c.prevBm, 2);
        EXPECT_FLOAT_EQ(r.s.score.OnTimeByBandMode[c.bm], c.on) << c.gap;
        EXPECT_FLOAT_EQ(r.s.score.OnTimeByBandMode[c.prevBm], c.onPrev) << c.gap;
    }
}

TEST(ContestClockTest, DaysAndHours) {
    struct Case {
        Int16 contest;
        bool newFormat;
        Int16 session;
        std::vector<std::pair<Int16, Int16>> dateTime;  // of QSOs 1..n
        int day;                                        // ContestDay after the last
        int hour;                                       // contest hour of the last
    };
    const Case cases[] = {
        {Sweepstakes, true, 0, {{1, 2059}}, 2, 24},
        {Sweepstakes, true, 0, {{1, 2100}}, 1, 1},
        {ZOB, true, 0, {{1, 1600}, {2, 100}, {3, 200}}, 2, 11},  // a third date stays day 2 in 60 bytes
        {ZOB, false, 0, {{1, 1600}, {2, 100}, {3, 200}}, 3, 30}, // but is day 3 in 26 bytes
        {CWOpen, true, 2000, {{1, 2130}}, 1, 2},
        {CWOpen, true, 2000, {{1, 2130}, {2, 130}}, 2, 4},
        {GenericLog, true, 0, {{1, 100}, {2, 2300}}, 2, 1},
    };
    for (const Case& c : cases) {
        ClockRig r(c.contest, c.newFormat);
        r.s.contest.CWOSession = c.session;
        const int n = static_cast<int>(c.dateTime.size());
        PostClock clock = r.Clock(n);
        Int16 last = 0, prevDate = 0;
        for (int k = 1; k <= n; ++k) {
            StampPostQSO(clock, k, c.dateTime[k - 1].first, prevDate, c.dateTime[k - 1].second, false, last);
            prevDate = c.dateTime[k - 1].first;
        }
        EXPECT_EQ(r.s.contest.ContestDay, c.day) << c.contest;
        EXPECT_EQ(GetContestHour(clock, n), c.hour) << c.contest;
    }
}

TEST(ContestClockTest, SingleQSOLogCountsHoursBeforeIt) {
    ClockRig r(CQWW);
    r.s.score.QSOMinutes[1] = 2 * 60 + 30;
    PostClock clock = r.Clock(1);
    PostTimeOff(clock, 1);
    EXPECT_EQ(r.p.OffMinutesPerHour[1], 60);
    EXPECT_EQ(r.p.OffMinutesPerHour[2], 60);
    EXPECT_EQ(r.p.OffMinutesPerHour[3], 30);
    EXPECT_EQ(r.p.OffMinutesPerHour[4], 0);  // no end-of-log part for a single QSO
}

}  // namespace
}  // namespace zob::test
