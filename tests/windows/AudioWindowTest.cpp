/*
 * Drives the "DVK" window through its widgets and checks both directions: values written to its
 * model show on the labels and the progress bar, while clicks, popup choices and typed text reach
 * the labels, the voice state or the recorder of played memories. Each test builds its own Panel,
 * so nothing carries over between tests. Within a test the order counts: a right press on a label
 * comes first, and the popup items triggered afterwards change that label.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "platform/qt/QtTimer.h"
#include "sending/qt/Audio.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// Keeps the number of each memory asked for, in call order, and ignores the other two calls.
class Memories : public AudioMemorySeam {
  public:
    void PlayK3Message(int memory, bool) override { played.push_back(memory); }
    void K3MsgBox(const std::string&) override {}
    void AudioK3IcomMsg(int) override {}
    std::vector<int> played;
};

struct Panel {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    ScriptedPrompt prompt;
    QtTimers timers;
    Memories memories;
    // Declared last because members are built in declaration order, and the seams take st, prompt,
    // timers and the address of memories, which also have to outlive the window.
    Audio audio{[this] {
        AudioSeams s{*st, prompt, "ZOBWIN130", timers};
        s.memories = &memories;
        return s;
    }()};
    Panel() {
        st->radio.TXRadio = 1;
        audio.Show();
    }
    // Reads the widget's palette, so a test sees the colour rendered and not the one the model
    // holds.
    QColor TextColour(int i) { return audio.ButtonLabel(i)->palette().color(QPalette::WindowText); }
};

TEST(AudioWindow, ShowsColoursMarksAndTheProgressBar) {
    Panel p;
    AudioModel& m = p.audio.Model();
    EXPECT_EQ(p.audio.windowTitle(), "DVK");
    EXPECT_EQ(p.audio.Button(7)->text(), "F11");
    EXPECT_EQ(p.audio.ButtonLabel(0)->text(), "Empty");
    const char* captions[] = {"[3]CQ contest", "[6]QRZ", "Q9ZZ", "TU", "AGN"};
    const int colours[] = {kDVKBlue, kDVKRed, kDVKGreen, kDVKBlack, kDVKBlue};
    for (int i = 0; i < 5; ++i) {
        m.ButtonLabel[static_cast<std::size_t>(i)].caption = captions[i];
        m.ButtonLabel[static_cast<std::size_t>(i)].colour = colours[i];
    }
    m.ProgressBar1.visible = true;
    m.lblNotPlaying.visible = false;
    m.progressValue = 40;
    m.Label1.caption = "2.0s";
    p.audio.Render();
    EXPECT_EQ(p.TextColour(0), QColor(0, 0, 255));
    EXPECT_EQ(p.TextColour(1), QColor(255, 0, 0));
    EXPECT_EQ(p.TextColour(2), QColor(0, 255, 0));
    EXPECT_EQ(p.audio.ButtonLabel(1)->text(), "[6]QRZ");
    EXPECT_TRUE(p.audio.ProgressBar1()->isVisible());
    EXPECT_EQ(p.audio.ProgressBar1()->value(), 40);
    test::SavePng(p.audio, "audio-panel.png");
}

TEST(AudioWindow, PopupAndClicksReachTheModel) {
    Panel p;
    AudioModel& m = p.audio.Model();
    m.ButtonLabel[1].colour = kDVKGreen;
    m.ButtonLabel[1].caption = "[3]CQ";
    p.audio.Render();
    p.audio.PressLabel(1, Qt::RightButton, QPoint(0, 0));
    EXPECT_TRUE(p.audio.Item("mnuNoRadio")->isChecked());
    EXPECT_FALSE(p.audio.Item("mnuRightRadio")->isChecked());
    EXPECT_TRUE(p.audio.Item("mnuPlay3")->isChecked());
    p.audio.PopupMenu()->hide();
    // Neither item names a label: both act on label 1, right-pressed above. Its "[3]" becomes
    // "[6]" and its green turns red.
    p.audio.Item("mnuRightRadio")->trigger();
    p.audio.Item("mnuPlay6")->trigger();
    EXPECT_EQ(p.audio.ButtonLabel(1)->text(), "[6]CQ");
    EXPECT_EQ(p.TextColour(1), QColor(255, 0, 0));

    // F2 on radio 2's calibrated memory 2.
    p.st->voice.K3MsgActivated(2, 2) = true;
    p.st->settings.K3MsgLength(2, 2) = 2000;
    p.audio.Button(1)->click();
    p.audio.PressLabel(5, Qt::LeftButton, QPoint(0, 0));  // F6 plays nothing
    // One entry, 2: the 6 in the caption does not choose the memory, and the press on label 5 adds
    // nothing.
    EXPECT_EQ(p.memories.played, (std::vector<int>{2}));
}

// "Radio Not Logging" turns a label green; its next popup ticks "No Radio Selection" alone, also after
// the item was chosen from the popup before.
TEST(AudioWindow, RadioNotLoggingLeavesNoTickBehind) {
    Panel p;
    // Triggering a checkable QAction flips its tick, so round 0 starts from an untouched label and
    // round 1 shows that the right press sets the ticks afresh.
    for (int round = 0; round < 2; ++round) {
        p.audio.PressLabel(2, Qt::RightButton, QPoint(0, 0));
        EXPECT_TRUE(p.audio.Item("mnuNoRadio")->isChecked()) << round;
        EXPECT_FALSE(p.audio.Item("mnuRadioNonLog")->isChecked()) << round;
        EXPECT_FALSE(p.audio.Item("mnuLeftRadio")->isChecked()) << round;
        EXPECT_FALSE(p.audio.Item("mnuRightRadio")->isChecked()) << round;
        if (round == 1) test::SavePng(*p.audio.PopupMenu(), "audio-popup-green-label.png");
        p.audio.PopupMenu()->hide();
        p.audio.Item("mnuRadioNonLog")->trigger();
        EXPECT_EQ(p.TextColour(2), QColor(0, 255, 0));
    }
}

TEST(AudioWindow, TheLabelEditorAndTheCloseBox) {
    Panel p;
    p.prompt.AnswerFile("/voice/tu.wav");
    // Menu item 4 is index 3 in the labels, WavLabel and WavPath. The file answer is queued
    // beforehand, ready when the prompt asks.
    p.audio.Item("MenuButton4Item")->trigger();
    ASSERT_TRUE(p.audio.Text1()->isVisible());
    EXPECT_EQ(p.audio.Text1()->text(), "Empty");
    p.audio.Text1()->setText("TU QRZ");
    QTest::keyClick(p.audio.Text1(), Qt::Key_Return);
    EXPECT_FALSE(p.audio.Text1()->isVisible());
    EXPECT_EQ(p.audio.ButtonLabel(3)->text(), "TU QRZ");
    // The stored label carries the bracketed prefixes, while the window shows only the typed text.
    EXPECT_EQ(p.st->voice.WavLabel[3], "[RADIO0][PLAY1]TU QRZ");
    EXPECT_EQ(p.st->voice.WavPath[3], "/voice/tu.wav");

    bool hidden = false;
    p.audio.onHidden = [&] { hidden = true; };
    p.audio.close();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(p.audio.isVisible());
    // Closing only hides the window; it stays loaded.
    EXPECT_TRUE(p.audio.Loaded());
}

}  // namespace
}  // namespace zob
