// The radios' voice memories through the real radio link on fake ports and a simulated K3, on the
// virtual clock: playback, refusals, the Icom pulse and the K3's calibration.
#include <gtest/gtest.h>

#include "sending/FunctionKeys.h"
#include "state/LogFormModel.h"
#include "support/MemoryRig.h"

namespace zob {
namespace {

using Lines = std::vector<std::string>;
constexpr int kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;

TEST(K3Playback, RadioByLabelColourLengthShownAndPollingBackOn) {
    struct Case {
        const char* name;
        int length1, length2, adjustment, colour, tx;
        bool keepRadio, started;
        Lines calls;
        Lines shown;
        Lines forcedEnd;  // what a forced end would write, and for how long: 95 % of the run shown
    } cases[] = {
        {"5230/300", 5230, 0, 300, 0, 1, false, true,
         {"Poll off", "@0 1 K31;", "@0 1 swt31;", "Poll on"}, {"K3 4.9s"}, {"1 K31;swt42; 4683"}},
        {"1100/300", 1100, 0, 300, 0, 1, false, true, {"Poll off", "@0 1 K31;", "@0 1 swt31;", "Poll on"}, {"K3 1.1s"},
         {"1 K31;swt42; 1045"}},
        {"1049 refused", 1049, 0, 0, 0, 1, false, false, {"Poll off", "Poll on"}, {}, {}},
        {"blue while radio 2 transmits", 3000, 0, 0, kBlue, 2, false, true,
         {"Poll off", "Select 1 recheck", "@0 1 K31;", "@0 1 swt31;", "Poll on"}, {"K3 3.0s"}, {"1 K31;swt42; 2850"}},
        {"blue, the caller keeps radio 2", 0, 2000, 0, kBlue, 2, true, true,
         {"Poll off", "@0 2 K31;", "@0 2 swt31;", "Poll on"}, {"K3 2.0s"}, {"2 K31;swt42; 1900"}},
        {"red while radio 1 transmits", 0, 2000, 0, kRed, 1, false, true,
         {"Poll off", "Select 2 recheck", "@0 2 K31;", "@0 2 swt31;", "Poll on"}, {"K3 2.0s"}, {"2 K31;swt42; 1900"}},
        {"green: the other radio, no display", 2000, 0, 0, kGreen, 1, false, true,
         {"Poll off", "@0 2 K31;", "@0 2 swt31;", "Poll on"}, {}, {"2 K31;swt42; 1900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRig r;
        r.st.radio.TXRadio = r.st.radio.LogRadio = static_cast<Int16>(c.tx);
        r.st.settings.K3MsgLength(1, 2) = static_cast<Int16>(c.length1);
        r.st.settings.K3MsgLength(2, 2) = static_cast<Int16>(c.length2);
        r.st.settings.K3MsgLengthAdjustment = static_cast<Int16>(c.adjustment);
        r.panel.colours[2] = c.colour;
        r.st.voice.K3MsgPlaying = true;  // as the sender sets it before the call
        if (!c.started) r.prompt.Answer(MsgResult::OK);
        EXPECT_EQ(r.memories.PlayK3Message(2, c.keepRadio), c.started);
        EXPECT_EQ(r.station.calls, c.calls);
        EXPECT_EQ(r.display.shown, c.shown);
        EXPECT_EQ(r.station.forcedEnd, c.forcedEnd);
        EXPECT_EQ(r.st.voice.K3MsgPlaying, c.started);
        EXPECT_EQ(r.st.voice.K3MsgStopPending, c.colour == kGreen);
        EXPECT_EQ(r.st.voice.K3MsgNr, 2);
        EXPECT_TRUE(r.Polling());
        EXPECT_EQ(r.BoxTitles(), c.started ? Lines{} : Lines{"Must Calibrate K3 Message before playing"});
    }
}

// Memory 2 started from radio 1, on its own K3 (a black key) or on radio 2's (a green key), then F9
// makes the other radio the transmitting one: Esc's stop goes to the K3 that plays the memory.
TEST(K3Playback, F9WhileAMemoryPlaysLeavesItsStopOnTheRadioItPlaysOn) {
    for (const int colour : {0, kGreen}) {
        SCOPED_TRACE(colour == kGreen ? "green" : "black");
        MemoryRig r;
        r.st.radio.TXRadio = r.st.radio.LogRadio = 1;
        r.st.settings.K3MsgLength(1, 2) = r.st.settings.K3MsgLength(2, 2) = 3000;
        r.panel.colours[2] = colour;
        r.st.voice.K3MsgPlaying = true;
        ASSERT_TRUE(r.memories.PlayK3Message(2, false));
        const std::string playsOn = colour == kGreen ? "2" : "1";
        r.st.radio.TXRadio = r.st.radio.LogRadio = 2;  // F9
        r.station.calls.clear();
        EXPECT_TRUE(StopPlayingMemory(r.st, &r.station, nullptr, {}));
        EXPECT_EQ(r.station.calls, (Lines{"@0 " + playsOn + " K31;", "@0 " + playsOn + " swt42;"}));
        EXPECT_FALSE(r.st.voice.K3MsgPlaying);
    }
}

// A blue key while radio 2 transmits: the switch to radio 1 lets the window's events run, and an Esc
// among them stops what is marked playing (nothing is on the air yet). The memory is then not played: no
// play text to the K3, no pulse to the Icom, nothing marked playing. Without the Esc it plays.
TEST(MemoryPlayback, AnEscInTheRadioSwitchEndsTheMemoryBeforeItPlays) {
    for (const bool k3 : {true, false}) {
        for (const bool esc : {true, false}) {
            SCOPED_TRACE(std::string(k3 ? "K3" : "Icom") + (esc ? ", Esc" : ", no Esc"));
            MemoryRig r(k3 ? "Elecraft K3" : "Icom Generic-A", k3 ? "Elecraft K3" : "Icom Generic-A");
            r.st.radio.TXRadio = r.st.radio.LogRadio = 2;
            r.st.settings.K3MsgLength(1, 2) = 3000;
            r.st.settings.IcomMsgLength(1, 2) = 2400;
            r.panel.colours[2] = kBlue;
            bool& playing = k3 ? r.st.voice.K3MsgPlaying : r.st.voice.IcomMsgPlaying;
            playing = true;  // as the sender sets it before the call
            if (esc) r.station.afterSelect = [&r] { StopPlayingMemory(r.st, &r.station, nullptr, {}); };
            r.station.calls.clear();
            const bool started = k3 ? r.memories.PlayK3Message(2, false) : r.memories.PlayIcomMessage(2, false);
            EXPECT_EQ(started, !esc);
            EXPECT_EQ(playing, !esc);
            EXPECT_EQ(r.st.radio.TXRadio, 1);
            bool played = false;
            for (const std::string& c : r.station.calls) played = played || c.find("swt31;") != std::string::npos;
            if (k3) { EXPECT_EQ(played, !esc) << ::testing::PrintToString(r.station.calls); }
            if (!k3) { EXPECT_EQ(r.ports.Edges().empty(), esc); }
        }
    }
}

TEST(K3Playback, PortNotOpenOrFailingWriteIsRefused) {
    for (const int how : {0, 1, 2}) {
        const bool failing = how == 1, lost = how == 2;
        SCOPED_TRACE(failing ? "failing write" : lost ? "port lost" : "port not open");
        MemoryRig r;
        r.st.settings.K3MsgLength(1, 1) = 4000;
        if (failing) r.f.Port(1).writeResult = SerialError::Io;
        else if (lost) r.f.Port(1).Fail(SerialError::Io);
        else r.f.Link().MenuStop(1);
        r.st.voice.K3MsgPlaying = true;
        r.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(r.memories.PlayK3Message(1, false));
        EXPECT_EQ(r.station.Writes(), Lines{"1 K31; not written"});
        ASSERT_EQ(r.BoxTitles(), Lines{lost ? "Radio 1 Port Lost" : "K3 Not Connected or Activated"});
        EXPECT_EQ(r.prompt.shown[0].text,
                  lost ? "The K3's voice memory was not played: the port of Radio 1 (Com03, /dev/fake03) is lost.  "
                         "The program opens it again as soon as it is back."
                       : "Can't open communication with the K3.  The K3 must be connected as Radio 1 or Radio 2, "
                         "and Rig Control activated from main menu.");
        EXPECT_FALSE(r.st.voice.K3MsgPlaying);
        EXPECT_TRUE(r.display.shown.empty());
        ASSERT_FALSE(r.station.calls.empty());
        EXPECT_EQ(r.station.calls.back(), "Poll on");
        EXPECT_TRUE(r.f.Link().PollTimer(2).IsActive());
    }
}

TEST(IcomPlayback, OnePulseOfFiftyMsForAnyMemoryAndCancelAtThePort) {
    for (int slot : {3, 1}) {
        MemoryRig r("Icom Generic-A", "Icom Generic-A");
        r.st.settings.IcomMsgLength(1, slot) = 2400;
        r.keyingTimer.Set(1'000'000);
        EXPECT_TRUE(r.memories.PlayIcomMessage(slot, false));
        EXPECT_EQ(r.ports.Edges(), (std::vector<LineEdge>{{"DTR /dev/icom", true, 1'000'000},
                                                           {"DTR /dev/icom", false, 51'000'000}}));
        EXPECT_EQ(r.display.shown, Lines{"Icom 2.4s"});
        EXPECT_TRUE(r.st.voice.IcomMsgPlaying);
        EXPECT_EQ(r.st.voice.IcomMsgNr, slot);
        EXPECT_TRUE(r.station.calls.empty());  // no polling change, no CAT
        // While it plays, the last release of the lines stops it with a second pulse of the line.
        r.lines.CloseForExit();
        ASSERT_EQ(r.ports.Edges().size(), 4u);
        EXPECT_TRUE(r.ports.Edges()[2].on);
        EXPECT_EQ(r.ports.Edges()[3].output, "DTR /dev/icom");
        EXPECT_FALSE(r.ports.Edges()[3].on);
    }
    // The line's port cannot be opened: Cancel refuses, OK goes on and the failing pulse is refused.
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::OK}) {
        MemoryRig r("Icom Generic-A", "Icom Generic-A");
        r.st.settings.IcomDVKComPort = "Com06";
        r.ports.FailDevice("/dev/ttyS5");
        r.prompt.Answer(answer);
        if (answer == MsgResult::OK) r.prompt.Answer(MsgResult::OK);
        r.st.voice.IcomMsgPlaying = true;
        EXPECT_FALSE(r.memories.PlayIcomMessage(1, false));
        EXPECT_TRUE(r.ports.Edges().empty());
        EXPECT_FALSE(r.st.voice.IcomMsgPlaying);
        EXPECT_TRUE(r.display.shown.empty());
        if (answer == MsgResult::OK) {
            ASSERT_FALSE(r.BoxTitles().empty());
            EXPECT_EQ(r.BoxTitles().back(), "Icom Not Connected or Activated");
        }
    }
}

TEST(K3Playback, FunctionKeyWithSixRepeatsPlaysTheMemorySixTimes) {
    MemoryRig r;
    r.st.contest.ContestType = 3;
    r.st.radio.CurBand = 10;
    r.st.settings.DVKSendMessageEnabled = true;
    r.st.settings.RepeatIntervalSSB = 500;
    r.st.settings.K3MsgLength(1, 2) = 2000;
    r.st.voice.Radio1IsK3 = true;
    r.st.voice.K3MsgActivated(1, 2) = true;
    r.panel.captions[2] = "[6] EXCH";
    r.k3[0].memoryMs[1] = 2000;
    LogFormModel form;
    FunctionKeys keys{FunctionKeySeams{r.st, form, {}, r.station, r.wait, &r.lines, nullptr, &r.panel,
                                       &r.memories, &r.engine}};
    keys.SendFunctionKeyMessage(113, false);
    Lines plays;
    for (const std::string& c : r.station.calls)
        if (c.find("swt31;") != std::string::npos) plays.push_back(c);
    // 95 % of 2.0 s shown, then the 500 ms pause.
    EXPECT_EQ(plays, (Lines{"@0 1 swt31;", "@2400 1 swt31;", "@4800 1 swt31;", "@7200 1 swt31;",
                            "@9600 1 swt31;", "@12000 1 swt31;"}));
    EXPECT_EQ(form.LabelSendingMsg.caption, "Sending Msg 6 of 6");
    EXPECT_TRUE(r.Polling());
}

// ---- Calibration ----

TEST(K3Calibration, RadioOneWithOnlyF2) {
    MemoryRig r;
    r.k3[0].memoryMs = {3000, 5230, 4000, 2000};
    r.st.settings.K3MsgLength(1, 1) = 1500;
    r.st.settings.K3MsgLength(1, 3) = 12000;  // an old length over the limit is brought to it
    r.st.voice.K3CalibrateRadio = 1;
    Lines labels;
    EXPECT_TRUE(r.memories.K3MsgAutoCalibrate(1, {false, true, false, false},
                                              [&](int m, const std::string& t) { labels.push_back(std::to_string(m) + " " + t); }));
    const Lines& c = r.station.calls;
    ASSERT_GE(c.size(), 6u);
    // F1's 100 ms pause comes first.
    EXPECT_EQ(Lines(c.begin(), c.begin() + 4), (Lines{"Poll off", "@0 1 K31;", "@0 1 swh18;", "@100 1 swt31;"}));
    // "TQ;" every 20 ms until the first "TQ0;" (the memory ends at 5331), and one more.
    Lines tq(c.begin() + 4, c.end() - 2);
    ASSERT_EQ(tq.size(), 263u);
    EXPECT_EQ(tq.front(), "@120 1 TQ;");
    EXPECT_EQ(tq[261], "@5340 1 TQ;");
    EXPECT_EQ(tq.back(), "@5360 1 TQ;");
    EXPECT_EQ(c[c.size() - 2], "@5640 1 swh18;");
    EXPECT_EQ(c.back(), "Poll on");
    EXPECT_EQ(r.st.settings.K3MsgLength(1, 2), 5240);
    EXPECT_EQ(r.st.settings.K3MsgLength(1, 1), 1500);
    EXPECT_EQ(r.st.settings.K3MsgLength(1, 3), 9900);
    EXPECT_EQ(labels, (Lines{"1 1.5", "2 5.2", "3 9.9", "4 0.0"}));
    EXPECT_TRUE(r.Polling());
}

TEST(K3Calibration, RadioTwoLongSplitAndSilentRadios) {
    struct Case {
        const char* name;
        int memoryMs;
        std::size_t splitAt;
        bool silent, ok;
        Int16 stored;
        Lines writes;  // without the "TQ;"s
    } cases[] = {
        {"radio 2, whole replies", 2000, 0, false, true, 2020, {"2 K31;", "2 swt35;", "2 swt39;", "2 swh18;"}},
        {"a reply split after one byte", 2000, 1, false, true, 2021, {"2 K31;", "2 swt35;", "2 swt39;", "2 swh18;"}},
        {"a reply split after three bytes", 2000, 3, false, true, 2021,
         {"2 K31;", "2 swt35;", "2 swt39;", "2 swh18;"}},
        // Still transmitting at 12 s: stopped there, kept as 9.9 s.
        {"12.3 s is kept as 9.9 s", 12300, 0, false, true, 9900,
         {"2 K31;", "2 swt35;", "2 K31;", "2 swt42;", "2 swt39;", "2 K31;", "2 swt42;", "2 swh18;"}},
        // At most 12 s for the memory, then the box, the closing hold and polling back on.
        {"a silent radio", 2000, 0, true, false, 1234, {"2 K31;", "2 swt35;", "2 swh18;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRig r;
        r.k3[1].memoryMs = {0, 0, c.memoryMs, c.memoryMs};
        r.k3[1].splitAt = c.splitAt;
        r.k3[1].silent = c.silent;
        r.f.Link().SetRadioPolling(false);
        r.st.voice.K3CalibrateRadio = 2;
        r.st.voice.K3MsgActivated(2, 3) = true;
        r.st.settings.K3MsgLength(2, 3) = 1234;
        r.st.settings.K3MsgLength(2, 4) = 1234;
        if (!c.ok) r.prompt.Answer(MsgResult::OK);
        EXPECT_EQ(r.memories.K3MsgAutoCalibrate(2, {false, false, false, true}, {}), c.ok);
        Lines writes = r.station.Writes();
        writes.erase(std::remove(writes.begin(), writes.end(), "2 TQ;"), writes.end());
        EXPECT_EQ(writes, c.writes);
        if (c.ok) {
            EXPECT_EQ(r.st.settings.K3MsgLength(2, 4), c.stored);
        } else {
            // F1 and F2 paused 100 ms each first; F3 waited 12 s.
            EXPECT_EQ(r.station.calls[r.station.calls.size() - 2], "@12200 2 swh18;");
            EXPECT_EQ(r.BoxTitles(), Lines{"K3 Not Connected or Activated"});
        }
        EXPECT_EQ(r.st.settings.K3MsgLength(2, 3), c.stored);
        EXPECT_TRUE(r.Polling());
    }
}

TEST(K3Calibration, PortNotOpenEndsWithPollingOn) {
    MemoryRig r;
    r.f.Link().MenuStop(1);
    r.f.Link().MenuStart(2);
    r.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(r.memories.K3MsgAutoCalibrate(1, {true, true, true, true}, {}));
    EXPECT_EQ(r.station.Writes(), Lines{"1 K31; not written"});
    EXPECT_EQ(r.BoxTitles(), Lines{"K3 Not Connected or Activated"});
    EXPECT_TRUE(r.f.Link().PollTimer(2).IsActive());
}

}  // namespace
}  // namespace zob
