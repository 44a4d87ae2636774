/*
 * Checks the texts, positions and visibility that the QSO statistics window gets from the program
 * state, without a window. A test builds a state with StatsState, sets score counters directly or
 * appends QSOs with AddQSOs, and compares the labels returned by UpdateQSOStats or LayoutQSOStats.
 * The counters are not derived from the added QSOs, so a test that needs both must keep them
 * consistent itself. An update label without a text means that the window keeps what it already
 * shows, which is different from an empty text. The clock is passed in, so rates that end at the
 * present minute can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "logfile/DateCode.h"
#include "views/QSOStatsModel.h"

namespace zob {
namespace {

// A clock that counts its reads.
class CountingClock : public FakeClock {
  public:
    // Lets a test prove that the time is read once when the present minute is wanted and not at
    // all otherwise.
    int reads = 0;
    LocalDateTime Now() override {
        ++reads;
        return FakeClock::Now();
    }
};

// QSONr is the next free index, so 1 means an empty log. Exactly one of the two modes is allowed,
// chosen by `phone`; the GMT flag is a text, not a bool.
std::unique_ptr<ProgramState> StatsState(Int16 contest, bool phone = false) {
    auto s = MakeProgramState();
    FillBandNames(*s);
    FillBandModeIndexes(*s);
    s->contest.ContestType = contest;
    s->contest.ModeAllowed[1] = phone;
    s->contest.ModeAllowed[2] = !phone;
    s->log.NewFormat = true;
    s->log.QSONr = 1;
    s->settings.IsGMTFlag = "True";
    s->contest.ContestDay = 1;
    return s;
}

// Joins with CRLF between the lines and none at the end. The `first` flag, rather than a test for
// an empty `out`, keeps the separator after an empty first line, and empty lines inside a column
// keep their place.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    bool first = true;
    for (const char* l : lines) {
        if (!first) out += "\r\n";
        out += l;
        first = false;
    }
    return out;
}

// The date code of a day of May 2025, as a QSO of that day carries it.
Int16 May2025(int day) { return GetGMTDate(LocalDateTime{2025, 5, day, 12, 0, 0}, 0); }

// Returns a reference into `u`, so the update must outlive the result; do not pass a temporary and
// keep what comes back.
const std::optional<std::string>& TextOf(const QSOStatsUpdate& u, int label) {
    return u.labels[static_cast<std::size_t>(label)].text;
}

// Adds QSOs at the given minutes (day 1), each with the given points digit.
void AddQSOs(ProgramState& s, const std::vector<int>& minutes, char points = '1', Int16 date = 5158) {
    // Appends after the QSOs already there, so several calls build one log with different points.
    // Minutes are stored in the given order, without sorting.
    for (int m : minutes) {
        const int n = s.log.QSONr;
        s.score.QSOMinutes[n] = static_cast<Int16>(m);
        s.log.Log60[n].QSODate = date;
        s.log.Log60[n].Points = std::string(1, points);
        s.log.QSONr = static_cast<Int16>(n + 1);
    }
}

std::vector<int> Every(int first, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i * step);
    return v;
}

}  // namespace

TEST(StatsNumbers, RateTextAndWholeNumbers) {
    // The limit is strict: 0.6 minutes is exactly 0.01 h and gives dashes. Above it the rate is
    // capped at 999 and cut down, so 7 QSOs in 120 minutes, 3.5 per hour, give 3. WholeNumberText
    // differs on both counts: it rounds, and it turns zero into an empty text.
    EXPECT_EQ(StatsRateText(5, 0.6f), "--");     // 0.01 h is not more than 0.01 h
    EXPECT_EQ(StatsRateText(30, 1.5f), "999");   // 1200 per hour
    EXPECT_EQ(StatsRateText(10, 60.0f), "10");
    EXPECT_EQ(StatsRateText(7, 120.0f), "3");    // the fraction dropped
    EXPECT_EQ(StatsRateText(0, 60.0f), "0");
    EXPECT_EQ(WholeNumberText(0), "");
    EXPECT_EQ(WholeNumberText(2.5), "2");  // a half to the even neighbour
    EXPECT_EQ(WholeNumberText(3.5), "4");
    EXPECT_EQ(WholeNumberText(19.6), "20");
}

// Group A: ARRL DX shows the phone band-mode in a column when phone is allowed.
TEST(StatsBandTable, ArrlDxColumnsFollowTheAllowedMode) {
    struct Case {
        bool phone;
        int bm;
    };
    // The same 20 m column is fed from index 11 for phone and index 3 for CW. 12 QSOs in 30
    // minutes give the rate 24; the "All" column leaves its time and rate lines empty.
    for (const Case c : {Case{true, 11}, Case{false, 3}}) {
        auto s = StatsState(ARRLDX, c.phone);
        s->score.QSOsPerBandMode[c.bm] = 12;
        s->score.OnTimeByBandMode[c.bm] = 30;
        s->score.MultsByBandMode[c.bm] = 5;
        s->score.TotalMults = 5;
        AddQSOs(*s, Every(0, 2, 12));
        FakeClock clock;
        auto u = UpdateQSOStats(*s, false, clock);
        EXPECT_EQ(TextOf(u, BMTotal(3)), Lines({"20m", "12", "0:30", "24", "5"})) << c.phone;
        EXPECT_FALSE(TextOf(u, BMTotal(2))) << "a band without QSOs keeps its text";
        EXPECT_EQ(TextOf(u, LabelAll), Lines({"All", "12", "", "", "5"}));
    }
}

// Group B: phone "/" CW values; the "All" column writes its zeros, a band column shows "--".
TEST(StatsBandTable, ZobAllColumnAgainstABandColumn) {
    auto s = StatsState(ZOB);
    s->score.SSBQSOCount = 12;
    s->score.QSOsPerBandMode[11] = 12;  // 20 m phone
    s->score.BandModePoints[11] = 24;
    s->score.OnTimeByBandMode[11] = 60;
    s->score.OnTimePhone = 60;
    s->score.MultsByBandMode[11] = 3;
    s->score.TotalMults = 3;
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    // The 12 phone QSOs and 24 points fall in 60 minutes, so the rates equal the counts. CW has no
    // operating time, hence its dashes; only the count line tells the two columns apart, with 0
    // against "--".
    EXPECT_EQ(TextOf(u, LabelAll), Lines({"All", "12/0", "12/--", "24/--", "3"}));
    EXPECT_EQ(TextOf(u, BMTotal(3)), Lines({"20m", "12/--", "12/--", "24/--", "3"}));
    EXPECT_FALSE(TextOf(u, BMTotal(1)));
    // A band with CW QSOs only is written too: mixed groups keep a band only when neither mode has one.
    s->score.QSOsPerBandMode[4] = 1;  // 40 m CW
    u = UpdateQSOStats(*s, false, clock);
    EXPECT_TRUE(TextOf(u, BMTotal(4)));
}

TEST(StatsBandTable, PennsylvaniaCWPointsRoundHalvesToEven) {
    struct Case {
        int cw;
        const char* rate;
    };
    // At 1.5 points per CW QSO, 5 QSOs make 7.5 and 3 make 4.5, which round to the even 8 and 4.
    // The 60 minutes on CW make the hourly rate equal to the points.
    for (const Case c : {Case{5, "8"}, Case{3, "4"}}) {
        auto s = StatsState(PAQP);
        s->score.CWQSOCount = static_cast<Int16>(c.cw);
        s->score.OnTimeCW = 60;
        FakeClock clock;
        auto u = UpdateQSOStats(*s, false, clock);
        const std::string all = *TextOf(u, LabelAll);
        // The line breaks on both sides force a match with a whole line, so a longer number ending
        // in the same digit does not pass.
        EXPECT_NE(all.find("\r\n--/" + std::string(c.rate) + "\r\n"), std::string::npos) << all;
    }
}

TEST(StatsBandTable, GenericCountsACountryOnBothModesOnce) {
    auto s = StatsState(GenericLog);
    // Country 7 has QSOs in both modes and country 9 in CW only: two countries, not three. The QSO
    // line stays 0/0 because the per-country counters do not feed it.
    s->score.SSBQSOsByCountry[7] = 2;
    s->score.CWQSOsByCountry[7] = 1;
    s->score.CWQSOsByCountry[9] = 1;
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, LabelAll), Lines({"All", "0/0", "--/--", "2"}));
}

TEST(StatsBandTable, TenMeterWritesBothColumnsOnAnEmptyLog) {
    auto s = StatsState(ARRL10);
    // This contest has one band, so the first two band columns are used for the modes: slot 1 for
    // CW, slot 2 for phone. One active band puts phone one 700 step to the right, at 2500.
    s->contest.BandEnabled[1] = true;
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, BMTotal(1)), Lines({"CW", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(TextOf(u, BMTotal(2)), Lines({"PH", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(TextOf(u, LabelAll), Lines({"ALL", "0", "--", "--", "--", "--"}));
    // The phone column stands after the last active band.
    EXPECT_EQ(u.labels[BMTotal(1)].left, 1800);
    EXPECT_EQ(u.labels[BMTotal(2)].left, 2500);
    EXPECT_EQ(u.labels[BMTotal(2)].visible, true);
    // Points beyond 16 bits: 9000 CW QSOs are 36000 points.
    s->score.CWQSOCount = 9000;
    s->log.QSONr = 9001;
    s->score.OnTimeCW = 6000;  // 100 hours
    u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, BMTotal(1)), Lines({"CW", "9000", "90", "360", "--", "--"}));
}

TEST(StatsBandTable, ColumnsStand700ApartByActiveBands) {
    auto s = StatsState(ARRLDX);
    for (int slot : {1, 3, 5, 7}) s->contest.BandEnabled[slot] = true;  // 6 m outside ARRL DX's range
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    // The position counts active bands, not slot numbers: slot 7 is the fourth active one and
    // stands at 1800 + 3 * 700 = 3900.
    EXPECT_EQ(u.labels[BMTotal(1)].left, 1800);
    EXPECT_EQ(u.labels[BMTotal(3)].left, 2500);
    EXPECT_EQ(u.labels[BMTotal(5)].left, 3200);
    EXPECT_EQ(u.labels[BMTotal(7)].left, 3900);
    EXPECT_EQ(u.labels[BMTotal(7)].visible, true);
    EXPECT_FALSE(TextOf(u, BMTotal(7))) << "no update writes the 6 m column";
    EXPECT_EQ(u.labels[BMTotal(2)].visible, false);
}

TEST(StatsBandTable, CQWWPointsColumn) {
    auto s = StatsState(CQWW);
    s->score.QSOsPerBandMode[3] = 10;
    s->score.PointsPerBandMode[3] = 25;
    s->score.AvgPointsPerBandMode[3] = 2.5f;
    s->score.BandModePoints[3] = 25;
    s->score.OnTimeByBandMode[3] = 30;
    s->score.CountriesByBandMode[3] = 4;
    s->score.ZonesByBandMode[3] = 3;
    s->score.QSOPoints = 25;
    s->score.TotalMults = 7;
    AddQSOs(*s, Every(0, 3, 10));
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    // 25 points over 10 QSOs average 2.50; in 30 minutes they make 20 QSOs and 50 points per hour.
    // The last two lines are countries and zones, kept apart although TotalMults holds their sum,
    // 7.
    EXPECT_EQ(TextOf(u, BMTotal(3)), Lines({"20m", "10", "25", "2.50", "20", "50", "4", "3"}));
    EXPECT_EQ(TextOf(u, LabelAll), Lines({"All", "10", "25", "2.50", "", "", "4", "3"}));
}

TEST(StatsLayout, PerContestLoadLayout) {
    auto sprint = StatsState(Sprint);
    auto l = LayoutQSOStats(*sprint);
    EXPECT_EQ(l.RatesTop, 400);
    // Sprint shows slots 3 to 5 only, 600 apart from 1600, while the generic log below shows all
    // 11 slots, 800 apart from 1800.
    EXPECT_EQ(l.labels[BMTotal(3)].left, 1600);
    EXPECT_EQ(l.labels[BMTotal(4)].left, 2200);
    EXPECT_EQ(l.labels[BMTotal(5)].left, 2800);
    EXPECT_FALSE(l.labels[BMTotal(1)].visible);
    EXPECT_FALSE(l.labels[BMTotal(6)].visible);

    auto generic = StatsState(GenericLog);
    l = LayoutQSOStats(*generic);
    for (int slot = 1; slot <= 11; ++slot) {
        EXPECT_TRUE(l.labels[BMTotal(slot)].visible);
        EXPECT_EQ(l.labels[BMTotal(slot)].left, 1800 + (slot - 1) * 800);
    }
    EXPECT_EQ(l.labels[BMTotal(11)].caption, Lines({"30m", "--", "--", "--"}));
    EXPECT_EQ(l.labels[RatesLabel].caption, "QSOs per Hour");
    EXPECT_EQ(l.labels[Label1].caption, "SSB/CW:");
    EXPECT_EQ(l.labels[Label1].top, 450 + 1360);

    auto wpx = StatsState(WPX);
    wpx->contest.OwnContinent = "EU";
    l = LayoutQSOStats(*wpx);
    EXPECT_EQ(l.RatesTop, 800);
    EXPECT_EQ(l.labels[Label2].caption, " EU:");
    EXPECT_TRUE(l.labels[Label2].visible);
    EXPECT_FALSE(l.labels[Label4].visible);
    EXPECT_EQ(l.labels[BMTotal(1)].caption, Lines({"10m", "--", "--", "--", "--", "--", "--"}));
    // The separator's height follows RatesTop, so moving the rate lines moves it along.
    EXPECT_EQ(l.SeparatorY(), 800 + 655);
}

// The rate lines on a fixed clock.
TEST(StatsRates, EmptyLogKeepsTheRateLines) {
    auto s = StatsState(CQWW);
    CountingClock clock;
    // With no QSO there is nothing to end a window at, so the rate lines keep their text even when
    // the present time is asked for; the time lines are still written, as zeros.
    auto u = UpdateQSOStats(*s, true, clock);
    EXPECT_FALSE(TextOf(u, LastHrLabel));
    EXPECT_FALSE(TextOf(u, Last10Label));
    EXPECT_FALSE(TextOf(u, OverallLabel));
    EXPECT_EQ(TextOf(u, OnTimeLabel), "     Total: 00:00");
    EXPECT_EQ(TextOf(u, OnBandTimeLabel), "On Band: 00:00");
}

TEST(StatsRates, LastTenNeedsElevenQSOsAndASpan) {
    struct Case {
        std::vector<int> minutes;
        std::optional<std::string> last10;
    };
    // The window is the last ten QSOs, and an eleventh must exist before them. In the second case
    // minute 0 lies outside it, so 10 QSOs from minute 100 to 130 give 20 per hour. A span of zero
    // would mean dividing by zero.
    const Case cases[] = {
        {Every(100, 3, 10), std::nullopt},           // 10 QSOs: the line keeps its text
        {{0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 130}, "Last 10: 20/20"},  // QSOs 2..11 over 30 min
        {std::vector<int>(11, 100), std::nullopt},   // span 0
    };
    for (const Case& c : cases) {
        auto s = StatsState(CQWW);
        AddQSOs(*s, c.minutes);
        FakeClock clock;
        auto u = UpdateQSOStats(*s, false, clock);
        EXPECT_EQ(TextOf(u, Last10Label), c.last10) << c.minutes.size();
    }
}

TEST(StatsRates, PennsylvaniaLastTenCountsTenths) {
    auto s = StatsState(PAQP);
    // The span is 60 minutes, so the rates equal the sums. The expected 12 fits four QSOs at 1.5
    // points and six at 1; adding the digits 3 and 1 themselves would give 18.
    AddQSOs(*s, {0});
    AddQSOs(*s, Every(10, 6, 4), '3');
    AddQSOs(*s, Every(40, 6, 6), '1');  // QSOs 2..11 over minutes 10..70
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, Last10Label), "Last 10: 10/12");
}

TEST(StatsRates, OverallAndContestsWithoutPoints) {
    auto s = StatsState(CWOpen);
    // The 30 QSOs span only 29 minutes, less than the hour that the last-hour line needs. The
    // overall rate uses the 60 minutes of on time instead.
    AddQSOs(*s, Every(0, 1, 30));
    s->score.OnTimeMinutes = 60;
    s->score.QSOPoints = 30;
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, OverallLabel), "Overall: 30");
    EXPECT_EQ(TextOf(u, LastHrLabel), std::nullopt) << "the first hour keeps its text";
    s->contest.ContestType = ZOB;
    u = UpdateQSOStats(*s, false, clock);
    EXPECT_EQ(TextOf(u, OverallLabel), "Overall: 30/30");
    EXPECT_EQ(TextOf(u, OnTimeLabel), "     Total: 01:00");
}

TEST(StatsRates, LastHourEndsAtThePresentMinuteOnlyWithinTheThreshold) {
    // QSOs every 2 minutes from 0:00 to 2:58 on day 1; the last at minute 178.
    auto s = StatsState(CQWW);
    s->contest.OffTimeThreshold = 15;
    AddQSOs(*s, Every(0, 2, 90), '1', May2025(15));
    struct Case {
        int clockMinute;
        bool useNow;
        const char* line;
    };
    // The last QSO is at minute 178 and the threshold is 15. Five minutes later the window may end
    // at the present, and (178 - 124) / 2 + 1 = 28 QSOs fall in it. After 20 minutes it ends at
    // the last QSO, as it does without `useNow`, and takes in 118 to 178: 31.
    const Case cases[] = {
        {178 + 5, true, "Last Hr: 28/28"},    // window 123..183: QSOs at 124..178
        {178 + 20, true, "Last Hr: 31/31"},   // back to the 60 minutes before the last QSO: 118..178
        {178 + 5, false, "Last Hr: 31/31"},
    };
    for (const Case& c : cases) {
        CountingClock clock;
        clock.now = LocalDateTime{2025, 5, 15, c.clockMinute / 60, c.clockMinute % 60, 0};
        auto u = UpdateQSOStats(*s, c.useNow, clock);
        EXPECT_EQ(TextOf(u, LastHrLabel), c.line) << c.clockMinute << " " << c.useNow;
        EXPECT_EQ(clock.reads, c.useNow ? 1 : 0);
    }
}

TEST(StatsRates, PresentDayMovesPastTheLastQSOsDate) {
    struct Case {
        LocalDateTime now;
        std::string timeCorrection;
        Int16 contestDay;
        std::optional<std::string> line;
    };
    // The last QSO: day 1 (May 15th 2025, code 25155), 23:55 = minute 1435.
    // Ending at the present minute (1441) the window 1381..1441 holds QSOs 1385..1435: 11. A present
    // minute before the last QSO ends the window there, before the first QSO: the line keeps its text.
    const Case cases[] = {
        {{2025, 5, 16, 0, 1, 0}, "", 1, "Last Hr: 11/11"},   // next date: day 2, minute 1441
        {{2025, 5, 15, 0, 1, 0}, "", 1, std::nullopt},       // same date: minute 1
        {{2025, 5, 15, 23, 1, 0}, "1", 1, "Last Hr: 11/11"}, // an hour's correction carries into the 16th
        {{2025, 5, 16, 0, 1, 0}, "", 18, std::nullopt},      // from day 18 on the day stays
    };
    for (const Case& c : cases) {
        auto s = StatsState(CQWW);
        s->settings.IsGMTFlag = c.timeCorrection.empty() ? "True" : "False";
        s->settings.TimeCorrection = c.timeCorrection;
        s->contest.OffTimeThreshold = 15;
        s->contest.ContestDay = c.contestDay;
        // Minutes count from the start of day 1, so day 18 begins at 17 * 1440 = 24480. In that
        // case 0:01 stays on day 18 as minute 24481, well before the last QSO at 25915.
        const int base = (c.contestDay - 1) * 1440;
        AddQSOs(*s, Every(base + 1375, 5, 13), '1', May2025(15));  // 1375 .. 1435
        // The clock gives the time before correction: in the third case 23:01 plus one hour
        // becomes 0:01 on the 16th, the same minute 1441 as in the first.
        FakeClock clock;
        clock.now = c.now;
        auto u = UpdateQSOStats(*s, true, clock);
        EXPECT_EQ(TextOf(u, LastHrLabel), c.line)
            << c.now.day << " " << c.now.hour << " " << c.contestDay;
    }
}

TEST(StatsRates, TimesOutOfOrderStillEndInsideTheLog) {
    auto s = StatsState(Sprint);
    AddQSOs(*s, {0, 200, 10, 150, 70, 300, 5, 280, 90, 299});
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    ASSERT_TRUE(TextOf(u, LastHrLabel));
    // Skips the nine characters of "Last Hr: "; stoi then stops at the slash. With unsorted
    // minutes only the bounds are checked: the count must stay between 0 and the 10 QSOs logged.
    const int count = std::stoi(TextOf(u, LastHrLabel)->substr(9));
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 10);
}

TEST(StatsTimeLines, SSBCWAndRegions) {
    auto s = StatsState(ZOB);
    s->score.OnTimePhone = 307.6f;
    s->score.OnBandMinutes = 125;
    FakeClock clock;
    auto u = UpdateQSOStats(*s, false, clock);
    // 307.6 minutes round to 308 before the split into hours and minutes, giving 5:08.
    EXPECT_EQ(TextOf(u, Label1), "SSB/CW: 5:08/0:00");
    EXPECT_EQ(TextOf(u, OnBandTimeLabel), "Band-Mode: 02:05");
    EXPECT_EQ(u.labels[OnBandTimeLabel].left, 1920);

    auto wpx = StatsState(WPX);
    wpx->contest.OwnIsVE = true;
    AddQSOs(*wpx, Every(0, 1, 40));
    wpx->score.SameContinentQSOs = 25;
    u = UpdateQSOStats(*wpx, false, clock);
    EXPECT_EQ(TextOf(u, Label2), "CAN: 25");
    // DX is the remainder: 40 QSOs in the log less the 25 on the own continent. OwnIsVE chooses
    // the CAN caption; once it is cleared, the same count appears under the continent's name.
    EXPECT_EQ(TextOf(u, Label3), "DX: 15");
    wpx->contest.OwnIsVE = false;
    wpx->contest.OwnContinent = "EU";
    u = UpdateQSOStats(*wpx, false, clock);
    EXPECT_EQ(TextOf(u, Label2), "   EU: 25");
}

}  // namespace zob
