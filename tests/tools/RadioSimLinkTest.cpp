// The radio links through the real Qt serial ports against zob-radiosim on pseudo-terminals.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtTimer.h"
#include "radio/RadioLink.h"
#include "radio/TwoRadio.h"
#include "platform/linux/SystemClock.h"
#include "sending/RadioMemories.h"
#include "state/BuildProfile.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/RadioFixture.h"
#include "support/RadioSim.h"
#include "support/RecordingStationActions.h"
#include "support/TestSupport.h"
#include "tools/QtApp.h"

namespace zob::test {
namespace {

// Keeps the captions the link shows: the latest for each radio in label, and all of them in order
// in shown. A radio with no caption yet reads as an empty string, so a wait may look it up at
// once.
class LabelLog : public RadioView {
  public:
    void ShowFreqLabel(int radio, const std::string& caption, bool) override {
        label[radio] = caption;
        shown.push_back(caption);
    }
    void ShowQSONrLabel() override {}
    void ShowSendingRow(bool) override {}
    void ActivateWindow() override {}
    void ShowCallHintsForBand() override {}
    std::map<int, std::string> label;
    std::vector<std::string> shown;
};

// A RadioLink on real Qt ports and timers, with a fake prompt and recording views. A test fills in
// device and the radio's type before MenuStart, then lets WaitFor run the event loop, without
// which no reply would be read.
struct LiveLink {
    LiveLink() {
        EnsureQtApp();
        SetUpRadioState(*st, 200);
        link = std::make_unique<RadioLink>(RadioLink::Seams{
            *st, BuildProfile::Current(), fake.prompt, ports, timers, view, views,
            [this](const std::string& name) -> std::optional<std::string> {
                // Looked up when the link asks, not when it is built, so a test can set the device
                // path after making the fixture. The lambda holds this, so a LiveLink must stay
                // where it was made.
                if (name == "Com03") return device[1];
                if (name == "Com04") return device[2];
                return std::nullopt;
            }});
    }
    bool WaitFor(int ms, const std::function<bool()>& done) { return wait.WaitUntil(ms, done); }

    std::unique_ptr<ProgramState> st = MakeProgramState();
    FakePlatform fake;
    QtSerialPorts ports;
    QtTimers timers;
    QtEventWait wait;
    LabelLog view;
    RecordingLogViews views;
    // Indexed by radio number, 1 or 2; element 0 is unused.
    std::string device[3];
    // Declared last so that it is destroyed first, while the state, ports, timers and views it was
    // given still exist.
    std::unique_ptr<RadioLink> link;
};

// Pairs the simulator's family name with the radio type set in the program for it.
struct Family {
    const char* sim;
    const char* type;
};

class EachFamily : public ::testing::TestWithParam<Family> {};

// Takes one radio family through a normal reply, a band change, silence and garbled replies, each
// time waiting for the label to follow. The last good frequency must come back after each
// disturbance.
TEST_P(EachFamily, LabelBandFollowSilenceAndGarble) {
    const Family fam = GetParam();
    LiveLink l;
    RadioSim sim({"--family", fam.sim, "--freq", "14025.00", "--mode", "CW"});
    ASSERT_FALSE(sim.Path().empty());
    l.device[1] = sim.Path();
    l.st->settings.Radio[1].Name = fam.type;
    l.link->MenuStart(1);
    ASSERT_TRUE(l.st->radio.RadioActive[1]) << (l.fake.prompt.shown.empty() ? "" : l.fake.prompt.shown[0].text);
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 14025.00 CW"; }))
        << l.view.label[1] << " " << (sim.Log().empty() ? "" : sim.Log().back()) << " " << sim.Log().size();
    EXPECT_EQ(l.st->radio.CurBand, 3);
    sim.Send("freq 7025");
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.st->radio.CurBand == 4; })) << l.view.label[1];
    // Checked without another wait: the label has to be up to date by the time the band has
    // changed.
    EXPECT_EQ(l.view.label[1], "R1 7025.00 CW");
    sim.Send("silent on");
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 no reply"; })) << l.view.label[1];
    sim.Send("silent off");
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 7025.00 CW"; })) << l.view.label[1];
    // Garbled replies and junk between them never show another frequency. The link goes on showing
    // labels meanwhile (the replies it could read, or "no reply" when it reads none): a run that showed
    // none proves nothing.
    sim.Send("garble on");
    // Labels from before the garbling are dropped, so the wait below ends on one shown while
    // replies were garbled.
    l.view.shown.clear();
    EXPECT_TRUE(l.WaitFor(15000, [&] { return !l.view.shown.empty(); })) << "no label shown while the replies were garbled";
    // The condition is never met, so this just keeps the event loop running for 2.5 seconds to
    // gather more labels.
    l.WaitFor(2500, [] { return false; });
    // (A garbled mode byte leaves the mode unknown: no mode shown, the frequency still right.)
    for (const std::string& s : l.view.shown)
        EXPECT_TRUE(s.starts_with("R1 7025.00 ") || s == "R1 no reply") << s;
    sim.Send("garble off");
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 7025.00 CW"; })) << l.view.label[1];
    l.link->MenuStop(1);
}

// The simulator's family name becomes the end of the test name, so it must be unique and hold no
// blank or hyphen, which the type names do.
INSTANTIATE_TEST_SUITE_P(Radios, EachFamily,
                         ::testing::Values(Family{"icom", "Icom Generic-A"}, Family{"yaesu", "Yaesu FT-1000"},
                                           Family{"ft817", "Yaesu FT-817"}, Family{"kenwood", "Kenwood TS-570"},
                                           Family{"k3", "Elecraft K3"}),
                         [](const auto& info) { return std::string(info.param.sim); });

// The radio is opened by the path of a link and not by the pseudo-terminal's own name. The second
// simulator is started with the same link path, so the program finds it without any change to its
// settings.
TEST(RadioSimLink, ALostPortIsPickedUpAgainOnTheLink) {
    LiveLink l;
    TempDir dir;
    const std::string link = dir.File("radio1");
    auto sim = std::make_unique<RadioSim>(std::vector<std::string>{"--family", "k3", "--link", link});
    ASSERT_FALSE(sim->Path().empty());
    l.device[1] = link;
    l.st->settings.Radio[1].Name = "Elecraft K3";
    l.link->MenuStart(1);
    ASSERT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 14025.00 CW"; })) << l.view.label[1];
    sim->Kill();
    EXPECT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 port lost"; })) << l.view.label[1];
    // Another frequency than the first simulator's 14025, so the label can only have come from the
    // new one.
    sim = std::make_unique<RadioSim>(std::vector<std::string>{"--family", "k3", "--freq", "21025", "--link", link});
    EXPECT_TRUE(l.WaitFor(6000, [&] { return l.view.label[1] == "R1 21025.00 CW"; }))
        << l.view.label[1] << " " << sim->Path() << " " << sim->Log().size();
    // The loss and the recovery are shown on the label alone; no message box may interrupt the
    // operator.
    EXPECT_TRUE(l.fake.prompt.shown.empty());
    l.link->MenuStop(1);
}

// Both radios name the same device and are told apart by their bus address. Radio 2's address is
// given in small letters while the simulator has it in capitals, so the case must not matter.
TEST(RadioSimLink, TwoIcomsOnOneBus) {
    LiveLink l;
    RadioSim sim({"--family", "icom", "--addr", "5C", "--addr", "6E", "--freq", "14025"});
    ASSERT_FALSE(sim.Path().empty());
    l.device[1] = l.device[2] = sim.Path();
    l.st->settings.Radio[1].Name = "Icom Generic-A";
    l.st->settings.Radio[2].Name = "Icom Generic-B";
    l.st->settings.Radio[2].Address = "6e";
    l.link->MenuStart(1);
    l.link->MenuStart(2);
    EXPECT_TRUE(l.st->radio.Radio1SharesPort);
    // Changes only the radio at 6E; radio 1 must still show 14025, which proves replies are sorted
    // by address.
    sim.Send("freq 7025 6E");
    EXPECT_TRUE(l.WaitFor(3000, [&] {
        return l.view.label[1] == "R1 14025.00 CW" && l.view.label[2] == "R2 7025.00 CW";
    })) << l.view.label[1] << " / " << l.view.label[2];
    l.link->MenuStop(2);
    l.link->MenuStop(1);
}

// Lets TwoRadio select a radio without any hardware behind it: the port counts as open and the
// rest does nothing.
class NoSelection : public RadioSelectionSeams {
  public:
    bool OpenF9Port() override { return true; }
    void F9LineOn() override {}
    void F9LineOff() override {}
    void ShowSelectedRadio(Int16) override {}
    void AfterSelection(bool) override {}
};

// Follows frequency changes through TwoRadio, the link and the serial ports into the simulators'
// logs, where the "rx" lines give the received bytes in hexadecimal.
TEST(RadioSimLink, QSYAndSwapReachBothSimulators) {
    LiveLink l;
    RadioSim k3({"--family", "k3", "--freq", "14025"});
    RadioSim icom({"--family", "icom", "--freq", "21025"});
    ASSERT_FALSE(k3.Path().empty());
    ASSERT_FALSE(icom.Path().empty());
    l.device[1] = k3.Path();
    l.device[2] = icom.Path();
    l.st->settings.Radio[1].Name = "Elecraft K3";
    l.st->settings.Radio[2].Name = "Icom Generic-A";
    l.st->settings.RadioSwapDelayMsec = 100;
    l.link->MenuStart(1);
    l.link->MenuStart(2);
    NoSelection selection;
    TwoRadio two(*l.st, BuildProfile::Current(), *l.link, l.view, l.views, selection, &l.wait);
    // Band 2 goes with 21025 and band 3 with 14025, so both radios have been read before the first
    // command.
    ASSERT_TRUE(l.WaitFor(3000, [&] { return l.st->radio.Radio2Band == 2 && l.st->radio.CurBand == 3; }));
    // QSY: the set-frequency at once, the set-mode after the next reply.
    two.QSYRadio(1, true, 7030);
    EXPECT_TRUE(l.WaitFor(3000, [&] { return !k3.Lines("set freq=7030.00 mode=CW").empty(); }));
    EXPECT_TRUE(l.WaitFor(3000, [&] { return !k3.Lines("rx 4D44333B").empty(); }));  // MD3;
    // The swap is to hand 7030 to radio 2, so the link must first have seen radio 1 arrive on band
    // 4.
    ASSERT_TRUE(l.WaitFor(3000, [&] { return l.st->radio.Radio1Band == 4; }));
    // The swap: each radio gets the other's frequency, its four commands a delay apart: radio 1's
    // set-frequency and set-mode, then radio 2's.
    two.SwapRadioFrequencies();
    EXPECT_TRUE(l.WaitFor(2000, [&] {
        return !k3.Lines("set freq=21025.00").empty() && !icom.Lines("set freq=7030.00").empty() &&
               !icom.Lines("rx FEFE5CE006").empty();
    }));
    // The K3 texts are "FA00021025" and "MD" in ASCII. The Icom ones are the FE FE preamble, the
    // radio's address 5C, the sender E0, and command 05 for frequency or 06 for mode.
    const std::vector<std::string> k3Freq = k3.Lines("rx 46413030303231303235"), k3Mode = k3.Lines("rx 4D44"),
                                    icomFreq = icom.Lines("rx FEFE5CE005"), icomMode = icom.Lines("rx FEFE5CE006");
    ASSERT_FALSE(k3Freq.empty());
    ASSERT_FALSE(k3Mode.empty());
    ASSERT_FALSE(icomFreq.empty());
    ASSERT_FALSE(icomMode.empty());
    // The last match is used, because the QSY above has already sent the K3 a mode command.
    const long long sent[] = {k3.SteadyMs(k3Freq.back()), k3.SteadyMs(k3Mode.back()), icom.SteadyMs(icomFreq.back()),
                              icom.SteadyMs(icomMode.back())};
    // The times are when the simulators read the commands, so a loaded machine may move one of them
    // late and shorten the gap after it; the span of the three delays holds still. Commands sent
    // together would come a few milliseconds apart.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(sent[i] - sent[i - 1], 20) << "gap " << i;
        EXPECT_LE(sent[i] - sent[i - 1], 500) << "gap " << i;
    }
    // Three delays of 100 ms make 300; the bound leaves 80 ms for a first command that was read
    // late.
    EXPECT_GE(sent[3] - sent[0], 220);
    // Radio 2 is now the logging radio, and it has taken radio 1's 7030, so the current band is 4.
    EXPECT_EQ(l.st->radio.LogRadio, 2);
    EXPECT_EQ(l.st->radio.CurBand, 4);
    l.link->MenuStop(1);
    l.link->MenuStop(2);
}

// The K3's memories through the real link: raw writes, "TQ;" answered by the simulator.
class LinkStation : public RecordingStationActions {
  public:
    LinkStation(ProgramState& st, RadioLink& link) : RecordingStationActions(st), link_(link) {}
    // These three calls go to the real link; the other station actions stay with the recording
    // base class.
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override { return link_.WriteRigRaw(radio, text); }
    bool K3Transmitting(Int16 radio) override { return link_.K3Transmitting(radio); }
    void SetRadioPolling(bool enabled) override { link_.SetRadioPolling(enabled); }

  private:
    RadioLink& link_;
};

// The simulated memory 2 plays for 1500 ms. Calibration has to measure that length over the serial
// line, and a later playback is stopped by raw commands.
TEST(RadioSimLink, K3MemoryCalibratedPlayedAndStopped) {
    LiveLink l;
    RadioSim sim({"--family", "k3", "--memory", "2=1500"});
    ASSERT_FALSE(sim.Path().empty());
    l.device[1] = sim.Path();
    l.st->settings.Radio[1].Name = "Elecraft K3";
    l.link->MenuStart(1);
    ASSERT_TRUE(l.WaitFor(3000, [&] { return l.view.label[1] == "R1 14025.00 CW"; })) << l.view.label[1];
    SystemClock clock;
    LinkStation station(*l.st, *l.link);
    RadioMemories memories(RadioMemorySeams{*l.st, station, l.wait, clock, l.fake.prompt, l.timers});
    std::string shown;
    // The flags start at memory 1, so only memory 2 is measured.
    ASSERT_TRUE(memories.K3MsgAutoCalibrate(1, {false, true, false, false},
                                            [&](int m, const std::string& t) { shown += std::to_string(m) + ":" + t + " "; }));
    // The end of the message is noticed a little late, never early, so the bounds allow up to 200
    // ms more than 1500.
    const Int16 length = l.st->settings.K3MsgLength(1, 2);
    EXPECT_GE(length, 1500);
    EXPECT_LT(length, 1700);
    // Memory 1 was not chosen and is reported as 0.0 before memory 2's turn.
    EXPECT_EQ(shown.substr(0, 8), "1:0.0 2:");
    // The link must be polling the radio again once calibration is over.
    EXPECT_TRUE(l.link->PollTimer(1).IsActive());
    // Played, then stopped as Esc does.
    EXPECT_TRUE(memories.PlayK3Message(2, false));
    EXPECT_TRUE(l.st->voice.K3MsgPlaying);
    l.WaitFor(300, [] { return false; });
    station.WriteRigRaw(1, "K31;");
    station.WriteRigRaw(1, "swt42;");
    auto count = [&](const std::string& what) {
        int n = 0;
        for (const std::string& line : sim.Log()) n += line.find(what) != std::string::npos;
        return n;
    };
    EXPECT_TRUE(l.WaitFor(3000, [&] { return count("memory 2 stop") == 2; }));
    // One start from the calibration and one from the playback, matching the two stops waited for
    // above.
    EXPECT_EQ(count("memory 2 start"), 2);
    EXPECT_TRUE(l.fake.prompt.shown.empty());
    l.link->MenuStop(1);
}

}  // namespace
}  // namespace zob::test
