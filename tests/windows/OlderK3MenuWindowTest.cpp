// The voice panel's "&K3 Msg" menu and its adjustment frame on screen: only zobwin127's panel has them.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "older/qt/OlderParts.h"
#include "platform/qt/TwipScale.h"
#include "sending/qt/Audio.h"
#include "state/BuildProfile.h"
#include "support/OlderPanelRig.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// Puts the voice panel on screen over the rig's fakes, with or without the older build's add-on
// parts, and works its K3 menu and adjustment frame by triggers, clicks and keys. The parts are
// built over the finished panel and wired into its model before it is shown. One test compares the
// two builds; the other takes a single window through a menu choice, a refused click and three
// openings of the frame, each step relying on the state left by the last. Prompt answers are
// queued before the click that needs them.
struct K3Window : OlderPanelRig {
    FakeProgramEnd end;
    Audio audio{AudioSeams{*st, prompt, "ZOBWIN127", timers, &station, &lines, &voice}};
    // Null without the older build. Declared after audio, so it is destroyed first, while the
    // panel it was built over still exists.
    std::unique_ptr<OlderParts> older;
    // Counts runs of the save callback, which tells a refused value from a stored one.
    int saves = 0;

    explicit K3Window(bool olderBuild) {
        if (olderBuild) {
            // The values are matched by position, so their order must follow AddOnParts.
            AddOnParts parts{*st,   BuildProfile::Older(), prompt, "ZOBWIN127", timers, wait, clock,
                             end,   station,  lines,  player,      reader, voice, form,
                             audio, {},       {},     [this] { ++saves; }, {}};
            older = std::make_unique<OlderParts>(parts);
            audio.Model().Wiring().addOn = older->Panel();
        }
        audio.Show();
    }
};

QStringList Captions(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        if (!a->isSeparator()) out << a->text();
    return out;
}

TEST(OlderK3MenuWindow, OnlyTheOlderBuildsPanelHasTheMenu) {
    for (const bool olderBuild : {true, false}) {
        K3Window w(olderBuild);
        EXPECT_EQ(Captions(w.audio.MenuBar()->actions()),
                  olderBuild ? QStringList({"&Setup", "&K3 Msg"}) : QStringList({"&Setup"}));
        // findChild gives null when no group box has that object name, so this checks that the
        // frame is absent, not merely hidden.
        EXPECT_EQ(w.audio.Surface()->findChild<QGroupBox*>("FrameK3MsgAdjust") != nullptr, olderBuild);
    }
    K3Window w(true);
    QMenu* menu = w.older->K3MenuView().Menu();
    EXPECT_EQ(Captions(menu->actions()),
              QStringList({"Use K3 Messages", "Calibrate K3 Messages", "Set Length Adjustment"}));
    EXPECT_EQ(Captions(menu->actions()[0]->menu()->actions()),
              QStringList({"Use F1 (M1) Only", "Use F2 (M2) Only", "Use F3 (M3) Only", "Use F4 (M4) Only", "Use All"}));
    EXPECT_EQ(Captions(menu->actions()[1]->menu()->actions()),
              QStringList({"F1 (M1) Only", "F2 (M2) Only", "F3 (M3) Only", "F4 (M4) Only", "All"}));
}

TEST(OlderK3MenuWindow, UseF1TakesItsLabelAndTheFrameTakesTheAdjustment) {
    K3Window w(true);
    K3MsgMenuView& v = w.older->K3MenuView();
    // A caption of its own, so the "K3 Msg #1" expected below must come from the menu choice.
    w.audio.Model().ButtonLabel[0].caption = "CQ";
    w.audio.Render();
    v.Item("menuK3MsgActivateF1")->trigger();
    EXPECT_TRUE(v.Item("menuK3MsgActivateF1")->isChecked());
    EXPECT_EQ(w.audio.ButtonLabel(0)->text(), "K3 Msg #1");
    EXPECT_EQ(w.audio.ButtonLabel(0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QMenu* use = v.Item("menuK3MsgActivateItem")->menu();
    use->popup(w.audio.mapToGlobal(QPoint(0, 0)));
    test::SavePng(*use, "older-k3-menu.png");
    use->hide();

    // An uncalibrated memory is refused on a click.
    w.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(w.audio.Button(0), Qt::LeftButton);
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].title, "Must Calibrate K3 Message before playing");

    QGroupBox* frame = v.Frame();
    // isVisibleTo asks about the frame's own hidden state relative to the panel, whatever the
    // state of the window itself.
    EXPECT_FALSE(frame->isVisibleTo(&w.audio));
    v.Item("menuK3MsgLengthAdjust")->trigger();
    ASSERT_TRUE(frame->isVisibleTo(&w.audio));
    const TwipScale s = TwipScale::For(frame);
    EXPECT_EQ(frame->geometry(), QRect(s.Px(25), s.Px(350), s.Px(2300), s.Px(1600)));
    EXPECT_EQ(v.Text()->geometry(), QRect(s.Px(800), s.Px(850), s.Px(500), s.Px(275)));
    EXPECT_EQ(frame->title(), "K3 Msg Adjust");
    EXPECT_EQ(v.Text()->text(), "0");
    // Selecting first makes the typed digits replace the "0" instead of joining it.
    v.Text()->selectAll();
    QTest::keyClicks(v.Text(), "1001");
    test::SavePng(w.audio, "older-k3-frame.png");
    w.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(v.OK(), Qt::LeftButton);
    // The list keeps earlier prompts, so the refusal of 1001 is the second entry, at index 1.
    ASSERT_EQ(w.prompt.shown.size(), 2u);
    EXPECT_EQ(w.prompt.shown[1].title, "Invalid Adjustment Value");
    EXPECT_TRUE(frame->isVisibleTo(&w.audio));
    EXPECT_EQ(w.saves, 0);
    v.Text()->selectAll();
    QTest::keyClicks(v.Text(), "500");
    QTest::mouseClick(v.OK(), Qt::LeftButton);
    // An accepted value closes the frame, is stored and is saved once; the refused one did none of
    // these.
    EXPECT_FALSE(frame->isVisibleTo(&w.audio));
    EXPECT_EQ(w.st->settings.K3MsgLengthAdjustment, 500);
    EXPECT_EQ(w.saves, 1);
    // Cancel after typing shows the stored value the next time.
    v.Item("menuK3MsgLengthAdjust")->trigger();
    v.Text()->selectAll();
    QTest::keyClicks(v.Text(), "20");
    QTest::mouseClick(v.Cancel(), Qt::LeftButton);
    v.Item("menuK3MsgLengthAdjust")->trigger();
    // The typed 20 is dropped: reopening fills the box from the stored 500.
    EXPECT_EQ(v.Text()->text(), "500");
    test::SavePng(w.audio, "older-k3-panel.png");
}

}  // namespace
}  // namespace zob
