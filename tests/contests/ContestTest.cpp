// Points and multipliers of the contests through the commit, case by case, and the pieces the
// contests share: the W/VE point rule of CQ WW and WPX and the score text.
#include "contests/Contest.h"

#include "entry/CommitFixture.h"

namespace zob::test {

// --- The W/VE point rule, by prefix, band and own country ---

struct DXPointsCase {
    Int16 contest;
    bool ownIsW, ownIsVE;
    const char* prefix;
    Int16 band;
    const char* points;
};

TEST(DXQSOPoints, ByPrefixBandAndOwnCountry) {
    const DXPointsCase cases[] = {
        {WPX, true, false, "K1", 3, "1"},     {WPX, true, false, "W9", 5, "1"},
        {WPX, true, false, "VE3", 2, "2"},    {WPX, true, false, "VE3", 5, "4"},
        {WPX, true, false, "KH6", 3, "3"},    {WPX, true, false, "KH6", 6, "6"},
        {WPX, true, false, "KL7", 3, "2"},    {WPX, true, false, "KL7", 4, "4"},
        {WPX, true, false, "DL1", 11, "3"},   {WPX, true, false, "DL1", 12, "6"},
        {WPX, true, false, "AA1", 3, "1"},    {WPX, true, false, "XE1", 3, "2"},
        {WPX, true, false, "PJ7", 3, "2"},    {WPX, true, false, "PJ2", 3, "3"},
        {WPX, true, false, "J6", 3, "2"},     {WPX, true, false, "", 3, "3"},
        {WPX, false, true, "VA3", 3, "1"},    {WPX, false, true, "K1", 4, "4"},
        {WPX, true, true, "K1", 3, "1"},      {WPX, false, false, "K1", 3, ""},
        {CQWW, false, true, "VA3", 3, "0"},   {CQWW, false, true, "W1", 3, "2"},
        {CQWW, false, true, "XE1", 3, "2"},   {CQWW, false, true, "JA1", 3, "3"},
        {CQWW, true, false, "K1", 3, "0"},    {CQWW, true, false, "VO1", 3, "2"},
        {ARRLDX, true, false, "K1", 3, ""},
    };
    for (const DXPointsCase& c : cases) {
        auto st = MakeProgramState();
        st->contest.ContestType = c.contest;
        st->contest.OwnIsW = c.ownIsW;
        st->contest.OwnIsVE = c.ownIsVE;
        st->radio.CurBand = c.band;
        EXPECT_EQ(DXQSOPoints(*st, 0, c.prefix), c.points) << c.contest << " " << c.prefix << " " << c.band;
    }
}

TEST(ScoreText, ThousandsSeparatorsFromFourToSevenDigits) {
    EXPECT_EQ(ScoreText(999), "999");
    EXPECT_EQ(ScoreText(1000), "1,000");
    EXPECT_EQ(ScoreText(123456), "123,456");
    EXPECT_EQ(ScoreText(1234567), "1,234,567");
    EXPECT_EQ(ScoreText(12345678), "12345678");
}

// --- Points of one QSO through the commit ---

struct PointsCase {
    const char* why;
    ContestChoice contest;
    Int16 bandMode;
    const char* call;
    const char* exchange;
    const char* points;
};

class CommitPoints : public CommitFixture, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(CommitPoints, OfOneQSO) {
    const PointsCase& c = GetParam();
    NewLog(c.contest, c.bandMode);
    ASSERT_TRUE(Enter(c.call, c.exchange));
    EXPECT_EQ(RawRecord(1).substr(25, 1), c.points);
}

const PointsCase kPoints[] = {
    {"home contest phone", {ZOB, false, false, true}, 11, "K1ABC", "5 ALDN", "2"},
    {"ARRL 10 m CW /N", {ARRL10, true, false, false, true}, 1, "K1ABC/N", "MA", "8"},
    {"ARRL 10 m CW /T", {ARRL10, true, false, false, true}, 1, "K1ABC/T", "MA", "8"},
    {"ARRL 10 m phone /N", {ARRL10, false, false, false, true}, 9, "K1ABC/N", "MA", "2"},
    {"ARRL 10 m CW /P", {ARRL10, true, false, false, true}, 1, "K1ABC/P", "MA", "4"},
    {"All Asian 160 m CW", {AllAsian, true, false, false, false, "EU"}, 6, "JA1ABC", "35", "3"},
    {"All Asian 80 m phone", {AllAsian, false, false, false, false, "EU"}, 13, "JA1ABC", "35", "2"},
    {"All Asian a European", {AllAsian, true, false, false, false, "EU"}, 3, "DL1ABC", "35", "0"},
    {"WPX Europe to Europe 20 m", {WPX, true, false, false, false, "EU"}, 3, "DL1ABC", "5", "1"},
    {"WPX Europe to Europe 40 m", {WPX, true, false, false, false, "EU"}, 4, "DL1ABC", "5", "2"},
    {"WPX Europe to North America 40 m", {WPX, true, false, false, false, "EU"}, 4, "K1ABC", "5", "6"},
    {"WPX inside North America", {WPX, true, false, false, false, "NA"}, 4, "XE1ABC", "5", "4"},
    {"WPX USA to Canada 15 m", {WPX, true, false, true}, 2, "VE3ABC", "5", "2"},
    {"CQ WW Europe to Europe", {CQWW, true, false, false, false, "EU"}, 3, "DL1ABC", "14", "1"},
    {"CQ WW North America to North America", {CQWW, true, false, false, false, "NA"}, 3, "XE1ABC", "6", "2"},
    {"CQ WW unknown country", {CQWW, true, false, false, false, "EU"}, 3, "ZZ1ABC", "6", "3"},
    {"PA QSO Party CW 80 m", {PAQP, true}, 5, "K1ABC", "7 ALL", "2"},
    {"PA QSO Party phone", {PAQP, false}, 11, "K1ABC", "7 ALL", "1"},
    {"New England phone", {NEQP, false}, 11, "K1ABC", "FAICT", "1"},
    {"generic phone", {GenericLog, false}, 11, "K1ABC", "", "1"},
    {"ARRL DX, a US station works Canada", {ARRLDX, true, false, true, false, "NA", true}, 3, "VE3ABC", "100",
     "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommitPoints, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return "Case" + std::to_string(info.index + 1); });

// --- Multipliers across QSOs ---

TEST_F(CommitFixture, HomeContestInsideCountsEveryCountyAsRowFive) {
    NewLog({ZOB, true, true, true});
    ProgramState& st = St();
    const std::string county = st.ref.ZOBCounties(3, 1);
    ASSERT_TRUE(Enter("K1ABC", "1 " + county));
    EXPECT_EQ(RawRecord(1).substr(20, 5), FixedText<5>(county).Str());
    EXPECT_EQ(st.score.NewMultIndex, 5);
    EXPECT_EQ(st.score.TotalMults, 1);
    ASSERT_TRUE(Enter("K2ABC", "2 " + st.ref.ZOBCounties(4, 1)));
    EXPECT_EQ(st.score.TotalMults, 1);  // another home county is no new multiplier
    ASSERT_TRUE(Enter("K3ABC", "3 MA"));  // a state: the general search
    EXPECT_EQ(RawRecord(3).substr(20, 5), " 2   ");
    EXPECT_EQ(st.score.TotalMults, 2);
}

TEST_F(CommitFixture, SprintRowElevenIsNeverAMultiplier) {
    NewLog({Sprint, true});
    const std::string row11 = St().ref.SprintMults(11, 1);
    ASSERT_TRUE(Enter("K1ABC", "1 BOB " + row11));
    EXPECT_EQ(RawRecord(1).substr(20, 5), FixedText<5>(row11).Str());
    EXPECT_EQ(St().score.TotalMults, 0);
}

TEST_F(CommitFixture, SweepstakesSectionInTwoRows) {
    NewLog({Sweepstakes, true});
    ProgramState& st = St();
    st.ref.SSMults(60, 2) = "OH";  // a spelling in two rows, both still needed
    ASSERT_TRUE(Enter("K1ABC", "1 A 73 OH"));
    EXPECT_EQ(st.ref.SSMults(59, 4), "Y");
    EXPECT_EQ(st.ref.SSMults(60, 4), "Y");
    EXPECT_EQ(st.score.NewMultIndex, 60);
    EXPECT_EQ(st.score.TotalMults, 1);
    EXPECT_EQ(RawRecord(1).substr(20, 5), "A73" + st.ref.SSShortForms[60]);
}

TEST_F(CommitFixture, ARRL10StatePerModeAndCountriesPerBandMode) {
    NewLog({ARRL10, true, false, false, true}, 1);
    ProgramState& st = St();
    ASSERT_TRUE(Enter("K1ABC", "MA"));
    ASSERT_TRUE(Enter("K1ABD", "MA"));  // the state again: flag and index set, nothing counted
    EXPECT_TRUE(st.score.NewMultFlag);
    EXPECT_EQ(st.score.NewMultIndex, 2);
    EXPECT_EQ(st.score.TenMultsCW, 1);
    EXPECT_EQ(st.score.TotalMults, 1);
    ASSERT_TRUE(Enter("DL1ABC", "5"));
    ASSERT_TRUE(Enter("DL1ABD", "6"));
    EXPECT_EQ(st.score.TotalMults, 2);
    EXPECT_EQ(RawRecord(3).substr(20, 5), "DL   ");
    EXPECT_EQ(st.score.CWQSOCount, 4);
    EXPECT_EQ(st.score.QSOPoints, 16);
}

TEST_F(CommitFixture, CQWWUnknownCountryStillCountsItsZone) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("ZZ1ABC", "6"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), "     ");
    EXPECT_EQ(St().score.TotalMults, 1);
    ASSERT_FALSE(views.calls.empty());
    EXPECT_EQ(views.calls[0], "ClearMult");
    EXPECT_EQ(views.calls[2], "ZnCty []");  // no country row for an unknown country
}

// A station at sea counts its zone and no country, whatever designators stand with MM; a call that only
// holds the letters MM is no maritime mobile.
TEST_F(CommitFixture, CQWWMaritimeMobileCountsItsZoneAndNoCountry) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("DL1ABC/MM", "33"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), "     ");
    EXPECT_EQ(St().score.TotalMults, 1);
    ASSERT_TRUE(Enter("W1A/MM/QRP", "25"));
    EXPECT_EQ(RawRecord(2).substr(20, 5), "     ");
    EXPECT_EQ(St().score.TotalMults, 2);
    ASSERT_TRUE(Enter("W1MM", "5"));
    EXPECT_EQ(RawRecord(3).substr(20, 5), "K    ");
    EXPECT_EQ(St().score.TotalMults, 4);
}

TEST_F(CommitFixture, AllAsianPrefixIsNewOnEachBandMode) {
    NewLog({AllAsian, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "35"));
    ASSERT_TRUE(Enter("JA1ABD", "35"));
    EXPECT_EQ(St().score.TotalMults, 1);
    St().radio.CurBand = 4;
    ASSERT_TRUE(Enter("JA1ABE", "35"));
    EXPECT_EQ(St().score.TotalMults, 2);
    EXPECT_EQ(St().score.AAPrefixes(1, 4), "JA1");
}

// Enter in the exchange field: the verdict is the dupe rule's on the call that is logged, on the band it
// is logged on, whatever the check made when that field took the focus left behind (for a call typed over
// since, or on a band left since), as a reload of the log gives it again.
TEST_F(CommitFixture, ExchangeFieldEnterJudgesTheLoggedCallOnItsBand) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    St().calls.DupeFound = true;
    ASSERT_TRUE(Enter("JA9XYZ", "25", 1));
    EXPECT_EQ(RawRecord(2).substr(25, 1), "3");
    St().calls.DupeFound = false;
    ASSERT_TRUE(Enter("JA1ABC", "25", 1));
    EXPECT_EQ(RawRecord(3).substr(25, 1), "0");
    EXPECT_TRUE(St().calls.DupeFound);
}

// --- Tallies and time stamps ---

TEST_F(CommitFixture, PAQPTalliesInTenthsAndTheScore) {
    NewLog({PAQP, true});
    ProgramState& st = St();
    ASSERT_TRUE(Enter("K1ABC", "7 ALL"));  // CW 20 m: 15
    st.radio.CurBand = 11;
    ASSERT_TRUE(Enter("K1ABC", "7 ALL"));  // phone: 10
    st.radio.CurBand = 3;
    ASSERT_TRUE(Enter("K1ABC", "7 ALL"));  // a dupe: 0, counted in neither mode
    EXPECT_EQ(st.score.QSOPoints, 25);
    EXPECT_EQ(st.score.CWQSOCount, 1);
    EXPECT_EQ(st.score.SSBQSOCount, 1);
    st.radio.CurBand = 11;
    ASSERT_TRUE(Enter("K1ABC", "7 ALL"));  // a phone dupe neither
    EXPECT_EQ(st.score.CWQSOCount, 1);
    EXPECT_EQ(st.score.SSBQSOCount, 1);
    st.radio.CurBand = 3;
    EXPECT_EQ(st.score.PointsPerBandMode[3], 15);
    EXPECT_EQ(st.score.Score, 2);  // 2.5 x 1 to the even 2
    st.score.QSOPoints = 740;
    st.score.TotalMults = 10;
    ASSERT_TRUE(Enter("K2ABC", "1 ADA"));
    EXPECT_EQ(st.score.Score, 830);  // 75.5 points x 11 multipliers = 830.5, to the even 830
}

TEST_F(CommitFixture, DateChangeRaisesTheContestDayAndOnTimeFollowsGaps) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ProgramState& st = St();
    f.fake.clock.now = LocalDateTime{2026, 11, 28, 23, 50, 0};
    ASSERT_TRUE(Enter("JA1AA", "25"));
    EXPECT_EQ(st.score.QSOMinutes[1], 23 * 60 + 50);
    f.fake.clock.now = LocalDateTime{2026, 11, 29, 0, 5, 0};  // 15 minutes later, the next day
    ASSERT_TRUE(Enter("JA1AB", "25"));
    EXPECT_EQ(st.contest.ContestDay, 2);
    EXPECT_EQ(st.score.QSOMinutes[2], 1440 + 5);
    EXPECT_EQ(st.score.OnTimeMinutes, 15);
    EXPECT_EQ(st.score.OnBandMinutes, 15);
    f.fake.clock.now.minute = 21;  // 16 minutes: off time
    ASSERT_TRUE(Enter("JA1AC", "25"));
    EXPECT_EQ(st.score.OnTimeMinutes, 15);
    st.radio.CurBand = 4;
    f.fake.clock.now.minute = 25;  // a new band-mode: the gap counts on time only
    ASSERT_TRUE(Enter("JA1AD", "25"));
    EXPECT_EQ(st.score.OnTimeMinutes, 19);
    EXPECT_EQ(st.score.OnBandMinutes, 0);
}

}  // namespace zob::test

namespace zob::test {

// The per-band-mode columns of the NAQP and ARRL DX (DX side) tables stop at band-mode 14: a QSO on
// a WARC band-mode is logged with its multiplier text and counts nothing.
TEST_F(CommitFixture, BandModesWithoutAWorkedColumnCountNothing) {
    NewLog({NAQP, true}, 22);
    ASSERT_TRUE(Enter("K1ABC", "BOB OH"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), " 39  ");
    EXPECT_EQ(St().score.TotalMults, 0);

    NewLog({ARRLDX, true, false, false, false, "EU", false}, 22);
    ASSERT_TRUE(Enter("K1ABC", "MA"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), "MA   ");
    EXPECT_EQ(St().score.TotalMults, 0);
}

// ARRL DX counts only the countries that are entities: the Vienna centre's starred alias is not read
// there, while CQ WW logs it as a country of its own.
TEST_F(CommitFixture, OnlyARRLDXLooksPastTheStarredCountries) {
    NewLog({ARRLDX, true, false, true, false, "NA", true});
    ASSERT_TRUE(Enter("4U1VIC", "100"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), "     ");
    EXPECT_EQ(St().score.TotalMults, 0);

    NewLog({CQWW, true, false, true, false, "NA"});
    ASSERT_TRUE(Enter("4U1VIC", "15"));
    EXPECT_EQ(RawRecord(1).substr(20, 5), "4U1V ");
}

}  // namespace zob::test
