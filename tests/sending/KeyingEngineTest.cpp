// The keying thread on the virtual clock: the keyed timeline per timing method, speed changes, Esc,
// stops and failures of the line.
#include <gtest/gtest.h>

#include <thread>

#include "platform/KeyPolls.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "support/FakePlatform.h"
#include "KeyingCases.h"

namespace zob {
namespace {

struct Keyer {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    VirtualKeyingTimer timer;
    KeyPolls keys;
    RecordingKeyingPorts ports{[this] { return timer.NowNs(); }};
    RecordingRadioDTR radio;
    ScriptedPrompt prompt;
    KeyLines lines{*s, FixedDevicesIni("[Com]\nCom03=/dev/cw\n"), ports, radio, prompt, "ZOBWIN130"};
    KeyingEngine engine{timer, keys};
    std::unique_ptr<KeyLineOutput> out;

    Keyer() {
        test::FillKeyerTables(*s);
        s->settings.CWComport = "Com03";
        lines.OpenKeyPort("CW");
        out = std::make_unique<KeyLineOutput>(lines, lines.Resolve("CW"));
    }
    KeyingSnapshot Snap(Int16 speed, TimingMethodKind method, Int32 ref = 1000) {
        KeyingSnapshot k;
        k.speed = {speed, ref, DotLengthAt(ref, speed)};
        k.method = method;
        k.Weight = 3.0f;
        for (int w = 18; w <= 50; ++w) k.ditMsByWPM[static_cast<std::size_t>(w - 18)] = s->ref.DitMsByWPM[w];
        k.patterns = test::DeliveredPatterns();
        k.speedKeyStep = 3;
        return k;
    }
    KeyingResult Key(const KeyingSnapshot& snap, const std::string& body) {
        KeyingJob job;
        job.body = body;
        engine.Start(snap, job, out.get());
        return engine.Finish();
    }
    std::string Keyed() { return test::Timeline(ports.EdgesOf("DTR /dev/cw")); }
};

TEST(KeyingEngine, TimelinePerMethodAndSpeed) {
    struct Case {
        const char* name;
        Int16 speed;
        TimingMethodKind method;
        const char* expected;
    };
    const Case cases[] = {
        {"QueryPerf 50 WPM", 50, TimingMethodKind::QueryPerf,
         "on@0 off@72 on@144 off@168 on@240 off@264 on@288 off@312 on@336 off@360 on@432 off@504"},
        // Whole milliseconds: dot 55 (54.54), dash and gap 164 (163.62).
        {"VBTimer 22 WPM", 22, TimingMethodKind::VBTimer,
         "on@0 off@164 on@328 off@383 on@547 off@602 on@657 off@712 on@767 off@822 on@986 off@1150"},
        {"Winmm 22 WPM", 22, TimingMethodKind::Winmm,
         "on@0 off@164 on@328 off@383 on@547 off@602 on@657 off@712 on@767 off@822 on@986 off@1150"},
        // A hand-edited speed beyond the table keys at the table's end instead of failing.
        {"clamped 60 WPM", 60, TimingMethodKind::QueryPerf,
         "on@0 off@72 on@144 off@168 on@240 off@264 on@288 off@312 on@336 off@360 on@432 off@504"},
    };
    for (const Case& c : cases) {
        Keyer k;
        const KeyingResult r = k.Key(k.Snap(c.speed, c.method), "TEST");
        EXPECT_FALSE(r.aborted) << c.name;
        EXPECT_EQ(k.Keyed(), c.expected) << c.name;
        EXPECT_FALSE(k.lines.AnyAsserted()) << c.name;
    }
}

// The thread wakes late for the last T's key-down (due at 432 ms; a dot is 24 ms at 50 WPM). Later than
// an eighth of a dot, the dash is keyed whole from that moment, not cut short at its missed deadline (40
// ms late: on@472 off@504 would read as a dot); up to an eighth of a dot it keeps its deadline and the
// rest of the message its place.
TEST(KeyingEngine, AnElementKeyedLateIsKeyedWhole) {
    struct Case {
        std::int64_t wokeMs;
        const char* lastT;
    };
    const Case cases[] = {{472, "on@472 off@544"}, {436, "on@436 off@508"}, {435, "on@435 off@504"}};
    for (const Case& c : cases) {
        Keyer k;
        k.timer.At(432'000'000, [&k, &c] { k.timer.Set(c.wokeMs * 1'000'000); });
        const KeyingResult r = k.Key(k.Snap(50, TimingMethodKind::QueryPerf), "TEST");
        EXPECT_FALSE(r.aborted) << c.wokeMs;
        EXPECT_EQ(
            k.Keyed(),
            std::string("on@0 off@72 on@144 off@168 on@240 off@264 on@288 off@312 on@336 off@360 ") + c.lastT)
            << c.wokeMs;
    }
}

// Under real-time scheduling each wait inside the text sleeps to a margin before its deadline and spins
// the rest: 0.2 ms and half as much again above the worst lateness of the thread's wake-ups in the last
// two seconds, at most a dot and 50 ms, a whole dot while it knows none. At 50 WPM (dot 24 ms) "TEST"
// waits twelve times for a dot or more (T, E and T's elements, S's three elements and two gaps, four
// character gaps); the lead before it is slept, and its wake-ups count (a first message has one of
// 100 ms). Woken 1 ms late every time, the
// thread sleeps in steps of 2 ms (its stop checks) that end 3 ms apart, the last one at the spin's start,
// so that it spins the last 0.7 of each wait's 1.7 ms; the first key-down, after the lead, is 1 ms late
// and keeps its deadline. At 18 WPM a dot is 66.7 ms: "E" waits twice, for its element and its character
// gap. Without real-time scheduling nothing is spun. The edges stand where they do when the waits are
// slept, from 100 ms after the lead's start.
TEST(KeyingEngine, UnderRealTimeAWaitSpinsAMarginAboveItsRecentWakeUps) {
    struct Case {
        const char* name;
        bool realTime;
        Int16 speed;
        const char* text;
        std::int64_t leadMs;
        std::int64_t lateEveryWakeUpUs;
        std::int64_t wokeOnceAtMs;  // one wake-up, due at 50 ms, comes at this time (0: none)
        std::int64_t spunUs;
        const char* keyed;  // from the lead's start less 100 ms; null: as "TEST" keyed on time
    };
    const Case cases[] = {
        {"on time", true, 50, "TEST", 100, 0, 0, 12 * 200, nullptr},
        {"every wake-up 1 ms late", true, 50, "TEST", 100, 1000, 0, 12 * 700,
         "on@101 off@172 on@244 off@268 on@340 off@364 on@388 off@412 on@436 off@460 on@532 off@604"},
        {"one wake-up 5 ms late in the lead", true, 50, "TEST", 100, 0, 55, 12 * 7700, nullptr},
        {"no wake-up known: the first wait spins a dot", true, 50, "TEST", 0, 0, 0, 24'000 + 11 * 200,
         nullptr},
        {"40 ms late, at 18 WPM: at most 50 ms", true, 18, "E", 100, 0, 90, 2 * 50'000, ""},
        {"no real time", false, 50, "TEST", 100, 0, 0, 0, nullptr},
    };
    const std::string onTime =
        "on@100 off@172 on@244 off@268 on@340 off@364 on@388 off@412 on@436 off@460 "
        "on@532 off@604";
    for (const Case& c : cases) {
        Keyer k;
        k.timer.realTime = c.realTime;
        k.timer.wakeLateNs = c.lateEveryWakeUpUs * 1000;
        if (c.wokeOnceAtMs) k.timer.At(50'000'000, [&k, &c] { k.timer.Set(c.wokeOnceAtMs * 1'000'000); });
        KeyingJob job;
        job.body = c.text;
        job.leadUntilNs = c.leadMs * 1'000'000;
        k.engine.Start(k.Snap(c.speed, TimingMethodKind::QueryPerf), job, k.out.get());
        EXPECT_FALSE(k.engine.Finish().aborted) << c.name;
        EXPECT_EQ(k.timer.spunNs.load(), c.spunUs * 1000) << c.name;
        if (!c.keyed || *c.keyed)
            EXPECT_EQ(test::Timeline(k.ports.EdgesOf("DTR /dev/cw"), (c.leadMs - 100) * 1'000'000),
                      c.keyed ? c.keyed : onTime)
                << c.name;
    }
}

// What the thread learned of its wake-ups is kept from one message to the next while it is recent (in
// this second or the one before): a message in which one wake-up came 5 ms late, at 55 ms, then "TEST"
// at 50 WPM after a lead of 100 ms started 1 s later spins 0.2 + 7.5 ms of each of its twelve waits, and
// one started 3 s later only 0.2 ms.
TEST(KeyingEngine, AWakeUpLateLongAgoIsForgotten) {
    struct Case {
        std::int64_t laterMs;
        std::int64_t spunUs;
    };
    for (const Case& c : {Case{1'000, 12 * 7'700}, Case{3'000, 12 * 200}}) {
        Keyer k;
        k.timer.realTime = true;
        k.timer.At(50'000'000, [&k] { k.timer.Set(55'000'000); });
        KeyingJob job;
        job.body = "TEST";
        job.leadUntilNs = 100'000'000;
        const KeyingSnapshot snap = k.Snap(50, TimingMethodKind::QueryPerf);
        k.engine.Start(snap, job, k.out.get());
        k.engine.Finish();
        k.timer.Set(c.laterMs * 1'000'000);
        const std::int64_t spunBefore = k.timer.spunNs.load();
        job.leadUntilNs = (c.laterMs + 100) * 1'000'000;
        k.engine.Start(snap, job, k.out.get());
        EXPECT_FALSE(k.engine.Finish().aborted) << c.laterMs;
        EXPECT_EQ(k.timer.spunNs.load() - spunBefore, c.spunUs * 1000) << c.laterMs;
    }
}

TEST(KeyingEngine, MathTurnsBusyCountsIntoTime) {
    Keyer k;
    k.Key(k.Snap(22, TimingMethodKind::Math), "TE");
    // 1273 passes a dot (1000 * 28 / 22), 3819 a dash and a gap; 1000 passes last 42.5 ms.
    const auto e = k.ports.EdgesOf("DTR /dev/cw");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].ns - e[0].ns, BusyCountNs(3819, 1000));
    EXPECT_EQ(e[2].ns - e[1].ns, BusyCountNs(3819, 1000));
    EXPECT_EQ(e[3].ns - e[2].ns, BusyCountNs(1273, 1000));
}

TEST(KeyingEngine, ASpeedKeyActsFromTheNextElement) {
    Keyer k;
    // Page Up during the first dash: 22 -> 25 WPM (dot 48) from E on; T's gap keeps its 164 ms.
    k.timer.At(10'000'000, [&] { k.keys.faster = true; });
    const KeyingResult r = k.Key(k.Snap(22, TimingMethodKind::VBTimer), "TE");
    EXPECT_EQ(k.Keyed(), "on@0 off@164 on@328 off@376");
    EXPECT_EQ(r.speedAtEnd.CWSpeed, 25);
    EXPECT_EQ(r.speedAtEnd.DotLength, DotLengthAt(1000, 25));
    EXPECT_FALSE(r.speedChanged);  // a key's change is kept, a "+" of the text is not
}

TEST(KeyingEngine, PlusInTheTextChangesTheSpeedUntilItsEnd) {
    Keyer k;
    const KeyingResult r = k.Key(k.Snap(45, TimingMethodKind::QueryPerf), "E+E");
    // E at 45 WPM (26.67 ms), E at 50 (24 ms); no gap or poll for the "+".
    EXPECT_EQ(test::Timeline(k.ports.EdgesOf("DTR /dev/cw")), "on@0 off@26.67 on@106.68 off@130.68");
    EXPECT_TRUE(r.speedChanged);
    EXPECT_EQ(r.speedAtEnd.CWSpeed, 45);  // restored
}

TEST(KeyingEngine, EscInTheThirdElementEndsItThere) {
    Keyer k;
    k.timer.At(340'000'000, [&] { k.keys.esc = true; });  // S's third dot runs from 336 to 360
    const KeyingResult r = k.Key(k.Snap(50, TimingMethodKind::QueryPerf), "TEST");
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(k.Keyed(), "on@0 off@72 on@144 off@168 on@240 off@264 on@288 off@312 on@336 off@360");
}

TEST(KeyingEngine, AStopReleasesTheLineMidDash) {
    Keyer k;
    // The exit's stop request arrives while the first dash is down (Stop does not wait here).
    k.timer.At(30'000'000, [&] { EXPECT_FALSE(k.engine.Stop(0)); });
    KeyingJob job;
    job.body = "TTTT";
    k.engine.Start(k.Snap(50, TimingMethodKind::QueryPerf), job, k.out.get());
    const KeyingResult r = k.engine.Finish();
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(k.Keyed(), "on@0 off@30");
    EXPECT_FALSE(k.lines.AnyAsserted());
}

TEST(KeyingEngine, AFailingLineStopsAtTheFirstFailure) {
    Keyer k;
    k.ports.failAfterEdges = 3;  // the second key-down fails
    const KeyingResult r = k.Key(k.Snap(50, TimingMethodKind::QueryPerf), "TEST");
    EXPECT_TRUE(r.lineFailed);
    EXPECT_EQ(k.Keyed(), "on@0 off@72 on@144");
}

TEST(KeyingEngine, AHeldFailureGoesOnAfterTheLeadOrEndsWithAStop) {
    {  // Answered "go on" with a 100 ms lead: the rest is keyed, later failures without a hold.
        Keyer k;
        k.ports.FailDevice("/dev/cw");
        KeyingJob job;
        job.body = "TE";
        k.engine.Start(k.Snap(50, TimingMethodKind::QueryPerf), job, k.out.get(), true);
        while (!k.engine.Held()) std::this_thread::yield();
        EXPECT_EQ(k.timer.NowNs(), 0);
        k.ports.failingDevices.clear();  // the thread waits: nothing switches meanwhile
        k.ports.failAfterEdges = 2;      // E's key-up fails too: no second hold
        k.engine.Answer(true, 100'000'000);
        const KeyingResult r = k.engine.Finish();
        EXPECT_FALSE(r.lineFailed);
        EXPECT_TRUE(r.failureIgnored);
        EXPECT_FALSE(r.aborted);
        // T's 72 ms pass unkeyed after the lead, then its gap of 72: E goes down at 244 and stays
        // down as far as the line knows.
        EXPECT_EQ(k.Keyed(), "off@172 on@244");
        EXPECT_TRUE(k.lines.AnyAsserted());
    }
    {  // The program ends while the thread holds: the stop ends the hold.
        Keyer k;
        k.ports.FailDevice("/dev/cw");
        KeyingJob job;
        job.body = "TEST";
        k.engine.Start(k.Snap(50, TimingMethodKind::QueryPerf), job, k.out.get(), true);
        while (!k.engine.Held()) std::this_thread::yield();
        EXPECT_TRUE(k.engine.Stop(5000));
        const KeyingResult r = k.engine.Finish();
        EXPECT_TRUE(r.lineFailed);
        EXPECT_FALSE(k.engine.Held());
    }
}

TEST(KeyingEngine, TheCallGrowsWhileItIsSent) {
    Keyer k;
    KeyingJob job;
    job.body = "Q1A 5NN";
    job.beginsWithCall = job.readTypedCall = job.followTypedCall = true;
    job.callAsTyped = "Q1A";
    job.rest = " 5NN";
    k.engine.PublishCall("Q1AB");  // typed while Q1A went out
    k.engine.Start(k.Snap(50, TimingMethodKind::QueryPerf), job, k.out.get());
    const KeyingResult r = k.engine.Finish();
    EXPECT_TRUE(r.sentCallRead);
    EXPECT_EQ(r.sentCall, "Q1AB");
    // Q 1 A B, then 5 N N: the B's 8 edges come before the rest.
    EXPECT_EQ(k.ports.EdgesOf("DTR /dev/cw").size(), 2u * (4 + 5 + 2 + 4 + 5 + 2 + 2));
}

}  // namespace
}  // namespace zob
