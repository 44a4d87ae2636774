// The keyer chip's link on a scripted port and a virtual clock: opening, closing, commands, the
// speed source and the wait while a message is keyed.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "sending/WinkeyLink.h"
#include "sending/WinkeyProtocol.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/TestSupport.h"
#include "support/VirtualEventWait.h"
#include "support/WinkeyTestSettings.h"

namespace zob {
namespace {

using test::Bytes;

struct RecordingLabels : KeyerLabels {
    std::string pot, cw;
    std::optional<KeyerSpeedColours> colours;
    int closed = 0;
    void ShowPotSpeed(const std::string& t) override { pot = t; }
    void ShowCWSpeed(const std::string& t) override { cw = t; }
    void ShowSpeedSource(const KeyerSpeedColours& c) override {
        colours = c;
        last = "speed source";
    }
    void ShowClosed() override {
        closed++;
        last = "closed";
    }
    std::string last;  // what the labels show now
};

struct ScriptedKeys : SendKeyLatches {
    std::deque<std::pair<std::int64_t, SendKey>> presses;  // (time, key)
    FakeClock* clock = nullptr;
    bool Take(SendKey key) override {
        for (auto it = presses.begin(); it != presses.end(); ++it)
            if (it->second == key && it->first <= clock->monotonicMs) {
                presses.erase(it);
                return true;
            }
        return false;
    }
};

// A chip on the fake port: answers the echo test, the host open and the pot request one tick after
// the write, and echoes text one character every `charMs`, then reports idle.
struct ScriptedChip {
    FakeSerialLine* line = nullptr;
    int version = 23;
    bool silent = false;
    bool echoText = true;
    int charMs = 50;
    int pot = 5;
    std::string answers;   // to deliver at the next tick
    std::string toKey;     // text waiting to be echoed
    std::int64_t nextChar = 0;
    std::size_t seen = 0;  // bytes of line->written looked at

    void Tick(std::int64_t now) {
        const std::string& w = line->written;
        while (seen < w.size()) {
            auto b = static_cast<unsigned char>(w[seen]);
            if (b == 0x00 && seen + 1 < w.size()) {
                auto sub = static_cast<unsigned char>(w[seen + 1]);
                if (sub == 0x04 && seen + 2 < w.size()) {
                    answers += w[seen + 2];
                    seen += 3;
                    continue;
                }
                if (sub == 0x02) answers += static_cast<char>(version);
                seen += 2;
                continue;
            }
            if (b == 0x07) answers += static_cast<char>(0x80 + pot);
            if (b == 0x0A) {  // as the simulator: an idle status whether it was keying or not
                if (busy && now < nextChar) ++cuts;  // a character was being keyed
                toKey.clear();
                busy = false;
                answers += static_cast<char>(0xC0);
            }
            int params = b == 0x05 ? 3 : b == 0x04 ? 2 : (b < 0x20 && b != 0x0A && b != 0x07 && b != 0x13 && b != 0x1E) ? 1 : 0;
            if (b >= 0x20) toKey += static_cast<char>(b);
            seen += 1 + params;
        }
        if (!toKey.empty() && now >= nextChar) {
            if (!busy) answers += static_cast<char>(0xC4);
            busy = true;
            if (echoText) answers += toKey[0];
            toKey.erase(0, 1);
            nextChar = now + charMs;
        } else if (toKey.empty() && busy && now >= nextChar) {
            if (saysIdle) answers += static_cast<char>(0xC0);
            busy = false;
        }
        if (!silent && !answers.empty()) line->Receive(std::exchange(answers, {}));
        answers.clear();
    }
    bool busy = false;
    bool saysIdle = true;  // reports idle once it has keyed everything
    int cuts = 0;          // clears that came while a character was keyed
};

class WinkeyLinkTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Called again by table tests: every case starts from a fresh port and chip.
        link_.reset();
        ports_ = FakeSerialPorts{};
        chip_ = ScriptedChip{};
        wait_.waits.clear();
        fake_.prompt.shown.clear();
        s_ = MakeProgramState();
        test::SetWinkeyTestSettings(*s_, dir_.Path().string() + "/");
        p_.serial = &ports_;
        p_.wait = &wait_;
        chip_.line = &ports_.Line(0);
        wait_.onTick = [this](std::int64_t now) { chip_.Tick(now); };
        keys_.clock = &fake_.clock;
        link_ = std::make_unique<WinkeyLink>(*s_, p_, BuildProfile::Current(), labels_);
        link_->SetSendKeys(&keys_);
    }
    FakeSerialLine& Line() { return ports_.Line(0); }
    void Open() {
        fake_.prompt.Answer(MsgResult::OK);
        link_->WinkeyOpen();
        ASSERT_TRUE(s_->keyer.WinkeyPortOpen);
        Line().ClearWritten();
        chip_.seen = 0;
        fake_.prompt.shown.clear();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const ShownBox& b : fake_.prompt.shown) t.push_back(b.title);
        return t;
    }

    test::TempDir dir_;
    std::unique_ptr<ProgramState> s_;
    FakePlatform fake_;
    Platform p_ = fake_.Get();
    FakeSerialPorts ports_;
    VirtualEventWait wait_{fake_.clock};
    RecordingLabels labels_;
    ScriptedKeys keys_;
    ScriptedChip chip_;
    std::unique_ptr<WinkeyLink> link_;
};

TEST_F(WinkeyLinkTest, OpenWithVersion23UploadsAndHandsTheSpeedToThePot) {
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Winkey Opened"});
    EXPECT_EQ(fake_.prompt.shown[0].text, "Winkey is now open, version number 23!");
    EXPECT_EQ(fake_.prompt.shown[0].icon, MsgIcon::Information);
    EXPECT_TRUE(s_->keyer.WinkeyPortOpen);
    EXPECT_FALSE(s_->keyer.WinkeyOpening);
    EXPECT_EQ(s_->keyer.WinkeySpeedMode, 2);
    EXPECT_EQ(Line().opens, std::vector<std::string>{"/dev/ttyS4"});
    EXPECT_EQ(Line().settings[0].baud, 1200);
    const std::string w = Line().written;
    EXPECT_EQ(w.substr(0, 11), Bytes({0x13, 0x13, 0x13, 0x13, 0x00, 0x04, 'C', 0x00, 0x0B, 0x00, 0x02}));
    EXPECT_EQ(w.substr(11, 4), Bytes({0x05, 20, 15, 0}));
    EXPECT_EQ(w.substr(w.size() - 3), Bytes({0x0A, 0x02, 0x00}));
    EXPECT_EQ(s_->keyer.WinkeyPinConfig, 0x06);
    wait_.Wait(10);
    EXPECT_EQ(labels_.pot, "25");  // the pot byte 0x85 answered to 07, minimum 20
    ASSERT_TRUE(labels_.colours);
    EXPECT_EQ(labels_.colours->lblSpeedWK, kLabelRed);
    // The waits of the open sequence, in order.
    EXPECT_EQ(wait_.waits.at(0), 1000);
    EXPECT_EQ(wait_.waits.at(1), 250);
    EXPECT_EQ(wait_.waits.at(2), 4000);
    EXPECT_EQ(wait_.waits.at(3), 50);
    EXPECT_EQ(wait_.waits.at(4), 2000);
}

TEST_F(WinkeyLinkTest, OpenRefusals) {
    struct Case {
        const char* name;
        std::function<void(WinkeyLinkTest&)> arrange;
        const char* title;
        bool portOpenAfter;
    };
    const Case cases[] = {
        {"no job", [](WinkeyLinkTest& t) { t.s_->settings.CWSendbyWinkey = false; }, "Not Activated", false},
        {"[none]", [](WinkeyLinkTest& t) { t.s_->settings.WinkeyComPort = "[none]"; }, "Open Failed", false},
        {"busy port", [](WinkeyLinkTest& t) { t.Line().openResult = SerialError::Busy; }, "Open Failed", false},
        {"denied", [](WinkeyLinkTest& t) { t.Line().openResult = SerialError::PermissionDenied; }, "Open Failed", false},
        {"silent", [](WinkeyLinkTest& t) { t.chip_.silent = true; }, "No Echo", true},
        {"version 10", [](WinkeyLinkTest& t) { t.chip_.version = 10; }, "No Version Number Returned", true},
        {"version 31", [](WinkeyLinkTest& t) { t.chip_.version = 31; }, "No Version Number Returned", true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange(*this);
        fake_.prompt.Answer(MsgResult::OK);
        link_->WinkeyOpen();
        EXPECT_EQ(Titles(), std::vector<std::string>{c.title}) << c.name;
        EXPECT_FALSE(s_->keyer.WinkeyPortOpen) << c.name;
        EXPECT_FALSE(s_->keyer.WinkeyOpening) << c.name;
        EXPECT_EQ(Line().open, c.portOpenAfter) << c.name;
        fake_.prompt.shown.clear();
    }
}

TEST_F(WinkeyLinkTest, OlderBuildRefusesANonCWContestAndWantsItsOwnSwitch) {
    link_ = std::make_unique<WinkeyLink>(*s_, p_, BuildProfile::Older(), labels_);
    s_->contest.ModeAllowed[2] = false;
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    s_->contest.ModeAllowed[2] = true;
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Not A CW Contest", "Not Activated"}));
    s_->settings.WinkeyActivated = true;
    s_->settings.CWPTTByWinkey = true;
    s_->keyer.WinkeyPinConfig = 0;
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    EXPECT_TRUE(s_->keyer.WinkeyPortOpen);
    EXPECT_NE(Line().written.find(Bytes({0x0A, 0x09, 0x07})), std::string::npos);
    EXPECT_EQ(s_->keyer.WinkeyPinConfig, 0);  // held only for the upload
}

TEST_F(WinkeyLinkTest, CommandsPassOnlyWhileOpeningOrOpenAndCloseLeavesNothingKeyed) {
    link_->WinkeyCommand(5, 20, 15);
    link_->WinkeySendText("CQ");
    link_->WinkeyClose();
    EXPECT_EQ(Line().written, "");
    EXPECT_EQ(labels_.closed, 1);
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);

    Open();
    link_->WinkeyCommand(5, 20, 15);
    link_->WinkeyCommand(10, 1000, 1000);
    link_->WinkeyCommand(2, 0, 1000);
    EXPECT_EQ(Line().written, Bytes({0x05, 0x14, 0x0F, 0x00, 0x0A, 0x02, 0x00}));
    Line().ClearWritten();
    link_->WinkeyClose();
    EXPECT_EQ(Line().written, Bytes({0x0A, 0x00, 0x03}));
    EXPECT_FALSE(Line().open);
    EXPECT_FALSE(Line().dtr);
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
    // Reopened after the close.
    Open();
    EXPECT_EQ(Line().opens.size(), 2u);
}

TEST_F(WinkeyLinkTest, SpeedSourceModesWriteTheirBytesAndColours) {
    Open();
    struct Case {
        Int16 mode;
        std::string bytes;
        int pc, wk;
    };
    const Case cases[] = {{1, Bytes({0x0A, 0x02, 28}), kLabelRed, kLabelBlack},
                          {2, Bytes({0x0A, 0x02, 0}), kLabelBlack, kLabelRed},
                          {3, Bytes({0x0A, 0x02, 28}), kLabelRed, kLabelRed}};
    for (const Case& c : cases) {
        Line().ClearWritten();
        s_->keyer.WinkeySpeedMode = c.mode;
        link_->WinkeySpeedSource();
        EXPECT_EQ(Line().written, c.bytes) << c.mode;
        EXPECT_EQ(labels_.colours->lblCWPC, c.pc);
        EXPECT_EQ(labels_.colours->lblSpeedCW, c.pc);
        EXPECT_EQ(labels_.colours->lblCWWK, c.wk);
    }
    Line().ClearWritten();
    s_->keyer.WinkeySpeedMode = 7;
    link_->WinkeySpeedSource();
    EXPECT_EQ(Line().written, "");
}

TEST_F(WinkeyLinkTest, AMessageEndsAtItsEchoOrAtIdle) {
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    KeyerMessage m;
    m.body = "CQ TEST";
    int endSteps = 0;
    EXPECT_EQ(link_->SendMessage(m, [&] { endSteps++; }), KeyerMessageEnd::Sent);
    EXPECT_EQ(endSteps, 1);
    EXPECT_EQ(Line().written.substr(0, 11), Bytes({0x0A, 0x02, 28, 0x0A}) + "CQ TEST");
    EXPECT_EQ(s_->keyer.WinkeyEcho, "CQ TEST");

    // Without echo the idle status ends it; "+" is a speed change, not a character.
    chip_.echoText = false;
    Line().ClearWritten();
    chip_.seen = 0;
    m.body = "5NN+ TU";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(s_->keyer.WinkeyEcho, "");
    EXPECT_FALSE(s_->keyer.CWSendAborted);
}

// The chip echoes a character as it begins to key it: in every speed source the message ends when the
// chip says idle, so the last character is keyed whole before anything else is written (in mode 3 the
// pot's speed back, 0A 02 00). A chip that never says idle ends the message after the longest a
// character takes, and then gets no clear.
TEST_F(WinkeyLinkTest, TheLastCharacterIsKeyedWholeBeforeAnythingFollows) {
    struct Case {
        Int16 mode;
        bool saysIdle;
        std::string after;  // written after the text
    };
    const Case cases[] = {
        {1, true, ""},
        {2, true, ""},
        {3, true, Bytes({0x0A, 0x02, 0x00})},
        {3, false, Bytes({0x02, 0x00})},
        {1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.saysIdle ? " says idle" : " never says idle"));
        SetUp();
        Open();
        s_->keyer.WinkeySpeedMode = c.mode;
        s_->keyer.CWSpeed = 20;
        chip_.charMs = 500;
        chip_.saysIdle = c.saysIdle;
        KeyerMessage m;
        m.body = "TU N2NEW";
        std::int64_t lastEchoAt = -1;
        wait_.onTick = [&](std::int64_t now) {
            chip_.Tick(now);
            if (lastEchoAt < 0 && s_->keyer.WinkeyEcho.size() == m.body.size()) lastEchoAt = now;
        };
        std::size_t writtenAtEndSteps = 0;
        EXPECT_EQ(link_->SendMessage(m, [&] { writtenAtEndSteps = Line().written.size(); }),
                  KeyerMessageEnd::Sent);
        const std::int64_t ended = fake_.clock.monotonicMs;
        ASSERT_GE(lastEchoAt, 0);
        EXPECT_GE(ended - lastEchoAt, 500);
        if (!c.saysIdle) {
            EXPECT_LE(ended - lastEchoAt, link_->LastCharacterLimitMs() + kWinkeyTickMs);
        }
        const std::string& w = Line().written;
        const std::size_t text = w.find("TU N2NEW");
        ASSERT_NE(text, std::string::npos);
        EXPECT_EQ(w.substr(text + 8), c.after);
        EXPECT_EQ(writtenAtEndSteps, w.size());
        wait_.Wait(600);
        EXPECT_EQ(chip_.cuts, 0);
        EXPECT_FALSE(s_->keyer.CWSendAborted);
    }
    // The limit covers the longest character (22 dots with its gap) at the slowest speed.
    EXPECT_GE(link_->LastCharacterLimitMs(), 22 * 1200 / 20);
}

// A chip that said busy is answering until it says idle: silence while it keys (no echo, or a chip
// that hangs mid-message) never ends the wait; idle or Esc does.
TEST_F(WinkeyLinkTest, AChipThatSaidBusyIsWaitedForUntilIdleOrEsc) {
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    s_->keyer.CWSpeed = 20;
    const int limit = link_->SilenceLimitMs();
    // Keys without echo, one character every 500 ms: far longer than the silence limit.
    chip_.echoText = false;
    chip_.charMs = 500;
    KeyerMessage m;
    m.body = "CQ TEST TEST";
    std::int64_t start = fake_.clock.monotonicMs;
    EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::Sent);
    EXPECT_GE(fake_.clock.monotonicMs - start, 12 * 500);
    EXPECT_TRUE(fake_.prompt.shown.empty());
    EXPECT_FALSE(s_->keyer.CWSendAborted);

    // Says busy, keys one character and hangs: only Esc ends the wait, with no box.
    chip_ = ScriptedChip{};
    chip_.line = &Line();
    chip_.seen = Line().written.size();
    wait_.onTick = [&](std::int64_t now) {
        chip_.Tick(now);
        if (!s_->keyer.WinkeyEcho.empty()) chip_.silent = true;
    };
    start = fake_.clock.monotonicMs;
    keys_.presses.push_back({start + 3 * limit, SendKey::Esc});
    EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::Stopped);
    EXPECT_GE(fake_.clock.monotonicMs - start, 3 * limit);
    EXPECT_TRUE(fake_.prompt.shown.empty());
    EXPECT_TRUE(s_->keyer.CWSendAborted);
    EXPECT_TRUE(s_->keyer.WinkeyPortOpen);
}

TEST_F(WinkeyLinkTest, SpeedKeysAndModes) {
    Open();
    // Mode 3: the program's speed for the message, the pot's after it. Page Up at 34 with an
    // increment of 2 and a pot maximum of 35 keeps 34 and writes it again.
    s_->keyer.WinkeySpeedMode = 3;
    s_->keyer.CWSpeed = 34;
    s_->settings.WinkeyPotSpeedMin = 25;
    keys_.presses.push_back({0, SendKey::PageUp});
    KeyerMessage m;
    m.body = "TEST TEST";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    const std::string w = Line().written;
    EXPECT_EQ(w.substr(0, 4), Bytes({0x0A, 0x02, 34, 0x0A}));
    EXPECT_NE(w.find(Bytes({0x02, 34}), 4), std::string::npos);
    EXPECT_EQ(s_->keyer.CWSpeed, 34);
    EXPECT_EQ(labels_.cw, "34");
    EXPECT_EQ(w.substr(w.size() - 3), Bytes({0x0A, 0x02, 0x00}));

    // Mode 2: no speed before the message, speed keys ignored.
    Line().ClearWritten();
    chip_.seen = 0;
    s_->keyer.WinkeySpeedMode = 2;
    keys_.presses.push_back({0, SendKey::KeypadMinus});
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(Line().written.substr(0, 2), Bytes({0x0A, 'T'}));
    EXPECT_EQ(Line().written.find(0x02), std::string::npos);
}

TEST_F(WinkeyLinkTest, EscEmptiesTheBuffer) {
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    keys_.presses.push_back({fake_.clock.monotonicMs + 120, SendKey::Esc});
    KeyerMessage m;
    m.body = "CQ CQ CQ TEST";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Stopped);
    EXPECT_TRUE(s_->keyer.CWSendAborted);
    ASSERT_FALSE(Line().written.empty());
    EXPECT_EQ(Line().written.back(), 0x0A);
    EXPECT_TRUE(fake_.prompt.shown.empty());
}

TEST_F(WinkeyLinkTest, ACallExtendedWhileItIsKeyedGoesOutWhole) {
    Open();
    s_->keyer.WinkeySpeedMode = 2;
    s_->settings.TypingEnabled = true;
    std::string field = "Q1ABC";
    link_->SetCallField([&] { return field; });
    wait_.onTick = [&](std::int64_t now) {
        chip_.Tick(now);
        if (!s_->keyer.WinkeyEcho.empty()) field = "Q1ABCD ";
    };
    KeyerMessage m;
    m.beginsWithAt = true;
    m.call = "Q1ABC";
    m.rest = " 5NN 123";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(Line().written, Bytes({0x0A}) + "Q1ABC" + "D" + " 5NN 123");
    EXPECT_EQ(s_->keyer.SentCall, "Q1ABCD");
    EXPECT_EQ(s_->keyer.WinkeyEcho, "Q1ABCD 5NN 123");

    // Typing while sending off: nothing read, the rest after the call.
    Line().ClearWritten();
    chip_.seen = 0;
    s_->settings.TypingEnabled = false;
    s_->keyer.SentCall.clear();
    field = "Q1ABC";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(Line().written, Bytes({0x0A}) + "Q1ABC 5NN 123");
    EXPECT_EQ(s_->keyer.SentCall, "");
}

// A message that begins with the call holds its rest back until the call is keyed, and its wait may be
// held meanwhile (a box that a key opened is up): the rest reaches the chip before it runs dry on the
// call, at that moment, or after it. In every case the rest is keyed whole before the end steps release
// PTT; a message cut or whose port was lost while it was held writes none of it, and the chip keys
// nothing after the release.
TEST_F(WinkeyLinkTest, TheRestHeldBackIsKeyedUnderTheMessagesPTTOrNotAtAll) {
    enum class During { Nothing, Esc, PortLost };
    struct Case {
        const char* name;
        int heldPastDryMs;  // when the held wait goes on, counted from the chip running dry on the call
        During during;
        KeyerMessageEnd end;
    };
    const Case cases[] = {
        {"before the chip runs dry", -60, During::Nothing, KeyerMessageEnd::Sent},
        {"as the chip runs dry", 0, During::Nothing, KeyerMessageEnd::Sent},
        {"1 ms after", 1, During::Nothing, KeyerMessageEnd::Sent},
        {"100 ms after", 100, During::Nothing, KeyerMessageEnd::Sent},
        {"cut by Esc while held", 100, During::Esc, KeyerMessageEnd::Stopped},
        {"port lost while held", 100, During::PortLost, KeyerMessageEnd::NotAnswering},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Open();
        s_->keyer.WinkeySpeedMode = 2;
        s_->settings.TypingEnabled = true;
        chip_.charMs = 100;
        std::string field = "Q1AB";
        link_->SetCallField([&] { return field; });
        KeyerMessage m;
        m.beginsWithAt = true;
        m.call = "Q1AB";
        m.rest = " 5NN 14";
        // The call's last character begins: the operator has typed on, and the message's code does not
        // run until the hold is over, while the chip's bytes still arrive.
        bool held = false;
        wait_.onTick = [&](std::int64_t now) {
            chip_.Tick(now);
            if (!s_->keyer.WinkeyEcho.empty()) field = "Q1ABC";
            if (held || s_->keyer.WinkeyEcho.size() != 4) return;
            held = true;
            const std::int64_t dry = now + chip_.charMs;
            for (std::int64_t t = now + 1; t <= dry + c.heldPastDryMs; ++t) {
                fake_.clock.monotonicMs = t;
                chip_.Tick(t);
                if (t == dry - 40 && c.during == During::Esc) keys_.presses.push_back({t, SendKey::Esc});
                if (t == dry - 40 && c.during == During::PortLost) Line().Fail(SerialError::Io);
            }
        };
        if (c.during == During::PortLost) fake_.prompt.Answer(MsgResult::OK);  // said after the release
        std::string echoAtRelease;
        std::size_t writtenAtRelease = 0;
        bool chipKeyingAtRelease = true;
        EXPECT_EQ(link_->SendMessage(m,
                                     [&] {
                                         echoAtRelease = s_->keyer.WinkeyEcho;
                                         writtenAtRelease = Line().written.size();
                                         chipKeyingAtRelease = chip_.busy || !chip_.toKey.empty();
                                     }),
                  c.end);
        ASSERT_TRUE(held);
        EXPECT_FALSE(chipKeyingAtRelease);
        // Nothing more is written or keyed after the release.
        wait_.Wait(2000);
        EXPECT_EQ(Line().written.size(), writtenAtRelease);
        EXPECT_EQ(s_->keyer.WinkeyEcho, echoAtRelease);
        const std::string& w = Line().written;
        if (c.during == During::Nothing) {
            EXPECT_EQ(echoAtRelease, "Q1ABC 5NN 14");
            EXPECT_EQ(w, Bytes({0x0A}) + "Q1AB" + "C" + " 5NN 14");
            EXPECT_FALSE(s_->keyer.CWSendAborted);
        } else {
            EXPECT_EQ(echoAtRelease, "Q1AB");
            EXPECT_EQ(w.find("5NN"), std::string::npos);
            EXPECT_EQ(w.find('C'), std::string::npos);
            EXPECT_TRUE(s_->keyer.CWSendAborted);
        }
    }
}

TEST_F(WinkeyLinkTest, ControlBytesInMessageTextAreNotSent) {
    Open();
    s_->keyer.WinkeySpeedMode = 2;
    KeyerMessage m;
    m.body = Bytes({'T', 0x00, 0x01, 'U'});
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(Line().written, Bytes({0x0A, 'T', 'U'}));
}

TEST_F(WinkeyLinkTest, AChipThatStopsAnsweringIsStoppedAndReportedOnceAfterTheEndSteps) {
    Open();
    s_->keyer.WinkeySpeedMode = 1;
    s_->keyer.CWSpeed = 20;
    s_->settings.WinkeyLeadTime = 50;
    EXPECT_EQ(link_->SilenceLimitMs(), 50 + 2400);  // 40 dots at 20 WPM
    chip_.silent = true;
    bool keyedAtBox = true;
    fake_.prompt.Answer(MsgResult::OK);
    const std::int64_t start = fake_.clock.monotonicMs;
    KeyerMessage m;
    m.body = "CQ TEST";
    EXPECT_EQ(link_->SendMessage(m, [&] { keyedAtBox = !fake_.prompt.shown.empty(); }), KeyerMessageEnd::NotAnswering);
    EXPECT_FALSE(keyedAtBox);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_TRUE(s_->keyer.CWSendAborted);
    ASSERT_FALSE(Line().written.empty());
    EXPECT_EQ(Line().written.back(), 0x0A);
    EXPECT_GE(fake_.clock.monotonicMs - start, 2450);
    EXPECT_LT(fake_.clock.monotonicMs - start, 2600);

    // A caller with end steps of its own gets the box when it asks for it.
    fake_.prompt.shown.clear();
    fake_.prompt.Answer(MsgResult::OK);
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::NotAnswering);
    EXPECT_TRUE(fake_.prompt.shown.empty());
    link_->ShowHeldProblem();
    link_->ShowHeldProblem();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
}

TEST_F(WinkeyLinkTest, AFailingPortIsReleasedWithOneMessage) {
    Open();
    Line().writeResult = SerialError::Io;
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyLoadSettings();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Error Sending Winkeyer Command"});
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
    EXPECT_FALSE(Line().open);

    // Unplugged while keying: the wait ends and says so once.
    Line().writeResult = SerialError::None;
    fake_.prompt.shown.clear();
    Open();
    s_->keyer.WinkeySpeedMode = 2;
    wait_.onTick = [&](std::int64_t now) {
        chip_.Tick(now);
        if (s_->keyer.WinkeyEcho.size() == 2) Line().Fail(SerialError::Io);
    };
    fake_.prompt.Answer(MsgResult::OK);
    KeyerMessage m;
    m.body = "CQ TEST";
    EXPECT_EQ(link_->SendMessage(m, [] {}), KeyerMessageEnd::NotAnswering);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
    EXPECT_FALSE(Line().open);
}

// A read or write to be tried again is no loss of the chip: the message it keys goes on to its end.
TEST_F(WinkeyLinkTest, AReadToBeTriedAgainLeavesTheChipOpen) {
    Open();
    wait_.onTick = [&](std::int64_t now) {
        chip_.Tick(now);
        if (s_->keyer.WinkeyEcho.size() == 2) Line().Fail(SerialError::Transient);
    };
    KeyerMessage m;
    m.body = "CQ TEST";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::Sent);
    EXPECT_EQ(s_->keyer.WinkeyEcho, "CQ TEST");
    EXPECT_TRUE(s_->keyer.WinkeyPortOpen);
    EXPECT_TRUE(Line().open);
    EXPECT_TRUE(fake_.prompt.shown.empty());
}

// The chip lost while the "Winkey Opened" box is up: the program's message once, the link closed and
// the labels back on the program's speed, nothing more written.
TEST_F(WinkeyLinkTest, APortThatFailsWhileTheOpenedBoxIsUpIsSaidAndTheLabelsShowTheProgramsSpeed) {
    fake_.prompt.whileShown = [&](const ShownBox& b) {
        if (b.title == "Winkey Opened") Line().Fail(SerialError::Io);
    };
    fake_.prompt.Answer(MsgResult::OK);
    fake_.prompt.Answer(MsgResult::OK);
    link_->WinkeyOpen();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Winkey Opened", "Error Sending Winkeyer Command"}));
    EXPECT_FALSE(s_->keyer.WinkeyPortOpen);
    EXPECT_FALSE(s_->keyer.WinkeyOpening);
    EXPECT_FALSE(Line().open);
    EXPECT_EQ(labels_.last, "closed");
    // Nothing further is written, and the next message finds the link closed.
    const std::size_t writes = Line().writes.size();
    KeyerMessage m;
    m.body = "CQ";
    EXPECT_EQ(link_->SendMessage(m, nullptr), KeyerMessageEnd::NotOpen);
    EXPECT_EQ(Line().writes.size(), writes);
    EXPECT_EQ(fake_.prompt.shown.size(), 2u);
}

}  // namespace
}  // namespace zob
