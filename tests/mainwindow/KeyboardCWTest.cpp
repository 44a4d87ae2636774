// The keyboard-CW box: each typed character is one message; Caps Lock closes the box.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "mainwindow/KeyboardCW.h"
#include "sending/FunctionKeys.h"
#include "state/LogFormModel.h"
#include "sending/CWTiming.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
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

// A station whose sender lets window events through before the character goes on air (the PTT lead):
// `during` runs inside the first message's send, as keys typed meanwhile would.
class LeadStation : public CWRecorder {
  public:
    explicit LeadStation(ProgramState& st) : CWRecorder(st), st_(st) {}
    void SendCWMessage(const std::string& text, bool twoRadio) override {
        st_.keyer.SendingCW = true;
        if (during) std::exchange(during, {})();
        st_.keyer.SendingCW = false;
        CWRecorder::SendCWMessage(text, twoRadio);  // on air after the lead
    }
    std::function<void()> during;

  private:
    ProgramState& st_;
};

// Keys typed while an earlier character is being sent reach the box's handler inside that send. They go
// on air after it, in the order typed ("+" in its place); an Esc in that time drops those still waiting.
TEST(KeyboardCW, KeysTypedWhileOneIsSentFollowItInOrderAndEscDropsThem) {
    struct Row {
        const char* typedDuringA;
        bool esc;
        std::vector<std::string> onAir;
    };
    const Row rows[] = {
        {"b+c", false, {"CW A", "CW B", "Speed 2", "CW C"}},
        {"bc", true, {"CW A"}},
    };
    for (const Row& row : rows) {
        auto s = MakeProgramState();
        LogFormModel m;
        LeadStation station(*s);
        PollingEventWait wait;
        FunctionKeys keys{FunctionKeySeams{*s, m, {}, station, wait}};
        std::string text;
        auto type = [&](char c) {
            const std::string before = text;
            text += c;
            KeyboardCWText_Change(m, station, before, text);
        };
        station.during = [&] {
            for (const char* c = row.typedDuringA; *c; ++c) type(*c);
            if (row.esc) { EXPECT_TRUE(keys.CancelButtonClick()); }
        };
        type('a');
        EXPECT_EQ(station.calls, row.onAir) << row.typedDuringA;
        EXPECT_EQ(m.KeyboardCWText.caption, std::string("a") + row.typedDuringA);
        // The box is free again: the next key is sent at once.
        station.calls.clear();
        type('d');
        EXPECT_EQ(station.calls, std::vector<std::string>{"CW D"});
    }
}

}  // namespace
}  // namespace zob
