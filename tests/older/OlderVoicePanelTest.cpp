// The older build's voice panel: its K3 memories and WAV messages for clicks and function keys, on the
// virtual clock with recording lines, station and player.
#include <gtest/gtest.h>

#include "support/OlderPanelRig.h"

namespace zob {
namespace {

using Lines = std::vector<std::string>;

// The codes are consecutive, so kF1 + 2 is F3. The panel counts its buttons from 0, which makes F5
// button 4 (116 - 112).
constexpr int kF1 = 112;
constexpr int kF5 = 116;

// Memories 2 and 3 active; a key's memory plays unless `refuse`.
class K3Keys : public K3MemoryKeys {
  public:
    void PanelLoaded() override { calls.push_back("loaded"); }
    // Memories count from 1 and buttons from 0: memories 2 and 3 belong to buttons 1 and 2.
    bool Active(int m) const override { return m == 2 || m == 3; }
    void ButtonPlay(int m) override { calls.push_back("button M" + std::to_string(m)); }
    // Returns at once without using virtual time; false tells the sender to drop the remaining
    // repetitions.
    bool KeyPlay(int m) override {
        calls.push_back("key M" + std::to_string(m));
        return !refuse;
    }
    bool refuse = false;
    Lines calls;
};

// PTT on Com3's DTR, the microphone switch on Com5's, a 500 ms WAV on every button.
struct Rig : OlderPanelRig {
    // The defaults exercise both serial lines. A test that wants just the CAT commands sets
    // PTTByRigControl and switches the microphone line off.
    Rig() {
        st->settings.SSBPTTActivated = true;
        st->settings.PTTComPort = "Com3";
        st->settings.DVKMicSwitchActivated = true;
        st->settings.DVKMicSwitchComPort = "Com5";
        st->settings.DVKSendMessageEnabled = true;
        st->settings.RepeatIntervalSSB = 300;
        for (int n = 0; n < 9; ++n) Wav(n, "m" + std::to_string(n) + ".wav", 500);
    }
    // Returns when the whole sending is over, repetitions and pauses included. Button_Click only
    // starts a message, so tests that click have to call Run to let it play out.
    void Key(int code) { keys.SendFunctionKeyMessage(code, false); }
};

// The order counts as well as the times: PTT goes on before the microphone switch, and at the end
// of the 500 ms it is released first.
const Lines kOneLinePlay = {"0 DTR /dev/ttyUSB3 on", "0 DTR /dev/ttyUSB5 on", "0 focus", "500 DTR /dev/ttyUSB3 off",
                            "500 DTR /dev/ttyUSB5 off"};

TEST(OlderVoicePanel, ActiveMemoriesGoToTheK3AndTheOtherButtonsPlayTheirWav) {
    Rig r;
    K3Keys k3;
    // Must come before Load, which passes the load on to the K3 keys; the "loaded" entry checks
    // that.
    r.older.SetK3(&k3);
    r.panel.Load();
    for (int i = 0; i < 9; ++i) {
        r.panel.Button_Click(i);
        // 600 ms outlasts the 500 ms message, so each click finds the panel idle.
        r.Run(600);
    }
    EXPECT_EQ(k3.calls, (Lines{"loaded", "button M2", "button M3"}));
    // Nine buttons less the two that go to the K3. The second stream is therefore button 3's, and
    // its 4000 samples in 500 ms make 8000 a second.
    ASSERT_EQ(r.player.streams.size(), 7u);
    ASSERT_FALSE(r.player.streams[1].empty());
    EXPECT_EQ(r.player.streams[1].front(), 4);  // F4's recording
    EXPECT_EQ(r.player.streams[1].size(), 4000u);

    k3.calls.clear();
    // The "[3]" in the caption is the repeat count; that the memory is number 3 too is a
    // coincidence.
    r.panel.ButtonLabel[2].caption = "[3]CQ";
    r.Key(kF1 + 2);  // F3: three plays of memory 3
    EXPECT_EQ(k3.calls, (Lines{"key M3", "key M3", "key M3"}));
    k3.calls.clear();
    k3.refuse = true;
    r.Key(kF1 + 2);  // a refusal ends the sending
    EXPECT_EQ(k3.calls, (Lines{"key M3"}));
    EXPECT_FALSE(r.form.LabelSendingMsg.visible);
    EXPECT_EQ(r.player.streams.size(), 7u);
}

// A set-up file written on another system names its files by drive letter.
TEST(OlderVoicePanel, AWindowsPathPlaysFromTheFolderItsDriveIsMappedTo) {
    Rig r;
    r.st->voice.WavPath[4] = "C:\\Voice\\m4.wav";
    r.panel.Button_Click(4);
    // The drive prefix is replaced and the backslashes are turned. The single entry shows that the
    // unmapped name was not tried first.
    EXPECT_EQ(r.reader.reads, (Lines{"/mnt/c/Voice/m4.wav"}));
    EXPECT_EQ(r.player.streams.size(), 1u);
}

// Both ways in, click and key, must stop before the first side effect: no sound device opened, no
// line raised even for a moment, no station call.
TEST(OlderVoicePanel, ACWBandModePlaysNothing) {
    for (const Int16 band : {1, 8, 21, 23}) {
        Rig r;
        r.st->radio.CurBand = band;
        r.panel.Button_Click(4);
        r.Key(kF5);
        r.Run(1000);
        EXPECT_TRUE(r.player.streams.empty()) << band;
        EXPECT_TRUE(r.player.opened.empty()) << band;
        EXPECT_TRUE(r.ports.Edges().empty()) << band;
        EXPECT_TRUE(r.station.calls.empty()) << band;
    }
}

// Blue asks for radio 1 and red for radio 2; black and green keep the radio that transmits now.
// The switch is made only when the wanted radio is not already the transmitting one, and before
// "Poll off" and the TX command, because PTT goes to the selected radio.
TEST(OlderVoicePanel, TheLabelsColourChoosesTheRadioBeforePTT) {
    struct Case {
        int colour;
        Int16 tx;
        Lines calls;
    } cases[] = {
        {kDVKBlue, 2, {"Select 1 recheck", "Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}},
        {kDVKRed, 1, {"Select 2 recheck", "Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on"}},
        {kDVKBlue, 1, {"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}},
        {kDVKBlack, 2, {"Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on"}},
        {kDVKGreen, 2, {"Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on"}},
    };
    for (const Case& c : cases) {
        Rig r;
        r.st->settings.PTTByRigControl = true;
        // With the switch's line off, the station's calls are the complete record of the keying.
        r.st->settings.DVKMicSwitchActivated = false;
        r.st->radio.TXRadio = c.tx;
        r.panel.ButtonLabel[4].colour = c.colour;
        r.panel.Button_Click(4);
        r.Run(600);
        EXPECT_EQ(r.station.calls, c.calls) << c.colour << " " << c.tx;
        EXPECT_EQ(r.player.streams.size(), 1u);
    }
}

// The two-radio cycle has chosen the radio: the label's colour switches nothing.
TEST(OlderVoicePanel, TheTwoRadioCyclePlaysOnTheRadioItChose) {
    Rig r;
    r.st->settings.PTTByRigControl = true;
    r.st->settings.DVKMicSwitchActivated = false;
    r.st->settings.DualCQsPlayNumber = 2;
    r.st->settings.DualCQsRepeatInterval = 100;
    r.st->radio.TXRadio = r.st->radio.LogRadio = 2;
    // Blue would pull the first play to radio 1. The calls hold no "recheck" selection, so with
    // the cycle running the colour is not consulted.
    r.panel.ButtonLabel[4].colour = kDVKBlue;
    r.keys.SendFunctionKeyMessage(kF5, true);
    EXPECT_EQ(r.player.streams.size(), 2u);
    // After each play the cycle chooses the other radio than the one it played on.
    EXPECT_EQ(r.station.calls, (Lines{"Select 2", "Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on", "Select 1",
                                      "Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on", "Select 2"}));
}

// A key repeats as often as the caption's "[6]" says, with the counter shown before each keying. A
// click ignores the count and plays once, without a counter.
TEST(OlderVoicePanel, SixRepetitionsCountedWithPausesAndAClickPlaysOnce) {
    Rig r;
    r.panel.ButtonLabel[4].caption = "[6]CQ contest";
    r.Key(kF5);
    // Each play is 500 ms, the pause 300 ms.
    Lines want;
    // A round takes 500 + 300 = 800 ms, so the third starts at 1600 and ends at 2100. The sixth,
    // from 4000 to 4500, turns the counter red and then hides it, as no pause follows.
    for (int i = 1; i <= 6; ++i) {
        const std::string t = std::to_string((i - 1) * 800) + " ";
        const std::string end = std::to_string((i - 1) * 800 + 500) + " ";
        const std::string counter = "Sending Msg " + std::to_string(i) + " of 6";
        want.push_back(t + counter + (i == 6 ? " red" : ""));
        for (const char* e : {"DTR /dev/ttyUSB3 on", "DTR /dev/ttyUSB5 on", "focus"}) want.push_back(t + e);
        for (const char* e : {"DTR /dev/ttyUSB3 off", "DTR /dev/ttyUSB5 off"}) want.push_back(end + e);
        want.push_back(end + (i < 6 ? counter + " [Pause]" : "counter hidden"));
    }
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(r.player.streams.size(), 6u);
    EXPECT_FALSE(r.st->voice.DVKMessagePlaying);
    EXPECT_FALSE(r.lines.AnyAsserted());

    r.log.clear();
    // The clock and the timers keep separate times. Both go back to 0, so that the new log entries
    // carry the same stamps as kOneLinePlay.
    r.clock.monotonicMs = 0;
    r.timers.now = 0;
    r.panel.Button_Click(4);
    // Long enough for further rounds to show up if the click followed the "[6]" as well.
    r.Run(2000);
    EXPECT_EQ(r.log, kOneLinePlay);
    EXPECT_EQ(r.player.streams.size(), 7u);
}

TEST(OlderVoicePanel, EscInTheThirdRepetitionEndsTheSending) {
    Rig r;
    r.panel.ButtonLabel[4].caption = "[6]CQ contest";
    r.onTick = [&](std::int64_t now) {
        // The third round runs from 1600 to 2100, so Esc comes 200 ms into it.
        if (now == 1800) { EXPECT_TRUE(r.keys.CancelButtonClick()); }
    };
    r.Key(kF5);
    // Leaves time for a fourth round, due at 2400, to appear if Esc had stopped just the current
    // one.
    r.Run(3000);
    EXPECT_EQ(r.player.streams.size(), 3u);
    EXPECT_EQ(r.player.stops, 1);
    // Esc releases the lines in the step where it arrives, PTT first, and hides the counter at
    // once. No release is left over for the message's normal end at 2100.
    const Lines tail(r.log.end() - 3, r.log.end());
    EXPECT_EQ(tail, (Lines{"1800 DTR /dev/ttyUSB3 off", "1800 DTR /dev/ttyUSB5 off", "1800 counter hidden"}));
    EXPECT_FALSE(r.lines.AnyAsserted());
    EXPECT_FALSE(r.st->voice.DVKMessagePlaying);
    EXPECT_TRUE(r.panel.lblNotPlaying.visible);
    EXPECT_FALSE(r.panel.StatusTimer().IsActive());
}

// What is released follows from what was keyed, not from the settings alone. CAT PTT chosen
// without voice PTT sends no command and leaves the polling on, and the microphone switch works
// without any PTT.
TEST(OlderVoicePanel, ReleasesExactlyWhatItKeyed) {
    struct Case {
        const char* what;
        bool ssb, byRig, mic;
        Lines log;
    } cases[] = {
        {"no voice PTT: neither PTT nor polling", false, true, false, {"0 focus"}},
        {"no voice PTT, the switch alone", false, false, true,
         {"0 DTR /dev/ttyUSB5 on", "0 focus", "500 DTR /dev/ttyUSB5 off"}},
        {"CAT PTT",
         true,
         true,
         true,
         {"0 Poll off", "0 Rig 1 [TX1;] 5", "0 DTR /dev/ttyUSB5 on", "0 focus", "500 Rig 1 [RX1;] 6", "500 Poll on",
          "500 DTR /dev/ttyUSB5 off"}},
        {"line PTT", true, false, true, kOneLinePlay},
    };
    for (const Case& c : cases) {
        Rig r;
        r.st->settings.SSBPTTActivated = c.ssb;
        r.st->settings.PTTByRigControl = c.byRig;
        r.st->settings.DVKMicSwitchActivated = c.mic;
        r.Key(kF5);
        Lines got;
        // The counter lines belong to the sending, not to the keying under test.
        for (const std::string& l : r.log)
            if (l.find("Sending") == std::string::npos && l.find("counter") == std::string::npos) got.push_back(l);
        EXPECT_EQ(got, c.log) << c.what;
        EXPECT_EQ(r.player.streams.size(), 1u) << c.what;
    }
    // The transmitting radio changed while the message played: the release goes to the radio keyed.
    Rig r;
    // CAT PTT shows in its commands which radio is keyed and which is released.
    r.st->settings.PTTByRigControl = true;
    r.st->settings.DVKMicSwitchActivated = false;
    r.onTick = [&](std::int64_t now) {
        // A release that looked up the transmitting radio at the end would send "RX2;" to radio 2
        // and leave radio 1 on the air.
        if (now == 200) r.st->radio.TXRadio = 2;
    };
    r.Key(kF5);
    EXPECT_EQ(r.station.calls, (Lines{"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}));
}

// The file and the sound device are checked before anything is keyed, so those cases leave no
// trace on the station or the lines. The serial ports are opened while keying: a failure at the
// second one has to undo what the first step already did.
TEST(OlderVoicePanel, AbandonedMessagesReleaseEverythingAndEndTheSending) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> arrange;
        Lines calls;      // the station's
        Lines edges;      // the lines'
        std::string box;  // part of the one message shown
    } cases[] = {
        {"Cancel at the PTT port",
         [](Rig& r) {
             r.ports.FailDevice("/dev/ttyUSB3");
             r.prompt.Answer(MsgResult::Cancel);
         },
         {}, {}, "Error attempting to open serial port for PTT"},
        {"Cancel at the switch's port after CAT PTT",
         [](Rig& r) {
             // PTT is on by CAT when the switch's port fails, so the transmitter has to be
             // released and the polling restarted.
             r.st->settings.PTTByRigControl = true;
             r.ports.FailDevice("/dev/ttyUSB5");
             r.prompt.Answer(MsgResult::Cancel);
         },
         {"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}, {}, "serial port for DVKMicSwitch"},
        {"Cancel at the switch's port after line PTT",
         [](Rig& r) {
             // The same failure with PTT on a line: its DTR has gone on by then and must go off
             // again.
             r.ports.FailDevice("/dev/ttyUSB5");
             r.prompt.Answer(MsgResult::Cancel);
         },
         {}, {"DTR /dev/ttyUSB3 on", "DTR /dev/ttyUSB3 off"}, "serial port for DVKMicSwitch"},
        {"a missing WAV",
         [](Rig& r) {
             // CAT PTT is chosen so that a keying before the file check would show up among the
             // station's calls.
             r.st->settings.PTTByRigControl = true;
             r.reader.clips.erase("m4.wav");
             r.prompt.Answer(MsgResult::OK);
         },
         {}, {}, "The message of F5 was not sent: the file /voice/m4.wav cannot be played: System error : No such file"},
        {"a Windows path on a drive devices.ini does not map",
         [](Rig& r) {
             r.st->voice.WavPath[4] = "E:\\Voice\\m4.wav";
             r.prompt.Answer(MsgResult::OK);
         },
         {}, {}, "The message of F5 was not sent: E:\\Voice\\m4.wav is on drive E:, which devices.ini does not map"},
        {"no WAV assigned",
         [](Rig& r) {
             r.st->voice.WavPath[4].clear();
             r.prompt.Answer(MsgResult::OK);
         },
         {}, {}, "The message of F5 was not sent: no WAV file is assigned to it"},
        {"no sound device",
         [](Rig& r) {
             r.player.openError = "null: No such device";
             r.prompt.Answer(MsgResult::OK);
         },
         {}, {}, "the sound device cannot be used (null: No such device)"},
    };
    for (const Case& c : cases) {
        Rig r;
        // The count of three makes a retry visible: a sending that went on after the failure would
        // show three boxes.
        r.panel.ButtonLabel[4].caption = "[3]CQ";
        c.arrange(r);
        r.Key(kF5);
        EXPECT_TRUE(r.player.streams.empty()) << c.what;
        EXPECT_EQ(r.station.calls, c.calls) << c.what;
        // The edges are compared in order, so a line that was raised and dropped again counts,
        // which the final state alone would not show.
        Lines edges;
        for (const LineEdge& e : r.ports.Edges()) edges.push_back(e.output + (e.on ? " on" : " off"));
        EXPECT_EQ(edges, c.edges) << c.what;
        EXPECT_FALSE(r.lines.AnyAsserted()) << c.what;
        EXPECT_FALSE(r.st->voice.DVKMessagePlaying) << c.what;
        EXPECT_FALSE(r.form.LabelSendingMsg.visible) << c.what;
        ASSERT_EQ(r.prompt.shown.size(), 1u) << c.what;  // one try, not three
        EXPECT_NE(r.prompt.shown[0].text.find(c.box), std::string::npos) << r.prompt.shown[0].text;
        EXPECT_TRUE(r.wait.waits.empty()) << c.what;  // nothing was awaited
    }
}

// Esc handled among the events that the switch to the label's radio lets run, before anything is keyed:
// the message ends there, with nothing keyed and nothing sounding afterwards; the next click plays.
TEST(OlderVoicePanel, EscBeforeTheMessageIsKeyedEndsIt) {
    // Both ways in are tried, since the key waits for its message to end and the button does not.
    enum class Start { FKey, Button };
    for (const Start start : {Start::FKey, Start::Button}) {
        Rig r;
        r.st->settings.PTTByRigControl = true;
        r.st->settings.DVKMicSwitchActivated = false;
        // Red asks for radio 2, which makes the message switch radios before it keys. That switch
        // is the moment this test uses.
        r.panel.ButtonLabel[4].colour = kDVKRed;
        // The recorder's own hook is kept and called first; without it the station would record
        // nothing for the comparison below.
        const auto note = r.station.note;
        bool escaped = false;
        r.station.note = [&](const std::string& call) {
            note(call);
            // The flag limits Esc to the first switch. The second message makes the same "Select 2
            // recheck" call and must be left to play.
            if (call == "Select 2 recheck" && !escaped) {
                escaped = true;
                r.keys.CancelButtonClick();
            }
        };
        if (start == Start::FKey) r.Key(kF5);
        else r.panel.Button_Click(4);
        // A message that had merely been delayed would sound within this second.
        r.Run(1000);
        EXPECT_TRUE(escaped);
        EXPECT_TRUE(r.player.streams.empty());
        EXPECT_EQ(r.station.calls, (Lines{"Select 2 recheck"}));
        // 0 means that no radio is held on the air.
        EXPECT_EQ(r.st->radio.OnAirRadio, 0);
        EXPECT_FALSE(r.st->voice.DVKMessagePlaying);
        // That Esc stops no later message, one that switches the radio again too.
        r.st->radio.TXRadio = 1;
        // The Esc left no request behind that would stop this message: it plays, and its last call
        // restarts the polling.
        r.panel.Button_Click(4);
        r.Run(1000);
        EXPECT_EQ(r.player.streams.size(), 1u);
        EXPECT_EQ(r.station.calls.back(), "Poll on");
        EXPECT_EQ(r.st->radio.OnAirRadio, 0);
    }
}

// A voice message keyed by CAT on radio 1, F9 (radio 2 now transmits the next message) at 200 ms, then
// each way out: the sound stops first, then the release goes to radio 1, the radio the message keyed;
// radio 2 is told nothing. The WAV message (500 ms) comes from F5 or from the panel's button; the spoken
// call K1A is three clips of 300 ms with an overlap of 100 ms, so its list releases at 600 ms while its
// last clip sounds on to 700 ms: a stop in that tail has nothing left to release.
TEST(OlderVoicePanel, EveryWayOutReleasesTheRadioTheMessageKeyedAfterF9) {
    enum class Start { FKey, Button, SpokenCall };
    enum class Out { Esc, Stop, End };
    // The part shared by every case. The "Select 2" at 200 ms is F9, and the message stays on
    // radio 1.
    const Lines keyed = {"0 Poll off", "0 Rig 1 [TX1;] 5", "200 Select 2"};
    auto released = [](int ms) {
        return Lines{std::to_string(ms) + " Rig 1 [RX1;] 6", std::to_string(ms) + " Poll on"};
    };
    auto stopped = [](int ms) { return Lines{std::to_string(ms) + " sound stop"}; };
    // Joins the parts in the order given, so each case reads as a timeline: keyed, then the stop
    // and the release.
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // When a message is cut short, "sound stop" stands before the release in the same millisecond.
    // One that plays out has no stop entry. In the tail cases the order turns round: released at
    // 600, stopped at 650, with no second release.
    const struct Case {
        const char* what;
        Start start;
        Out out;
        int atMs;  // of the way out
        Lines log;
    } cases[] = {
        {"F5, Esc", Start::FKey, Out::Esc, 300, join({keyed, stopped(300), released(300)})},
        {"F5, the panel's Stop", Start::FKey, Out::Stop, 300, join({keyed, stopped(300), released(300)})},
        {"F5, played out", Start::FKey, Out::End, 0, join({keyed, released(500)})},
        {"the panel's button, Esc", Start::Button, Out::Esc, 300, join({keyed, stopped(300), released(300)})},
        {"the panel's button, its Stop", Start::Button, Out::Stop, 300, join({keyed, stopped(300), released(300)})},
        {"the panel's button, played out", Start::Button, Out::End, 0, join({keyed, released(500)})},
        {"the spoken call, Esc", Start::SpokenCall, Out::Esc, 300, join({keyed, stopped(300), released(300)})},
        {"the spoken call, the panel's Stop", Start::SpokenCall, Out::Stop, 300,
         join({keyed, stopped(300), released(300)})},
        {"the spoken call, played out", Start::SpokenCall, Out::End, 0, join({keyed, released(600)})},
        {"the spoken call, Esc in its last clip's tail", Start::SpokenCall, Out::Esc, 650,
         join({keyed, released(600), stopped(650)})},
        {"the spoken call, the panel's Stop in that tail", Start::SpokenCall, Out::Stop, 650,
         join({keyed, released(600), stopped(650)})},
    };
    for (const Case& c : cases) {
        Rig r;
        r.st->settings.PTTByRigControl = true;
        r.st->settings.DVKMicSwitchActivated = false;
        r.st->settings.AudioPath = "/voice";
        r.st->settings.DVKCallExchMode = 1;
        // With each clip overlapping the next by 100 ms, the clips start at 0, 200 and 400. The
        // last one ends at 700, and the list is done at 3 * (300 - 100) = 600.
        r.st->settings.DVKOverlapMsec = 100;
        // 2400 samples at 8000 a second are the 300 ms of each clip.
        for (const char* name : {"K.wav", "1.wav", "A_end.wav"}) r.reader.clips[name] = {2400, 7, 8000, 1};
        // Puts the player's stop into the same log as the station's calls, so their order can be
        // compared.
        r.player.onStop = [&r] { r.log.push_back(r.Stamp() + "sound stop"); };
        r.onTick = [&](std::int64_t now) {
            if (now == 200) r.station.SelectRadio(2, false);  // F9
            // F9 is handled above this return, so it happens in each case. The cases that play out
            // match neither way out below, and their 0 has no effect.
            if (now != c.atMs) return;
            if (c.out == Out::Esc) r.keys.CancelButtonClick();
            if (c.out == Out::Stop) r.panel.CmdStop_Click();
        };
        switch (c.start) {
            case Start::FKey: r.Key(kF5); break;
            case Start::Button: r.panel.Button_Click(4); break;
            case Start::SpokenCall: r.voice.PlayDVKMessage("@K1A", 3); break;
        }
        // Lets a click or the spoken call run to its end, past the last clip at 700 ms. After F5
        // the message is already over, and the time shows that nothing follows.
        r.Run(1000);
        Lines got;
        // Counter and focus entries differ between a key, a click and a spoken call. Without them
        // one expected timeline fits all three.
        for (const std::string& l : r.log)
            if (l.find("Sending") == std::string::npos && l.find("counter") == std::string::npos &&
                l.find("focus") == std::string::npos)
                got.push_back(l);
        EXPECT_EQ(got, c.log) << c.what;
        // The radio is let go on every way out, also where the stop came after the release.
        EXPECT_EQ(r.st->radio.OnAirRadio, 0) << c.what;
        EXPECT_FALSE(r.st->voice.DVKMessagePlaying) << c.what;
    }
}

}  // namespace
}  // namespace zob
