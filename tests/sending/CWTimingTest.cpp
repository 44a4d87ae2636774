// The CW speed steps, the dot and dash lengths, the weight, the calibration and the element lengths.
#include <gtest/gtest.h>

#include "sending/CWTiming.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
#include "support/FakeWindows.h"
#include "KeyingCases.h"

namespace zob {
namespace {

struct SpeedCase {
    Int16 speed;
    int step;
    bool winkeyOpen;
    Int16 expected;
};

TEST(CWTiming, ChangeCWSpeedKeepsToTheLimits) {
    const SpeedCase cases[] = {
        {48, +5, false, 50}, {19, -5, false, 18},
        // The Winkeyer's pot range 25..35 while it is open.
        {34, +2, true, 35}, {40, -1, true, 39}, {40, +1, true, 35},
        {10, 0, false, 18},  // below the minimum: a zero step goes to it
        {10, +3, false, 13}, // and a positive one moves up by the step
    };
    for (const SpeedCase& c : cases) {
        auto s = MakeProgramState();
        s->keyer.CWSpeed = c.speed;
        s->keyer.RefDotLength = 100;
        s->keyer.WinkeyPortOpen = c.winkeyOpen;
        s->settings.WinkeyPotSpeedMin = 25;
        s->settings.WinkeyPotSpeedMax = 35;
        ChangeCWSpeed(*s, c.step);
        EXPECT_EQ(s->keyer.CWSpeed, c.expected) << c.speed << " step " << c.step;
        EXPECT_EQ(s->keyer.DotLength, DotLengthAt(100, c.expected));
    }
}

TEST(CWTiming, DotLengthsAndTheDashCount) {
    EXPECT_EQ(DotLengthAt(100, 28), 100);
    EXPECT_EQ(DotLengthAt(100, 35), 80);
    EXPECT_EQ(DotLengthAt(100, 30), 93);  // 93.33
    EXPECT_EQ(DotLengthAt(15, 40), 10);   // 10.5 to the even 10
    // With Weight 3.0 at 30 WPM the keyer's dash is 279 busy passes, 279/100 of 42.5 ms.
    const ElementLengths e = ComputeElementLengths({TimingMethodKind::Math, 93, 100, 3.0f, 40.0f});
    EXPECT_EQ(e.dash, BusyCountNs(279, 100));
    EXPECT_EQ(e.dot, 39'525'000);  // 93 passes of a dot of 42.5 ms per 100
}

TEST(CWTiming, WeightFromItsText) {
    const std::pair<const char*, Single> cases[] = {
        {"2.4", 3.0f}, {"2.5", 2.5f}, {"4.5", 4.5f}, {"4.6", 3.0f}, {"", 3.0f}, {"heavy", 3.0f}};
    for (const auto& [text, weight] : cases) EXPECT_EQ(WeightFromText(text), weight) << text;
}

TEST(CWTiming, CalibrationFloorsAShortRunAndAimsAtTwoSeconds) {
    auto s = MakeProgramState();
    s->settings.WeightText = "3.5";
    test::FakeProgress progress;
    ScriptedBusyLoop busy;
    // 2999 passes in 0.01 s: taken as 0.05 s, so the next run is 120000; then 1.0 s and 1.8 s.
    busy.seconds = {0.01, 1.0, 1.8};
    CalibrateCWTiming(*s, progress, busy);
    ASSERT_EQ(busy.counts.size(), 3u);
    EXPECT_EQ(busy.counts[0], 3000);  // 2999 passes
    EXPECT_EQ(busy.counts[1], 120000);
    EXPECT_EQ(busy.counts[2], 240000);
    EXPECT_EQ(s->keyer.RefDotLength, 5667);  // 240000 * 0.0425 / 1.8
    EXPECT_EQ(s->keyer.DotLength, 5667);
    EXPECT_EQ(s->keyer.Weight, 3.5f);
    EXPECT_EQ(progress.label1, "Please Wait...");
    EXPECT_EQ(progress.label2, "Initializing CW keying");
}

TEST(CWTiming, CalibrationCountsBeyond32Bits) {
    auto s = MakeProgramState();
    test::FakeProgress progress;
    ScriptedBusyLoop busy;
    busy.seconds = {0.05, 0.05, 0.05, 0.05, 1.8};
    CalibrateCWTiming(*s, progress, busy);
    ASSERT_FALSE(busy.counts.empty());
    EXPECT_GT(busy.counts.back(), std::int64_t{1} << 31);
    EXPECT_GT(s->keyer.RefDotLength, 0);
}

TEST(CWTiming, OnceARunAtTheFirstLogWithCW) {
    auto s = MakeProgramState();
    test::FakeProgress progress;
    ScriptedBusyLoop busy;
    busy.seconds = {1.8};
    // A phone-only contest first: the default lengths, no calibration.
    s->contest.ModeAllowed[2] = false;
    SettleCWTimingOnLoad(*s, progress, busy);
    EXPECT_TRUE(busy.counts.empty());
    EXPECT_EQ(s->keyer.RefDotLength, 50);
    EXPECT_EQ(s->keyer.DotLength, 50);
    EXPECT_EQ(s->keyer.DashLength, 150);
    EXPECT_EQ(s->keyer.Weight, 3.0f);
    EXPECT_FALSE(s->keyer.CWCalibrated);
    // A CW contest calibrates once; another CW or phone log later keeps the values.
    s->contest.ModeAllowed[2] = true;
    SettleCWTimingOnLoad(*s, progress, busy);
    EXPECT_EQ(busy.counts.size(), 1u);
    EXPECT_TRUE(s->keyer.CWCalibrated);
    const Int32 ref = s->keyer.RefDotLength;
    SettleCWTimingOnLoad(*s, progress, busy);
    s->contest.ModeAllowed[2] = false;
    SettleCWTimingOnLoad(*s, progress, busy);
    EXPECT_EQ(busy.counts.size(), 1u);
    EXPECT_EQ(s->keyer.RefDotLength, ref);
}

TEST(CWTiming, ElementLengthsByMethodAt22WPM) {
    auto s = MakeProgramState();
    test::FillKeyerTables(*s);
    const Single dit = s->ref.DitMsByWPM[22];
    ASSERT_FLOAT_EQ(dit, 54.54f);
    // "VBTimer" and "Winmm": whole milliseconds.
    for (TimingMethodKind m : {TimingMethodKind::VBTimer, TimingMethodKind::Winmm}) {
        const ElementLengths e = ComputeElementLengths({m, 0, 50, 3.0f, dit});
        EXPECT_EQ(e.dot, 55'000'000);
        EXPECT_EQ(e.dash, 164'000'000);     // 163.62
        EXPECT_EQ(e.charGap, 164'000'000);
        EXPECT_EQ(e.space7, 382'000'000);   // 381.78
        EXPECT_EQ(e.space4, 218'000'000);   // 218.16
    }
    // "QueryPerf": fractions count.
    const ElementLengths q = ComputeElementLengths({TimingMethodKind::QueryPerf, 0, 50, 3.0f, dit});
    EXPECT_NEAR(static_cast<double>(q.dot), 54.54e6, 1e3);
    EXPECT_NEAR(static_cast<double>(q.dash), 163.62e6, 1e3);
    // An unknown method waits nothing; the PC speaker still beeps whole milliseconds.
    const ElementLengths none = ComputeElementLengths({TimingMethodKind::None, 0, 50, 3.0f, dit});
    EXPECT_EQ(none.dot, 0);
    EXPECT_EQ(none.beepDash, 164'000'000);
    EXPECT_EQ(ParseTimingMethod("winmm"), TimingMethodKind::None);  // exact names only
}

TEST(CWTiming, ASpeedOutsideTheTableIsHeldAtItsEnds) {
    auto s = MakeProgramState();
    test::FillKeyerTables(*s);
    std::array<Single, 33> table{};
    for (int w = 18; w <= 50; ++w) table[static_cast<std::size_t>(w - 18)] = s->ref.DitMsByWPM[w];
    EXPECT_EQ(DitMsAt(table, 60), s->ref.DitMsByWPM[50]);
    EXPECT_EQ(DitMsAt(table, 5), s->ref.DitMsByWPM[18]);
    EXPECT_EQ(DitMsAt(table, 0), s->ref.DitMsByWPM[18]);
}

}  // namespace
}  // namespace zob
