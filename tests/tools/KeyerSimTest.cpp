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
#include "support/FakeKeying.h"
#include "support/RecordingEntryView.h"
#include "support/RecordingStationActions.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/KeyerSim.h"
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
    wait_.Wait(50);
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

TEST_F(KeyerSimTest, AKeyerThatStopsOrDiesMidMessageIsStoppedWithOneMessage) {
    {
        KeyerSim sim({});
        Connect(sim);
        Open();
        s_->keyer.CWSpeed = 20;
        s_->settings.WinkeyLeadTime = 0;
        struct StopAfter : SendKeyLatches {
            KeyerState* k;
            pid_t pid;
            bool stopped = false;
            bool Take(SendKey) override {
                if (!stopped && k->WinkeyEcho.size() >= 1) {
                    kill(pid, SIGSTOP);
                    stopped = true;
                }
                return false;
            }
        } stopper;
        stopper.k = &s_->keyer;
        stopper.pid = sim.Pid();
        link_->SetSendKeys(&stopper);
        bool boxBeforeEnd = false;
        prompt_.Answer(MsgResult::OK);
        KeyerMessage m;
        m.body = "CQ TEST TEST";
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(link_->SendMessage(m, [&] { boxBeforeEnd = !prompt_.shown.empty(); }), KeyerMessageEnd::NotAnswering);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_GE(ms, 2000);
        EXPECT_LT(ms, 6000);
        EXPECT_FALSE(boxBeforeEnd);
        EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
        EXPECT_TRUE(s_->keyer.CWSendAborted);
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

class QuietCWWindow : public CWSenderWindow {
  public:
    void ShowCWSpeed(Int16) override {}
    std::string TimingDisplayCaption() const override { return {}; }
    void ShowTimingDisplay(const std::string&) override {}
    void HideTimingDisplay() override {}
};

// F1 three times through the function keys, the real sender and the chip's link: a click on Cancel
// while the chip keys the second CQ empties its buffer (0A) at once, and no third CQ is sent.
TEST_F(KeyerSimTest, ACancelClickWhileTheChipKeysTheSecondOfThreeCQsStopsIt) {
    KeyerSim sim({"--pot", "15"});
    Connect(sim);
    Open();
    test::FillKeyerTables(*s_);
    s_->contest.ContestType = CQWW;
    s_->radio.CurBand = 3;  // 20 m CW
    s_->radio.TXRadio = s_->radio.LogRadio = 1;
    s_->settings.CWMacros(CQWW, 1) = "[RADIO0][PLAY3]CQ";
    s_->settings.RepeatIntervalCW = 300;
    s_->settings.CWComport = "[none]";
    s_->settings.PTTComPort = "[none]";
    KeyPolls polls;
    KeyPollLatches latches(polls);
    link_->SetSendKeys(&latches);
    RecordingKeyingPorts keyingPorts;
    RecordingRadioDTR radioDtr;
    KeyLines lines(*s_, DeviceMap{}, keyingPorts, radioDtr, prompt_, "ZOBWIN130");
    VirtualKeyingTimer timer;
    KeyingEngine engine(timer, polls);
    RecordingStationActions radios(*s_);
    QuietCWWindow window;
    RecordingEntryView view;
    CWSender sender(CWSenderSeams{*s_, &view, radios, window, lines, keyingPorts, timer, engine, polls, wait_,
                                  prompt_, "ZOBWIN130", nullptr, link_.get()});
    CWStationActions station(*s_, radios, sender);
    LogFormModel form;
    form.TimeLocalLabel.visible = true;
    FunctionKeys keys{FunctionKeySeams{*s_, form, {}, station, wait_, &lines, link_.get(), &polls}};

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

}  // namespace
}  // namespace zob
