// The CW message sender on the virtual clock: what is keyed, when, on which line, and the state after.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>

#include "mainwindow/KeyboardCW.h"
#include "platform/KeyPolls.h"
#include "sending/CWSender.h"
#include "sending/CWStation.h"
#include "sending/FunctionKeys.h"
#include "sending/KeyLines.h"
#include "sending/KeyerChip.h"
#include "support/FakePlatform.h"
#include "state/LogFormModel.h"
#include "support/CWSenderFakes.h"
#include "support/RecordingEntryView.h"
#include "support/RecordingStationActions.h"
#include "support/TestSupport.h"
#include "KeyingCases.h"

namespace zob {
namespace {

class RecordingCWWindow : public CWSenderWindow {
  public:
    void ShowCWSpeed(Int16 speed) override { speeds.push_back(speed); }
    std::string TimingDisplayCaption() const override { return caption; }
    void ShowTimingDisplay(const std::string& c) override {
        caption = c;
        ++timingShows;
    }
    void HideTimingDisplay() override { caption.clear(); }
    std::vector<Int16> speeds;
    std::string caption;
    int timingShows = 0;
};

// The keyer chip: records each message with the PTT line as it stood, and a problem it holds.
class RecordingKeyer : public KeyerChip {
  public:
    explicit RecordingKeyer(std::function<bool()> pttOn) : pttOn_(std::move(pttOn)) {}
    bool IsOpen() const override { return true; }
    bool Busy() const override { return false; }
    KeyerMessageEnd SendMessage(const KeyerMessage& m, const std::function<void()>& endSteps) override {
        messages.push_back(m);
        pttDuringMessage = pttOn_();
        held = "Winkeyer Not Answering";
        if (endSteps) endSteps();
        return KeyerMessageEnd::NotAnswering;
    }
    void ShowHeldProblem() override {
        if (!held.empty()) shown.push_back(held + (pttOn_() ? " with PTT keyed" : ""));
        held.clear();
    }
    void SetSpeed(int) override {}
    void Stop() override {}
    void Command(int, int, int) override {}
    std::vector<KeyerMessage> messages;
    bool pttDuringMessage = false;
    std::string held;
    std::vector<std::string> shown;

  private:
    std::function<bool()> pttOn_;
};

struct Sender {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    VirtualKeyingTimer timer;
    KeyPolls keys;
    RecordingKeyingPorts ports{[this] { return timer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    std::function<void()> onDevicesRead;  // as devices.ini is read for a line
    KeyLines lines{*s,
                   [this] {
                       if (onDevicesRead) onDevicesRead();
                       return DeviceMap::Parse("[Com]\nCom03=/dev/cw\nCom04=/dev/ptt\n");
                   },
                   ports, radioDtr, prompt, "ZOBWIN130"};
    KeyingEngine engine{timer, keys};
    PollingEventWait wait;
    CWRadios radio{*s};
    RecordingCWWindow window;
    CWEntryView view;
    RecordingSidetone sidetone{[this] { return timer.NowNs(); }};
    RecordingKeyer keyer{[this] { return !PTT().empty() && PTT().back().on; }};
    CWSender sender{CWSenderSeams{*s, &view, radio, window, lines, ports, timer, engine, keys, wait, prompt,
                                  "ZOBWIN130", &sidetone, &keyer}};

    Sender() {
        test::FillKeyerTables(*s);
        SettingsData& in = s->settings;
        in.CWActivated = true;
        in.CWComport = "Com03";
        in.PTTComPort = "[none]";
        in.TimingMethod = "QueryPerf";
        in.YourCall = "Q9ZZ";
        in.CWSpeedIncrement = "2";
        s->keyer.RefDotLength = 1000;
        s->keyer.Weight = 3.0f;
        SetSpeed(28);
        s->radio.TXRadio = 1;
        s->radio.LogRadio = 1;
        s->radio.CurBand = 3;  // 20 m CW
        s->contest.ContestType = CQWW;
        view.focus = EntryField::Call;
    }
    void SetSpeed(Int16 wpm) {
        s->keyer.CWSpeed = wpm;
        s->keyer.DotLength = DotLengthAt(s->keyer.RefDotLength, wpm);
    }
    void UsePTTLine() {
        s->settings.CWPTTActivated = true;
        s->settings.PTTComPort = "Com04";
    }
    std::vector<LineEdge> CW() { return ports.EdgesOf("DTR /dev/cw"); }
    std::vector<LineEdge> PTT() { return ports.EdgesOf("DTR /dev/ptt"); }
    std::string Sent(Int16 wpm = 28) {
        return test::DecodeMorse(CW(), static_cast<std::int64_t>(s->ref.DitMsByWPM[wpm] * 1e6));
    }
};

TEST(CWSender, TheRadioOfThePrefix) {
    for (bool twoRadio : {false, true}) {
        Sender f;
        f.sender.SendCWMessage("[RADIO2][PLAY1]TEST", twoRadio);
        EXPECT_EQ(f.Sent(), "TEST");
        const std::vector<std::string> selects =
            twoRadio ? std::vector<std::string>{} : std::vector<std::string>{"Select 2 recheck"};
        EXPECT_EQ(f.radio.calls, selects) << twoRadio;
        EXPECT_FALSE(f.s->keyer.SendingCW);
    }
}

TEST(CWSender, CallAndNumberFilledIn) {
    Sender f;
    f.view.text[0] = "Q1ABC";
    f.s->log.QSONr = 123;
    f.sender.SendCWMessage("@ 5NN #", false);
    EXPECT_EQ(f.Sent(), "Q1ABC 5NN 123");
    EXPECT_EQ(f.s->keyer.SentCall, "Q1ABC");
    EXPECT_TRUE(f.s->keyer.LastMsgHadCall);
    EXPECT_FALSE(f.s->keyer.CWSendAborted);

    // The keyed timeline, one line per edge, for reviewers.
    std::filesystem::create_directories(test::TestOutputDir());
    std::ofstream out(test::TestOutputDir() / "cw-timeline-at-28wpm.txt");
    out << "# \"@ 5NN #\" with Q1ABC and QSO number 123 at 28 WPM, QueryPerf: line, on/off, ms\n";
    for (const LineEdge& e : f.CW()) out << "CW " << (e.on ? "on  " : "off ") << e.ns / 1e6 << "\n";
}

TEST(CWSender, SpeedChangesInTheTextAreUndoneAtTheEnd) {
    Sender f;
    f.sender.SendCWMessage("TEST $ +TEST", false);
    EXPECT_EQ(f.Sent(), "TEST Q9ZZ TEST");
    // The last T is a dash at 33 WPM: 3 * 36.36 ms.
    const auto cw = f.CW();
    ASSERT_GE(cw.size(), 2u);
    EXPECT_NEAR(static_cast<double>(cw.back().ns - cw[cw.size() - 2].ns) / 1e6, 109.08, 0.01);
    EXPECT_EQ(f.s->keyer.CWSpeed, 28);
    EXPECT_EQ(f.s->keyer.DotLength, 1000);
    ASSERT_FALSE(f.window.speeds.empty());
    EXPECT_EQ(f.window.speeds.back(), 28);
    // The next message with "Math" runs at 28 WPM: a dot of 1000 passes, 42.5 ms.
    f.s->settings.TimingMethod = "Math";
    f.ports.edges.clear();
    f.sender.SendCWMessage("E", false);
    const auto e = f.CW();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].ns - e[0].ns, 42'500'000);
}

TEST(CWSender, DotsAndTheFrequency) {
    Sender f;
    f.view.text[0] = "Q1AB.";
    f.radio.otherFreq = "14025.5";
    f.sender.SendCWMessage("@ QSY %", false);
    // The call's "." is a query; the frequency's decimal point is keyed as ".".
    EXPECT_EQ(f.Sent(), "Q1AB? QSY 14025.5");
}

// What the operator typed is text: each macro character of the message expands once, and the call's
// or the own call's own "@", "$", "#", "%", "+" and "-" are never read as macros (a typed "@" used to
// expand without end). "+" and "-" typed key as the space, "." as "?".
TEST(CWSender, TypedMacroCharactersAreText) {
    struct Case {
        const char* call;
        const char* ownCall;
        const char* message;
        const char* handedOver;  // the body, or the call and the rest
    };
    const Case cases[] = {
        {"Q1AB@", "Q9ZZ", "@ 5NN", "Q1AB@ 5NN"},
        {"Q1AB@", "Q9ZZ", "@ @ #", "Q1AB@ Q1AB@ 7"},
        {"@", "Q9ZZ", "TU @ $", "TU @ Q9ZZ"},
        {"Q1$#%", "Q9ZZ", "@ %", "Q1$#% 14025.5"},
        {"Q1+-.", "Q9ZZ", "@ 5NN", "Q1  ? 5NN"},
        {"Q1AB", "Q9@#$+", "$ @", "Q9@#$  Q1AB"},
    };
    for (bool chip : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.call) + " / " + c.ownCall + " / " + c.message + (chip ? " chip" : " keyed"));
            Sender f;
            f.s->keyer.WinkeyPortOpen = chip;
            f.s->log.QSONr = 7;
            f.s->settings.YourCall = c.ownCall;
            f.radio.otherFreq = "14025.5";
            f.view.text[0] = c.call;
            f.sender.SendCWMessage(c.message, false);
            if (chip) {
                ASSERT_EQ(f.keyer.messages.size(), 1u);
                const KeyerMessage& m = f.keyer.messages[0];
                EXPECT_EQ(m.beginsWithAt ? m.call + m.rest : m.body, c.handedOver);
            } else {
                // Keyed: characters without a pattern ("@", "$", "#", "%") key as spaces; the
                // characters between the spaces are compared.
                std::string want, sent;
                for (char ch : std::string(c.handedOver))
                    if (std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./?*").find(ch) != std::string::npos) want += ch;
                for (char ch : f.Sent())
                    if (ch != ' ') sent += ch;
                EXPECT_EQ(sent, want);
                // A typed "+" or "-" changes no speed: every element is a 28 WPM dot or dash.
                const double dot = f.s->ref.DitMsByWPM[28];
                const auto cw = f.CW();
                for (std::size_t i = 0; i + 1 < cw.size(); i += 2) {
                    const double ms = static_cast<double>(cw[i + 1].ns - cw[i].ns) / 1e6;
                    EXPECT_TRUE(std::abs(ms - dot) < 0.5 || std::abs(ms - 3 * dot) < 0.5) << ms;
                }
            }
        }
    }
}

TEST(CWSender, CallCorrectionsAfterTheInsertKey) {
    struct Case {
        const char* corrected;
        bool wholeCall;
        const char* sent;
    };
    const Case cases[] = {
        {"Q1ABC", false, "ABC*TU Q9ZZ"},   // same prefix: the new suffix
        {"Q2ABD", false, "Q2*TU Q9ZZ"},    // same suffix: the new prefix
        {"Q1ABC", true, "Q1ABC*TU Q9ZZ"},  // whole call asked for
    };
    for (const Case& c : cases) {
        Sender f;
        f.s->settings.CWCallCorrectEnabled = true;
        f.s->settings.CWCorrectWholeCall = c.wholeCall;
        f.view.text[0] = "Q1ABD";
        f.s->keyer.InsertKeyUsed = true;
        f.sender.SendCWMessage("@ 5NN", false);
        EXPECT_TRUE(f.s->keyer.TUPending);
        EXPECT_FALSE(f.s->keyer.InsertKeyUsed);
        EXPECT_EQ(f.s->keyer.SentCall, "Q1ABD");
        f.view.text[0] = c.corrected;
        f.ports.edges.clear();
        f.sender.SendCWMessage("TU $", false);
        EXPECT_EQ(f.Sent(), c.sent) << c.corrected;
        EXPECT_FALSE(f.s->keyer.TUPending);
    }
}

// The call a message keys is the call Enter stores from the field: the zone or serial typed behind a
// complete call is no part of it, in the field as in the call the entry took last (Enter's, after
// which the field is empty and the TU message corrects the call Insert sent); digits that Enter would
// not split off stay with what was typed. Through the program's own keying and the keyer chip alike.
TEST(CWSender, TheCallKeyedIsTheCallEnterStores) {
    struct Case {
        Int16 contest;
        const char* insertCall;  // the field when Insert sent "@ 5NN"
        const char* field;       // the field at the next message; "" after Enter
        const char* lastTaken;   // the call field Enter took (CurCall)
        const char* message;
        const char* sent;
    };
    const Case cases[] = {
        {CQWW, nullptr, "Q1ABC16", "", "@ 5NN", "Q1ABC 5NN"},
        {WPX, nullptr, "Q1ABC123", "", "@ 5NN", "Q1ABC 5NN"},
        {CQWW, nullptr, "Q1AB1234", "", "@ 5NN", "Q1AB1234 5NN"},  // no Q1AB12 in zone 34: Enter refuses it
        {CQWW, "Q1ABC", "", "Q1ABC16", "TU $", "TU Q9ZZ"},          // the call sent is the call logged
        {CQWW, "Q1ABD", "", "Q1ABC16", "TU $", "Q1ABC*TU Q9ZZ"},    // corrected: the call logged
        {WPX, "Q1ABD", "", "Q1ABC12", "TU $", "Q1ABC*TU Q9ZZ"},
        {CQWW, "Q1ABD", "Q1ABC16", "", "TU $", "Q1ABC*TU Q9ZZ"},    // corrected in the field, zone behind
    };
    for (const bool chip : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + "/" + c.lastTaken + (chip ? " keyer chip" : " own keying"));
            Sender f;
            f.s->contest.ContestType = c.contest;
            f.s->settings.CWCallCorrectEnabled = true;
            f.s->settings.CWCorrectWholeCall = true;
            f.s->keyer.WinkeyPortOpen = chip;
            if (c.insertCall) {
                f.view.text[0] = c.insertCall;
                f.s->keyer.InsertKeyUsed = true;
                f.sender.SendCWMessage("@ 5NN", false);
                ASSERT_TRUE(f.s->keyer.TUPending);
                f.ports.edges.clear();
                f.keyer.messages.clear();
            }
            f.view.text[0] = c.field;
            f.s->calls.CurCall = c.lastTaken;
            f.sender.SendCWMessage(c.message, false);
            if (!chip) {
                EXPECT_EQ(f.Sent(), c.sent);
                continue;
            }
            ASSERT_EQ(f.keyer.messages.size(), 1u);
            const KeyerMessage& m = f.keyer.messages[0];
            EXPECT_EQ(m.beginsWithAt ? m.call + m.rest : m.body, c.sent);
        }
    }
}

TEST(CWSender, ACQEndsAPendingCorrection) {
    Sender f;
    f.s->settings.CWCallCorrectEnabled = true;
    f.s->keyer.TUPending = true;
    f.s->keyer.SentCall = "Q1ABD";
    f.view.text[0] = "Q1ABC";
    f.sender.SendCWMessage("+CQ TEST", false);
    EXPECT_FALSE(f.s->keyer.TUPending);
}

TEST(CWSender, WPXTrailingDigitsAndTyping) {
    Sender f;
    f.s->contest.ContestType = WPX;
    f.s->settings.TypingEnabled = true;
    f.view.text[0] = "Q1ABC599";
    // A digit typed while the call goes out is not appended.
    f.timer.At(50'000'000, [&] { f.engine.PublishCall("Q1ABC5995"); });
    f.sender.SendCWMessage("@ TU", false);
    EXPECT_EQ(f.Sent(), "Q1ABC TU");
}

TEST(CWSender, TheCallOfASweepstakesExchangeIsSentFromThere) {
    struct Case {
        Int16 contest;
        EntryField focus;
        bool mainActive;
        const char* exchange;
        const char* sent;
    };
    const Case cases[] = {
        // Sweepstakes: a call typed into the exchange, then the last call, then the call field.
        {Sweepstakes, EntryField::Exchange, true, "123 A Q1ABC 72 CT", "Q1ABC TU"},
        {Sweepstakes, EntryField::Exchange, true, "123 A 72 CT", "Q1XYZ TU"},
        {Sweepstakes, EntryField::Call, true, "123 A Q1ABC 72 CT", "Q1ABD TU"},
        {Sweepstakes, EntryField::Exchange, false, "123 A Q1ABC 72 CT", "Q1ABD TU"},
        // Elsewhere the exchange field never gives the call.
        {CQWW, EntryField::Exchange, true, "123 A Q1ABC 72 CT", "Q1XYZ TU"},
    };
    for (const Case& c : cases) {
        Sender f;
        f.s->contest.ContestType = c.contest;
        f.s->ref.SSMults(1, 1) = "CT";
        f.s->calls.CurCall = "Q1XYZ";
        f.view.focus = c.focus;
        f.view.active = c.mainActive;
        f.view.text[0] = "Q1ABD";
        f.view.text[1] = c.exchange;
        f.sender.SendCWMessage("@ TU", false);
        EXPECT_EQ(f.Sent(), c.sent) << c.contest << " " << c.exchange;
    }
}

TEST(CWSender, TheCallGrowsWhileItIsSent) {
    Sender f;
    f.s->settings.TypingEnabled = true;
    f.view.text[0] = "Q1A";
    f.timer.At(50'000'000, [&] { f.engine.PublishCall("Q1AB"); });
    f.sender.SendCWMessage("@ 5NN", false);
    EXPECT_EQ(f.Sent(), "Q1AB 5NN");
    EXPECT_EQ(f.s->keyer.SentCall, "Q1AB");
}

// The call typed on while "@ 5NN" keys Q1A under its PTT line, at moments around the call's end: the
// keying thread reads the call once A's gap is over, 44 dots into the message (Q 13 + 3, 1 17 + 3, A 5 + 3;
// a dot of 42.857 ms at 28 WPM: 1885.7 ms). A "B" typed before that is keyed with the call, one typed
// after it is not keyed at all; whatever is keyed lies between the message's PTT on and off, and nothing
// is keyed after the release.
TEST(CWSender, TheCallTypedOnIsKeyedUnderTheMessagesPTTOrNotAtAll) {
    struct Case {
        const char* name;
        std::int64_t typedAtNs;  // -1: after the message was released
        const char* keyed;
    };
    const Case cases[] = {
        {"while A is keyed", 1'700'000'000, "Q1AB 5NN"},
        {"just before the call is read", 1'885'000'000, "Q1AB 5NN"},
        {"1 ms after", 1'886'800'000, "Q1A 5NN"},
        {"100 ms after", 1'985'800'000, "Q1A 5NN"},
        {"after the release", -1, "Q1A 5NN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sender f;
        f.UsePTTLine();
        f.s->settings.Radio1Delay = 0;
        f.s->settings.TypingEnabled = true;
        f.view.text[0] = "Q1A";
        if (c.typedAtNs >= 0) f.timer.At(c.typedAtNs, [&] { f.engine.PublishCall("Q1AB"); });
        f.sender.SendCWMessage("@ 5NN", false);
        if (c.typedAtNs < 0) f.engine.PublishCall("Q1AB");
        EXPECT_EQ(f.Sent(), c.keyed);
        const std::vector<LineEdge> ptt = f.PTT(), cw = f.CW();
        ASSERT_EQ(ptt.size(), 2u);
        ASSERT_FALSE(cw.empty());
        EXPECT_GE(cw.front().ns, ptt[0].ns);
        EXPECT_LE(cw.back().ns, ptt[1].ns);
        EXPECT_FALSE(cw.back().on);
        EXPECT_FALSE(f.lines.AnyAsserted());
    }
}

TEST(CWSender, LowerCaseLettersKeyAsSpaces) {
    Sender f;
    f.sender.SendCWMessage("TtE", false);
    EXPECT_EQ(f.Sent(), "T E");
}

TEST(CWSender, EscStopsBetweenElementsAndReleasesPTT) {
    Sender f;
    f.UsePTTLine();
    // TEST at 28 WPM: S's third dot runs from 600.04 to 642.9 ms.
    f.timer.At(620'000'000, [&] { f.keys.esc = true; });
    f.sender.SendCWMessage("TEST", false);
    EXPECT_TRUE(f.s->keyer.CWSendAborted);
    EXPECT_EQ(f.Sent(), "TES");
    ASSERT_FALSE(f.CW().empty());
    EXPECT_FALSE(f.CW().back().on);
    ASSERT_EQ(f.PTT().size(), 2u);
    EXPECT_FALSE(f.PTT().back().on);
    EXPECT_FALSE(f.lines.AnyAsserted());
}

// Esc or a newer message's cut in a silent stretch (the PTT lead, a gap, a word's space) stops the
// message there, not at the stretch's end; the element being keyed when it comes is keyed whole. "E E" at
// 28 WPM after a lead of 85 ms: E's dot from 85 to 128 ms, its gap and the space up to 557 ms.
TEST(CWSender, EscInTheLeadOrASpaceStopsTheMessageAtOnce) {
    const struct {
        const char* when;
        std::int64_t escMs;
        const char* keyed;
    } rows[] = {
        {"in the lead", 40, ""},
        {"in the dot", 100, "E"},
        {"in the space", 300, "E"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.when);
        Sender f;
        f.UsePTTLine();
        f.s->settings.Radio1Delay = 2;
        const std::int64_t esc = r.escMs * 1'000'000;
        f.timer.At(esc, [&] { f.keys.esc = true; });
        f.sender.SendCWMessage("E E", false);
        EXPECT_TRUE(f.s->keyer.CWSendAborted);
        EXPECT_EQ(f.Sent(), r.keyed);
        ASSERT_EQ(f.PTT().size(), 2u);
        // Stopped where the Esc came, or at the end of the dot it came in (128.6 ms): never at 557.
        const std::int64_t stop = std::max<std::int64_t>(esc, f.CW().empty() ? 0 : f.CW().back().ns);
        EXPECT_LT(f.PTT().back().ns, stop + 5'000'000) << "PTT up at " << f.PTT().back().ns;
        EXPECT_FALSE(f.lines.AnyAsserted());
    }
}

// The PTT lead is the set delay from the moment PTT is keyed, by its own line or by CAT, however long the
// steps before the hand-over take: here each read of devices.ini for a line takes 300 ms (as a slow disk
// or a port's open may). The CW line is made ready before PTT is keyed, so none of that falls in the lead;
// nor is it counted from the keying thread's start, which a loaded processor may put 40 ms later.
TEST(CWSender, ThePTTLeadIsTheSetDelayFromThePTT) {
    for (int row = 0; row < 4; ++row) {
        const bool cat = row % 2 == 1, lateThread = row >= 2;
        SCOPED_TRACE(std::string(cat ? "PTT by CAT" : "PTT by its line") +
                     (lateThread ? ", the thread late" : ""));
        Sender f;
        if (lateThread) f.timer.onEnter = [&] { f.timer.Set(f.timer.NowNs() + 40'000'000); };
        f.s->settings.CWPTTActivated = true;
        if (cat)
            f.s->settings.PTTByRigControl = true;
        else
            f.s->settings.PTTComPort = "Com04";
        f.s->settings.Radio1Delay = 2;  // two calibrated 28-WPM dots: 85 ms
        f.onDevicesRead = [&] { f.timer.Set(f.timer.NowNs() + 300'000'000); };
        std::int64_t pttOn = -1;
        f.radio.onCommand = [&](const std::string& c) {
            if (c == "TX1;") pttOn = f.timer.NowNs();
        };
        f.sender.SendCWMessage("E", false);
        if (!cat && !f.PTT().empty()) pttOn = f.PTT().front().ns;
        ASSERT_GE(pttOn, 0);
        ASSERT_FALSE(f.CW().empty());
        EXPECT_EQ(f.CW().front().ns - pttOn, 85'000'000);
    }
}

TEST(CWSender, APhoneBandModeSendsNothing) {
    Sender f;
    f.UsePTTLine();
    f.s->radio.CurBand = 12;
    f.view.text[0] = "Q1ABC";
    f.s->keyer.LastMsgHadCall = true;
    f.sender.SendCWMessage("@ TEST", false);
    EXPECT_TRUE(f.CW().empty());
    EXPECT_FALSE(f.s->keyer.SendingCW);
    EXPECT_FALSE(f.s->keyer.LastMsgHadCall);
    // PTT is released even though it was not keyed.
    EXPECT_EQ(f.ports.opened, std::vector<std::string>{});
}

TEST(CWSender, AnEmptyMessageKeysPTTForItsLead) {
    Sender f;
    f.UsePTTLine();
    f.s->settings.Radio1Delay = 2;
    f.sender.SendCWMessage("", false);
    EXPECT_EQ(test::Timeline(f.PTT()), "on@0 off@85");  // two calibrated 28-WPM dots
    EXPECT_TRUE(f.CW().empty());
}

TEST(CWSender, PTTByCATCommand) {
    Sender f;
    f.s->settings.CWPTTActivated = true;
    f.s->settings.PTTByRigControl = true;
    f.sender.SendCWMessage("E", false);
    EXPECT_EQ(f.radio.calls, (std::vector<std::string>{"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}));
}

// PTT by the K3's CAT on radio 1, the program keying "TEST": F9 once the first element is keyed makes
// radio 2 the transmitting one. The message stays radio 1's: its release goes to radio 1 at its end, or
// at Esc pressed behind the F9, and radio 2 gets nothing; while it is on the air the state names radio 1
// as the one keyed, and nothing once it has ended.
TEST(CWSender, F9DuringAMessageLeavesItsReleaseOnTheRadioItKeyed) {
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "F9, then Esc" : "F9, then nothing");
        Sender f;
        f.s->settings.CWPTTActivated = true;
        f.s->settings.PTTByRigControl = true;
        std::atomic<bool> pressed{false}, switched{false};
        Int16 onAirAfterF9 = 0;
        f.wait.onEvents = [&] {
            if (!pressed || switched) return;
            f.s->radio.TXRadio = f.s->radio.LogRadio = 2;
            onAirAfterF9 = f.s->radio.OnAirRadio;
            if (esc) f.sender.RequestStop();
            switched = true;
        };
        // After the first T's dash: the keys are handled while the keying waits.
        f.timer.At(150'000'000, [&] {
            pressed = true;
            while (!switched) std::this_thread::yield();
        });
        f.sender.SendCWMessage("TEST", false);
        ASSERT_TRUE(switched);
        EXPECT_EQ(f.radio.calls, (std::vector<std::string>{"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}));
        EXPECT_EQ(onAirAfterF9, 1);
        EXPECT_EQ(f.s->radio.OnAirRadio, 0);
        EXPECT_EQ(esc, f.s->keyer.CWSendAborted);
        // The next message is radio 2's.
        f.radio.calls.clear();
        f.wait.onEvents = nullptr;
        f.sender.SendCWMessage("E", false);
        EXPECT_EQ(f.radio.calls, (std::vector<std::string>{"Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on"}));
    }
}

// PTT by rig control and the transmitting radio's port lost, never opened (its start failed), or taking
// no transmit command (closed since, not found again, refusing the write): the CW would go out with no
// PTT. Keyed by the program, by the keyer chip open, or by the chip open and chosen in Preferences to
// send the CW (as a station with a chip sets it), the message keys nothing, says why, and counts as
// stopped (its repeats end). A transmit command refused because the other radio's release did not
// leave its port in time says that, not that a port is lost.
TEST(CWSender, PTTByCATToARadioWhosePortIsLostOrNeverOpenedKeysNothingAndSaysSo) {
    enum class Keyer { Program, ChipOpen, ChipChosen };
    enum class Port { Lost, StartFailed, RefusesTransmit, OtherNotReleased };
    for (const Port port : {Port::Lost, Port::StartFailed, Port::RefusesTransmit, Port::OtherNotReleased}) {
        const bool lost = port == Port::Lost || port == Port::RefusesTransmit;
        const bool refused = port == Port::RefusesTransmit || port == Port::OtherNotReleased;
        for (const Keyer keyer : {Keyer::Program, Keyer::ChipOpen, Keyer::ChipChosen}) {
            const bool chip = keyer != Keyer::Program;
            SCOPED_TRACE(std::string(port == Port::Lost                ? "port lost, "
                                     : port == Port::RefusesTransmit   ? "transmit refused, "
                                     : port == Port::OtherNotReleased ? "the other radio not released, "
                                                                       : "start failed, ") +
                         (keyer == Keyer::Program    ? "keyed by the program"
                          : keyer == Keyer::ChipOpen ? "keyer chip open"
                                                     : "keyer chip chosen and open"));
            Sender f;
            f.s->settings.CWPTTActivated = true;
            f.s->settings.PTTByRigControl = true;
            f.s->keyer.WinkeyPortOpen = chip;
            f.s->settings.CWSendbyWinkey = f.s->settings.WinkeyActivated = keyer == Keyer::ChipChosen;
            (port == Port::Lost ? f.radio.lostPort : refused ? f.radio.refusedPTT : f.radio.failedStart) = 1;
            if (port == Port::OtherNotReleased) f.radio.refusedAs = PttWrite::OtherNotReleased;
            f.sender.SendCWMessage("TEST", false);
            EXPECT_TRUE(f.CW().empty());
            EXPECT_TRUE(f.keyer.messages.empty());
            const std::string said = std::string(lost                              ? "Port lost 1 ["
                                                 : port == Port::OtherNotReleased ? "Other not released 1 ["
                                                                                   : "Start failed 1 [") +
                                     kMessageNotSentNoCatPtt + "]";
            EXPECT_EQ(std::count(f.radio.calls.begin(), f.radio.calls.end(), said), 1);
            // Only a transmit command that did not reach the port was tried.
            EXPECT_EQ(std::count(f.radio.calls.begin(), f.radio.calls.end(), "Rig 1 [TX1;] 5"),
                      refused ? 1 : 0);
            EXPECT_TRUE(f.s->keyer.CWSendAborted);
            EXPECT_FALSE(f.s->keyer.SendingCW);
            // The port back: the message goes out under its PTT.
            f.radio.lostPort = f.radio.failedStart = f.radio.refusedPTT = 0;
            f.radio.calls.clear();
            f.sender.SendCWMessage("E", false);
            EXPECT_EQ(f.radio.calls, (std::vector<std::string>{"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}));
            EXPECT_EQ(chip ? f.keyer.messages.size() : f.CW().size(), chip ? 1u : 2u);
        }
    }
}

TEST(CWSender, ACancelledPortOpenDropsTheMessage) {
    Sender f;
    f.UsePTTLine();
    f.ports.failingDevices = {"/dev/ptt"};
    f.prompt.Answer(MsgResult::Cancel);
    f.sender.SendCWMessage("TEST", false);
    EXPECT_TRUE(f.CW().empty());
    EXPECT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_FALSE(f.s->keyer.SendingCW);
}

TEST(CWSender, AFailingLineAsksWithEveryLineUpAndCancelAbortsOrOKIgnores) {
    struct Case {
        MsgResult answer;
        std::vector<bool> ptt;  // PTT's changes: keyed, up for the box, (keyed again,) up at the end
        bool aborted;
    } cases[] = {{MsgResult::Cancel, {true, false, false}, true}, {MsgResult::OK, {true, false, true, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == MsgResult::OK ? "OK" : "Cancel");
        Sender f;
        f.UsePTTLine();
        f.timer.At(200'000'000, [&] { f.ports.FailDevice("/dev/cw"); });  // E's key-down fails
        f.prompt.Answer(c.answer);
        f.sender.SendCWMessage("TEST", false);
        // One box however many elements fail after an OK.
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text,
                  "Error attempting to use port Com03.  Press OK to ignore, or Cancel to abort the attempt.");
        EXPECT_EQ(f.prompt.shown[0].buttons, MsgButtons::OKCancel);
        std::vector<bool> ptt;
        for (const LineEdge& e : f.PTT()) ptt.push_back(e.on);
        EXPECT_EQ(ptt, c.ptt);
        EXPECT_EQ(f.s->keyer.CWSendAborted, c.aborted);
        EXPECT_EQ(f.Sent(), "T");
        EXPECT_FALSE(f.lines.AnyAsserted());
        EXPECT_FALSE(f.s->keyer.SendingCW);
    }
}

// A message started by a key while another is keyed cuts that one as Esc does, after its running
// element, and goes out once it has ended, under a PTT of its own; the older never goes on.
TEST(CWSender, AMessageStartedWhileAnotherIsKeyedCutsItAndGoesOutAfterIt) {
    Sender f;
    f.UsePTTLine();
    f.s->settings.Radio1Delay = 2;  // each message's PTT lead: 85 ms
    std::atomic<bool> nest{false}, started{false};
    f.wait.onEvents = [&] {
        if (nest && !started) {
            f.sender.SendCWMessage("EE", false);
            started = true;
        }
    };
    // During the first T's dash (after the lead): the other message is started by a key handled meanwhile.
    f.timer.At(150'000'000, [&] {
        nest = true;
        while (!started) std::this_thread::yield();
    });
    f.sender.SendCWMessage("TEST", false);
    std::vector<bool> ptt;
    for (const LineEdge& e : f.PTT()) ptt.push_back(e.on);
    ASSERT_EQ(ptt, (std::vector<bool>{true, false, true, false}));
    // Under each PTT its own message, nothing keyed while PTT was off, no element cut or stretched.
    const auto cw = f.CW();
    std::vector<LineEdge> under[2];
    for (const LineEdge& e : cw) {
        int at = -1;
        for (int i = 1; i >= 0; --i)  // an edge at the first PTT-off is the first message's
            if (e.ns >= f.PTT()[2 * i].ns && e.ns <= f.PTT()[2 * i + 1].ns) at = i;
        ASSERT_GE(at, 0) << "keyed with PTT off at " << e.ns;
        under[at].push_back(e);
    }
    const auto dit = static_cast<std::int64_t>(f.s->ref.DitMsByWPM[28] * 1e6);
    EXPECT_EQ(test::DecodeMorse(under[0], dit), "T");
    EXPECT_EQ(test::DecodeMorse(under[1], dit), "EE");
    std::set<std::int64_t> lengths;
    for (std::size_t i = 0; i + 1 < cw.size(); i += 2) lengths.insert(cw[i + 1].ns - cw[i].ns);
    EXPECT_EQ(lengths.size(), 2u);  // dots and dashes of 28 WPM only
    EXPECT_FALSE(f.lines.AnyAsserted());
}

TEST(CWSender, TheTimingDisplayFollowsTheElements) {
    Sender f;
    f.s->keyer.ShowCWTiming = true;
    f.sender.SendCWMessage("E", false);
    EXPECT_EQ(f.window.caption, "QueryPerf\r\n 1000\r\n 43\r\n 42.86");
    f.s->keyer.ShowCWTiming = false;
    f.sender.SendCWMessage("E", false);
    EXPECT_EQ(f.window.caption, "");
}

TEST(CWSender, TheSpeedKeysChangeTheSpeedWhileSending) {
    Sender f;
    f.timer.At(10'000'000, [&] { f.keys.faster = true; });
    f.sender.SendCWMessage("TEST", false);
    EXPECT_EQ(f.s->keyer.CWSpeed, 30);  // kept after the message
    EXPECT_EQ(f.s->keyer.DotLength, DotLengthAt(1000, 30));
    ASSERT_FALSE(f.window.speeds.empty());
    EXPECT_EQ(f.window.speeds.back(), 30);
}

TEST(CWSender, SoundCardAndSpeakerModes) {
    {
        Sender f;
        f.s->settings.CWSpeakerEnabled = true;
        f.s->settings.UseSoundcardSpeaker = true;
        f.s->log.AppDir = "/app/";
        f.sender.SendCWMessage("E", false);
        EXPECT_EQ(f.sidetone.openedFile, "/app/cwtone1.wav");
        EXPECT_EQ(test::Timeline(f.sidetone.edges), "on@0 off@42.86");
        EXPECT_EQ(f.sidetone.rewinds, 1);
        EXPECT_TRUE(f.CW().empty());
    }
    {
        Sender f;
        f.s->settings.CWSpeakerEnabled = true;
        f.s->settings.UsePCSpeaker = true;
        f.sender.SendCWMessage("E", false);
        // Whole milliseconds at 500 Hz.
        EXPECT_EQ(test::Timeline(f.ports.EdgesOf("Speaker")), "on@0 off@43");
        EXPECT_EQ(f.ports.toneHz, 500);
    }
}

TEST(CWSender, ASilentSoundCardIsSaidOnceAsTheFirstMessageStarts) {
    Sender f;
    f.s->settings.CWSpeakerEnabled = true;
    f.s->settings.UseSoundcardSpeaker = true;
    f.sidetone.works = false;
    f.prompt.Answer(MsgResult::OK);
    // Before anything is keyed: the operator is not yet typing what he hears.
    std::size_t keyedAtBox = 99;
    f.prompt.whileShown = [&](const auto&) { keyedAtBox = f.sidetone.edges.size(); };
    f.sender.SendCWMessage("E", false);
    EXPECT_EQ(keyedAtBox, 0u);
    f.sender.SendCWMessage("E", false);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].buttons, MsgButtons::OK);
    // The timing went on without the tone.
    EXPECT_EQ(f.sidetone.edges.size(), 4u);

    // While the keyer chip keys, the card's sidetone is not used: nothing to say about it.
    Sender chip;
    chip.s->settings.CWSpeakerEnabled = true;
    chip.s->settings.UseSoundcardSpeaker = true;
    chip.sidetone.works = false;
    chip.s->keyer.WinkeyPortOpen = true;
    chip.sender.SendCWMessage("E", false);
    EXPECT_EQ(chip.keyer.messages.size(), 1u);
    EXPECT_TRUE(chip.prompt.shown.empty());
}

TEST(CWSender, AnOpenKeyerChipTakesTheMessageUnderPTTAndItsTroubleIsShownAfterTheRelease) {
    Sender f;
    f.UsePTTLine();
    f.s->keyer.WinkeyPortOpen = true;
    f.s->contest.ContestType = WPX;
    f.view.text[0] = "Q1ABC";
    f.s->log.QSONr = 7;
    f.sender.SendCWMessage("@ 5NN #", false);
    ASSERT_EQ(f.keyer.messages.size(), 1u);
    const KeyerMessage& m = f.keyer.messages[0];
    EXPECT_TRUE(m.beginsWithAt);
    EXPECT_EQ(m.call, "Q1ABC");
    EXPECT_EQ(m.rest, " 5NN 7");
    EXPECT_TRUE(f.keyer.pttDuringMessage);
    EXPECT_EQ(f.keyer.shown, std::vector<std::string>{"Winkeyer Not Answering"});
    EXPECT_TRUE(f.CW().empty());
    EXPECT_FALSE(f.s->keyer.SendingCW);
}

// CW goes out through the keyer chip and the chip is closed: the paths that reach the sender without
// the entry box's word about it (the keyboard-CW window, the two-radio CQ repeats, a message sent
// directly) key nothing, neither the CW line nor PTT, by its line or by CAT.
TEST(CWSender, AClosedKeyerChipKeysNothingNotEvenPTT) {
    const struct {
        const char* path;
        std::function<void(Sender&)> send;
    } paths[] = {
        {"message", [](Sender& f) { f.sender.SendCWMessage("@ 5NN", false); }},
        {"keyboard CW",
         [](Sender& f) {
             CWStationActions station(*f.s, f.radio, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
             LogFormModel form;
             ShowKeyboardCW(form);
             KeyboardCWText_Change(form, station, "", "t");
         }},
        {"two-radio CQs",
         [](Sender& f) {
             f.s->settings.CWMacros(CQWW, 1) = "[RADIO0][PLAY1]CQ";
             f.s->settings.DualCQsPlayNumber = 4;
             CWStationActions station(*f.s, f.radio, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
             LogFormModel form;
             FunctionKeys keys{FunctionKeySeams{*f.s, form, {}, station, f.wait, &f.lines, &f.keys}};
             keys.SendFunctionKeyMessage(kKeyF1, true);
         }},
    };
    for (const bool byCAT : {false, true}) {
        for (const auto& p : paths) {
            SCOPED_TRACE(std::string(p.path) + (byCAT ? ", PTT by CAT" : ", PTT line"));
            Sender f;
            f.UsePTTLine();
            f.s->settings.PTTByRigControl = byCAT;
            f.s->settings.CWSendbyWinkey = true;
            f.s->keyer.WinkeyPortOpen = false;
            f.view.text[0] = "Q1ABC";
            p.send(f);
            EXPECT_TRUE(f.PTT().empty());
            EXPECT_TRUE(f.CW().empty());
            EXPECT_TRUE(f.keyer.messages.empty());
            for (const std::string& call : f.radio.calls) EXPECT_EQ(call.find("TX"), std::string::npos) << call;
            EXPECT_FALSE(f.lines.AnyAsserted());
        }
    }
}

// The speed-source key and the voice macros reach the keyer chip and the voice keyer the program gives;
// a station built without them is refused at once.
TEST(CWStation, TheKeyerAndVoiceHooksMustBeGiven) {
    const std::function<void()> none, speed = [] {};
    const std::function<void(const std::string&, int)> noVoice, voice = [](const std::string&, int) {};
    EXPECT_THROW(KeyerVoiceHooks(none, voice), std::invalid_argument);
    EXPECT_THROW(KeyerVoiceHooks(speed, noVoice), std::invalid_argument);
    Sender f;
    std::vector<std::string> calls;
    CWStationActions station(*f.s, f.radio, f.sender,
                             KeyerVoiceHooks([&] { calls.push_back("speed source"); },
                                             [&](const std::string& m, int n) {
                                                 calls.push_back("voice " + m + " " + std::to_string(n));
                                             }));
    station.WinkeySpeedSource();
    station.PlayDVKMessage("@", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"speed source", "voice @ 5"}));
}

TEST(CWStation, FunctionKeysSendTheContestsMessages) {
    Sender f;
    f.s->settings.CWMacros(CQWW, 1) = "[RADIO0][PLAY1]CQ";
    RecordingStationActions inner(*f.s);
    CWStationActions station(*f.s, inner, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
    station.SendFunctionKeyMessage(kKeyF1, 0);
    EXPECT_EQ(f.Sent(), "CQ");
    station.ChangeCWSpeed(-4);
    EXPECT_EQ(f.s->keyer.CWSpeed, 24);
    EXPECT_EQ(MessageNumberOfKey(kKeyF1 + 10), 8);
    EXPECT_EQ(MessageNumberOfKey(kKeyF1 + 7), 0);
}

// A click on Cancel while the second of three CQs is keyed, through the function keys, the real sender
// and the keying thread: the key goes up between two elements, PTT is released, no third CQ follows and
// the clock label is back.
TEST(CWStation, ACancelClickStopsTheSecondOfThreeCQsBetweenTwoElements) {
    Sender f;
    f.UsePTTLine();
    f.s->settings.CWMacros(CQWW, 1) = "[RADIO0][PLAY3]CQ";
    f.s->settings.RepeatIntervalCW = 1500;
    LogFormModel form;
    form.TimeLocalLabel.visible = true;
    CWStationActions station(*f.s, f.radio, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
    FunctionKeys keys{FunctionKeySeams{*f.s, form, {}, station, f.wait, &f.lines, &f.keys}};
    // The first CQ is 8 elements (16 edges); the keying thread holds still in the second C's second
    // element until the UI thread has handled the click.
    std::atomic<bool> inSecond{false}, clicked{false};
    std::function<void()> watch = [&] {
        if (f.CW().size() >= 19) {
            inSecond = true;
            for (int i = 0; i < 5000 && !clicked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        f.timer.At(f.timer.NowNs() + 1'000'000, watch);
    };
    f.timer.At(0, watch);
    std::string counterAtClick;
    f.wait.onEvents = [&] {
        if (!inSecond || clicked) return;
        counterAtClick = form.LabelSendingMsg.caption;
        EXPECT_TRUE(keys.CancelButtonClick());
        clicked = true;
    };
    keys.SendFunctionKeyMessage(kKeyF1, false);
    ASSERT_TRUE(clicked.load());
    EXPECT_EQ(counterAtClick, "Sending Msg 2 of 3");
    const std::vector<LineEdge> cw = f.CW();
    const auto downs = std::count_if(cw.begin(), cw.end(), [](const LineEdge& e) { return e.on; });
    EXPECT_GE(downs, 10);
    EXPECT_LT(downs, 16);  // the second CQ was cut short
    ASSERT_FALSE(cw.empty());
    EXPECT_FALSE(cw.back().on);
    ASSERT_FALSE(f.PTT().empty());
    EXPECT_FALSE(f.PTT().back().on);
    EXPECT_EQ(f.PTT().size(), 4u);  // one PTT per CQ: no third
    EXPECT_FALSE(f.lines.AnyAsserted());
    EXPECT_TRUE(form.StopRequested);
    EXPECT_TRUE(form.TimeLocalLabel.visible);
    EXPECT_FALSE(form.LabelSendingMsg.visible);
    // The next click, nothing being sent, is the caller's to clear the entry.
    EXPECT_FALSE(keys.CancelButtonClick());
}

// Keyboard CW through the real sender and keying thread: keys typed 30 and 50 ms apart (on the keying
// clock) while the first is still keyed go out once each, in the order typed, each a message of its
// own with its PTT keyed and released.
TEST(CWStation, KeyboardCWKeysFastTypingOnceEachInTheOrderTyped) {
    Sender f;
    f.UsePTTLine();
    f.s->settings.Radio1Delay = 2;
    CWStationActions station(*f.s, f.radio, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
    LogFormModel form;
    ShowKeyboardCW(form);
    const std::string typed = "abcdeftu";
    std::vector<std::int64_t> due;
    for (std::int64_t at = 0; due.size() < typed.size(); at += due.size() % 2 ? 30'000'000 : 50'000'000)
        due.push_back(at);
    std::string text;
    auto type = [&] {
        const std::string before = text;
        text += typed[text.size()];
        KeyboardCWText_Change(form, station, before, text);
    };
    // The sender lets events through while it keys: the keys due by then are typed there.
    f.wait.onEvents = [&] {
        while (text.size() < typed.size() && f.timer.NowNs() >= due[text.size()]) type();
    };
    type();
    while (text.size() < typed.size()) type();
    std::string sent = f.Sent();
    std::erase_if(sent, [](char c) { return c == ' ' || c == '*'; });  // the gaps between the messages
    EXPECT_EQ(sent, "ABCDEFTU");
    EXPECT_EQ(f.PTT().size(), 2 * typed.size());
    EXPECT_FALSE(f.lines.AnyAsserted());
    EXPECT_EQ(form.KeyboardCWText.caption, typed);
}

// Esc at the moment the second of three CQs is handed over: with the radio's own message
// ([RADIO0]) the keying thread is held in the PTT lead until the click is handled; with the
// two-radio switch line ([RADIO3]) the click comes while the line is switched, before the thread
// starts. Either way nothing of that CQ is keyed, no third CQ follows and PTT is released.
TEST(CWStation, EscAtTheHandOverOfTheSecondCQStopsIt) {
    for (const char* prefix : {"[RADIO0]", "[RADIO3]"}) {
        Sender f;
        f.UsePTTLine();
        f.s->settings.Radio1Delay = 2;
        f.s->settings.CWMacros(CQWW, 1) = std::string(prefix) + "[PLAY3]CQ";
        LogFormModel form;
        CWStationActions station(*f.s, f.radio, f.sender, KeyerVoiceHooks([] {}, [](const std::string&, int) {}));
        FunctionKeys keys{FunctionKeySeams{*f.s, form, {}, station, f.wait, &f.lines, &f.keys}};
        std::atomic<bool> clicked{false};
        // The first CQ is PTT on and off: the thread's first wait after the third PTT edge is in the
        // second CQ's lead.
        std::function<void()> watch = [&] {
            if (f.PTT().size() == 3 && !clicked) {
                for (int i = 0; i < 5000 && !clicked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            f.timer.At(f.timer.NowNs() + 1'000'000, watch);
        };
        f.timer.At(0, watch);
        std::size_t edgesBefore = 0;
        f.wait.onEvents = [&] {
            if (clicked || form.LabelSendingMsg.caption != "Sending Msg 2 of 3") return;
            edgesBefore = f.CW().size();
            EXPECT_TRUE(keys.CancelButtonClick()) << prefix;  // something is being sent
            clicked = true;
        };
        keys.SendFunctionKeyMessage(kKeyF1, false);
        ASSERT_TRUE(clicked.load()) << prefix;
        EXPECT_EQ(edgesBefore, 16u) << prefix;  // the first CQ whole, nothing of the second
        const std::vector<LineEdge> cw = f.CW();
        const auto downs = std::count_if(cw.begin(), cw.end(), [](const LineEdge& e) { return e.on; });
        EXPECT_EQ(downs, 8) << prefix;  // nothing of the second CQ: the Esc came before its first element
        ASSERT_FALSE(cw.empty());
        EXPECT_FALSE(cw.back().on) << prefix;
        EXPECT_EQ(f.PTT().size(), 4u) << prefix;  // no third CQ
        EXPECT_FALSE(f.lines.AnyAsserted()) << prefix;
        EXPECT_TRUE(form.StopRequested) << prefix;
        EXPECT_FALSE(keys.CancelButtonClick()) << prefix;  // nothing is being sent now: the entry is cleared
    }
}

}  // namespace
}  // namespace zob
