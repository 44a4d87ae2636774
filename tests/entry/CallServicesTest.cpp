// The call services' edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "contests/ContestSetup.h"
#include "state/ProgramState.h"
#include "refdata/BeamHeading.h"
#include "refdata/InstaMatch.h"
#include "entry/OperatingTime.h"
#include "entry/SSExchangeCall.h"
#include "refdata/WorkedCalls.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

// ---

TEST(BeamHeading, FixedConstants) {
    // The expected value is 3.14154, not pi to six digits (3.14159). EXPECT_FLOAT_EQ allows only
    // four units in the last place, about 0.000001 here, so a more exact constant fails this test.
    EXPECT_FLOAT_EQ(DegToRad(180), 3.14154f);
    EXPECT_FLOAT_EQ(RadToDeg(1), 57.2958f);
}

// Arguments run latitude, longitude of the start, then latitude, longitude of the target, with
// east and north positive: (0, 0, 0, 30) moves only in longitude and gives 90, (40, -75, 10, -75)
// only in latitude and gives 180.
TEST(BeamHeading, SpecialDirections) {
    EXPECT_EQ(BeamHeadingBetween(10, 20, 10, 20), 0);      // same place: y = 0, x = 0
    EXPECT_EQ(BeamHeadingBetween(0, 0, 0, 30), 90);        // due east on the equator
    EXPECT_EQ(BeamHeadingBetween(0, 0, 0, -30), 270);      // due west
    EXPECT_EQ(BeamHeadingBetween(40, -75, 10, -75), 180);  // due south
    EXPECT_EQ(BeamHeadingBetween(10, -75, 40, -75), 0);    // due north
}

// The expected values fit a fraction dropped toward zero before 360 is added to a negative angle:
// -30.7 becomes -30 and then 330, where rounding down first would give 329. So -0.2 gives 360 and
// not 0, and callers must accept both as north. An angle past the range, such as 361, yields 999.
TEST(BeamHeading, RoundingOfTheDegrees) {
    EXPECT_EQ(HeadingFromDegrees(45.9f), 45);
    EXPECT_EQ(HeadingFromDegrees(-0.2f), 360);
    EXPECT_EQ(HeadingFromDegrees(-179.5f), 181);
    EXPECT_EQ(HeadingFromDegrees(-30.7f), 330);
    EXPECT_EQ(HeadingFromDegrees(361.0f), 999);
}

// The start comes from the settings and the target from the country's row, here row 1. The range
// 49 to 52 leaves room for the coarse constants and the dropped fraction.
TEST(BeamHeading, FromStationToCountry) {
    auto st = MakeProgramState();
    st->settings.StationLatitude = 40.0f;
    st->settings.StationLongitude = -75.0f;
    st->ref.Countries[1].Latitude = 51.5f;  // London
    st->ref.Countries[1].Longitude = -0.1f;
    Int16 h = BeamHeading(*st, 1);
    EXPECT_GE(h, 49);
    EXPECT_LE(h, 52);
}

// ---

TEST(InstaMatch, EmptyTable) {
    // The fourth argument chooses the mode: 1 only looks, 0 inserts a missing call. Looking for an
    // absent call still sets index to the row where it would go, so index alone does not tell
    // whether the call was found; here it is 1 while the count stays 0.
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertInstaMatchCall(st->ref, "K1ABC", 1, index, "x");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->ref.InstaMatchCount, 0);
    FindOrInsertInstaMatchCall(st->ref, "K1ABC", 0, index, "BOB MA");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->ref.InstaMatchCount, 1);
    EXPECT_EQ(st->ref.InstaMatchCalls(1, 2), "BOB MA");
}

TEST(InstaMatch, ExistingCallKeepsItsFirstInfo) {
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertInstaMatchCall(st->ref, "K1ABC", 0, index, "BOB");
    FindOrInsertInstaMatchCall(st->ref, "W1XYZ", 0, index, "AL");
    // The third insertion finds K1ABC in row 1, so it returns that row, adds none and drops "JIM".
    // A repeated call must not overwrite the info stored first.
    FindOrInsertInstaMatchCall(st->ref, "K1ABC", 0, index, "JIM");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->ref.InstaMatchCount, 2);
    EXPECT_EQ(st->ref.InstaMatchCalls(1, 2), "BOB");
}

TEST(InstaMatch, SmallerThanEveryRowGoesFirst) {
    auto st = MakeProgramState();
    Int16 index = 0;
    // Each call is stored as its own info, so the loop below also shows that both columns move
    // together when rows shift. AA1A comes last and is smaller than the three rows present, so it
    // pushes them all down and index ends at 1.
    for (const char* c : {"N1A", "W1A", "K1A", "AA1A"}) FindOrInsertInstaMatchCall(st->ref, c, 0, index, c);
    EXPECT_EQ(index, 1);
    const char* order[] = {"AA1A", "K1A", "N1A", "W1A"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(st->ref.InstaMatchCalls(i, 1), order[i - 1]);
        EXPECT_EQ(st->ref.InstaMatchCalls(i, 2), order[i - 1]);
    }
    // Looking only, M1A falls between K1A in row 2 and N1A in row 3, so index is 3, the row an
    // insertion would take.
    FindOrInsertInstaMatchCall(st->ref, "M1A", 1, index, "");
    EXPECT_EQ(index, 3);
}

TEST(PartialMatches, Sort) {
    auto st = MakeProgramState();
    auto& m = st->ref.PartialMatches;
    m(1, 1) = "B";
    m(1, 2) = "b";
    m(2, 1) = "A";
    m(2, 2) = "a";
    m(3, 1) = "C";
    m(3, 2) = "c";
    // The second argument is the number of rows to sort. With 1 or 0 the smaller "A" in row 2 lies
    // outside the range, so row 1 must keep "B"; only a count of 3 brings it forward.
    SortPartialMatches(st->ref, 1);
    EXPECT_EQ(m(1, 1), "B");
    SortPartialMatches(st->ref, 0);
    EXPECT_EQ(m(1, 1), "B");
    SortPartialMatches(st->ref, 3);
    EXPECT_EQ(m(1, 1), "A");
    EXPECT_EQ(m(1, 2), "a");
    EXPECT_EQ(m(2, 1), "B");
    EXPECT_EQ(m(2, 2), "b");
    EXPECT_EQ(m(3, 1), "C");
    // Fifteen rows in no order put the sort through more exchanges than the three above. Each info
    // is "i" plus its call, so a row whose two columns were separated shows up in the last loop.
    const char* many[] = {"W9", "K2", "AA", "N5", "VE3", "G4", "DL1", "JA1",
                          "K1", "ZL", "PY", "LU", "EA",  "F",  "I"};
    for (int i = 1; i <= 15; ++i) {
        m(i, 1) = many[i - 1];
        m(i, 2) = std::string("i") + many[i - 1];
    }
    SortPartialMatches(st->ref, 15);
    for (int i = 1; i < 15; ++i) EXPECT_LE(m(i, 1), m(i + 1, 1));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(m(i, 2), "i" + m(i, 1));
}

// ---

class SSCall : public ::testing::Test {
  protected:
    void SetUp() override {
        st = MakeProgramState();
        st->ref.SSMults(1, 1) = "CT";
        st->ref.SSMults(2, 1) = "EMA";
        st->ref.SSMults(2, 2) = "@";
        st->ref.SSMults(3, 1) = "NLI";
    }
    // The default call differs from the K1ABC used in the exchanges by its last letter. A call
    // equal to the call field gives an empty result, which would hide what the other tests look
    // for.
    std::string Find(const std::string& exchange, const std::string& call = "K1ABD") {
        return FindCallInSSExchange(st->ref, exchange, call);
    }
    std::unique_ptr<ProgramState> st;
};

TEST_F(SSCall, CallBetweenPrecedenceAndCheck) {
    EXPECT_EQ(Find("123 A K1ABC 72 CT"), "K1ABC");
    EXPECT_EQ(Find("123 a k1abc 72 ct"), "K1ABC");       // upper case
    EXPECT_EQ(Find("12, B; K1ABC. 72 - EMA"), "K1ABC");  // punctuation vanishes
}

// The CW sender reads the copied call as the commit does: a check and section typed again are no call.
TEST_F(SSCall, ACheckAndSectionTypedAgainAreNoCall) {
    // The last check and section, 75 CT, are taken from the end, which leaves "72 CT" after the
    // precedence. That is an earlier check and section, so no call is returned. In the next line
    // K1ABC stands before the repeated pair and is still found.
    EXPECT_EQ(Find("12 A 72 CT 75 CT"), "");
    EXPECT_EQ(Find("12 A K1ABC 72 CT 75 EMA"), "K1ABC");
}

TEST_F(SSCall, SameAsCallFieldGivesNothing) {
    // The call field is compared without its surrounding blanks, so "  K1ABD " equals the K1ABD in
    // the exchange.
    EXPECT_EQ(Find("123 A K1ABD 72 CT", "  K1ABD "), "");
}

TEST_F(SSCall, NothingOrShortBetween) {
    EXPECT_EQ(Find("123 A 72 CT"), "");
    // Three characters between precedence and check are too few to count as a call, so K1A gives
    // the same empty result as nothing at all.
    EXPECT_EQ(Find("123 A K1A 72 CT"), "");
}

// Most rows spoil one part of the valid "123 A K1ABC 72 CT". Every failure returns an empty
// string, so a caller cannot tell the reasons apart.
TEST_F(SSCall, Failures) {
    EXPECT_EQ(Find("A 123 K1ABC 72 CT"), "");   // does not begin with a digit
    EXPECT_EQ(Find("123 X K1ABC 72 CT"), "");   // precedence
    EXPECT_EQ(Find("123 A K1ABC 72 XX"), "");   // section not in SSMults
    EXPECT_EQ(Find("123 A K1ABC 7A CT"), "");   // check not two digits
    EXPECT_EQ(Find("123"), "");                 // number is everything
    EXPECT_EQ(Find("123 A K1ABC 72 C5T"), "");  // a digit second from the end of the section
}

TEST_F(SSCall, SlashOnlyInsideTheField) {
    EXPECT_EQ(Find("5 B K1ABC/3 65 EMA"), "K1ABC/3");
    EXPECT_EQ(Find("/5 B K1ABC 65 CT"), "K1ABC");  // slash in the first two characters dropped
    EXPECT_EQ(Find("5 B K1ABC 65 C/T"), "K1ABC");  // slash in the last five dropped
}

// ---

TEST(WorkedCalls, EmptyIndex) {
    auto st = MakeProgramState();
    Int16 index = 0;
    // The result is true although the call is absent and nothing is inserted: it does not mean
    // "found". The full index below is the case that returns false.
    EXPECT_TRUE(FindOrInsertWorkedCall(st->calls, "K1AB", 1, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->calls.WorkedCallCount, 0);
    FindOrInsertWorkedCall(st->calls, "K1AB09", 0, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->calls.WorkedCallCount, 1);
}

// The key is the call without trailing blanks plus a two-digit number: "K1AB  " and 9 give
// "K1AB09". Keys of one call stay in the order of insertion, so 01 goes behind 09 although it is
// smaller as text. A look-up by the bare call gives the first of them.
TEST(WorkedCalls, SecondKeyOfTheSameCallGoesAfter) {
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertWorkedCall(st->calls, WorkedCallKey("K1AB  ", 9), 0, index);
    FindOrInsertWorkedCall(st->calls, WorkedCallKey("K1AB", 1), 0, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(st->calls.WorkedCalls[1], "K1AB09");
    EXPECT_EQ(st->calls.WorkedCalls[2], "K1AB01");
    FindOrInsertWorkedCall(st->calls, "K1AB", 1, index);
    EXPECT_EQ(index, 1);
}

TEST(WorkedCalls, SmallerKeyGoesFirstAndMissingCallGivesLo) {
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertWorkedCall(st->calls, "W1AW01", 0, index);
    FindOrInsertWorkedCall(st->calls, "N1XX03", 0, index);
    FindOrInsertWorkedCall(st->calls, "AA1A01", 0, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->calls.WorkedCalls[3], "W1AW01");
    // ZZ9Z is greater than all three keys, so index is one past the last, 4, and must not be read
    // as an existing entry.
    FindOrInsertWorkedCall(st->calls, "ZZ9Z", 1, index);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(st->calls.WorkedCallCount, 3);
}

// Keys past a count that was cut back are gone: the next key goes among the kept ones only. A full
// index refuses a key and keeps what it has.
TEST(WorkedCalls, CountCutBackDropsTheKeysPastItAndAFullIndexRefuses) {
    auto st = MakeProgramState();
    Int16 index = 0;
    for (const char* key : {"W1AW01", "N1XX03", "AA1A01"}) FindOrInsertWorkedCall(st->calls, key, 0, index);
    st->calls.WorkedCallCount = 2;  // AA1A01 and N1XX03 kept
    FindOrInsertWorkedCall(st->calls, "K1AB01", 0, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(st->calls.WorkedCallCount, 3);
    // K1AB01 takes rank 2 and moves N1XX03 to 3. Rank 4 is read too, to show that W1AW01, cut off
    // with the count, does not come back behind the kept keys.
    const std::vector<std::string> ranks = {st->calls.WorkedCalls[1], st->calls.WorkedCalls[2],
                                            st->calls.WorkedCalls[3], st->calls.WorkedCalls[4]};
    EXPECT_EQ(ranks, (std::vector<std::string>{"AA1A01", "K1AB01", "N1XX03", ""}));

    // Only the count is raised, no keys are added: the refusal has to come from the count reaching
    // MaxQSOs, before any key is moved.
    st->calls.WorkedCallCount = MaxQSOs;
    EXPECT_FALSE(FindOrInsertWorkedCall(st->calls, "ZZ9Z01", 0, index));
    EXPECT_EQ(st->calls.WorkedCalls[2], "K1AB01");
}

// ---

class RecordingScroll : public PrefixScrollRange {
  public:
    // Keeps every maximum in the order it was set, so a test can check how often the scroll range
    // was changed as well as the last value.
    std::vector<int> maxima;
    void SetPrefixScrollMax(int m) override { maxima.push_back(m); }
};

TEST(WorkedPrefixes, EmptyList) {
    auto st = MakeProgramState();
    RecordingScroll scroll;
    Int16 index = 0;
    FindOrInsertPrefix(*st, "K1", 1, index, &scroll);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(st->calls.PrefixIsNew);
    EXPECT_FALSE(st->score.NewMultFlag);
    // Set by hand so that the insertion has something to clear; the look-up before it must leave
    // NewMultFlag alone.
    st->win.PrefixScrollEnabled = true;
    FindOrInsertPrefix(*st, "K1", 0, index, &scroll);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(st->calls.WPXPrefixCount, 1);
    EXPECT_TRUE(st->score.NewMultFlag);
    EXPECT_FALSE(st->win.PrefixScrollEnabled);
    // Exactly one entry: the look-up did not touch the scroll range, and the insertion set it
    // once, to the new count.
    EXPECT_EQ(scroll.maxima, std::vector<int>{1});
}

TEST(WorkedPrefixes, ExistingPrefix) {
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertPrefix(*st, "K1", 0, index, nullptr);
    // Both flags are set against the expected outcome: the second call has to clear PrefixIsNew
    // itself and must not raise NewMultFlag again. Passing nullptr for the scroll range is
    // allowed.
    st->score.NewMultFlag = false;
    st->calls.PrefixIsNew = true;
    FindOrInsertPrefix(*st, "K1", 0, index, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(st->calls.PrefixIsNew);
    EXPECT_FALSE(st->score.NewMultFlag);
    EXPECT_EQ(st->calls.WPXPrefixCount, 1);
}

TEST(WorkedPrefixes, InsertInPlace) {
    auto st = MakeProgramState();
    Int16 index = 0;
    FindOrInsertPrefix(*st, "AA1", 0, index, nullptr);
    FindOrInsertPrefix(*st, "K1", 0, index, nullptr);
    // DL1 belongs between AA1 and K1, so it takes rank 2 and K1 moves from 2 to 3.
    FindOrInsertPrefix(*st, "DL1", 0, index, nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(st->calls.WPXPrefixList[3], "K1");
}

TEST(WorkedPrefixes, GrowsPastTheOldBoundOf1600) {
    auto st = MakeProgramState();
    Int16 index = 0;
    // Starting at 10000 keeps all numbers at five digits, so text order equals number order and
    // P12499, the last one, must stand at rank 2500.
    for (int i = 0; i < 2500; ++i)
        FindOrInsertPrefix(*st, "P" + std::to_string(10000 + i), 0, index, nullptr);
    EXPECT_EQ(st->calls.WPXPrefixCount, 2500);
    FindOrInsertPrefix(*st, "P12499", 1, index, nullptr);
    EXPECT_EQ(index, 2500);
    EXPECT_FALSE(st->calls.PrefixIsNew);
}

TEST(WorkedPrefixes, Sort) {
    auto st = MakeProgramState();
    // Sorting an empty list must be harmless. Below, ranks start at 1: the empty string in slot 0
    // is no prefix and must stay in place.
    SortPrefixList(st->calls);
    st->calls.WPXPrefixList = {"", "W1", "DL1", "AA1"};
    st->calls.WPXPrefixCount = 3;
    SortPrefixList(st->calls);
    EXPECT_EQ(st->calls.WPXPrefixList, (std::vector<std::string>{"", "AA1", "DL1", "W1"}));
}

// ---

class OperatingTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        st = MakeProgramState();
        st->log.NewFormat = true;
    }
    // Can be called again within a test to change the contest; the on-time totals gathered so far
    // stay.
    void Contest(Int16 c) {
        st->contest.ContestType = c;
        SetupContestOnLoad(*st);
    }
    // Stores the band-mode and the minute before adding the time, because AddOperatingTime reads
    // both from the log. It measures the gap from QSO n - 1, so call it with rising numbers. It
    // fills Log60 only, which is why SetUp turns NewFormat on.
    void QSO(Int16 n, int minute, Int16 bandMode) {
        st->log.Log60[n].BandModeIndex = bandMode;
        st->score.QSOMinutes[n] = static_cast<Int16>(minute);
        AddOperatingTime(*st, n);
    }
    std::unique_ptr<ProgramState> st;
};

TEST_F(OperatingTimeTest, ThresholdFifteen) {
    Contest(CQWW);
    QSO(1, 0, 3);
    QSO(2, 15, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 15);
    // From minute 15 to 31 is 16, one over the limit. The whole gap is dropped, not cut to 15, so
    // the total stays at 15.
    QSO(3, 31, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 15);
    EXPECT_FLOAT_EQ(st->score.OnTimeCW, 0);  // CQ WW keeps no mode totals
    EXPECT_FLOAT_EQ(st->score.OnTimePhone, 0);
}

TEST_F(OperatingTimeTest, WPXSixtySweepstakesAndNAQPThirty) {
    Contest(WPX);
    QSO(1, 0, 3);
    QSO(2, 60, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 60);
    Contest(Sweepstakes);
    // The total carries over from WPX: 60 plus the 30 minutes from QSO 2 to QSO 3 gives 90. The
    // next gap of 31 is over the limit of 30 and adds nothing.
    QSO(3, 90, 3);
    QSO(4, 121, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 90);
    Contest(NAQP);
    // With NewFormat off, NAQP reads its band-modes from Log36, so the records and minutes are
    // filled by hand instead of through QSO(). A gap of exactly 30 still counts.
    st->log.NewFormat = false;
    st->log.Log36[1].BandModeIndex = 4;
    st->log.Log36[2].BandModeIndex = 4;
    st->score.QSOMinutes[1] = 0;
    st->score.QSOMinutes[2] = 30;
    AddOperatingTime(*st, 2);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[4], 30);
}

TEST_F(OperatingTimeTest, BandChangeSplitsHalfAndHalf) {
    Contest(CQWW);
    QSO(1, 0, 3);
    // The 10 minutes between QSOs on different band-modes are shared, 5 to the one left and 5 to
    // the one entered.
    QSO(2, 10, 4);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 5);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[4], 5);
}

TEST_F(OperatingTimeTest, MixedModeHomeContest) {
    Contest(ZOB);
    QSO(1, 0, 11);
    // Band-mode 11 counts as phone and 3 as CW, so the 7 minutes are halved in the mode totals as
    // well. The odd gap shows that the halves keep their fraction.
    QSO(2, 7, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimePhone, 3.5f);
    EXPECT_FLOAT_EQ(st->score.OnTimeCW, 3.5f);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[11], 3.5f);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 3.5f);
}

// A gap back in time (a clock set back, a QSO edited to a later time) counts nothing, as the total and the
// post-contest pass count it: no band shows a negative time.
TEST_F(OperatingTimeTest, NegativeAndZeroGaps) {
    Contest(ZOB);
    QSO(1, 100, 3);
    QSO(2, 90, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 0);
    EXPECT_FLOAT_EQ(st->score.OnTimeCW, 0);
    QSO(3, 90, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 0);
    // The gap is measured from the QSO just before, at 90, not from the latest minute seen, 100.
    // So 95 adds 5 again after the step back.
    QSO(4, 95, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 5);
}

TEST_F(OperatingTimeTest, FirstQSOHasNoGap) {
    Contest(ZOB);
    // Minute 50 must not be counted as a gap from minute 0.
    QSO(1, 50, 3);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[3], 0);
}

TEST_F(OperatingTimeTest, TwentySixByteLogReadsLog26) {
    Contest(CQWW);
    st->log.NewFormat = false;
    st->log.Log26[1].BandModeIndex = 2;
    st->log.Log26[2].BandModeIndex = 2;
    // Only the second minute is set; the gap of 4 relies on QSOMinutes[1] starting at 0 in a new
    // state.
    st->score.QSOMinutes[2] = 4;
    AddOperatingTime(*st, 2);
    EXPECT_FLOAT_EQ(st->score.OnTimeByBandMode[2], 4);
}

}  // namespace zob
