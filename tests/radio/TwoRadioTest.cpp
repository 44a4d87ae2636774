// QSY, the selection of the transmitting and logging radio, the swap and the other radio's frequency.
#include <gtest/gtest.h>

#include "radio/CatFamily.h"
#include "radio/RadioStation.h"
#include "radio/TwoRadio.h"
#include "support/RadioFixture.h"
#include "support/VirtualEventWait.h"

namespace zob::test {
namespace {

class RecordingSelection : public RadioSelectionSeams {
  public:
    bool OpenF9Port() override {
        calls.push_back("open F9");
        return !cancelF9;
    }
    void F9LineOn() override { calls.push_back("F9 on"); }
    void F9LineOff() override { calls.push_back("F9 off"); }
    void ShowSelectedRadio(Int16 radio) override { calls.push_back("show " + std::to_string(radio)); }
    void AfterSelection(bool recheck) override { calls.push_back(recheck ? "recheck" : "after"); }
    std::vector<std::string> calls;
    bool cancelF9 = false;
};

struct TwoRadioFixture : RadioFixture {
    TwoRadioFixture() {
        Radio(1, "Elecraft K3", "Com03");
        Radio(2, "Icom Generic-A", "Com04");
        wait.onTick = [this](std::int64_t) { timers.Advance(1); };
    }
    TwoRadio& Two() {
        if (!two) two = std::make_unique<TwoRadio>(*st, profile, Link(), view, views, selection, &wait);
        return *two;
    }
    // Both radios started, radio 1 logging on band b1 at f1, radio 2 on band b2 at f2.
    void StartOnBands(Int16 b1, Single f1, Int16 b2, Single f2) {
        Link().MenuStart(1);
        Link().MenuStart(2);
        RadioState& r = st->radio;
        r.Radio1Band = r.CurBand = b1;
        r.Radio1BandFreq[b1] = f1;
        r.Radio2Band = b2;
        r.Radio2BandFreq[b2] = f2;
    }
    RecordingSelection selection;
    VirtualEventWait wait{fake.clock};
    std::unique_ptr<TwoRadio> two;
};

// The voice keyers key a radio through the station: each radio by its own family's command.
TEST(TwoRadio, TheStationGivesEachRadiosPTTCommand) {
    TwoRadioFixture f;
    LogFormModel form;
    RadioStation station(*f.st, f.Link(), f.Two(), form, f.wait);
    EXPECT_EQ(station.RigPTTCommand(1, kRigTransmit), "TX;");
    EXPECT_EQ(station.RigPTTCommand(1, kRigReceive), "RX;");
    for (const Int16 code : {Int16{kRigTransmit}, Int16{kRigReceive}}) {
        const std::string icom = station.RigPTTCommand(2, code);
        EXPECT_FALSE(icom.empty());
        EXPECT_EQ(icom, RigPTTCommand(*f.st, 2, code));
    }
}

TEST(TwoRadio, ModeCodeOfEachBandMode) {
    for (Int16 b = 1; b <= 24; ++b) {
        const Int16 expected = (b < 9 || b > 20) ? 3 : (b >= 12 && b <= 14) ? 0 : 1;
        EXPECT_EQ(ModeCodeOfBand(b), expected) << b;
    }
}

TEST(TwoRadio, QSYWithTheBandCheck) {
    struct Case {
        bool phone, cw;
        Single f;
        Int16 band;
        Int16 mode;
    } cases[] = {
        {false, true, 7030, 4, 3},
        {true, false, 7150, 12, 0},
        {true, false, 14250, 11, 1},
    };
    for (const Case& c : cases) {
        TwoRadioFixture f;
        f.st->contest.ModeAllowed[1] = c.phone;
        f.st->contest.ModeAllowed[2] = c.cw;
        f.Link().MenuStart(1);
        EXPECT_EQ(f.Two().QSYRadio(1, true, c.f), QSYResult::Tuned);
        EXPECT_EQ(f.st->radio.CurBand, c.band);
        ASSERT_FALSE(f.Port(1).writes.empty());
        EXPECT_EQ(f.Port(1).writes.back(), RigSetFreqCommand(*f.st, 1, c.f));
        EXPECT_TRUE(f.st->radio.RigQueue[1].InUse);
        EXPECT_EQ(f.st->radio.RigQueue[1].Request, 1);
        EXPECT_EQ(f.st->radio.RigQueue[1].Mode, c.mode);
        EXPECT_FLOAT_EQ(f.st->radio.Radio1BandFreq[c.band], c.f);
    }
}

TEST(TwoRadio, QSYIgnoredOutsideTheBandsOnAnInactiveBandAndOnAStoppedRadio) {
    TwoRadioFixture f;
    f.st->contest.ModeAllowed[1] = false;
    f.st->contest.BandEnabled[5] = false;
    EXPECT_EQ(f.Two().QSYRadio(1, true, 7030), QSYResult::NotStarted);
    f.Link().MenuStart(1);
    EXPECT_EQ(f.Two().QSYRadio(1, true, 5000), QSYResult::NoActiveBand);  // no band
    EXPECT_EQ(f.Two().QSYRadio(1, true, 3530), QSYResult::NoActiveBand);  // 80 m not used
    EXPECT_TRUE(f.Port(1).writes.empty());
    EXPECT_FALSE(f.st->radio.RigQueue[1].InUse);
    // The band keys skip the check: CurBand as they set it.
    f.st->radio.CurBand = 4;
    EXPECT_EQ(f.Two().QSYRadio(1, false, 7030), QSYResult::Tuned);
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.back(), "FA00007030000;");
    EXPECT_EQ(f.st->radio.RigQueue[1].Mode, 3);
}

// Every CAT family that can set a frequency is tuned to it; the FT-817 has no set-frequency command,
// so its QSY says it could not tune it (the entry follows the band as before).
TEST(TwoRadio, QSYTunesEveryFamilyThatCanAndSaysWhenItCannot) {
    struct Case {
        const char* type;
        QSYResult result;
    } cases[] = {
        {"Elecraft K3", QSYResult::Tuned},    {"Kenwood TS-570", QSYResult::Tuned},
        {"Icom Generic-A", QSYResult::Tuned}, {"Yaesu FT-1000", QSYResult::Tuned},
        {"Yaesu FT-817", QSYResult::CannotTune},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TwoRadioFixture f;
        f.Radio(1, c.type, "Com03");
        f.Link().MenuStart(1);
        EXPECT_EQ(f.Two().QSYRadio(1, true, 21040), c.result);
        EXPECT_EQ(f.st->radio.CurBand, 2);
        if (c.result == QSYResult::Tuned) {
            ASSERT_FALSE(f.Port(1).writes.empty());
            EXPECT_EQ(f.Port(1).writes.back(), RigSetFreqCommand(*f.st, 1, 21040));
        }
    }
}

// A radio whose port is lost cannot be tuned: a typed frequency or band says so, and the entry stays on
// the band the radio last reported, so no QSO is logged on a band it never reached. The band keys'
// own choice of band stands.
TEST(TwoRadio, QSYOfARadioWhosePortIsLostSaysSoAndKeepsTheBand) {
    TwoRadioFixture f;
    f.StartOnBands(3, 14030, 2, 21030);
    f.Two().SelectRadio(2, false);
    ASSERT_EQ(f.st->radio.CurBand, 2);
    f.Port(2).openResult = SerialError::NoDevice;
    f.Port(2).Fail(SerialError::Io);
    f.Port(2).writes.clear();
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_EQ(f.Two().QSYRadio(2, true, 7030), QSYResult::PortLost);
    EXPECT_EQ(f.st->radio.CurBand, 2);
    EXPECT_EQ(f.st->radio.Radio2Band, 2);
    EXPECT_FALSE(f.st->radio.RigQueue[1].InUse);
    EXPECT_TRUE(f.Port(2).writes.empty());
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Radio 2 Port Lost");
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "Radio 2 was not tuned to 7030.00 kHz, and the entry stays on 15m CW: the port of Radio 2 (Com04, "
              "/dev/fake04) is lost.  The program opens it again as soon as it is back, and the entry follows "
              "the band the radio reports then.");
    // The band keys set the band themselves: it stands, and no box comes up.
    f.st->radio.CurBand = 4;
    EXPECT_EQ(f.Two().QSYRadio(2, false, 7030), QSYResult::PortLost);
    EXPECT_EQ(f.st->radio.CurBand, 4);
    EXPECT_EQ(f.fake.prompt.shown.size(), 1u);
}

// A radio whose start failed (its port never opened) is not tuned: a typed frequency says why, and the
// entry stays on its band. A radio never started, and the band keys, change nothing with no word.
TEST(TwoRadio, QSYOfARadioWhoseStartFailedSaysWhyAndKeepsTheBand) {
    TwoRadioFixture f;
    f.st->radio.CurBand = 2;
    EXPECT_EQ(f.Two().QSYRadio(1, true, 7030), QSYResult::NotStarted);  // never started
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    f.Port(1).openResult = SerialError::NoDevice;
    f.fake.prompt.Answer(MsgResult::OK);
    f.Link().MenuStart(1);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_EQ(f.Two().QSYRadio(1, true, 7030), QSYResult::NotStarted);
    EXPECT_EQ(f.st->radio.CurBand, 2);
    EXPECT_FALSE(f.st->radio.RigQueue[1].InUse);
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].title, "Radio 1 Not Started");
    EXPECT_EQ(f.fake.prompt.shown[1].text,
              "Radio 1 was not tuned to 7030.00 kHz, and the entry stays on 15m CW: Radio 1 is not started, since "
              "its start failed (its port could not be opened: /dev/fake03: No such file or directory).  Start it "
              "again from the Radio/WK menu once that is put right.");
    EXPECT_EQ(f.Two().QSYRadio(1, false, 7030), QSYResult::NotStarted);
    EXPECT_EQ(f.fake.prompt.shown.size(), 2u);
}

// A swap that needs a radio whose port is lost is not begun: nothing is sent to either radio, the
// roles and bands stay, and the operator is told which port is gone.
TEST(TwoRadio, ASwapWithARadiosPortLostIsRefusedWhole) {
    for (const int lost : {1, 2}) {
        SCOPED_TRACE(lost);
        TwoRadioFixture f;
        f.StartOnBands(3, 14030, 2, 21030);
        f.Port(lost).openResult = SerialError::NoDevice;
        f.Port(lost).Fail(SerialError::Io);
        f.Port(1).writes.clear();
        f.Port(2).writes.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        f.Two().SwapRadioFrequencies();
        const RadioState& r = f.st->radio;
        EXPECT_EQ(r.LogRadio, 1);
        EXPECT_EQ(r.CurBand, 3);
        EXPECT_EQ(r.Radio1Band, 3);
        EXPECT_EQ(r.Radio2Band, 2);
        EXPECT_TRUE(f.Port(1).writes.empty());
        EXPECT_TRUE(f.Port(2).writes.empty());
        EXPECT_TRUE(f.selection.calls.empty());
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Radio " + std::to_string(lost) + " Port Lost");
        EXPECT_TRUE(f.fake.prompt.shown[0].text.starts_with("The radios were not swapped: the port of Radio " +
                                                             std::to_string(lost)));
        EXPECT_FALSE(f.Two().Swapping());
    }
}

TEST(TwoRadio, SelectRadioModes) {
    TwoRadioFixture f;
    f.st->settings.F9Activated = true;
    f.st->settings.F9Comport = "Com05";
    RadioState& r = f.st->radio;
    r.CurBand = 3;
    r.Radio2Band = 10;
    f.Two().SelectRadio(0, false);
    EXPECT_EQ(r.LogRadio, 2);
    EXPECT_EQ(r.TXRadio, 2);
    EXPECT_EQ(r.CurBand, 10);
    EXPECT_EQ(r.Radio1Band, 3);
    EXPECT_EQ(f.selection.calls, (std::vector<std::string>{"open F9", "F9 on", "show 2", "after"}));
    // Mode 3 while logging on 2: only the line goes off.
    f.selection.calls.clear();
    f.Two().SelectRadio(3, false);
    EXPECT_EQ(f.selection.calls, (std::vector<std::string>{"F9 off"}));
    EXPECT_EQ(r.LogRadio, 2);
    // After F10 (logging on 2, transmitting on 1), selecting radio 2 moves TXRadio as well.
    r.TXRadio = 1;
    f.Two().SelectRadio(2, true);
    EXPECT_EQ(r.TXRadio, 2);
    ASSERT_FALSE(f.selection.calls.empty());
    EXPECT_EQ(f.selection.calls.back(), "recheck");
    // Cancel at the F9 port's prompt leaves the selection.
    f.Two().SelectRadio(1, false);
    f.selection.cancelF9 = true;
    f.selection.calls.clear();
    f.Two().SelectRadio(2, false);
    EXPECT_EQ(r.LogRadio, 1);
    EXPECT_EQ(f.selection.calls, (std::vector<std::string>{"open F9"}));
}

TEST(TwoRadio, OlderBuildHasNoModesThreeAndFour) {
    TwoRadioFixture f;
    TwoRadio older(*f.st, BuildProfile::Older(), f.Link(), f.view, f.views, f.selection, &f.wait);
    older.SelectRadio(3, false);
    EXPECT_EQ(f.st->radio.LogRadio, 2);
}

TEST(TwoRadio, SwapSendsFourCommandsOneDelayApartAndExchangesTheBands) {
    TwoRadioFixture f;
    RadioState& r = f.st->radio;
    f.StartOnBands(3, 14025, 12, 7150);
    f.st->settings.RadioSwapDelayMsec = 20;
    f.Port(1).ClearWritten();
    f.Port(2).ClearWritten();
    // A poll on its way out and a reply not read yet on each port are dropped before the swap.
    for (int p : {1, 2}) {
        f.Port(p).unsent = 5;
        f.Port(p).inbox = "IF";
    }
    f.Two().SwapRadioFrequencies();
    for (int p : {1, 2}) {
        EXPECT_GE(f.Port(p).clears, 1) << p;
        EXPECT_EQ(f.Port(p).unsent, 0u) << p;
        EXPECT_EQ(f.Port(p).inbox, "") << p;
    }
    EXPECT_EQ(f.st->settings.RadioSwapDelayMsec, 200);
    EXPECT_EQ(f.wait.waits.size(), 3u);
    EXPECT_EQ(f.Port(1).writes, (std::vector<std::string>{"FA00007150000;", "MD1;"}));
    EXPECT_EQ(f.Port(2).writes,
              (std::vector<std::string>{RigSetFreqCommand(*f.st, 2, 14025), RigSetModeCommand(*f.st, 2, 3)}));
    EXPECT_EQ(f.fake.clock.monotonicMs, 600);
    // Radio 2 now logs on 20 m, where radio 1 was; radio 1 keeps the 40 m phone band it now has.
    EXPECT_EQ(r.LogRadio, 2);
    EXPECT_EQ(r.CurBand, 3);
    EXPECT_EQ(r.Radio2Band, 3);
    EXPECT_EQ(r.Radio1Band, 12);
    EXPECT_TRUE(f.Link().PollTimer(1).IsActive());
    EXPECT_TRUE(f.Link().PollTimer(2).IsActive());
}

TEST(TwoRadio, ASecondSwapBeforeTheRadiosAnswerSendsTheFrequenciesBack) {
    TwoRadioFixture f;
    RadioState& r = f.st->radio;
    f.StartOnBands(3, 14025, 2, 21025);
    f.Two().SwapRadioFrequencies();
    f.Port(1).ClearWritten();
    f.Port(2).ClearWritten();
    f.Two().SwapRadioFrequencies();
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.front(), "FA00014025000;");
    ASSERT_FALSE(f.Port(2).writes.empty());
    EXPECT_EQ(f.Port(2).writes.front(), RigSetFreqCommand(*f.st, 2, 21025));
    EXPECT_EQ(r.Radio1Band, 3);
    EXPECT_EQ(r.Radio2Band, 2);
}

TEST(TwoRadio, ASwapDuringASwapIsIgnored) {
    TwoRadioFixture f;
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    f.st->radio.Radio1Band = f.st->radio.Radio2Band = 3;
    f.st->radio.Radio1BandFreq[3] = 14025;
    f.st->radio.Radio2BandFreq[3] = 14030;
    int nested = 0;
    f.wait.onTick = [&](std::int64_t) {
        if (nested++ == 5) f.Two().SwapRadioFrequencies();
        f.timers.Advance(1);
    };
    f.Port(1).ClearWritten();
    f.Two().SwapRadioFrequencies();
    EXPECT_EQ(f.Port(1).writes.size(), 2u);
    EXPECT_EQ(f.st->radio.LogRadio, 2);
}

TEST(TwoRadio, OtherRadioFrequencyFromItsLabel) {
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"R2 14025.50 CW", " 14025.5"}, {"R2 14025.90 CW", "14026"},   {"R2 14028.00 CW", " 14028"},
        {"R2 7025.00 USB", " 7025"},    {"R2 50125.90 USB", " 50125.9"}, {"R2", ""},
        {"R2 no reply", ""},             {"R2 port lost", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FreqTextOfLabel(c.label), c.text) << c.label;
    TwoRadioFixture f;
    f.st->radio.TXRadio = 2;
    EXPECT_EQ(f.Two().OtherRadioFreqKHz("R1 7025.00 CW", "R2 14025.00 CW"), " 7025");
}

}  // namespace
}  // namespace zob::test
