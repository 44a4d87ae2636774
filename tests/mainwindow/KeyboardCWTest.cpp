// The keyboard-CW box: each typed character is one message; Caps Lock closes the box.
#include <gtest/gtest.h>

#include "mainwindow/KeyboardCW.h"
#include "state/LogFormModel.h"
#include "sending/CWTiming.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/RecordingStationActions.h"

namespace zob {
namespace {

class CWRecorder : public RecordingStationActions {
  public:
    using RecordingStationActions::RecordingStationActions;
    void SendCWMessage(const std::string& text, bool twoRadio) override {
        calls.push_back("CW " + text + (twoRadio ? " two-radio" : ""));
    }
    void ChangeCWSpeed(int step) override { calls.push_back("Speed " + std::to_string(step)); }
};

TEST(KeyboardCW, OpensInTheOlderBuildOnACWBandOnly) {
    EXPECT_TRUE(CapsLockOpensKeyboardCW(BuildProfile::Older(), 3));
    EXPECT_FALSE(CapsLockOpensKeyboardCW(BuildProfile::Older(), 12));  // phone
    EXPECT_FALSE(CapsLockOpensKeyboardCW(BuildProfile::Current(), 3));
}

TEST(KeyboardCW, EachTypedCharacterIsAMessage) {
    for (const BuildProfile* profile : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        LogFormModel m;
        auto s = MakeProgramState();
        CWRecorder station(*s);
        m.KeyboardCWText.caption = "OLD";
        ShowKeyboardCW(m);
        EXPECT_FALSE(m.FileIDLabel.visible) << profile->ProgramName;
        EXPECT_TRUE(m.KeyboardCWText.visible);
        EXPECT_EQ(m.KeyboardCWText.caption, "");
        EXPECT_EQ(m.KeyboardCWLabel.caption, "Keyboard CW (Caps Lock to Close):");
        EXPECT_EQ(m.KeyboardCWLabel.left, 20);
        EXPECT_EQ(m.KeyboardCWText.left, 2800);
        EXPECT_EQ(m.Line1.foreColor, 0xC00000);
        std::string text;
        for (char c : std::string("test+-")) {
            const std::string before = text;
            text += c;
            KeyboardCWText_Change(m, station, before, text);
        }
        // A deletion sends nothing, and neither does emptying the box.
        KeyboardCWText_Change(m, station, text, "tes");
        KeyboardCWText_Change(m, station, "tes", "");
        EXPECT_EQ(station.calls,
                  (std::vector<std::string>{"CW T", "CW E", "CW S", "CW T", "Speed 2", "Speed -2"}));
        EXPECT_FALSE(KeyboardCWText_KeyDown(m, 'A'));
        EXPECT_TRUE(KeyboardCWText_KeyDown(m, kKeyCapsLock));
        EXPECT_FALSE(m.KeyboardCWText.visible);
        EXPECT_FALSE(m.KeyboardCWLabel.visible);
        EXPECT_TRUE(m.FileIDLabel.visible);
        EXPECT_EQ(m.Line1.foreColor, 0x0000FF);
    }
}

TEST(KeyboardCW, PlusAt49StopsAt50) {
    auto s = MakeProgramState();
    s->keyer.CWSpeed = 49;
    s->keyer.RefDotLength = 100;
    LogFormModel m;
    // The station's speed step on the state.
    class Station : public RecordingStationActions {
      public:
        explicit Station(ProgramState& st) : RecordingStationActions(st), st_(st) {}
        void ChangeCWSpeed(int step) override { zob::ChangeCWSpeed(st_, step); }
        ProgramState& st_;
    } station(*s);
    KeyboardCWText_Change(m, station, "", "+");
    EXPECT_EQ(s->keyer.CWSpeed, 50);
    EXPECT_EQ(m.KeyboardCWText.caption, "+");  // the "+" stays in the box
}

}  // namespace
}  // namespace zob
