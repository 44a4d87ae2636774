// The "K3/Icom Messages" window: its controls after a load for each type, clicks reaching the model,
// the close box while a calibration waits inside the window, and pictures of the three states.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <map>

#include "sending/qt/AudioK3IcomMsg.h"
#include "support/MemoryRig.h"
#include "support/RecordingKeyLabels.h"
#include "windows/ProgramWindows.h"

namespace zob::test {
namespace {

using Labels = RecordingKeyLabels;

// Puts the dialog on a MemoryRig's state, prompt, clock and memories, with recorded key labels and
// a counter in place of the save. A test sets up the rig's state first and calls Show afterwards,
// because showing is what loads the controls. The dialog is built from r, labels and saves, so
// they are declared ahead of it and outlive it.
struct Window {
    MemoryRig r;
    Labels labels;
    int saves = 0;
    AudioK3IcomMsg dialog{AudioK3IcomMsgSeams{r.st, r.prompt, r.clock, r.memories, labels, [this] { ++saves; }, {}}};
    explicit Window(int radio) : radio(radio) {}
    int radio;
    void Show() {
        dialog.ShowSetup(radio);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST(K3IcomMsgWindow, EachTypeAsLoadedAndOkThroughClicks) {
    {
        Window w(1);
        w.r.st.voice.Radio1IsK3 = true;
        // Messages count from 1 in the state and from 0 in the dialog: message 2 of radio 1 is
        // CheckMsgActivate[1] and LabelMsgLength[1].
        w.r.st.voice.K3MsgActivated(1, 2) = true;
        w.r.st.settings.K3MsgLength(1, 2) = 5230;
        w.r.st.settings.K3MsgLengthAdjustment = 300;
        w.Show();
        EXPECT_EQ(w.dialog.windowTitle(), "K3/Icom Messages");
        EXPECT_FALSE(w.dialog.isModal());
        EXPECT_EQ(w.dialog.LabelRadioNumber->text(), "Message Setup for Radio 1");
        EXPECT_TRUE(w.dialog.OptionRadioType[0]->isChecked());
        EXPECT_TRUE(w.dialog.CommandK3AutoCalibrate->isEnabled());
        EXPECT_TRUE(w.dialog.CheckMsgActivate[1]->isChecked());
        EXPECT_FALSE(w.dialog.OptionMsgCalibrate[0]->isEnabled());
        // Milliseconds shown as seconds with one decimal: 5230 gives 5.2. The adjustment of 300 is
        // not taken off here, as 4930 would read 4.9.
        EXPECT_EQ(w.dialog.LabelMsgLength[1]->text(), "5.2");
        EXPECT_EQ(w.dialog.VScrollShortenMsg->value(), 300);
        EXPECT_EQ(w.dialog.LabelShortenMsec->text(), "300");
        SavePng(w.dialog, "k3icom-k3.png");
        // Clicks: "All", then the type switched to Icom.
        QTest::mouseClick(w.dialog.CheckMsgActivate[4], Qt::LeftButton);
        // Box 4 is "All", so message 4, at index 3, is ticked without a click of its own and its
        // calibration can be chosen.
        EXPECT_TRUE(w.dialog.CheckMsgActivate[3]->isChecked());
        EXPECT_TRUE(w.dialog.OptionMsgCalibrate[3]->isEnabled());
        QTest::mouseClick(w.dialog.OptionRadioType[1], Qt::LeftButton);
        EXPECT_FALSE(w.dialog.CommandK3AutoCalibrate->isEnabled());
        EXPECT_TRUE(w.r.st.voice.Radio1IsIcom);
        // Lengths are kept per radio type: the K3's 5230 stays behind, and no Icom length was set
        // for message 2.
        EXPECT_EQ(w.dialog.LabelMsgLength[1]->text(), "0.0");
        QTest::mouseClick(w.dialog.CommandOK, Qt::LeftButton);
        EXPECT_FALSE(w.dialog.isVisible());
        EXPECT_EQ(w.saves, 1);
        EXPECT_EQ(w.labels.caption[1], "R1:Icom M1/R2:Empty");
    }
    {
        Window w(2);
        w.r.st.voice.Radio2IsIcom = true;
        w.r.st.voice.IcomMsgActivated(2, 1) = true;
        w.r.st.settings.IcomMsgLength(2, 1) = 3000;
        w.Show();
        EXPECT_EQ(w.dialog.LabelRadioNumber->text(), "Message Setup for Radio 2");
        EXPECT_TRUE(w.dialog.OptionRadioType[1]->isChecked());
        EXPECT_FALSE(w.dialog.CommandK3AutoCalibrate->isEnabled());
        EXPECT_EQ(w.dialog.LabelMsgLength[0]->text(), "3.0");
        SavePng(w.dialog, "k3icom-icom.png");
    }
    {
        Window w(1);
        w.Show();
        EXPECT_FALSE(w.dialog.OptionRadioType[0]->isChecked() || w.dialog.OptionRadioType[1]->isChecked());
        // With no type chosen the label reads F1 instead of a length.
        EXPECT_EQ(w.dialog.LabelMsgLength[0]->text(), "F1");
        EXPECT_EQ(w.dialog.LabelShortenMsec->text(), "0");
        SavePng(w.dialog, "k3icom-notype.png");
        // Queued before the click, because the message box is answered inside it.
        w.r.prompt.Answer(MsgResult::OK);
        QTest::mouseClick(w.dialog.CommandOK, Qt::LeftButton);
        EXPECT_TRUE(w.dialog.isVisible());
        ASSERT_FALSE(w.r.prompt.shown.empty());
        EXPECT_EQ(w.r.prompt.shown.back().title, "Radio Not Specified");
    }
}

TEST(K3IcomMsgWindow, CloseBoxWhileTheK3IsTimedPutsTheWindowAwayAndTheTimingEnds) {
    Window w(1);
    w.r.st.voice.Radio1IsK3 = true;
    w.r.k3[0].memoryMs = {2000, 0, 0, 0};
    w.Show();
    QTest::mouseClick(w.dialog.CheckMsgActivate[0], Qt::LeftButton);
    bool closed = false;
    // The rig's own tick is kept and run first, so its work still happens under the wrapper.
    auto tick = w.r.wait.onTick;
    w.r.wait.onTick = [&](std::int64_t now) {
        tick(now);
        // Set whatever close() returns, so it tells that the tick at 500 came, a quarter into the
        // 2000 ms message, and keeps a second close out.
        if (now == 500 && !closed) closed = w.dialog.close() || true;
    };
    QTest::mouseClick(w.dialog.CommandK3AutoCalibrate, Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.dialog.isVisible());
    // The timing ran on to its end after the close at 500 and stored 2020 for the 2000 ms memory.
    EXPECT_EQ(w.r.st.settings.K3MsgLength(1, 1), 2020);
    EXPECT_EQ(w.dialog.LabelMsgLength[0]->text(), "2.0");
    EXPECT_EQ(w.saves, 0);
    // Shown again: loaded afresh.
    w.Show();
    EXPECT_EQ(w.dialog.LabelMsgLength[0]->text(), "2.0");
    // The length came back from the settings, but the tick was made without OK and is gone after
    // the reload.
    EXPECT_FALSE(w.dialog.CheckMsgActivate[0]->isChecked());
}

// "Radio 2 Setup" chosen while the window shows radio 1: the window is loaded for radio 2.
TEST(K3IcomMsgWindow, TheOtherRadiosSetupReloadsTheOpenWindow) {
    Window w(1);
    w.r.st.voice.Radio1IsK3 = true;
    w.r.st.voice.Radio2IsIcom = true;
    w.r.st.settings.IcomMsgLength(2, 2) = 4100;
    w.Show();
    EXPECT_EQ(w.dialog.LabelRadioNumber->text(), "Message Setup for Radio 1");
    // Called directly, since Show would pass the radio the Window was built with, which is 1.
    w.dialog.ShowSetup(2);
    EXPECT_TRUE(w.dialog.isVisible());
    EXPECT_EQ(w.dialog.LabelRadioNumber->text(), "Message Setup for Radio 2");
    EXPECT_TRUE(w.dialog.OptionRadioType[1]->isChecked());
    EXPECT_EQ(w.dialog.LabelMsgLength[1]->text(), "4.1");
    EXPECT_EQ(w.r.st.voice.MsgSetupRadio, 2);
    SavePng(w.dialog, "k3icom-reloaded-for-radio2.png");
}

}  // namespace
}  // namespace zob::test
