// The function keys' sender and the Esc path on the virtual clock, with recording seams.
#include <gtest/gtest.h>

#include <functional>

#include "platform/KeyPolls.h"
#include "sending/FunctionKeys.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "state/LogFormModel.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/RecordingStationActions.h"
#include "support/VirtualEventWait.h"

namespace zob {
namespace {

using Lines = std::vector<std::string>;

// Every CW message is "keyed" for 300 ms of virtual time; the counter label is logged with each.
class Station : public RecordingStationActions {
  public:
    Station(ProgramState& st, LogFormModel& form, FakeClock& clock, VirtualEventWait& wait)
        : RecordingStationActions(st), st_(st), form_(form), clock_(clock), wait_(wait) {}
    void SendCWMessage(const std::string& text, bool twoRadio) override {
        calls.push_back("@" + std::to_string(clock_.monotonicMs) + " CW " + text + (twoRadio ? " 2R" : "") + " [" +
                        form_.LabelSendingMsg.caption + (form_.LabelSendingMsg.foreColor == 0xFF0000 ? " red" : "") +
                        "]");
        cwRadios.push_back(st_.radio.TXRadio);
        st_.keyer.SendingCW = true;
        if (whileKeyed) whileKeyed();
        // The sender stops on the Esc latch and reports it as CWSendAborted.
        if (wait_.WaitUntil(300, [this] { return escLatch && escLatch->load(); })) st_.keyer.CWSendAborted = true;
        st_.keyer.SendingCW = false;
    }
    // As the two radios' selection does: 0 toggles, 1 and 2 choose; 3 and 4 move only the F9 line.
    void SelectRadio(Int16 radio, bool recheck) override {
        RecordingStationActions::SelectRadio(radio, recheck);
        if (radio == 3 || radio == 4) return;
        st_.radio.TXRadio = st_.radio.LogRadio = radio == 0 ? (st_.radio.LogRadio == 1 ? 2 : 1) : radio;
    }
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return "PTT" + std::to_string(radio) + "/" + std::to_string(code);
    }
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override {
        raw.push_back(std::to_string(radio) + " " + text);
        return RawWrite::Written;
    }

    std::atomic<bool>* escLatch = nullptr;
    Lines raw;
    std::vector<Int16> cwRadios;  // the transmitting radio of each CW message as it starts
    std::function<void()> whileKeyed;

  private:
    ProgramState& st_;
    LogFormModel& form_;
    FakeClock& clock_;
    VirtualEventWait& wait_;
};

class Panel : public VoicePanelSeam {
  public:
    std::string ButtonCaption(int) override { return caption; }
    int ButtonColour(int) override { return colour; }
    bool ClipPlaying() override { return clip; }
    void StopClip() override { log.push_back("stop clip"); }
    void ResetDisplay() override { log.push_back("reset display"); }
    std::string caption;
    int colour = 0;
    bool clip = false;
    Lines log;
};

// The players: a started memory ends after `lengthMs` of virtual time (unless `endsItself` is false).
class Memories : public VoiceMemorySeam {
  public:
    explicit Memories(ProgramState& st, FakeClock& clock) : st_(st), clock_(clock) {}
    bool PlayK3Message(int slot, bool twoRadio) override { return Start("K3", slot, twoRadio, st_.voice.K3MsgPlaying); }
    bool PlayIcomMessage(int slot, bool twoRadio) override {
        return Start("Icom", slot, twoRadio, st_.voice.IcomMsgPlaying);
    }
    int MemoryLengthMs(int, int) override { return lengthMs; }
    void StopTimers() override { log.push_back("timers off"); }
    // Called by the fixture at every tick.
    void Tick(std::int64_t now) {
        if (playing_ && endsItself && now >= endAt_) {
            *playing_ = false;
            playing_ = nullptr;
        }
    }
    Lines log;
    int lengthMs = 2000;
    bool refuse = false, endsItself = true;

  private:
    bool Start(const char* kind, int slot, bool twoRadio, bool& flag) {
        log.push_back("@" + std::to_string(clock_.monotonicMs) + " " + kind + " " + std::to_string(slot) + " on " +
                      std::to_string(st_.radio.TXRadio) + (twoRadio ? " 2R" : ""));
        if (refuse) return false;
        playing_ = &flag;
        endAt_ = clock_.monotonicMs + lengthMs;
        return true;
    }
    ProgramState& st_;
    FakeClock& clock_;
    bool* playing_ = nullptr;
    std::int64_t endAt_ = 0;
};

struct Keys {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    LogFormModel form;
    FakeClock clock;
    VirtualEventWait wait{clock, 25};
    Station station{*st, form, clock, wait};
    Panel panel;
    Memories memories{*st, clock};
    KeyPolls polls;
    // The keying lines on recording ports, switched by the keying thread on its own virtual clock.
    VirtualKeyingTimer keyingTimer;
    RecordingKeyingPorts ports{[this] { return keyingTimer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    KeyLines lines{*st, FixedDevicesIni("[Com]\nCom05=/dev/icom\n"), ports, radioDtr, prompt, "ZOBWIN130"};
    KeyingEngine engine{keyingTimer, polls};
    FunctionKeys keys{FunctionKeySeams{*st, form, {}, station, wait, &lines, &polls, &panel, &memories,
                                       &engine, nullptr, &prompt}};
    Lines& raw = station.raw;
    std::int64_t escAt = -1;

    Keys() {
        station.escLatch = &polls.esc;
        st->contest.ContestType = 3;
        st->radio.CurBand = 3;
        st->radio.TXRadio = st->radio.LogRadio = 1;
        st->settings.RepeatIntervalCW = 1500;
        st->settings.RepeatIntervalSSB = 2000;
        st->settings.DualCQsRepeatInterval = 200;
        st->settings.DVKSendMessageEnabled = true;
        form.TimeLocalLabel.visible = true;
        wait.onTick = [this](std::int64_t now) {
            memories.Tick(now);
            if (escAt >= 0 && now >= escAt) {
                escAt = -1;
                keys.CancelButtonClick();
            }
        };
    }
    void Message(int n, const std::string& text) { st->settings.CWMacros(3, n) = text; }
    void Phone() { st->radio.CurBand = 10; }
    bool LabelsRestored() const { return form.TimeLocalLabel.visible && !form.LabelSendingMsg.visible; }
};

TEST(FunctionKeys, CWRepeatsWithPausesCountersAndTheLastInRed) {
    Keys k;
    k.Message(1, "[RADIO0][PLAY3]CQ TEST");
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_EQ(k.station.calls, (Lines{"@0 CW [RADIO0][PLAY3]CQ TEST [Sending Msg 1 of 3]",
                                      "@1800 CW [RADIO0][PLAY3]CQ TEST [Sending Msg 2 of 3]",
                                      "@3600 CW [RADIO0][PLAY3]CQ TEST [Sending Msg 3 of 3 red]"}));
    EXPECT_TRUE(k.LabelsRestored());

    // An empty entry (a contest without its sections) sends nothing and leaves the labels as they are.
    Keys e;
    e.Message(2, "");
    e.keys.SendFunctionKeyMessage(113, false);
    EXPECT_TRUE(e.station.calls.empty());
    EXPECT_TRUE(e.LabelsRestored());
}

TEST(FunctionKeys, EscInTheSecondPauseOrWhileTheSecondIsKeyed) {
    struct Case {
        std::int64_t escAt;
        std::size_t sent;
    } cases[] = {{2500, 2u}, {1900, 2u}};
    for (const Case& c : cases) {
        Keys k;
        k.Message(1, "[RADIO0][PLAY3]CQ");
        k.escAt = c.escAt;
        k.keys.SendFunctionKeyMessage(112, false);
        EXPECT_EQ(k.station.calls.size(), c.sent) << c.escAt;
        EXPECT_TRUE(k.LabelsRestored());
        EXPECT_TRUE(k.form.StopRequested);
    }
    // Esc while the second is keyed raises the latch the keying thread and the keyer chip read.
    Keys k;
    k.Message(1, "[RADIO0][PLAY3]CQ");
    k.escAt = 1900;
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_TRUE(k.polls.esc.load());
    EXPECT_TRUE(k.st->keyer.CWSendAborted);
    // The message is over: the next Esc finds nothing being sent and leaves the entry to be cleared.
    EXPECT_FALSE(k.keys.CancelButtonClick());
}

TEST(FunctionKeys, PhoneMemoriesByLabelColourAndRepeatMark) {
    struct Case {
        bool k3;
        const char* first;
    } cases[] = {{true, "@0 K3 2 on 1"}, {false, "@0 Icom 2 on 1"}};
    for (const Case& c : cases) {
        Keys k;
        k.Phone();
        k.panel.caption = "[6] EXCH";
        k.panel.colour = 0xFF0000;  // radio 2
        (c.k3 ? k.st->voice.Radio2IsK3 : k.st->voice.Radio2IsIcom) = true;
        (c.k3 ? k.st->voice.K3MsgActivated : k.st->voice.IcomMsgActivated)(2, 2) = true;
        k.keys.SendFunctionKeyMessage(113, false);
        ASSERT_EQ(k.memories.log.size(), 6u);
        EXPECT_EQ(k.memories.log[0], c.first);
        // 2000 ms of memory, then a 2000 ms pause (each wait rounds up to the 25 ms tick).
        EXPECT_EQ(k.memories.log[1].substr(0, 6), "@4000 ");
        EXPECT_EQ(k.form.LabelSendingMsg.caption, "Sending Msg 6 of 6");
        EXPECT_EQ(k.form.LabelSendingMsg.foreColor, 0xFF0000);
        EXPECT_TRUE(k.LabelsRestored());
    }
}

TEST(FunctionKeys, AnIcomMemoryStillPlayingEndsTheMessageOnlyForItsLabelsAndRadio) {
    // Both radios are Icoms with F1's memory, and one memory still plays from another start.
    struct Case {
        const char* name;
        bool twoRadio;
        int colour;
        Int16 txRadio;
        std::size_t plays;
    } cases[] = {
        {"black label", false, 0x000000, 1, 0u},
        {"blue label", false, 0x0000FF, 2, 0u},
        {"red label", false, 0xFF0000, 1, 0u},
        {"green label", false, 0x00FF00, 1, 1u},
        {"cycle on radio 1", true, 0x000000, 1, 2u},
        {"cycle on radio 2", true, 0x000000, 2, 0u},
    };
    for (const Case& c : cases) {
        Keys k;
        k.Phone();
        k.panel.colour = c.colour;
        k.st->radio.TXRadio = k.st->radio.LogRadio = c.txRadio;
        k.st->settings.DualCQsPlayNumber = 2;
        for (int radio : {1, 2}) {
            (radio == 1 ? k.st->voice.Radio1IsIcom : k.st->voice.Radio2IsIcom) = true;
            k.st->voice.IcomMsgActivated(radio, 1) = true;
        }
        k.st->voice.IcomMsgPlaying = true;
        k.keys.SendFunctionKeyMessage(112, c.twoRadio);
        EXPECT_EQ(k.memories.log.size(), c.plays) << c.name;
        EXPECT_TRUE(k.LabelsRestored()) << c.name;
    }
}

TEST(FunctionKeys, PhoneCasesThatPlayNothing) {
    struct Case {
        const char* name;
        int key;
        bool enabled, refuse;
    } cases[] = {{"F6 alone", 117, true, false},
                 {"messages off", 113, false, false},
                 {"refusing player", 113, true, true}};
    for (const Case& c : cases) {
        Keys k;
        k.Phone();
        k.st->settings.DVKSendMessageEnabled = c.enabled;
        k.memories.refuse = c.refuse;
        k.st->voice.Radio1IsK3 = true;
        k.st->voice.K3MsgActivated(1, 2) = true;
        k.keys.SendFunctionKeyMessage(c.key, false);
        EXPECT_TRUE(k.LabelsRestored()) << c.name;
        EXPECT_FALSE(k.st->voice.K3MsgPlaying) << c.name;
        EXPECT_LE(k.memories.log.size(), 1u) << c.name;
        EXPECT_EQ(k.clock.monotonicMs, 0) << c.name;
    }
}

// The memories' ticks are cleared at each load: F1 on phone with none set up for its radio says so and
// where to set one up, once, and plays nothing. A memory of another key or radio is no memory of F1's.
TEST(FunctionKeys, AKeyOnPhoneWithNoRadioVoiceMemorySetUpSaysSo) {
    Keys k;
    k.Phone();
    k.panel.caption = "[3] CQ";
    k.st->voice.Radio1IsK3 = k.st->voice.Radio2IsK3 = true;
    k.st->voice.K3MsgActivated(1, 2) = true;  // F2's on radio 1
    k.st->voice.K3MsgActivated(2, 1) = true;  // F1's on radio 2
    k.prompt.Answer(MsgResult::OK);
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_TRUE(k.memories.log.empty());
    ASSERT_EQ(k.prompt.shown.size(), 1u);
    EXPECT_EQ(k.prompt.shown[0].title, "No Voice Memory Set Up");
    EXPECT_EQ(k.prompt.shown[0].text,
              "F1 on phone plays a radio voice memory, and none is set up for it on radio 1.  Set one up on the "
              "voice panel (View/DVK), Setup, Setup K3/Icom Msgs, Radio 1 Setup.");
    EXPECT_TRUE(k.LabelsRestored());
    // Set up: played, and nothing said.
    k.prompt.shown.clear();
    k.st->voice.K3MsgActivated(1, 1) = true;
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_EQ(k.memories.log.size(), 3u);
    EXPECT_TRUE(k.prompt.shown.empty());
}

TEST(FunctionKeys, AMemoryThatNeverEndsIsAwaitedItsLengthPlusASecond) {
    Keys k;
    k.Phone();
    k.memories.endsItself = false;
    k.memories.lengthMs = 3000;
    k.st->voice.Radio1IsK3 = true;
    k.st->voice.K3MsgActivated(1, 1) = true;
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_EQ(k.clock.monotonicMs, 4000);
    EXPECT_FALSE(k.st->voice.K3MsgPlaying);
    EXPECT_TRUE(k.LabelsRestored());
}

TEST(FunctionKeys, TwoRadioCycleAlternatesAndRestoresTheRadios) {
    struct Case {
        Int16 playNumber;
        std::size_t messages;
        const char* lastCounter;
        bool lastRed;
    } cases[] = {{6, 6u, "Sending 2R Msg 3 of 3", true}, {5, 4u, "Sending 2R Msg 2 of 2.5", false}};
    for (const Case& c : cases) {
        Keys k;
        k.st->settings.DualCQsPlayNumber = c.playNumber;
        k.Message(1, "[RADIO0][PLAY1]CQ");
        k.st->radio.LogRadio = 2;
        k.keys.SendFunctionKeyMessage(112, true);
        std::size_t cw = 0, selects = 0;
        for (const std::string& s : k.station.calls) {
            cw += s.find(" CW ") != std::string::npos;
            selects += s == "Select 1" || s == "Select 2";
        }
        ASSERT_GE(k.station.calls.size(), 2u);
        EXPECT_EQ(k.station.calls.front(), "Select 2");
        EXPECT_EQ(cw, c.messages);
        // The logging radio first, then the other one's after each: an even number, the radios end as
        // they began.
        EXPECT_EQ(selects, c.messages + 1);
        EXPECT_EQ(k.st->radio.TXRadio, 2);
        for (std::size_t i = 0; i < k.station.cwRadios.size(); ++i)
            EXPECT_EQ(k.station.cwRadios[i], i % 2 == 0 ? 2 : 1) << i;
        EXPECT_NE(k.station.calls[1].find(" 2R ["), std::string::npos);
        EXPECT_EQ(k.form.LabelSendingMsg.caption, c.lastCounter);
        EXPECT_EQ(k.form.LabelSendingMsg.foreColor == 0xFF0000, c.lastRed);
        EXPECT_TRUE(k.LabelsRestored());
    }
    // Shift+F6 on phone: no memory on either radio, but the swaps and pauses run.
    Keys k;
    k.Phone();
    k.st->settings.DualCQsPlayNumber = 2;
    k.keys.SendFunctionKeyMessage(117, true);
    EXPECT_EQ(k.station.calls, (Lines{"Select 1", "Select 2", "Select 1"}));
    EXPECT_EQ(k.clock.monotonicMs, 400);
}

// F9 pressed while the first CQ of Shift+F1 is keyed on radio 1 chooses radio 2 at once; the cycle goes
// on from the radio each CQ went out on: radio 2, radio 1, radio 2 after it, never two in a row on one.
TEST(FunctionKeys, F9DuringATwoRadioCQLeavesTheCycleAlternating) {
    Keys k;
    k.st->settings.DualCQsPlayNumber = 4;
    k.Message(1, "[RADIO0][PLAY1]CQ");
    bool pressed = false;
    k.station.whileKeyed = [&] {
        if (pressed) return;
        pressed = true;
        k.station.SelectRadio(0, false);
    };
    k.keys.SendFunctionKeyMessage(112, true);
    EXPECT_EQ(k.station.cwRadios, (std::vector<Int16>{1, 2, 1, 2}));
    EXPECT_TRUE(k.LabelsRestored());
}

TEST(EscPath, EachBranchStopsItsSourceAndRestoresTheLabels) {
    {  // nothing going on: the caller clears the entry
        Keys k;
        k.form.LabelSendingMsg.visible = true;
        EXPECT_FALSE(k.keys.CancelButtonClick());
        EXPECT_TRUE(k.LabelsRestored());
    }
    {  // K3 memory on the transmitting radio 2, and started on the other radio
        for (bool otherRadio : {false, true}) {
            Keys k;
            k.st->radio.TXRadio = 2;
            k.st->voice.K3MsgPlaying = true;
            k.st->voice.K3MsgStopPending = otherRadio;
            EXPECT_TRUE(k.keys.CancelButtonClick());
            const std::string radio = otherRadio ? "1" : "2";
            EXPECT_EQ(k.raw, (Lines{radio + " K31;", radio + " swt42;"}));
            EXPECT_EQ(k.station.forcedEnd, Lines{radio + " none"});  // nothing left for a forced end to stop
            EXPECT_FALSE(k.st->voice.K3MsgPlaying);
            EXPECT_FALSE(k.st->voice.K3MsgStopPending);
            EXPECT_EQ(k.memories.log, Lines{"timers off"});
        }
    }
    {  // an Icom memory: one 50 ms pulse of its line, timed by the keying thread, the UI waiting
        Keys k;
        k.st->settings.IcomDVKComPort = "Com05";
        ASSERT_EQ(k.lines.OpenKeyPort("IcomDVK"), 0);
        k.keyingTimer.Set(3'000'000);
        k.st->voice.IcomMsgPlaying = true;
        k.lines.PulseAtExit(k.lines.Resolve("IcomDVK"), 50, 60000);  // as its player left it
        EXPECT_TRUE(k.keys.CancelButtonClick());
        EXPECT_EQ(k.ports.Edges(), (std::vector<LineEdge>{{"DTR /dev/icom", true, 3'000'000},
                                                          {"DTR /dev/icom", false, 53'000'000}}));
        EXPECT_FALSE(k.lines.AnyAsserted());
        // The last release has no second stop to give.
        k.lines.CloseForExit();
        EXPECT_EQ(k.ports.Edges().size(), 2u);
        EXPECT_FALSE(k.st->voice.IcomMsgPlaying);
        EXPECT_EQ(k.memories.log, Lines{"timers off"});
    }
    {  // call and exchange being spoken: only DVKStop
        Keys k;
        k.panel.clip = true;
        k.st->voice.DVKCallExchPending = true;
        k.form.LabelSendingMsg.visible = true;
        EXPECT_TRUE(k.keys.CancelButtonClick());
        EXPECT_TRUE(k.st->voice.DVKStop);
        EXPECT_TRUE(k.panel.log.empty());
        EXPECT_TRUE(k.form.LabelSendingMsg.visible);
    }
    {  // a voice clip that no message holds keyed: stopped, no radio told to receive; the F9 line
       // switched back
        Keys k;
        k.panel.clip = true;
        k.st->settings.SSBPTTActivated = true;
        k.st->settings.PTTByRigControl = true;
        k.st->keyer.CWF9Switched = true;
        EXPECT_TRUE(k.keys.CancelButtonClick());
        EXPECT_EQ(k.panel.log, (Lines{"reset display", "stop clip"}));
        EXPECT_EQ(k.station.calls, (Lines{"Select 4"}));
        EXPECT_FALSE(k.st->keyer.CWF9Switched);
    }
}

TEST(EscPath, EscDuringAVoiceMemoryPauseEndsTheMessage) {
    Keys k;
    k.Phone();
    k.panel.caption = "[3]CQ";
    k.st->voice.Radio1IsK3 = true;
    k.st->voice.K3MsgActivated(1, 1) = true;
    k.escAt = 3000;  // in the pause after the first memory
    k.keys.SendFunctionKeyMessage(112, false);
    EXPECT_EQ(k.memories.log.size(), 1u);
    EXPECT_TRUE(k.LabelsRestored());
}

}  // namespace
}  // namespace zob
