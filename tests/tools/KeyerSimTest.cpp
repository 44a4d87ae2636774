// The keyer chip's link through the real serial code against zob-keyersim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QTimer>

#include "platform/KeyPolls.h"
#include "platform/linux/SystemClock.h"
#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSerialPort.h"
#include "sending/CWSender.h"
#include "sending/CWStation.h"
#include "sending/FunctionKeys.h"
#include "sending/KeyLines.h"
#include "sending/KeyPollLatches.h"
#include "sending/KeyingEngine.h"
#include "sending/WinkeyLink.h"
#include "state/LogFormModel.h"
#include "support/CWSenderFakes.h"
#include "support/FakeKeying.h"
#include "support/RecordingEntryView.h"
#include "support/RecordingStationActions.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/KeyerSim.h"
#include "support/QuietKeyerLabels.h"
#include "support/TestSupport.h"
#include "tools/QtApp.h"
#include "support/WinkeyTestSettings.h"
#include "sending/KeyingCases.h"

namespace zob {
namespace {

using test::Bytes;
using test::KeyerSim;

class KeyerSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::EnsureQtApp();
        link_.reset();
        prompt_.shown.clear();
        s_ = MakeProgramState();
        test::SetWinkeyTestSettings(*s_, dir_.Path().string() + "/");
        p_.serial = &ports_;
        p_.wait = &wait_;
        link_ = std::make_unique<WinkeyLink>(*s_, p_, BuildProfile::Current(), labels_);
    }
    void Connect(KeyerSim& sim) {
        ASSERT_FALSE(sim.Path().empty());
        test::WriteFileBytes(dir_.File("devices.ini"), "[Com]\nCom05=" + sim.Path() + "\n");
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const ShownBox& b : prompt_.shown) t.push_back(b.title);
        return t;
    }
    void Open() {
        prompt_.Answer(MsgResult::OK);
        link_->WinkeyOpen();
        ASSERT_TRUE(s_->keyer.WinkeyPortOpen) << (Titles().empty() ? "" : Titles().back());
        prompt_.shown.clear();
    }
    // Lets what was written leave (the port writes from the event loop) and forgets the log so far.
    void Mark(KeyerSim& sim) {
        wait_.Wait(100);
        sim.Mark();
    }

    test::TempDir dir_;
    std::unique_ptr<ProgramState> s_;
    ScriptedPrompt prompt_;
    SystemClock clock_;
    FakeProgramEnd end_;
    Platform p_{prompt_, clock_, end_};
    QtSerialPorts ports_;
    QtEventWait wait_;
    QuietKeyerLabels labels_;
    std::unique_ptr<WinkeyLink> link_;
};

TEST_F(KeyerSimTest, OpenPaths) {
    struct Case {
        std::vector<std::string> args;
        const char* title;
        bool open;
    };
    const Case cases[] = {
        {{}, "Winkey Opened", true},
        {{"--silent"}, "No Echo", false},
        {{"--version", "10"}, "No Version Number Returned", false},
        {{"--version", "31"}, "No Version Number Returned", false},
        {{"--version", "late"}, "No Version Number Returned", false},
    };
    for (const Case& c : cases) {
        SetUp();
        KeyerSim sim(c.args);
        Connect(sim);
        prompt_.Answer(MsgResult::OK);
        link_->WinkeyOpen();
        ASSERT_EQ(Titles(), std::vector<std::string>{c.title}) << c.args.size();
        EXPECT_EQ(s_->keyer.WinkeyPortOpen, c.open);
        if (c.open) {
            EXPECT_EQ(prompt_.shown[0].text, "Winkey is now open, version number 23!");
            wait_.Wait(100);
            const std::string rx = sim.Received();
            EXPECT_EQ(rx.substr(0, 11), Bytes({0x13, 0x13, 0x13, 0x13, 0x00, 0x04, 'C', 0x00, 0x0B, 0x00, 0x02}));
            EXPECT_EQ(rx.substr(rx.size() - 3), Bytes({0x0A, 0x02, 0x00}));
        }
        link_.reset();
    }
    // No device at all.
    SetUp();
    s_->settings.WinkeyComPort = "[none]";
    prompt_.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Open Failed"});
}

TEST_F(KeyerSimTest, UploadTextAndCommandsByteForByteAndReopen) {
    KeyerSim sim({});
    Connect(sim);
    Open();
    struct Row {
        const char* ratio;
        int weighting, lead, freq, onOff;
        std::string tail;  // ratio .. weighting, the last 6 bytes
        int sidetone;
    };
    const Row rows[] = {
        {"4.5", -30, 25, 600, 1, Bytes({0x0A, 0x17, 66, 0x0A, 0x03, 35}), 6},
        {"1.8", 30, 35, 800, 2, Bytes({0x0A, 0x17, 33, 0x0A, 0x03, 65}), 0x85},
        {"3.0", -29, 25, 1000, 1, Bytes({0x0A, 0x17, 50, 0x0A, 0x03, 35}), 4},
    };
    for (const Row& r : rows) {
        s_->settings.WinkeyDashDotRatio = r.ratio;
        s_->settings.WinkeyWeighting = static_cast<Int16>(r.weighting);
        s_->settings.WinkeyLeadTime = static_cast<Int16>(r.lead);
        s_->settings.WinkeySidetoneFrequency = static_cast<Int16>(r.freq);
        s_->settings.WinkeySidetoneOnOff = static_cast<Int16>(r.onOff);
        Mark(sim);
        link_->WinkeyLoadSettings();
        wait_.Wait(100);
        const std::string rx = sim.Received();
        ASSERT_EQ(rx.size(), 28u) << r.ratio;
        EXPECT_EQ(rx.substr(0, 9), Bytes({0x05, 20, 15, 0, 0x0A, 0x07, 0x0A, 0x01, r.sidetone}));
        EXPECT_EQ(rx.substr(16, 3), Bytes({0x04, r.lead == 25 ? 2 : 4, 0}));
        EXPECT_EQ(rx.substr(22), r.tail);
    }
    // Pin configuration 0x0A: CW PTT on but not by the chip, key output 2, sidetone on.
    s_->settings.CWPTTActivated = true;
    s_->keyer.WinkeyOutputPort = 2;
    Mark(sim);
    link_->WinkeyLoadSettings();
    wait_.Wait(100);
    EXPECT_EQ(sim.Received().substr(9, 3), Bytes({0x0A, 0x09, 0x0A}));

    // Message text with speed marks, mode 1.
    s_->keyer.WinkeySpeedMode = 1;
    Mark(sim);
    link_->WinkeySendText("CQ+TEST-");
    link_->WinkeyCommand(5, 20, 15);
    link_->WinkeyCommand(10, 1000, 1000);
    wait_.Wait(100);
    EXPECT_EQ(sim.Received(), "CQ" + Bytes({0x1C, 33}) + "TEST" + Bytes({0x1C, 28, 0x1E, 0x05, 20, 15, 0, 0x0A}));

    // Close, then nothing passes; reopen.
    Mark(sim);
    link_->WinkeyClose();
    link_->WinkeyCommand(10, 1000, 1000);
    wait_.Wait(100);
    EXPECT_EQ(sim.Received(), Bytes({0x0A, 0x00, 0x03}));
    Open();
}

TEST_F(KeyerSimTest, AMessageIsKeyedAndEndsWithItsEcho) {
    KeyerSim sim({"--pot", "15"});  // 35 WPM on the pot
    Connect(sim);
    Open();
    KeyerMessage m;
    m.body = "CQ TEST";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(s_->keyer.WinkeyEcho, "CQ TEST");
    // Esc: the buffer emptied.
    struct EscAfter : SendKeyLatches {
        KeyerState* k;
        bool Take(SendKey key) override { return key == SendKey::Esc && k->WinkeyEcho.size() >= 2; }
    } esc;
    esc.k = &s_->keyer;
    link_->SetSendKeys(&esc);
    m.body = "CQ CQ CQ TEST";
    Mark(sim);
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Stopped);
    EXPECT_TRUE(s_->keyer.CWSendAborted);
    // The clear the Esc wrote reaches the chip after the text; nothing follows it.
    auto clearAfterText = [&] {
        const std::string rx = sim.Received();
        const std::size_t text = rx.find(m.body);
        return text != std::string::npos && rx.find('\x0A', text) != std::string::npos;
    };
    ASSERT_TRUE(wait_.WaitUntil(30000, clearAfterText)) << sim.Received();
    EXPECT_EQ(sim.Received().back(), 0x0A);
}

TEST_F(KeyerSimTest, ACallTypedOnWhileItIsKeyedGoesOutBeforeItsLastCharacterEnds) {
    KeyerSim sim({});
    Connect(sim);
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    s_->keyer.CWSpeed = 18;
    s_->settings.TypingEnabled = true;
    std::string field = "Q1ABC";
    link_->SetCallField([&] {
        if (!s_->keyer.WinkeyEcho.empty()) field = "Q1ABCD";
        return field;
    });
    KeyerMessage m;
    m.beginsWithAt = true;
    m.call = "Q1ABC";
    m.rest = " TU";
    Mark(sim);
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(s_->keyer.SentCall, "Q1ABCD");
    EXPECT_EQ(s_->keyer.WinkeyEcho, "Q1ABCD TU");
    // The rest arrived while the call's last character was still keyed.
    const std::vector<std::string> lines = sim.Lines();
    int restAt = -1, callEndAt = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (restAt < 0 && lines[i].find(" rx 44") != std::string::npos) restAt = i;  // "D"
        if (callEndAt < 0 && lines[i].find(" key C end") != std::string::npos) callEndAt = i;
    }
    ASSERT_GE(restAt, 0);
    ASSERT_GE(callEndAt, 0);
    EXPECT_LT(restAt, callEndAt);
}

// --hold-before B: the chip stops before each B it comes to and keys nothing more until SIGUSR1 lets it
// go on; a clear while it holds drops the B with what follows, and the next B is held again.
TEST_F(KeyerSimTest, TheSimulatorHoldsBeforeEachBUntilItIsLetGo) {
    KeyerSim sim({"--hold-before", "B"});
    Connect(sim);
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    s_->keyer.CWSpeed = 40;  // a dot of 30 ms: A and its gap take 240 ms, B 360 ms
    Mark(sim);
    // The simulator's output wakes no wait: looked at every 20 ms, for at most 5 s.
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 250 && !done(); ++i) wait_.Wait(20);
        return done();
    };
    auto holds = [&] {
        int n = 0;
        for (const std::string& l : sim.Lines()) n += l.ends_with(" hold B");
        return n;
    };
    s_->keyer.WinkeyEcho.clear();
    link_->WinkeySendText("ABC");
    ASSERT_TRUE(until([&] { return holds() == 1; }));
    wait_.Wait(500);  // longer than B would take once begun
    EXPECT_EQ(sim.Keyed(), "A");
    EXPECT_EQ(s_->keyer.WinkeyEcho, "A");
    kill(sim.Pid(), SIGUSR1);
    EXPECT_TRUE(until([&] { return s_->keyer.WinkeyEcho == "ABC"; })) << s_->keyer.WinkeyEcho;
    EXPECT_EQ(sim.Keyed(), "ABC");

    link_->WinkeySendText("BC");
    ASSERT_TRUE(until([&] { return holds() == 2; }));
    link_->WinkeyCommand(kWkClearBuffer);
    link_->WinkeySendText("AB");
    ASSERT_TRUE(until([&] { return holds() == 3; }));
    kill(sim.Pid(), SIGUSR1);
    EXPECT_TRUE(until([&] { return sim.Keyed() == "ABCAB"; })) << sim.Keyed();
}

// A chip that said busy and then hangs is answering as far as the link knows: only Esc ends the wait,
// without a box, however long the silence. A chip whose port dies is stopped with one message.
TEST_F(KeyerSimTest, AKeyerThatHangsMidMessageWaitsForEscAndOneThatDiesIsStoppedWithOneMessage) {
    {
        KeyerSim sim({});
        Connect(sim);
        Open();
        s_->keyer.CWSpeed = 20;
        s_->settings.WinkeyLeadTime = 0;
        // Esc only once the silence has lasted well past the limit of a chip that never began.
        struct StopThenEsc : SendKeyLatches {
            KeyerState* k;
            pid_t pid;
            int limitMs;
            std::optional<std::chrono::steady_clock::time_point> stoppedAt;
            bool Take(SendKey key) override {
                if (!stoppedAt && k->WinkeyEcho.size() >= 1) {
                    kill(pid, SIGSTOP);
                    stoppedAt = std::chrono::steady_clock::now();
                }
                return key == SendKey::Esc && stoppedAt &&
                       std::chrono::steady_clock::now() - *stoppedAt > std::chrono::milliseconds(limitMs + 1000);
            }
        } stopper;
        stopper.k = &s_->keyer;
        stopper.pid = sim.Pid();
        stopper.limitMs = link_->SilenceLimitMs();
        link_->SetSendKeys(&stopper);
        KeyerMessage m;
        m.body = "CQ TEST TEST";
        EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::Stopped);
        EXPECT_TRUE(prompt_.shown.empty()) << Titles()[0];
        EXPECT_TRUE(s_->keyer.CWSendAborted);
        EXPECT_TRUE(s_->keyer.WinkeyPortOpen);
        link_->SetSendKeys(nullptr);
    }
    SetUp();
    KeyerSim sim({});
    Connect(sim);
    Open();
    struct KillAfter : SendKeyLatches {
        KeyerState* k;
        KeyerSim* sim;
        bool done = false;
        bool Take(SendKey) override {
            if (!done && k->WinkeyEcho.size() >= 1) {
                sim->Kill();
                done = true;
            }
            return false;
        }
    } killer;
    killer.k = &s_->keyer;
    killer.sim = &sim;
    link_->SetSendKeys(&killer);
    prompt_.Answer(MsgResult::OK);
    KeyerMessage m;
    m.body = "CQ TEST TEST";
    EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::NotAnswering);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
}

// A chip that keys without echoing says busy, then nothing until idle: a message far longer than the
// silence limit goes out whole.
TEST_F(KeyerSimTest, AKeyerWithoutEchoSendsALongMessageWhole) {
    KeyerSim sim({"--no-echo"});
    Connect(sim);
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    s_->keyer.CWSpeed = 20;
    s_->settings.WinkeyLeadTime = 0;
    KeyerMessage m;
    m.body = "TEST TEST TEST";  // 77 dots at 20 WPM, about 4.6 s; the limit is 2.4 s
    Mark(sim);
    EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::Sent);
    EXPECT_TRUE(prompt_.shown.empty()) << Titles()[0];
    EXPECT_FALSE(s_->keyer.CWSendAborted);
    wait_.Wait(100);
    // Every character keyed, and the buffer never emptied once keying began.
    int keyed = 0;
    for (const std::string& l : sim.Lines()) {
        if (l.find(" key ") != std::string::npos && l.find(" start") != std::string::npos) ++keyed;
        if (keyed > 0) { EXPECT_EQ(l.find(" rx 0A"), std::string::npos) << l; }
    }
    EXPECT_EQ(keyed, 14);
}

// F1 as the program has it: the function keys, the real sender and the chip's link.
struct F1Station {
    F1Station(ProgramState& s, WinkeyLink& link, EventWait& wait, ScriptedPrompt& prompt, const char* message)
        : lines(s, FixedDevicesIni(""), keyingPorts, radioDtr, prompt, "ZOBWIN130"),
          engine(timer, polls),
          radios(s),
          sender(CWSenderSeams{s, &view, radios, window, lines, keyingPorts, timer, engine, polls, wait, prompt,
                               "ZOBWIN130", nullptr, &link}),
          station(s, radios, sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {})),
          keys{FunctionKeySeams{s, form, {}, station, wait, &lines, &polls}} {
        test::FillKeyerTables(s);
        s.contest.ContestType = CQWW;
        s.radio.CurBand = 3;  // 20 m CW
        s.radio.TXRadio = s.radio.LogRadio = 1;
        s.settings.CWMacros(CQWW, 1) = message;
        s.settings.RepeatIntervalCW = 300;
        s.settings.CWComport = "[none]";
        s.settings.PTTComPort = "[none]";
        link.SetSendKeys(&latches);
        form.TimeLocalLabel.visible = true;
    }
    KeyPolls polls;
    KeyPollLatches latches{polls};
    RecordingKeyingPorts keyingPorts;
    RecordingRadioDTR radioDtr;
    KeyLines lines;
    VirtualKeyingTimer timer;
    KeyingEngine engine;
    RecordingStationActions radios;
    QuietCWWindow window;
    RecordingEntryView view;
    CWSender sender;
    CWStationActions station;
    LogFormModel form;
    FunctionKeys keys;
};

// F1 three times: a click on Cancel while the chip keys the second CQ empties its buffer (0A) at
// once, and no third CQ is sent.
TEST_F(KeyerSimTest, ACancelClickWhileTheChipKeysTheSecondOfThreeCQsStopsIt) {
    KeyerSim sim({"--pot", "15"});
    Connect(sim);
    Open();
    F1Station f1(*s_, *link_, wait_, prompt_, "[RADIO0][PLAY3]CQ");
    LogFormModel& form = f1.form;
    FunctionKeys& keys = f1.keys;

    // A CQ begins with its C: clicking there leaves the whole Q as margin on a loaded machine.
    auto cqsStarted = [&sim] {
        int n = 0;
        for (const std::string& l : sim.Lines()) n += l.find(" key C start") != std::string::npos;
        return n;
    };
    std::string counterAtClick;
    bool clicked = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked || cqsStarted() < 2) return;
        clicked = true;
        counterAtClick = form.LabelSendingMsg.caption;
        keys.CancelButtonClick();
    });
    watch.start();
    Mark(sim);
    keys.SendFunctionKeyMessage(kKeyF1, false);
    watch.stop();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(counterAtClick, "Sending Msg 2 of 3");
    wait_.Wait(800);  // a third CQ would have begun by now
    EXPECT_EQ(cqsStarted(), 2);
    // The buffer was emptied after the second CQ began.
    const std::vector<std::string> log = sim.Lines();
    std::size_t second = 0, seen = 0;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].find(" key C start") != std::string::npos && ++seen == 2) second = i;
    bool cleared = false;
    for (std::size_t i = second; i < log.size(); ++i) cleared = cleared || log[i].find(" rx 0A") != std::string::npos;
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(s_->keyer.CWSendAborted);
    EXPECT_TRUE(form.TimeLocalLabel.visible);
    EXPECT_FALSE(form.LabelSendingMsg.visible);
    link_->SetSendKeys(nullptr);
}

// The chip's simulator killed while F1 keys: one message, the counter goes away; a later F1 on the
// closed link sends nothing and says nothing more.
TEST_F(KeyerSimTest, AChipKilledUnderF1IsSaidOnceAndLeavesNoCounter) {
    KeyerSim sim({});
    Connect(sim);
    Open();
    F1Station f1(*s_, *link_, wait_, prompt_, "[RADIO0][PLAY1]CQ TEST TEST");
    bool killed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (killed || s_->keyer.WinkeyEcho.empty()) return;
        killed = true;
        sim.Kill();
    });
    watch.start();
    prompt_.Answer(MsgResult::OK);
    f1.keys.SendFunctionKeyMessage(kKeyF1, false);
    watch.stop();
    ASSERT_TRUE(killed);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
    EXPECT_FALSE(s_->keyer.SendingCW);
    EXPECT_FALSE(f1.form.LabelSendingMsg.visible) << f1.form.LabelSendingMsg.caption;
    EXPECT_TRUE(f1.form.TimeLocalLabel.visible);

    f1.keys.SendFunctionKeyMessage(kKeyF1, false);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_FALSE(s_->keyer.SendingCW);
    EXPECT_FALSE(f1.form.LabelSendingMsg.visible) << f1.form.LabelSendingMsg.caption;
    EXPECT_TRUE(f1.keyingPorts.edges.empty());
    link_->SetSendKeys(nullptr);
}

}  // namespace
}  // namespace zob
