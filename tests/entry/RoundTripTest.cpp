// QSOs committed in each contest, then the log opened again: the rebuild gives the totals the commit
// kept, and the post-contest pass the same multipliers and score, except where the two count on purpose
// in their own ways. A dupe counts no multiplier in any of the three. And logs of the older record forms,
// opened and then logged into: rewritten in the 60-byte form first, the original kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "CommitFixture.h"
#include "app/LogLoader.h"
#include "contests/ContestSetup.h"
#include "entry/Dupecheck.h"
#include "logfile/QSOWrite.h"
#include "mainwindow/EditMenu.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/PostQSOs.h"
#include "postcontest/PostTally.h"
#include "postcontest/SummarySheet.h"
#include "state/PostContestState.h"
#include "support/FailingFileWriter.h"
#include "support/LogBytes.h"
#include "support/DeliveredCty.h"

namespace zob::test {
namespace {

struct Entry {
    Int16 bandMode;
    const char* call;
    const char* exchange;
};

struct RoundTrip {
    const char* name;
    ContestChoice contest;
    std::vector<Entry> entries;  // the last repeats the first: a dupe
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

const RoundTrip kRoundTrips[] = {
    {"ARRLDXFromUSA",
     {ARRLDX, true, false, true, false, "NA", true},
     {{3, "DL1ABC", "100"}, {4, "JA1ABC", "100"}, {3, "DL1ABC", "100"}}},
    {"ARRLDXFromDX",
     {ARRLDX, true, false, false, false, "EU", false},
     {{3, "K1ABC", "ma"}, {4, "K2ABC", "ny"}, {3, "K1ABC", "ma"}}},
    {"ZOBOutside",
     {ZOB, true, false, true, false, "NA", false},
     {{3, "K1ABC", "123 ALDN"}, {4, "K2ABC", "124 ASHC"}, {3, "K1ABC", "123 ALDN"}}},
    {"CQWW",
     {CQWW, true, false, false, false, "EU", false},
     {{3, "JA1ABC", "25"}, {4, "K1ABC", "5"}, {3, "JA1ABC", "25"}}},
    {"Sprint",
     {Sprint, true},
     {{3, "K1ABC", "123 BOB OH"}, {4, "K2ABC", "124 JIM MA"}, {3, "K1ABC", "125 BOB OH"}}},
    {"Sweepstakes",
     {Sweepstakes, true},
     {{3, "K1ABC", "123 A 73 OH"}, {4, "K2ABC", "124 B 65 CT"}, {3, "K1ABC", "125 A 73 OH"}}},
    {"WPX",
     {WPX, true, false, false, false, "EU", false},
     {{3, "JA1ABC", "5"}, {4, "DL1ABC", "6"}, {3, "JA1ABC", "7"}}},
    {"AllAsian",
     {AllAsian, true, false, false, false, "EU", false},
     {{3, "JA1ABC", "35"}, {4, "DL1ABC", "40"}, {3, "JA1ABC", "35"}}},
    {"PAQP", {PAQP, true}, {{3, "K1ABC", "7 ALL"}, {4, "K2ABC", "8 ADA"}, {3, "K1ABC", "9 ALL"}}},
    {"NAQP", {NAQP, true}, {{3, "K1ABC", "BOB OH"}, {4, "K2ABC", "JIM MA"}, {3, "K1ABC", "BOB OH"}}},
    {"TenMeter",
     {ARRL10, true, false, false, true, "NA", false},
     {{1, "K1ABC", "MA"}, {9, "K2ABC", "NY"}, {1, "K1ABC", "MA"}}},
    {"NEQP", {NEQP, true}, {{3, "K1ABC", "FAICT"}, {4, "K2ABC", "HARCT"}, {3, "K1ABC", "FAICT"}}},
    {"Generic",
     {GenericLog, true},
     {{3, "JA1ABC", "notes about this"}, {11, "DL1ABC", "more"}, {3, "JA1ABC", "x"}}},
    {"CWOpen", {CWOpen, true}, {{3, "K1ABC", "5 BOB"}, {4, "K2ABC", "6 JIM"}, {3, "K1ABC", "7 BOB"}}},
    // A US station's contact with Canada scores 0 and counts no country, also when read back.
    {"ARRLDXFromUSAWithCanada",
     {ARRLDX, true, false, true, false, "NA", true},
     {{3, "DL1ABC", "100"}, {3, "VE3ABC", "100"}, {3, "DL1ABC", "100"}}},
    // Finland's prefix reads as Ohio: the call's country tells a DX station from a state.
    {"TenMeterDXPrefixOfAStatesName",
     {ARRL10, true, false, false, true, "NA", false},
     {{1, "K1ABC", "OH"}, {1, "OH2ABC", "5"}, {1, "K1ABC", "OH"}}},
    // A call of no known country counts its zone and no country, also when read back.
    {"CQWWUnknownCountry",
     {CQWW, true, false, false, false, "EU", false},
     {{3, "JA1ABC", "25"}, {3, "Q1ABC", "5"}, {3, "JA1ABC", "25"}}},
};

// What the commit and the rebuild must agree on.
struct Totals {
    Int32 qsoPoints, score;
    Int16 totalMults, cwQSOs, ssbQSOs, onTime, workedCalls;
    std::string scoreLabel, multsLabel;
    std::vector<Int16> perBandMode, multsPerBandMode, bandModePoints;
    std::vector<std::string> keys;

    static Totals Of(const ProgramState& s, const LogFormModel& m) {
        Totals t{s.score.QSOPoints,
                 s.score.Score,
                 s.score.TotalMults,
                 s.score.CWQSOCount,
                 s.score.SSBQSOCount,
                 s.score.OnTimeMinutes,
                 s.calls.WorkedCallCount,
                 m.ScoreLabel.caption,
                 m.MultsLabel.caption,
                 {},
                 {},
                 {},
                 {}};
        for (int bm = 1; bm <= BandModeCount; ++bm) {
            t.perBandMode.push_back(s.score.QSOsPerBandMode[bm]);
            t.multsPerBandMode.push_back(s.score.MultsByBandMode[bm]);
            t.bandModePoints.push_back(s.score.BandModePoints[bm]);
        }
        for (int j = 1; j <= s.calls.WorkedCallCount; ++j) t.keys.push_back(s.calls.WorkedCalls[j]);
        return t;
    }
};

void ExpectSame(const Totals& a, const Totals& b) {
    EXPECT_EQ(a.qsoPoints, b.qsoPoints);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.totalMults, b.totalMults);
    EXPECT_EQ(a.cwQSOs, b.cwQSOs);
    EXPECT_EQ(a.ssbQSOs, b.ssbQSOs);
    EXPECT_EQ(a.onTime, b.onTime);
    EXPECT_EQ(a.workedCalls, b.workedCalls);
    EXPECT_EQ(a.scoreLabel, b.scoreLabel);
    EXPECT_EQ(a.multsLabel, b.multsLabel);
    EXPECT_EQ(a.perBandMode, b.perBandMode);
    EXPECT_EQ(a.multsPerBandMode, b.multsPerBandMode);
    EXPECT_EQ(a.bandModePoints, b.bandModePoints);
    EXPECT_EQ(a.keys, b.keys);
}

// What the post-contest pass must agree on with the commit.
struct Tally {
    Int32 qsoPoints, score;
    Int16 totalMults;
};

class ReopenFixture : public CommitFixture {
  protected:
    void Log(const Entry& e) {
        St().radio.CurBand = St().radio.Radio1Band = e.bandMode;
        ASSERT_TRUE(Enter(e.call, e.exchange)) << e.call;
        f.fake.clock.now.minute += 4;
    }
    Tally PostTally() {
        PostContestState p;
        RunPostTally(p);
        return {St().score.QSOPoints, St().score.Score, St().score.TotalMults};
    }
};

class CommitThenReopen : public ReopenFixture, public ::testing::WithParamInterface<RoundTrip> {};

void ExpectSame(const Tally& t, const Totals& committed) {
    EXPECT_EQ(t.qsoPoints, committed.qsoPoints);
    EXPECT_EQ(t.totalMults, committed.totalMults);
    EXPECT_EQ(t.score, committed.score);
}

TEST_P(CommitThenReopen, GivesTheTotalsTheCommitKept) {
    const RoundTrip& c = GetParam();
    NewLog(c.contest, c.entries.front().bandMode);
    for (const Entry& e : c.entries) Log(e);
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    const Totals committed = Totals::Of(St(), f.logForm.model);
    ASSERT_GT(committed.totalMults + committed.qsoPoints, 0);

    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    ExpectSame(PostTally(), committed);
}

INSTANTIATE_TEST_SUITE_P(EveryContest, CommitThenReopen, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// CQ WW on the delivered cty.dat: a prefix in front of a call or after it counts the country cty.dat
// gives it as written (Australia for VK/, Finland for OH/, Sardinia's own IS/, England for M/), logged,
// read back and tallied alike. Twelve countries (VK twice) and eight zones, counted by hand: 20 multipliers.
TEST_F(ReopenFixture, APortableCallCountsTheCountryItsPrefixNamesLoggedReadBackAndTallied) {
    LOAD_DELIVERED_CTY(St());
    const struct {
        const char* call;
        const char* zone;
        const char* mult;  // the country's primary prefix, as the record stores it
    } rows[] = {
        {"VK/K1AAA", "30", "VK   "},  {"OH/DL1AAB", "15", "OH   "}, {"HB/DL1AAC", "14", "HB   "},
        {"IS/DL1AAD", "15", "IS   "}, {"CE/K1AAE", "12", "CE   "},  {"HK/K1AAF", "9", "HK   "},
        {"YV/K1AAG", "9", "YV   "},   {"KH/K1AAH", "5", "K    "},   {"RA/DL1AAI", "16", "UA   "},
        {"M/K1AAJ", "14", "G    "},   {"MM/K1AAK", "14", "GM   "},  {"K1AAL/VK", "30", "VK   "},
        {"VK9X/W1AB", "29", "VK9X "},
    };
    NewLog({CQWW, true, false, false, false, "EU", false}, 3);
    for (const auto& r : rows) Log({3, r.call, r.zone});
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    for (int n = 1; n <= static_cast<int>(std::size(rows)); ++n)
        EXPECT_EQ(FileRecord(n).Mult.Str(), rows[n - 1].mult) << rows[n - 1].call;
    const Totals committed = Totals::Of(St(), f.logForm.model);
    EXPECT_EQ(committed.totalMults, 20);

    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    ExpectSame(PostTally(), committed);
}

// CQ WW and WPX from the USA on the delivered cty.dat: a prefix after the call that ends in a letter, a
// prefix that the file also holds as a station's exact call, and two whole calls of equal length count
// the place they name, and the WPX prefix and the points are that place's. The countries, zones and
// continents looked up by hand in the file; the points by the rules: 0 for the USA (WPX 1), 2 for
// another country of North America, 3 elsewhere, on 20 m.
class DeliveredCtyFixture : public ReopenFixture {
  protected:
    void SetUp() override {
        LOAD_DELIVERED_CTY(St());
    }
};

TEST_F(DeliveredCtyFixture, CQWWFromTheUSACountsThePlaceAPortableCallNames) {
    const struct {
        const char* call;
        const char* zone;
        const char* mult;  // CQ WW: the country's primary prefix
        const char* points;
    } cqww[] = {
        {"K1ABC/C6A", "8", "C6   ", "2"},   {"W1ABC/VP2V", "8", "VP2V ", "2"}, {"K1ABC/VP2E", "8", "VP2E ", "2"},
        {"W1AB/VK9X", "29", "VK9X ", "3"},  {"K1ABC/VK9N", "32", "VK9N ", "3"}, {"N1ABC/CE0Y", "12", "CE0Y ", "3"},
        {"EF6/K1ABC", "14", "EA6  ", "3"},  {"WH7K/K1ABC", "31", "KH7K ", "3"}, {"KG4/K1ABC", "8", "KG4  ", "2"},
        {"KG4AA/P", "8", "KG4  ", "2"},     {"4U1UN", "5", "4U1U ", "2"},      {"M/K4MDX", "14", "G    ", "3"},
        {"VK9X/W1AB", "29", "VK9X ", "3"},  {"K1ABC/6", "3", "K    ", "0"},
        // A licence mark behind the place leaves it: Canada's VE3, the USA's sixth area.
        {"W1AB/VE3/N", "4", "VE   ", "2"},  {"K1ABC/6/N", "3", "K    ", "0"},
        // Prefixes of the file in no form of a call's prefix: Eswatini's own 3DA, England's alias 23C.
        {"K1ABC/3DA", "38", "3DA  ", "3"},  {"3DA/K1ABC", "38", "3DA  ", "3"}, {"23C/A4A", "14", "G    ", "3"},
    };
    NewLog({CQWW, true, false, true, false, "NA", false}, 3);
    for (const auto& r : cqww) Log({3, r.call, r.zone});
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    for (int n = 1; n <= static_cast<int>(std::size(cqww)); ++n) {
        EXPECT_EQ(FileRecord(n).Mult.Str(), cqww[n - 1].mult) << cqww[n - 1].call;
        EXPECT_EQ(FileRecord(n).Points.Str(), cqww[n - 1].points) << cqww[n - 1].call;
    }
    const Totals committed = Totals::Of(St(), f.logForm.model);
    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    ExpectSame(PostTally(), committed);
}

TEST_F(DeliveredCtyFixture, WPXFromTheUSAGivesThePrefixAndPointsOfThePlaceAPortableCallNames) {
    const struct {
        const char* call;
        const char* prefix;
        const char* points;
    } wpx[] = {
        {"VK9X/W1AB", "VK9X ", "3"}, {"M/K4MDX", "M0   ", "3"},    {"MM/K1ABC", "MM0  ", "3"},
        {"KG4AA/P", "KG4  ", "2"},   {"4U1UN", "4U1  ", "2"},      {"W1ABC/VP2V", "VP2V ", "2"},
        {"K1ABC/C6A", "C6   ", "2"}, {"WH7K/K1ABC", "WH7K ", "3"}, {"K1ABC/6", "K6   ", "1"},
        {"W1AB/VE3/N", "VE3  ", "2"}, {"K1ABC/6/N", "K6   ", "1"},
        {"K1ABC/3DA", "3DA0 ", "3"},  {"23C/A4A", "23C  ", "3"},  // a digit before the last: no "0"
    };
    NewLog({WPX, true, false, true, false, "NA", false}, 3);
    for (int n = 0; n < static_cast<int>(std::size(wpx)); ++n) Log({3, wpx[n].call, std::to_string(n + 1).c_str()});
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    for (int n = 1; n <= static_cast<int>(std::size(wpx)); ++n) {
        EXPECT_EQ(FileRecord(n).Mult.Str(), wpx[n - 1].prefix) << wpx[n - 1].call;
        EXPECT_EQ(FileRecord(n).Points.Str(), wpx[n - 1].points) << wpx[n - 1].call;
    }
}

// WPX from the USA on the delivered cty.dat: one place is one prefix however its calls are written, and
// an area digit after a call of no usual form is that area's prefix. VK9X in front of a call of its own
// length, behind it and in front of a longer one are all VK9X (Christmas Island, 3 points); VK1ANZAC/6
// is VK6 (Australia, 3 points) and K1ABCDE/6 K6 (the USA, 1 point), both asked about and logged. Three
// prefixes by hand, logged, read back and tallied alike; none is stored empty.
TEST_F(DeliveredCtyFixture, WPXCountsOnePrefixForAPlaceAndAnAreaDigitAfterAnyCall) {
    const struct {
        const char* call;
        const char* prefix;
        const char* points;
        bool asked;  // a call of no usual form: asked about, answered Yes
    } wpx[] = {
        {"VK9X/W1AB", "VK9X ", "3", false},   {"W1AB/VK9X", "VK9X ", "3", false}, {"VK9X/K1ABC", "VK9X ", "3", false},
        {"VK1ANZAC/6", "VK6  ", "3", true},   {"K1ABCDE/6", "K6   ", "1", true},
    };
    NewLog({WPX, true, false, true, false, "NA", false}, 3);
    for (int n = 0; n < static_cast<int>(std::size(wpx)); ++n) {
        if (wpx[n].asked) f.fake.prompt.Answer(MsgResult::Yes);
        Log({3, wpx[n].call, std::to_string(n + 1).c_str()});
    }
    for (int n = 1; n <= static_cast<int>(std::size(wpx)); ++n) {
        EXPECT_EQ(FileRecord(n).Mult.Str(), wpx[n - 1].prefix) << wpx[n - 1].call;
        EXPECT_EQ(FileRecord(n).Points.Str(), wpx[n - 1].points) << wpx[n - 1].call;
    }
    EXPECT_EQ(St().score.TotalMults, 3);
    const Totals committed = Totals::Of(St(), f.logForm.model);
    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    ExpectSame(PostTally(), committed);
}

// A dupe that carries a multiplier not yet worked: logged with 0 points and its multiplier text, it
// counts no multiplier when logged, when read back or in the post-contest pass.
struct DupeCase {
    const char* name;
    ContestChoice contest;
    Entry first, dupe;
    const char* mult;  // the dupe's Mult as stored
};

void PrintTo(const DupeCase& c, std::ostream* os) {
    *os << c.name;
}

const DupeCase kDupes[] = {
    // The dupe check finds a portable call under its home call.
    {"ARRLDXFromUSA", {ARRLDX, true, false, true, false, "NA", true}, {3, "DL1ABC", "100"}, {3, "JA/DL1ABC", "100"},
     "JA   "},
    {"ARRLDXFromDX", {ARRLDX, true, false, false, false, "EU", false}, {3, "K1ABC", "ma"}, {3, "K1ABC", "ny"},
     "NY   "},
    {"ZOBOutside", {ZOB, true, false, true, false, "NA", false}, {3, "K1ABC", "123 ALDN"}, {3, "K1ABC", "124 ASHC"},
     " 2   "},
    {"CQWW", {CQWW, true, false, false, false, "EU", false}, {3, "JA1ABC", "25"}, {3, "JA1ABC", "24"}, "JA   "},
    {"Sprint", {Sprint, true}, {3, "K1ABC", "123 BOB OH"}, {3, "K1ABC", "125 BOB MA"}, " 2   "},
    // Worked once in the whole contest: the dupe on another band, with a section not yet worked.
    {"Sweepstakes", {Sweepstakes, true}, {3, "K1ABC", "123 A 73 OH"}, {4, "K1ABC", "125 A 73 CT"}, "A73CT"},
    {"WPX", {WPX, true, false, false, false, "EU", false}, {3, "DL1ABC", "5"}, {3, "JA/DL1ABC", "7"}, "JA0  "},
    {"AllAsian", {AllAsian, true, false, false, false, "EU", false}, {3, "JA1ABC", "35"}, {3, "DL/JA1ABC", "35"},
     "DL0  "},
    {"PAQP", {PAQP, true}, {3, "K1ABC", "7 ALL"}, {3, "K1ABC", "9 ADA"}, " 1   "},
    {"NAQP", {NAQP, true}, {3, "K1ABC", "BOB OH"}, {3, "K1ABC", "BOB MA"}, " 2   "},
    {"TenMeter", {ARRL10, true, false, false, true, "NA", false}, {1, "K1ABC", "MA"}, {1, "K1ABC", "NY"}, "NY   "},
    {"NEQP", {NEQP, true}, {3, "K1ABC", "FAICT"}, {3, "K1ABC", "HARCT"}, " 2   "},
    // The generic log's countries stand in for multipliers.
    {"Generic", {GenericLog, true}, {3, "JA1ABC", "notes"}, {3, "DL/JA1ABC", "more"}, "     "},
    {"CWOpen", {CWOpen, true}, {3, "K1ABC", "5 BOB"}, {3, "K1ABC/P", "7 BOB"}, "     "},
};

class DupeWithANewMultiplier : public ReopenFixture, public ::testing::WithParamInterface<DupeCase> {};

TEST_P(DupeWithANewMultiplier, CountsNoMultiplierLoggedReadBackOrTallied) {
    const DupeCase& c = GetParam();
    NewLog(c.contest, c.first.bandMode);
    Log(c.first);
    const Totals before = Totals::Of(St(), f.logForm.model);
    Log(c.dupe);
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    EXPECT_TRUE(St().calls.DupeFound);
    EXPECT_EQ(FileRecord(2).Points.Str(), "0");
    EXPECT_EQ(FileRecord(2).Mult.Str(), c.mult);
    const Totals committed = Totals::Of(St(), f.logForm.model);
    EXPECT_EQ(committed.totalMults, before.totalMults);
    EXPECT_EQ(committed.scoreLabel, before.scoreLabel);
    EXPECT_EQ(committed.multsLabel, before.multsLabel);

    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    ExpectSame(PostTally(), committed);
}

INSTANTIATE_TEST_SUITE_P(EveryContest, DupeWithANewMultiplier, ::testing::ValuesIn(kDupes),
                         [](const auto& info) { return std::string(info.param.name); });

// The home contest from out of state: a station on a county line is logged with "/" (no points), the
// box refills with its call and number, and the next county typed after the number is logged as the same
// station again: 3 points and a new multiplier, no dupe, when logged, when read back and in the pass.
TEST_F(ReopenFixture, ACountyLineStationsSecondCountyCountsWhenReadBackAndInThePass) {
    NewLog({ZOB, true, false, true, false, "NA", false}, 3);
    const ReferenceTables& ref = St().ref;
    const std::string c1 = ref.ZOBMults(1, 1), c2 = ref.ZOBMults(2, 1), c12 = ref.ZOBMults(12, 1);
    Log({3, "W1ABC", ("1 " + c1).c_str()});
    Log({3, "K2ABC", ("22 " + c12).c_str()});
    Log({4, "N3ABC", ("3 " + c12).c_str()});
    Log({4, "K8MOB", ("7 " + c1 + "/").c_str()});
    ASSERT_EQ(view.text[0], "K8MOB");
    ASSERT_EQ(view.text[1], "7");
    for (const Int16 field : {0, 1}) {
        SCOPED_TRACE(field == 0 ? "Enter in the call field" : "Enter in the exchange field");
        view.text[1] += " " + c2;
        ASSERT_TRUE(CommitEntry(f.app, seams, field, 0));
        ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
        EXPECT_EQ(FileRecord(5).Points.Str(), "3");
        const Totals committed = Totals::Of(St(), f.logForm.model);
        EXPECT_EQ(committed.totalMults, 3);
        EXPECT_EQ(committed.qsoPoints, 12);

        Reopen();
        ExpectSame(Totals::Of(St(), f.logForm.model), committed);
        ExpectSame(PostTally(), committed);
        if (field == 1) break;
        // Again, from the QSO with "/".
        f.fake.prompt.Answer(MsgResult::Yes);
        mnuEditKillLastEntry_Click(f.app);
        ASSERT_EQ(St().log.QSONr, 5);
        f.fake.prompt.shown.clear();
        view.text[0] = "K8MOB";
        view.text[1] = "7";
    }
}

// Where the two count in their own ways, on purpose.
class DeclaredDifference : public CommitThenReopen {};


TEST_F(DeclaredDifference, AnAfternoonContestsFirstQSOMovesToItsSecondDayOnReading) {
    NewLog({ZOB, true, false, true, false, "NA", false}, 3);  // the clock says 14:05
    Log({3, "K1ABC", "123 ALDN"});
    Log({4, "K2ABC", "124 ASHC"});
    EXPECT_EQ(St().contest.ContestDay, 1);
    const Int16 gap = St().score.QSOMinutes[2] - St().score.QSOMinutes[1];
    Reopen();
    EXPECT_EQ(St().contest.ContestDay, 2);
    EXPECT_EQ(St().score.QSOMinutes[1], 1440 + 14 * 60 + 5);
    EXPECT_EQ(St().score.QSOMinutes[2] - St().score.QSOMinutes[1], gap);
    // The gap after the change of band-mode counts on the new band only when read back.
    EXPECT_EQ(St().score.OnBandMinutes, gap);
}

// --- Sweepstakes: the Maritime sections, which once were one and share a row of the start-up data ---

// PE and CT, as sent: stored as sent, two sections, two QSOs of 2 points: 8 at Enter, read back and in the
// pass. A record of the older form holding their joint short form MR is NB: with a B 22 NB it adds one
// section (PE, CT, NB: 4 QSOs x 2 x 3 = 24), and the Cabrillo file writes it as NB.
TEST_F(ReopenFixture, SweepstakesPEAndCTAreStoredAndCountedAsSentAndMRIsNB) {
    NewLog({Sweepstakes, true}, 3);
    Log({3, "VE1ZJ", "980 U 51 PE"});
    Log({3, "W1AW", "9 A 72 CT"});
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "U51PE");
    EXPECT_EQ(FileRecord(2).Mult.Trimmed(), "A72CT");
    EXPECT_EQ(St().score.Score, 8);
    Reopen();
    EXPECT_EQ(St().score.Score, 8);
    EXPECT_EQ(PostTally().score, 8);

    Reopen();
    Log({3, "VE1AB", "7 A 11 NB"});
    Log({3, "VE9XY", "8 B 22 NB"});
    LogEntry60 older = FileRecord(3);
    older.Mult = "A11MR";
    ASSERT_TRUE(RewriteQso(LogPath(), RecordForm::Full60, 3, older).ok);
    Reopen();
    EXPECT_EQ(St().score.TotalMults, 3);
    EXPECT_EQ(St().score.Score, 24);
    PostContestState p;
    RunPostTally(p);
    EXPECT_EQ(St().score.TotalMults, 3);
    EXPECT_EQ(St().score.Score, 24);
    const std::string cabrillo = CabrilloBytes(St(), p, CollectPostQSOs(St(), p.Stamp.DateCodeDecade));
    EXPECT_NE(cabrillo.find(" VE1AB         7 A 11 NB "), std::string::npos) << cabrillo;
    EXPECT_NE(cabrillo.find(" VE1ZJ       980 U 51 PE "), std::string::npos) << cabrillo;
}

// --- All Asian from outside Asia: a station outside Asia scores 0 and brings no prefix ---

class AllAsianFromTheUSA : public ReopenFixture {
  protected:
    AllAsianFromTheUSA() {
        // The commit's countries and three more of Asia; Indonesia lies in Oceania.
        EXPECT_TRUE(ParseCountryText(
            St(), std::string(kCommitCty) +
                      "Taiwan:                   24:  44:  AS:   23.72:  -120.88:    -8.0:  BV:\n"
                      "    BV,BM;\n"
                      "South Korea:              25:  44:  AS:   37.23:  -127.03:    -9.0:  HL:\n"
                      "    HL,DS;\n"
                      "Indonesia:                28:  54:  OC:   -7.30:  -109.88:    -7.0:  YB:\n"
                      "    YB,YC;\n"));
        NewLog({AllAsian, true, false, true, false, "NA", false}, 3);
    }
    // The pass as the dialog runs it, and the claimed score of the Cabrillo entry and summary sheet.
    void ExpectFilesClaim(Int32 score) {
        PostContestState p;
        PostTallyQSOs(St(), p, nullptr);
        EXPECT_EQ(St().score.Score, score);
        const std::string cabrillo = CabrilloBytes(St(), p, CollectPostQSOs(St(), p.Stamp.DateCodeDecade));
        EXPECT_NE(cabrillo.find("\r\nCLAIMED-SCORE: " + std::to_string(score) + "\r\n"), std::string::npos);
        const std::string summary = PostSummary(St(), p);
        EXPECT_NE(summary.find("\r\nFinal Score =  " + std::to_string(score) + "\r\n"), std::string::npos);
    }
};

TEST_F(AllAsianFromTheUSA, AStationOutsideAsiaAddsNoPrefixLoggedReadBackOrTallied) {
    for (const Entry& e : {Entry{3, "JA1QZW", "45"}, Entry{3, "JA1ABC", "33"}, Entry{3, "BV2AA", "50"},
                           Entry{3, "HL1AA", "28"}})
        Log(e);
    EXPECT_EQ(St().score.Score, 12);
    EXPECT_EQ(St().score.TotalMults, 3);

    Log({3, "W1AW", "60"});
    EXPECT_EQ(FileRecord(5).Points.Str(), "0");
    EXPECT_EQ(FileRecord(5).Mult.Str(), "W1   ");  // stored as before
    EXPECT_FALSE(St().score.NewMultFlag);
    const Totals committed = Totals::Of(St(), f.logForm.model);
    EXPECT_EQ(committed.score, 12);
    EXPECT_EQ(committed.totalMults, 3);
    EXPECT_EQ(committed.scoreLabel, "Score: 12");

    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    for (int r = 1; r <= 150; ++r) EXPECT_NE(St().score.AAPrefixes(r, 3), "W1");
    ExpectSame(PostTally(), committed);
    ExpectFilesClaim(12);
}

// 21 QSOs in Asia for 26 points and 19 prefixes on four bands, and W1, YB0 and DL1 for 0 points.
TEST_F(AllAsianFromTheUSA, ALogWithThreeStationsOutsideAsiaClaimsOnlyTheAsianPrefixes) {
    const std::vector<Entry> log = {
        {3, "JA1AAA", "45"}, {3, "JA2AAA", "45"}, {3, "W1AW", "60"},   {3, "JA3AAA", "45"},
        {3, "JA4AAA", "45"}, {3, "JA5AAA", "45"}, {3, "JA6AAA", "45"}, {3, "JA7AAA", "45"},
        {3, "HL1AAA", "45"}, {3, "YB0AA", "30"},  {3, "HL2AAA", "45"}, {3, "BV2AAA", "45"},
        {3, "JA1BBB", "45"}, {3, "HL1BBB", "45"}, {4, "JA1CCC", "45"}, {4, "DL1ABC", "40"},
        {4, "JA8AAA", "45"}, {4, "JH1AAA", "45"}, {4, "HL3AAA", "45"}, {4, "BV1AAA", "45"},
        {5, "JA1DDD", "45"}, {5, "JA9AAA", "45"}, {5, "HL4AAA", "45"}, {6, "JA1EEE", "45"}};
    for (const Entry& e : log) Log(e);
    ASSERT_EQ(St().log.QSONr, 25);
    const Totals committed = Totals::Of(St(), f.logForm.model);
    EXPECT_EQ(committed.qsoPoints, 26);
    EXPECT_EQ(committed.totalMults, 19);
    EXPECT_EQ(committed.score, 494);

    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    ExpectSame(PostTally(), committed);
    ExpectFilesClaim(494);
}

// --- Logs of the older record forms, logged into ---

class OldFormLog : public CommitThenReopen {
  protected:
    // Opens the file as File/Open would; true when opened.
    bool Open(const std::string& path) {
        f.services.realLoad = true;
        St().log.OpenLogRequest = true;
        f.fake.prompt.AnswerFile(path);
        Int16 none = 0;
        LoadLog(f.app, none);
        St().log.OpenLogRequest = false;
        return !St().log.LogChoiceCancelled;
    }
};

RawQso Raw(const char* call, Int16 bm, const char* mult, const char* points, Int16 hisNr = 0) {
    RawQso q;
    q.call = call;
    q.bandMode = bm;
    q.mult = mult;
    q.points = points;
    q.hisNr = hisNr;
    q.time = 1300;
    return q;
}

TEST_F(OldFormLog, A26ByteLogIsRewrittenBeforeItsFirstNewQSOAndReadsBackWhole) {
    const std::string path = LogPath();
    const std::string old = LogFileBytes(HeaderBytes(0, "WW CW", '6'),
                                         {Raw("JA1ABC", 3, "JA", "3", 25), Raw("K1ABC", 4, "K", "3", 5)}, 26);
    WriteFileBytes(path, old);
    ASSERT_TRUE(Open(path));
    EXPECT_FALSE(St().log.NewFormat);
    EXPECT_EQ(St().score.TotalMults, 4);

    St().radio.CurBand = St().radio.Radio1Band = 3;
    const std::string kept = KeptOriginalPath(path, RecordForm::Short26);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("DL1ABC", "14"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, kLogRewriteTitle);
    // The original beside it, the log now in the 60-byte form with the old QSOs and the new one.
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(ReadFileBytes(kept), old);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(path, h).ok);
    EXPECT_EQ(h.FormatFlag, 1);
    EXPECT_EQ(FileSize(), 60 * 4);
    EXPECT_EQ(FileRecord(1).Call.Trimmed(), "JA1ABC");
    EXPECT_EQ(FileRecord(3).Call.Trimmed(), "DL1ABC");
    const Totals committed = Totals::Of(St(), f.logForm.model);

    f.fake.prompt.shown.clear();
    Reopen();
    EXPECT_TRUE(St().log.NewFormat);
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    EXPECT_EQ(St().score.TotalMults, 6);
}

// The rewrite failing: before the log is replaced the QSO is refused and nothing changes; where only
// the folder's flush after the replacement fails, the log holds the 60-byte form, so memory takes it
// too and the QSO goes in after the old ones.
TEST_F(OldFormLog, ARewriteFailingBeforeTheReplacementRefusesTheQSOAfterItLogsIt) {
    using Step = FailingFileWriter::Step;
    const std::string path = LogPath();
    const std::string old = LogFileBytes(HeaderBytes(0, "WW CW", '6'),
                                         {Raw("JA1ABC", 3, "JA", "3", 25), Raw("K1ABC", 4, "K", "3", 5)}, 26);
    for (const Step step : {Step::Rename, Step::SyncFolder}) {
        const bool replaced = step == Step::SyncFolder;
        f.services.files = nullptr;
        WriteFileBytes(path, old);
        ASSERT_TRUE(Open(path));
        St().radio.CurBand = St().radio.Radio1Band = 3;
        FailingFileWriter files(step);
        files.failFromFile = 2;  // the kept original is written whole
        f.services.files = &files;
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_EQ(Enter("DL1ABC", "14"), replaced);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        const std::string& text = f.fake.prompt.shown[0].text;
        EXPECT_EQ(St().log.NewFormat, replaced);
        if (!replaced) {
            EXPECT_NE(text.find("The log is unchanged and this QSO was not logged."), std::string::npos) << text;
            EXPECT_EQ(ReadFileBytes(path), old);
            EXPECT_EQ(St().log.QSONr, 3);
            continue;
        }
        EXPECT_NE(text.find("But its folder entry may not be on the disk yet.  Could not flush the folder of \"" +
                            path + "\""),
                  std::string::npos)
            << text;
        EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(FileSize(), 60 * 4);
        EXPECT_EQ(FileRecord(1).Call.Trimmed(), "JA1ABC");
        EXPECT_EQ(FileRecord(3).Call.Trimmed(), "DL1ABC");
    }
    f.services.files = nullptr;
}

// A VOID entry that still holds points, a multiplier and a zone counts for nothing in the older forms
// too: the log opens with the score the post-contest pass claims. CQ WW: JA and zone 25 on 20 m, K and
// zone 5 on 40 m, 3 points each: 6 x 4 = 24 (the VOID's K and zone 5 on 20 m would make it 9 x 6).
// Sprint: rows 39 and 12, a point each: 2 x 2 = 4 (its row 5 would make it 3 x 3).
TEST_F(OldFormLog, AVoidEntryWithPointsCountsNothingOpenedOrTallied) {
    struct Case {
        const char* id;
        int length;
        std::vector<RawQso> qsos;
        Int32 points, score;
        Int16 mults;
    };
    const Case cases[] = {
        {"WW CW", 26, {Raw("JA1ABC", 3, "JA", "3", 25), Raw("VOID", 3, "K", "3", 5), Raw("K1ABC", 4, "K", "3", 5)},
         6, 24, 4},
        {"SP CW", 36, {Raw("K1ABC", 3, " 39", "1"), Raw("void", 3, " 5", "1"), Raw("K2ABC", 4, " 12", "1")}, 2, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + "-byte " + c.id);
        const std::string path = LogPath();
        WriteFileBytes(path, LogFileBytes(HeaderBytes(0, c.id, '6'), c.qsos, c.length));
        St().log.PreviousLogOpen = true;  // File/Open over the log the case before opened
        ASSERT_TRUE(Open(path));
        ASSERT_FALSE(St().log.NewFormat);
        EXPECT_EQ(St().score.QSOPoints, c.points);
        EXPECT_EQ(St().score.TotalMults, c.mults);
        EXPECT_EQ(St().score.Score, c.score);
        const Tally pass = PostTally();
        EXPECT_EQ(pass.qsoPoints, c.points);
        EXPECT_EQ(pass.totalMults, c.mults);
        EXPECT_EQ(pass.score, c.score);
    }
}

TEST_F(OldFormLog, TheDupeCheckWhileTypingSeesTheQSOsOfAnOldFormLog) {
    const std::string path = LogPath();
    WriteFileBytes(path, LogFileBytes(HeaderBytes(0, "WW CW", '6'),
                                      {Raw("JA1ABC", 3, "JA", "3", 25), Raw("K1ABC", 4, "K", "3", 5)}, 26));
    ASSERT_TRUE(Open(path));
    ASSERT_FALSE(St().log.NewFormat);
    St().radio.CurBand = 4;
    EntryContext ctx{St(), view, f.fake.prompt};
    std::string call = "K1ABC";
    Dupecheck(ctx, call);
    EXPECT_TRUE(St().calls.DupeFound);
    EXPECT_EQ(St().calls.DupeIndex, 2);
    call = "JA1ABC";
    Dupecheck(ctx, call);
    EXPECT_FALSE(St().calls.DupeFound);
    EXPECT_TRUE(St().calls.PrevWkdFound);
}

TEST_F(OldFormLog, A36ByteSprintLogKeepsItsNamesThroughTheRewrite) {
    const std::string path = LogPath();
    RawQso a = Raw("K1ABC", 3, " 39", "1");
    a.name = "BOB";
    WriteFileBytes(path, LogFileBytes(HeaderBytes(0, "SP CW", ' '), {a}, 36));
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(St().score.TotalMults, 1);
    St().radio.CurBand = St().radio.Radio1Band = 4;
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("K2ABC", "5 JIM MA"));
    EXPECT_EQ(FileRecord(1).Name.Trimmed(), "BOB");
    EXPECT_EQ(FileRecord(2).Name.Trimmed(), "JIM");
    const Totals committed = Totals::Of(St(), f.logForm.model);
    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
    EXPECT_EQ(St().score.TotalMults, 2);
}

TEST_F(OldFormLog, AnOldSweepstakesLogIsConvertedOnOpeningAndRewrittenOnLogging) {
    const std::string path = LogPath();
    WriteFileBytes(path, LogFileBytes(HeaderBytes(0, "SS CW", ' '), {Raw("K1ABC", 3, "A7311", "2")}, 26));
    f.fake.prompt.Answer(MsgResult::No);  // before 1996
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(St().log.Log26[1].Mult.Str(), "A73" + St().ref.SSShortForms[12]);
    St().radio.CurBand = St().radio.Radio1Band = 3;
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("K2ABC", "124 B 65 CT"));
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(path, h).ok);
    EXPECT_EQ(h.ContestID.Str(), "SS9CW");
    EXPECT_EQ(h.FormatFlag, 1);
    const Totals committed = Totals::Of(St(), f.logForm.model);
    Reopen();
    ExpectSame(Totals::Of(St(), f.logForm.model), committed);
}

}  // namespace
}  // namespace zob::test
