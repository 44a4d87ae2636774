// The K3/Icom message set-up: its load, type switch, boxes, shortening, OK, Cancel and the two
// timings, against the real link's K3 on fake ports; and the key captions it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "sending/AudioK3IcomMsg.h"
#include "settings/SettingsFile.h"
#include "state/BuildProfile.h"
#include "support/MemoryRig.h"
#include "support/RecordingKeyLabels.h"

namespace zob {
namespace {

using Lines = std::vector<std::string>;
constexpr int kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;

using Labels = RecordingKeyLabels;

struct MsgSetup {
    MemoryRig r;
    Labels labels;
    int saves = 0, unloads = 0;
    std::string savedText;
    AudioK3IcomMsgModel model{AudioK3IcomMsgSeams{r.st, r.prompt, r.clock, r.memories, labels,
                                                  [this] {
                                                      ++saves;
                                                      savedText = SettingsText(r.st, BuildProfile::Current());
                                                  },
                                                  [this] { ++unloads; }}};
    explicit MsgSetup(int radio = 1) {
        r.st.voice.MsgSetupRadio = static_cast<Int16>(radio);
        for (int m = 1; m <= 4; ++m) r.st.voice.WavLabel[m - 1] = std::string(15, ' ') + "MSG" + std::to_string(m);
    }
    Lines LengthLabels() const {
        Lines l;
        for (const auto& x : model.LabelMsgLength) l.push_back(x.caption + (x.enabled ? "" : " off"));
        return l;
    }
    std::string Boxes() const {
        std::string b;
        for (const auto& c : model.CheckMsgActivate) b += c.value ? 'x' : '.';
        return b;
    }
};

TEST(K3IcomSetup, NoTypeYetRefusesOkForEitherRadio) {
    struct Case {
        int radio;
        const char* text;
    } cases[] = {{1, "You must first Specify Radio 1 as either a K3 or Icom Radio"},
                 {2, "You must first Specify Radio 2 as either a K3 or Icom Radio"},
                 {7, "You must first Specify Radio 2 as either a K3 or Icom Radio"}};
    for (const Case& c : cases) {
        MsgSetup s(c.radio);
        s.model.Load();
        EXPECT_EQ(s.LengthLabels(), (Lines{"F1", "F2", "F3", "F4"}));
        EXPECT_EQ(s.Boxes(), ".....");
        EXPECT_EQ(s.model.LabelShortenMsec, "0");
        EXPECT_FALSE(s.model.OptionRadioType[0].value || s.model.OptionRadioType[1].value);
        s.r.prompt.Answer(MsgResult::OK);
        s.model.CommandOKClick();
        ASSERT_EQ(s.r.prompt.shown.size(), 1u);
        EXPECT_EQ(s.r.prompt.shown[0].text, c.text);
        EXPECT_EQ(s.r.prompt.shown[0].title, "Radio Not Specified");
        EXPECT_EQ(s.r.prompt.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(s.saves + s.unloads, 0);
    }
}

TEST(K3IcomSetup, LoadOkAndTheSettingsFile) {
    MsgSetup s;
    VoiceState& v = s.r.st.voice;
    SettingsData& in = s.r.st.settings;
    v.Radio1IsK3 = true;
    v.K3MsgActivated(1, 1) = v.K3MsgActivated(1, 2) = true;
    in.K3MsgLength(1, 1) = 2340;
    in.K3MsgLength(1, 2) = 2400;
    in.K3MsgLength(1, 3) = 4000;
    in.K3MsgLengthAdjustment = 200;
    s.labels.caption = {{1, "[6]MSG1"}, {2, "MSG2"}, {3, "[3]MSG3"}, {4, ""}};
    s.labels.colour = {{1, kRed}, {2, kGreen}, {3, kBlue}, {4, 0x123456}};
    v.WavLabel[3] = "";
    s.model.Load();
    EXPECT_EQ(s.model.LabelRadioNumber, "Message Setup for Radio 1");
    EXPECT_TRUE(s.model.OptionRadioType[0].value);
    EXPECT_TRUE(s.model.CommandK3AutoCalibrateEnabled);
    EXPECT_EQ(s.LengthLabels(), (Lines{"2.3", "2.4", "4.0 off", "0.0 off"}));
    EXPECT_EQ(s.Boxes(), "xx...");
    EXPECT_EQ(s.model.LabelShortenMsec, "200");
    EXPECT_EQ(v.MsgName[4], "Empty");
    // F3's box cleared: its flag goes, its length stays.
    s.model.CheckMsgActivateClick(1, true);
    v.K3MsgActivated(1, 3) = true;
    s.model.VScrollShortenMsgChange(300);
    s.model.CommandOKClick();
    EXPECT_EQ(in.K3MsgLength(1, 1), 2300);
    EXPECT_EQ(in.K3MsgLength(1, 2), 2400);
    EXPECT_EQ(in.K3MsgLength(1, 3), 4000);
    EXPECT_FALSE(v.K3MsgActivated(1, 3));
    EXPECT_EQ(in.K3MsgLengthAdjustment, 300);
    EXPECT_EQ(s.saves, 1);
    EXPECT_EQ(s.unloads, 1);
    EXPECT_NE(s.savedText.find("K3MsgLength(1,2) =2400\r\n"), std::string::npos);
    EXPECT_NE(s.savedText.find("K3MsgLength(1,1) =2300\r\n"), std::string::npos);
    // Colours and repeat marks back; green stays green (its memory plays on the other radio).
    EXPECT_EQ(s.labels.caption[1], "[6]R1:K3 M1/R2:MSG1");
    EXPECT_EQ(s.labels.colour[1], kRed);
    EXPECT_EQ(s.labels.caption[2], "R1:K3 M2/R2:MSG2");
    EXPECT_EQ(s.labels.colour[2], kGreen);
    EXPECT_EQ(s.labels.caption[3], "[3]MSG3");
    EXPECT_EQ(s.labels.colour[3], kBlue);
    EXPECT_EQ(s.labels.caption[4], "Empty");
    EXPECT_EQ(s.labels.colour[4], 0);
}

TEST(K3IcomSetup, TypeSwitchCancelAndAll) {
    MsgSetup s(2);
    VoiceState& v = s.r.st.voice;
    SettingsData& in = s.r.st.settings;
    v.Radio2IsK3 = true;
    v.K3MsgActivated(2, 1) = true;
    in.K3MsgLength(2, 1) = 3000;
    in.IcomMsgLength(2, 1) = 1500;
    in.IcomMsgLengthAdjustment = 100;
    s.model.Load();
    s.model.OptionRadioTypeClick(1);
    EXPECT_TRUE(v.Radio2IsIcom);
    EXPECT_FALSE(v.Radio2IsK3);
    EXPECT_FALSE(s.model.CommandK3AutoCalibrateEnabled);
    EXPECT_EQ(s.LengthLabels(), (Lines{"1.5", "0.0 off", "0.0 off", "0.0 off"}));
    EXPECT_EQ(s.model.LabelShortenMsec, "100");
    EXPECT_EQ(s.Boxes(), "x....");
    // "All" ticks the four; clearing one leaves "All"; clearing "All" clears them.
    s.model.CheckMsgActivateClick(4, true);
    EXPECT_EQ(s.Boxes(), "xxxxx");
    s.model.CheckMsgActivateClick(2, false);
    EXPECT_EQ(s.Boxes(), "xx.xx");
    EXPECT_EQ(s.LengthLabels()[2], "0.0 off");
    s.model.CheckMsgActivateClick(4, false);
    EXPECT_EQ(s.Boxes(), ".....");
    // Cancel after the switch: the Icom type stays, flags and lengths as they were.
    s.model.CheckMsgActivateClick(0, true);
    s.model.CommandCancelClick();
    EXPECT_TRUE(v.Radio2IsIcom);
    EXPECT_TRUE(v.K3MsgActivated(2, 1));
    EXPECT_FALSE(v.IcomMsgActivated(2, 1));
    EXPECT_EQ(s.unloads, 1);
    EXPECT_EQ(s.saves, 0);
    EXPECT_TRUE(s.labels.caption.empty() || s.labels.caption[1].empty());
    // OK with the new type activates the Icom memory, the K3 flag stays.
    s.model.Load();
    s.model.OptionRadioTypeClick(1);
    s.model.CheckMsgActivateClick(0, true);
    s.model.CommandOKClick();
    EXPECT_TRUE(v.IcomMsgActivated(2, 1));
    EXPECT_TRUE(v.K3MsgActivated(2, 1));
    EXPECT_EQ(s.labels.caption[1], "R1:MSG1/R2:Icom M1");
}

TEST(K3IcomSetup, ShorteningOutsideTheBarAndLengthsBeyondTheLimit) {
    MsgSetup s;
    s.r.st.voice.Radio1IsIcom = true;
    s.r.st.settings.IcomMsgLengthAdjustment = 1000;
    s.model.Load();
    EXPECT_EQ(s.model.VScrollShortenMsg, 900);
    EXPECT_EQ(s.model.LabelShortenMsec, "1000");
    s.model.CheckMsgActivateClick(0, true);
    s.model.LabelMsgLength[0].caption = "40.0";  // a hand timing beyond the 16-bit range
    s.model.CommandOKClick();
    EXPECT_EQ(s.r.st.settings.IcomMsgLengthAdjustment, 1000);
    EXPECT_EQ(s.r.st.settings.IcomMsgLength(1, 1), 9900);
}

TEST(K3IcomSetup, ManualTimingAndAutoCalibration) {
    MsgSetup s;
    s.r.st.voice.Radio1IsK3 = true;
    s.r.st.settings.K3MsgLength(1, 3) = 1200;
    s.model.Load();
    // Start with no memory option: nothing happens, the next press is a Start again.
    s.model.CommandMsgCalibrateClick();
    EXPECT_FALSE(s.model.CalibrationRunning);
    s.model.CheckMsgActivateClick(2, true);
    s.model.OptionMsgCalibrateClick(2);
    s.r.clock.monotonicMs = 1000;
    s.model.CommandMsgCalibrateClick();
    EXPECT_TRUE(s.model.CalibrationRunning);
    EXPECT_EQ(s.r.station.Writes(), Lines{"1 swt35;"});
    s.r.clock.monotonicMs = 5370;
    s.model.CommandMsgCalibrateClick();
    EXPECT_EQ(s.model.LabelMsgLength[2].caption, "4.4");
    EXPECT_EQ(s.r.st.settings.K3MsgLength(1, 3), 1200);
    // The K3 times F3 itself; Cancel puts the length back.
    s.r.k3[0].memoryMs = {0, 0, 2000, 0};
    s.model.CommandK3AutoCalibrateClick();
    EXPECT_EQ(s.r.st.voice.K3CalibrateRadio, 1);
    EXPECT_EQ(s.r.st.settings.K3MsgLength(1, 3), 2020);
    EXPECT_EQ(s.model.LabelMsgLength[2].caption, "2.0");
    s.model.CommandCancelClick();
    EXPECT_EQ(s.r.st.settings.K3MsgLength(1, 3), 1200);
    // A port that is not open: the box, and no timing runs.
    s.r.f.Link().MenuStop(1);
    s.model.Load();
    s.model.CheckMsgActivateClick(0, true);
    s.model.OptionMsgCalibrateClick(0);
    s.r.prompt.Answer(MsgResult::OK);
    s.model.CommandMsgCalibrateClick();
    EXPECT_FALSE(s.model.CalibrationRunning);
    ASSERT_FALSE(s.r.prompt.shown.empty());
    EXPECT_EQ(s.r.prompt.shown.back().title, "K3 Not Connected or Activated");
}

// "K3 Auto Calibrate" runs once at a time: a second click while it runs is refused and the button is
// off meanwhile. Cancel while it runs stops it at once (the memory goes off the air, the next is not
// played) and keeps nothing it measured.
TEST(K3IcomSetup, AutoCalibrationRunsOnceAndCancelStopsIt) {
    MsgSetup s;
    SettingsData& in = s.r.st.settings;
    s.r.st.voice.Radio1IsK3 = true;
    s.r.k3[0].memoryMs = {3000, 3000, 0, 0};
    s.model.Load();
    s.model.CheckMsgActivateClick(0, true);
    s.model.CheckMsgActivateClick(1, true);
    const auto tick = s.r.wait.onTick;
    std::optional<bool> enabledAtSecondClick;
    s.r.wait.onTick = [&](std::int64_t now) {
        tick(now);
        if (now >= 1000 && !enabledAtSecondClick) {
            enabledAtSecondClick = s.model.CommandK3AutoCalibrateEnabled;
            s.model.CommandK3AutoCalibrateClick();
        }
    };
    s.model.CommandK3AutoCalibrateClick();
    ASSERT_TRUE(enabledAtSecondClick.has_value());
    EXPECT_FALSE(*enabledAtSecondClick);
    EXPECT_TRUE(s.model.CommandK3AutoCalibrateEnabled);
    EXPECT_EQ(in.K3MsgLength(1, 1), 3020);
    EXPECT_EQ(in.K3MsgLength(1, 2), 3020);
    EXPECT_EQ(s.LengthLabels(), (Lines{"3.0", "3.0", "0.0 off", "0.0 off"}));
    const Lines writes = s.r.station.Writes();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "1 swt21;"), 1);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "1 swt31;"), 1);

    // Cancel while F1 plays.
    in.K3MsgLength(1, 1) = 1200;
    in.K3MsgLength(1, 2) = 1300;
    s.model.Load();
    s.model.CheckMsgActivateClick(0, true);
    s.model.CheckMsgActivateClick(1, true);
    s.r.station.calls.clear();
    const std::int64_t start = s.r.clock.monotonicMs;
    bool cancelled = false;
    s.r.wait.onTick = [&](std::int64_t now) {
        tick(now);
        if (now >= start + 1000 && !cancelled) {
            cancelled = true;
            s.model.CommandCancelClick();
        }
    };
    s.model.CommandK3AutoCalibrateClick();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(s.unloads, 1);
    EXPECT_EQ(in.K3MsgLength(1, 1), 1200);
    EXPECT_EQ(in.K3MsgLength(1, 2), 1300);
    EXPECT_LT(s.r.clock.monotonicMs - start, 2000);
    const Lines after = s.r.station.Writes();
    EXPECT_EQ(std::count(after.begin(), after.end(), "1 swt31;"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "1 swt42;"), 1);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "1 swh18;");
    EXPECT_FALSE(s.model.AutoCalibrating);
}

// "Radio 2 Setup" while the window is open on radio 1 loads it for radio 2, the radio 1 set-up dropped
// as Cancel drops it; while the auto calibration waits inside it, the window stays as it is.
TEST(K3IcomSetup, TheOtherRadiosSetupReloadsTheOpenWindow) {
    MsgSetup s;
    VoiceState& v = s.r.st.voice;
    v.Radio1IsK3 = true;
    v.Radio2IsIcom = true;
    s.r.st.settings.IcomMsgLength(2, 3) = 2500;
    EXPECT_TRUE(s.model.SetUpRadio(1, false));
    EXPECT_EQ(s.model.LabelRadioNumber, "Message Setup for Radio 1");
    s.model.CheckMsgActivateClick(0, true);
    EXPECT_FALSE(s.model.SetUpRadio(1, true));  // the same radio: brought forward as it is
    EXPECT_EQ(s.Boxes(), "x....");
    EXPECT_TRUE(s.model.SetUpRadio(2, true));
    EXPECT_EQ(v.MsgSetupRadio, 2);
    EXPECT_EQ(s.model.LabelRadioNumber, "Message Setup for Radio 2");
    EXPECT_TRUE(s.model.OptionRadioType[1].value);
    EXPECT_EQ(s.LengthLabels()[2], "2.5 off");
    EXPECT_EQ(s.Boxes(), ".....");
    s.model.CommandOKClick();
    EXPECT_FALSE(v.K3MsgActivated(1, 1));  // radio 1's ticked box went with its set-up

    // Radio 1 is being calibrated: "Radio 2 Setup" leaves the window and MsgSetupRadio alone.
    s.r.k3[0].memoryMs = {2000, 0, 0, 0};
    s.model.SetUpRadio(1, false);
    s.model.CheckMsgActivateClick(0, true);
    const auto tick = s.r.wait.onTick;
    std::optional<bool> reloaded;
    s.r.wait.onTick = [&](std::int64_t now) {
        tick(now);
        if (!reloaded) reloaded = s.model.SetUpRadio(2, true);
    };
    s.model.CommandK3AutoCalibrateClick();
    EXPECT_EQ(reloaded, std::optional<bool>(false));
    EXPECT_EQ(v.MsgSetupRadio, 1);
    EXPECT_EQ(s.model.LabelRadioNumber, "Message Setup for Radio 1");
    EXPECT_EQ(s.r.st.settings.K3MsgLength(1, 1), 2020);
}

// Key captions of both radios and types; name "N" for the key's message.
TEST(KeyCaptions, EveryCombinationOfFlags) {
    struct Case {
        bool icom;
        int radio;
        bool k3_1, icom_1, k3_2, icom_2;
        const char* caption;
    } cases[] = {
        {false, 1, true, false, true, false, "R1:K3 M2/R2:K3 M2"},
        {false, 1, true, false, false, true, "R1:K3 M2/R2:Icom M2"},
        {false, 1, true, false, false, false, "R1:K3 M2/R2:N"},
        {false, 1, false, false, true, false, "R1:N/R2:K3 M2"},
        {false, 1, false, false, false, true, "R1:N/R2:Icom M2"},
        {false, 1, false, false, false, false, "N"},
        {false, 2, false, true, true, false, "R1:Icom M2/R2:K3 M2"},
        {false, 2, true, false, false, false, "R1:K3 M2/R2:N"},
        {false, 1, false, true, false, false, "N"},  // the set-up radio's Icom flag is not looked at
        {true, 2, true, true, false, false, "R1:Icom M2/R2:N"},  // same type tested first
        {false, 2, true, true, false, false, "R1:K3 M2/R2:N"},
        {true, 2, false, true, false, true, "R1:Icom M2/R2:Icom M2"},
        {true, 2, true, false, false, true, "R1:K3 M2/R2:Icom M2"},
        {true, 3, true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        auto st = MakeProgramState();
        VoiceState& v = st->voice;
        v.K3MsgActivated(1, 2) = c.k3_1;
        v.IcomMsgActivated(1, 2) = c.icom_1;
        v.K3MsgActivated(2, 2) = c.k3_2;
        v.IcomMsgActivated(2, 2) = c.icom_2;
        EXPECT_EQ(MemoryKeyCaption(v, c.icom, c.radio, 2, "N"), c.caption) << c.caption;
    }
}

TEST(KeyCaptions, TheThreeMemoryBoxes) {
    ScriptedPrompt p;
    for (int i = 0; i < 3; ++i) p.Answer(MsgResult::OK);
    K3MsgBox(p, "K3 Not Connected or Activated");
    K3MsgBox(p, "Must Calibrate K3 Message before playing");
    IcomMsgBox(p, "Icom Not Connected or Activated");
    ASSERT_EQ(p.shown.size(), 3u);
    EXPECT_EQ(p.shown[1].text,
              "Before playing a message it must be calibrated.  This message either is not calibrated,or the message "
              "length (after the shortening adjustment) is less than one second.");
    EXPECT_EQ(p.shown[2].text, "Can't open communication with the Icom Radio.  The Icom must be connected as Radio 2.");
    for (const ShownBox& b : p.shown) {
        EXPECT_EQ(b.icon, MsgIcon::Exclamation);
        EXPECT_EQ(b.buttons, MsgButtons::OK);
    }
    EXPECT_EQ(p.shown[0].title, "K3 Not Connected or Activated");
}

}  // namespace
}  // namespace zob
