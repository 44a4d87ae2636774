// The load-and-tally pass on small logs whose every total is worked out by hand in the comments.
#include <gtest/gtest.h>

#include <memory>

#include "contests/Contest.h"
#include "postcontest/ContestClock.h"
#include "postcontest/PostFixture.h"
#include "postcontest/PostTally.h"
#include "postcontest/RateSheet.h"
#include "postcontest/SummarySheet.h"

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
    EXPECT_EQ(p.TotalQSOsText, "7");  // the VOID entry is no QSO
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
    // The rate sheet's overall rate: 7 QSOs (not the VOID record) over the 8.5 + 2 minutes on the CW bands'
    // columns, 40 an hour.
    const std::string brk = PostBrkFile(f.s, f.p);
    const std::size_t qh = brk.find("\r\nQ/H");
    ASSERT_NE(qh, std::string::npos) << brk;
    const std::string line = brk.substr(qh + 2, brk.find("\r\n", qh + 2) - qh - 2);
    EXPECT_EQ(line.substr(line.find_last_not_of(' ') - 1), "40") << line;
}

// The points per QSO that the summary's totals and the WPX rate sheet's "Tot" row show: 1 + 1 + 3 = 5
// points over the 3 QSOs, 1.67; the VOID record between them is no QSO (5 over 4 would be 1.25).
TEST(PostTallyTest, PointsPerQSOOfTheSheetsLeaveOutAVoidRecord) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WPXCW", '2'),
               {Q(0, 3, "K1A", "K1", 1, "1"), Q(1, 3, "W1B", "W1", 2, "1"), Q(2, 3, "void", "", 0, "0"),
                Q(3, 2, "K1C", "K1", 3, "3")},
               60);
    ASSERT_TRUE(f.LoadAndRun().Unloaded());
    ASSERT_EQ(f.p.TotalPointsText, "5");
    auto lineOf = [](const std::string& sheet, const std::string& head) {
        const std::size_t at = sheet.find("\r\n" + head);
        return at == std::string::npos ? std::string() : sheet.substr(at + 2, sheet.find("\r\n", at + 2) - at - 2);
    };
    const std::string totals = lineOf(PostSummary(f.s, f.p), "   Totals");
    ASSERT_GE(totals.size(), 48u);
    EXPECT_EQ(totals.substr(44, 4), "1.67") << totals;
    const std::string tot = lineOf(PostBrkFile(f.s, f.p), "Tot");
    ASSERT_GE(tot.size(), 70u);
    EXPECT_EQ(tot.substr(66, 4), "1.67") << tot;  // Pts/Q, column 67
}

// VOID is no QSO in the older form either: 20 m CW holds K and VE only, neither of 0 points.
TEST(PostTallyTest, VoidIsNoQSOInA26ByteLogEither) {
    PostFixture f;
    f.WriteLog(HeaderBytes(0, "WW CW", '2'), CQWWLog(), 26);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.QSOsPerBandMode[3], 2);
    EXPECT_EQ(f.p.ZeroPointQSOs[3], 0);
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
    const auto s = std::make_unique<ProgramState>();
    const auto p = std::make_unique<PostContestState>();
    const auto score = [&](Int16 contest, Int32 points, Int16 mults) {
        s->score.QSOPoints = points;
        s->score.TotalMults = mults;
        return ContestFor(contest).PassScore(*s, *p);
    };
    EXPECT_EQ(score(PAQP, 1234, 10), 1234);
    EXPECT_EQ(score(PAQP, 15, 1), 2);
    EXPECT_EQ(score(PAQP, 25, 1), 2);
    EXPECT_EQ(score(CQWW, 13, 7), 91);
    EXPECT_FALSE(IsKnownContest(0));
    EXPECT_FALSE(IsKnownContest(14));
}

// Generic declared CWT, 60 bytes: K1A on 20 CW and 20 SSB, VE3B on 30 m CW (band-mode 21, kept). The
// CWT claims each CW QSO once times the distinct calls: 2 x 2, the phone QSO and the points left out.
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
    EXPECT_EQ(f.s.score.Score, 4);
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

// All Asian keeps 150 prefixes a band: the 151st new one on 20 m counts nothing; on 15 m it counts.
TEST(PostTallyTest, AllAsianBandHoldsAtMost150Prefixes) {
    PostFixture f;
    std::vector<RawQso> q;
    // Each a station of its own: a dupe would count no prefix.
    for (int i = 0; i < 151; ++i)
        q.push_back(Q(static_cast<Int16>(i % 60 + i / 60 * 100), 3, "JA1A" + std::to_string(i), "P" + std::to_string(i), 0, "1"));
    q.push_back(Q(300, 2, "JA1B", "P150", 0, "1"));
    f.WriteLog(HeaderBytes(1, "AA CW", ' '), q, 60);
    f.LoadAndRun();
    EXPECT_EQ(f.p.MultsPerBand[3], 150);
    EXPECT_EQ(f.p.MultsPerBand[2], 1);
    EXPECT_EQ(f.s.score.TotalMults, 151);
}

TEST(PostTallyTest, SprintRowElevenNeverCounts) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "SP CW", ' '), {Q(1, 3, "W1A", "11", 0, "1"), Q(2, 3, "W1B", "12", 0, "1")}, 60);
    f.LoadAndRun();
    EXPECT_EQ(f.s.score.TotalMults, 1);
    EXPECT_EQ(f.s.ref.SprintMults(11, 2), "N");
}

// Each contest's log in each record form it can have: 60 bytes, and the older 26 bytes (36 for the
// Sprint and generic logs). A VOID entry is dropped in every form, as the load drops it, so both forms
// give the same totals. Every figure below is worked out from the rules by hand.
TEST(PostTallyTest, EachContestInEachRecordFormTalliedByHand) {
    struct Totals {
        int qsos, points, mults;
        long score;
        int onTime, cw, phone;
        int zero;  // zero-point QSOs on every band-mode
    };
    struct Case {
        const char* name;
        const char* id;
        char digit;
        int older;  // the older record length
        std::vector<RawQso> qsos;
        MsgResult answer;  // to a question the load asks
        Totals want;       // in either form
    };
    PostFixture ref;
    // Sweepstakes sections by their short forms: every row of a short form counts.
    const std::string sf1 = ref.s.ref.SSShortForms[1], sf2 = ref.s.ref.SSShortForms[2];
    int ssRows = 0;
    for (int k = 1; k <= 83; ++k) ssRows += ref.s.ref.SSShortForms[k] == sf1 || ref.s.ref.SSShortForms[k] == sf2;
    const std::string ten1 = ref.s.ref.TenMults(1, 0);
    std::string county = ref.s.ref.MultNames[59];
    county = county.substr(0, county.find('/'));
    while (!county.empty() && county.back() == ' ') county.pop_back();
    const Case cases[] = {
        // ARRL DX, DX side: CT on 20 (new), CT on 20 again, VOID, CT on 15 (new), ON on 20 (new):
        // 3 multipliers x 12 points. Minutes 0, 5, (VOID: 5), 12, 20: 5 + 0 + 7 + 8 = 20.
        {"ARRL DX", "ARLCW", '2', 26,
         {Q(0, 3, "W1AW", "CT", 0, "3"), Q(5, 3, "K1ZZ", "CT", 0, "3"), Q(10, 3, "void", "", 0, "0"),
          Q(12, 2, "W1XX", "CT", 0, "3"), Q(20, 3, "VE3AA", "ON", 0, "3")},
         MsgResult::OK, {4, 12, 3, 36, 20, 0, 0, 0}},
        // Home contest from inside: row 12 twice, then a home county (row 5) twice: 2 multipliers;
        // 3 + 2 + 2 + 2 = 9 points, one CW (3) and three phone (2) QSOs; gaps 10, 5, 5.
        {"ZOB", "ZOBIN", ' ', 26,
         {Q(1600, 3, "W1A", " 12", 0, "3"), Q(1610, 11, "W1B", "12", 0, "2"), Q(1615, 11, "K1C", county, 0, "2"),
          Q(1620, 11, "K1D", county, 0, "2")},
         MsgResult::OK, {4, 9, 2, 18, 20, 1, 3, 0}},
        // CQ WW: the log of CQWWLog().
        {"CQ WW", "WW CW", '2', 26, CQWWLog(), MsgResult::OK, {7, 13, 7, 91, 15, 0, 0, 1}},
        // Sprint: row 5 (new), row 5 on 40 (not new: one column for all bands), VOID, row 11 (never),
        // row 12 (new): 2 x 4. Minutes 0, 1, (VOID: 1), 3, 10: 1 + 0 + 2 + 7 = 10.
        {"Sprint", "SP CW", ' ', 36,
         {Q(0, 3, "W1A", "5", 0, "1"), Q(1, 4, "W1B", "5", 0, "1"), Q(2, 3, "void", "", 0, "0"),
          Q(3, 5, "W1C", "11", 0, "1"), Q(10, 3, "W1D", "12", 0, "1")},
         MsgResult::OK, {4, 4, 2, 8, 10, 0, 0, 0}},
        // PA QSO Party: 15 + 0 + 10 + 20 tenths = 4.5 points, rows 1 and 2: 4.5 x 2 = 9.
        {"PAQP", "PAQIN", ' ', 26,
         {Q(1600, 3, "W1A", "1", 0, "3"), Q(1601, 3, "void", "", 0, "0"), Q(1601, 11, "W1B", "2", 0, "1"),
          Q(1602, 3, "W1C", "2", 0, "2")},
         MsgResult::OK, {3, 45, 2, 9, 2, 2, 1, 0}},
        // Generic, not a CWT: no multipliers, score 0; points 2 + 0 + 1 + 2; classes by points.
        {"Generic", "GEN  ", ' ', 36,
         {Q(1200, 3, "W1A", "", 0, "2"), Q(1201, 3, "void", "", 0, "0"), Q(1202, 11, "VE3B", "", 0, "1"),
          Q(1210, 21, "OE1X", "", 0, "2")},
         MsgResult::No, {3, 5, 0, 0, 10, 2, 1, 0}},
        // The same log declared a CWT: distinct calls W1A, VE3B, OE1X; the claim counts the CW QSOs (W1A
        // and OE1X on 30 m) once each: 2 x 3.
        {"Generic CWT", "GEN  ", ' ', 36,
         {Q(1200, 3, "W1A", "", 0, "2"), Q(1201, 3, "void", "", 0, "0"), Q(1202, 11, "VE3B", "", 0, "1"),
          Q(1210, 21, "OE1X", "", 0, "2")},
         MsgResult::Yes, {3, 5, 3, 6, 10, 2, 1, 0}},
        // Sweepstakes: two sections by their short forms, the first twice; 2 points each; gaps 10,
        // 0 (VOID), 20 within the 30-minute threshold.
        {"SS", "SS9CW", ' ', 26,
         {Q(2100, 3, "K1A", "A72" + sf1, 0, "2"), Q(2110, 3, "K1B", "B55" + sf1, 0, "2"),
          Q(2115, 3, "void", "", 0, "0"), Q(2130, 4, "W2C", "Q01" + sf2, 0, "2")},
         MsgResult::OK, {3, 6, ssRows, 6L * ssRows, 30, 0, 0, 0}},
        // WPX: K1, W1, K1 again on 15 (a prefix counts once), OE1: 3 x 8; gaps 1, 1, 28 within 60.
        {"WPX", "WPXCW", '2', 26,
         {Q(0, 3, "K1A", "K1", 1, "1"), Q(1, 3, "W1B", "W1", 2, "1"), Q(2, 2, "K1C", "K1", 3, "3"),
          Q(30, 3, "OE1X", "OE1", 4, "3")},
         MsgResult::OK, {4, 8, 3, 24, 30, 0, 0, 0}},
        // All Asian: JA1 on 20 (new), again, VOID, JA1 on 15 (new on that band), BV1 on 20: 3 x 5.
        {"All Asian", "AA CW", ' ', 26,
         {Q(0, 3, "JA1A", "JA1", 0, "1"), Q(1, 3, "JA1B", "JA1", 0, "1"), Q(2, 3, "void", "", 0, "0"),
          Q(3, 2, "JA1C", "JA1", 0, "1"), Q(4, 3, "BV1X", "BV1", 0, "2")},
         MsgResult::OK, {4, 5, 3, 15, 4, 0, 0, 0}},
        // NAQP: row 5 on 20 (new), again, VOID, row 5 on 40 (new: by band), row 80 (no row): 2 x 4.
        {"NAQP", "NA CW", ' ', 36,
         {Q(1800, 3, "K1A", "5", 0, "1"), Q(1801, 3, "K1B", "5", 0, "1"), Q(1802, 3, "void", "", 0, "0"),
          Q(1803, 4, "K1C", "5", 0, "1"), Q(1810, 5, "K1D", "80", 0, "1")},
         MsgResult::OK, {4, 4, 2, 8, 10, 0, 0, 0}},
        // ARRL 10 m: one state on CW and on phone (two multipliers), VOID, one DX country on CW and on
        // phone (two more): 4 x (4 + 2 + 8 + 4); points 4 and 8 are CW, 2 phone.
        {"ARRL 10 m", "TEN  ", ' ', 26,
         {Q(0, 1, "W1AW", ten1, 0, "4"), Q(5, 9, "W2AW", ten1, 0, "2"), Q(6, 1, "void", "", 0, "0"),
          Q(10, 1, "OE1X", "OE", 0, "8"), Q(15, 9, "OE2X", "OE", 0, "4")},
         MsgResult::OK, {4, 18, 4, 72, 15, 3, 1, 0}},
        // NEQP: row 1 on CW (2 points) and phone (1), VOID, row 2 on phone: 2 x 4.
        {"NEQP", "NEQIN", ' ', 26,
         {Q(2000, 3, "W1A", "1", 0, "2"), Q(2001, 11, "W1B", "1", 0, "1"), Q(2002, 3, "void", "", 0, "0"),
          Q(2005, 11, "W1C", "2", 0, "1")},
         MsgResult::OK, {3, 4, 2, 8, 5, 1, 2, 0}},
        // CW Open: K1A, k1a (the same call), VOID, W2B.
        {"CW Open", "CWOCW", '1', 26,
         {Q(1200, 3, "K1A", "", 0, "1"), Q(1201, 4, "k1a", "", 0, "1"), Q(1202, 3, "void", "", 0, "0"),
          Q(1203, 3, "W2B", "", 0, "1")},
         MsgResult::OK, {3, 3, 2, 6, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Totals& want = c.want;
        for (const int length : {60, c.older}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(length) + " bytes");
            PostFixture f;
            f.WriteLog(HeaderBytes(length == 60 ? 1 : 0, c.id, c.digit), c.qsos, length);
            f.prompt.Answer(c.answer);
            PostContest& d = f.LoadAndRun();
            ASSERT_TRUE(d.Unloaded());
            EXPECT_EQ(f.p.TotalQSOsText, std::to_string(want.qsos));
            EXPECT_EQ(f.p.TotalPointsText, std::to_string(want.points));
            EXPECT_EQ(f.p.TotalMultsText, std::to_string(want.mults));
            EXPECT_EQ(f.s.score.Score, want.score);
            EXPECT_EQ(f.s.score.OnTimeMinutes, want.onTime);
            EXPECT_EQ(f.p.PostCWQSOCount, want.cw);
            EXPECT_EQ(f.p.PostPhoneQSOCount, want.phone);
            int zero = 0;
            for (int b = 0; b <= 24; ++b) zero += f.p.ZeroPointQSOs[b];
            EXPECT_EQ(zero, want.zero);
        }
    }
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

// Off time over whole logs: the hours before the first QSO, the gaps, and the end of the log up to the
// contest length (48 hours for CQ WW, 4 for the Sprint, 0 for the generic log, whose every QSO is in
// hour 1). Minutes are QSOMinutes; `off` lists hours 1.. (hours not listed are 0).
TEST(ContestClockTest, OffTimeOverWholeLogs) {
    struct Case {
        Int16 contest;
        std::vector<int> minutes;
        std::vector<int> off;
    };
    std::vector<int> cqwwTail(48, 60);  // 100 and 2865: hour 1 before; 40 then 19 in hour 2; 14 + 45 in 48
    cqwwTail[1] = 40 + 19;
    cqwwTail[47] = 14 + 45;
    std::vector<int> cqwwShort = cqwwTail;  // 2870: 9 minutes left in hour 48 are not off time
    cqwwShort[47] = 50;
    const Case cases[] = {
        {CQWW, {100, 2865}, cqwwTail},
        {CQWW, {100, 2870}, cqwwShort},
        {CQWW, {70}, {60, 0}},             // minute 10 of hour 2 is not above 10
        {CQWW, {71}, {60, 11}},
        {Sprint, {10, 20}, {39, 60, 60, 60, 0}},  // gap 10 is no off time; 39 after the last QSO
        {GenericLog, {100, 130}, {40 + 49 + 30, 0}},
    };
    for (const Case& c : cases) {
        ClockRig r(c.contest);
        const int n = static_cast<int>(c.minutes.size());
        for (int k = 1; k <= n; ++k) r.s.score.QSOMinutes[k] = static_cast<Int16>(c.minutes[k - 1]);
        PostClock clock = r.Clock(n);
        for (int k = 1; k <= n; ++k) PostTimeOff(clock, k);
        for (int h = 1; h <= 48; ++h) {
            const int want = h <= static_cast<int>(c.off.size()) ? c.off[h - 1] : 0;
            EXPECT_EQ(r.p.OffMinutesPerHour[h], want) << c.contest << " " << c.minutes.back() << " hour " << h;
        }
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
