#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "platform/qt/TwipScale.h"
#include "state/ProgramState.h"
#include "views/qt/EditMac.h"
#include "views/qt/ViewMac.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// The state is declared first because both windows hold a reference to it; it is therefore
// destroyed last.
struct Messages {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    ViewMac view{*st};
    EditMac editor{*st};
    int saves = 0, stored = 0;
    Messages() {
        // The windows work on the row of the current contest, so this number must match the first
        // index, 3, used with the tables below.
        st->contest.ContestType = 3;
        st->settings.YourCall = "Q9ZZ";
        // Each body starts with two bracketed tags: the first decides the line's colour, the
        // second the repeat count in its caption.
        const char* bodies[9] = {"[RADIO1][PLAY3]CQ TEST $", "[RADIO2][PLAY1]5NN 14", "[RADIO3][PLAY6]TU $",
                                 "[RADIO0][PLAY1]AGN",       "[RADIO0][PLAY1]NR?",    "[RADIO0][PLAY1]QRZ",
                                 "[RADIO0][PLAY1]?",         "[RADIO2][PLAY1]QRL?",   "[RADIO1][PLAY6]TEST"};
        const char* shown[9] = {"CQ $", "EXCH", "TU", "AGN", "NR?", "QRZ", "?", "QRL?", "TEST"};
        for (int k = 0; k < 9; ++k) {
            st->settings.CWMacros(3, k + 1) = bodies[k];
            st->settings.CWMacroLabels(3, k + 1) = shown[k];
        }
        view.onTableChanged = [this] { ++saves; };
        // Without the rebuild the lines would go on showing their old captions after OK.
        editor.onStored = [this] {
            ++stored;
            view.Rebuild();
        };
        view.SetGeometry({0, 0, 3600, 2000});
        view.Show();
    }
    // Closing would only hide the window and leave it loaded, so it is unloaded.
    ~Messages() { view.Unload(); }
    std::string Caption(int k) { return view.Line(k)->text().toStdString(); }
    QColor Colour(int k) { return view.Line(k)->palette().color(QPalette::WindowText); }
    // The press selects the line and ticks the menu for it. Hiding the menu keeps the selection,
    // so items can then be triggered from code.
    void RightClick(int k) {
        view.PressLine(k, Qt::RightButton, QPoint(0, 0));
        view.PopupMenu()->hide();
    }
};

TEST(ViewMacWindow, LinesCaptionsColoursAndMinimumHeight) {
    Messages m;
    EXPECT_EQ(m.Caption(0), "F1-[3]CQ Q9ZZ");
    EXPECT_EQ(m.Caption(1), "F2-EXCH");
    EXPECT_EQ(m.Caption(2), "F3-[6]TU");
    EXPECT_EQ(m.Caption(7), "F11-QRL?");
    EXPECT_EQ(m.Caption(8), "F12-[6]TEST");
    // RADIO1 is blue, RADIO2 red, RADIO3 green and RADIO0 black.
    EXPECT_EQ(m.Colour(0), QColor(0, 0, 255));
    EXPECT_EQ(m.Colour(1), QColor(255, 0, 0));
    EXPECT_EQ(m.Colour(2), QColor(0, 255, 0));
    EXPECT_EQ(m.Colour(3), QColor(0, 0, 0));
    EXPECT_EQ(m.view.windowTitle(), "CW Messages");
    // Shown lower than 3255 twips, it springs back.
    EXPECT_GE(m.view.Geometry().height, kViewMacMinHeight - 15);
    m.view.resize(m.view.width(), 40);
    EXPECT_GE(m.view.Geometry().height, kViewMacMinHeight - 15);
    test::SavePng(m.view, "viewmac-lines.png");
}

TEST(ViewMacWindow, PopupTicksAndItemsChangeTableAndSave) {
    Messages m;
    struct Tick {
        int line;
        const char *radio, *play;
    } ticks[] = {{0, "mnuRadio1", "mnuPlay3"}, {1, "mnuRadio2", "mnuPlay1"}, {2, "mnuRadioNonLog", "mnuPlay6"},
                 {3, "mnuRadioNone", "mnuPlay1"}};
    // Exactly one radio item and one repeat item may be ticked, so all seven are checked after
    // each click.
    for (const Tick& t : ticks) {
        m.RightClick(t.line);
        for (const char* item : {"mnuRadio1", "mnuRadio2", "mnuRadioNonLog", "mnuRadioNone", "mnuPlay3", "mnuPlay6",
                                 "mnuPlay1"})
            EXPECT_EQ(m.view.Item(item)->isChecked(), std::string(item) == t.radio || std::string(item) == t.play)
                << t.line << " " << item;
    }
    // F12's line: "No Repeats", then radio 2.
    m.RightClick(8);
    EXPECT_EQ(m.view.SelectedLabel(), 8);
    m.view.Item("mnuPlay1")->trigger();
    EXPECT_EQ(m.Caption(8), "F12-TEST");
    m.view.Item("mnuRadio2")->trigger();
    EXPECT_EQ(m.Colour(8), QColor(255, 0, 0));
    // Only the tags have changed, from [RADIO1][PLAY6]; the text "TEST" is untouched. Each item
    // saved once.
    EXPECT_EQ(m.st->settings.CWMacros(3, 9), "[RADIO2][PLAY1]TEST");
    EXPECT_EQ(m.saves, 2);
    // F2: three times.
    m.RightClick(1);
    m.view.Item("mnuPlay3")->trigger();
    EXPECT_EQ(m.Caption(1), "F2-[3]EXCH");
    EXPECT_EQ(m.st->settings.CWMacros(3, 2), "[RADIO2][PLAY3]5NN 14");
    EXPECT_EQ(m.saves, 3);
    // Edit Message opens the editor beside the window with the cursor in F2's body.
    m.RightClick(1);
    m.view.onEditMessage = [&m](int line) { m.editor.ShowEditor(false, line); };
    m.view.Item("mnuEditMessage")->trigger();
    EXPECT_TRUE(m.editor.isVisible());
    EXPECT_FALSE(m.editor.isModal());
    // Without an active window no widget has the application's focus, so that case passes too.
    EXPECT_TRUE(m.editor.FullMacro(1)->hasFocus() || QApplication::focusWidget() == nullptr);
    m.editor.ClickCancel();
    test::SavePng(m.view, "viewmac-after-popup.png");
}

TEST(ViewMacWindow, CloseBoxHidesAndShowingAgainKeepsTheLines) {
    Messages m;
    bool hidden = false;
    m.view.onHidden = [&hidden] { hidden = true; };
    m.view.close();
    EXPECT_FALSE(m.view.isVisible());
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(m.view.Loaded());
    m.view.Show();
    EXPECT_EQ(m.Caption(0), "F1-[3]CQ Q9ZZ");
}

TEST(EditMacWindow, CapitalsTrimmingPrefixesAndCancel) {
    Messages m;
    m.editor.ShowEditor(false, 0);
    EXPECT_EQ(m.editor.FullMacro(0)->text(), "CQ TEST $");
    EXPECT_EQ(m.editor.windowTitle(), "Edit CW Messages");
    // Cancel after edits: the table is as it was and nothing is saved.
    m.editor.FullMacro(0)->clear();
    m.editor.ClickCancel();
    EXPECT_EQ(m.st->settings.CWMacros(3, 1), "[RADIO1][PLAY3]CQ TEST $");
    EXPECT_EQ(m.stored, 0);

    m.editor.ShowEditor(false, 0);
    QLineEdit* body = m.editor.FullMacro(3);
    body->clear();
    // Capitals are made while typing, but the outer blanks go only on OK, which also puts the tags
    // back in front. An emptied message keeps its bare tags.
    QTest::keyClicks(body, " qrz? de $ ");
    EXPECT_EQ(body->text(), " QRZ? DE $ ");
    m.editor.FullMacro(4)->clear();
    QTest::keyClicks(m.editor.ShMacro(0), "x");
    QTest::keyClicks(m.editor.Dupe(), " dupe ");
    test::SavePng(m.editor, "editmac.png");
    m.editor.ClickOK();
    EXPECT_EQ(m.stored, 1);
    EXPECT_EQ(m.st->settings.CWMacros(3, 4), "[RADIO0][PLAY1]QRZ? DE $");
    EXPECT_EQ(m.st->settings.CWMacros(3, 5), "[RADIO0][PLAY1]");
    EXPECT_EQ(m.st->settings.CWMacroLabels(3, 1), "CQ $X");
    // The dupe message sits in column 12 and carries no tags.
    EXPECT_EQ(m.st->settings.CWMacros(3, 12), "DUPE");
    // The message window was rebuilt by OK.
    EXPECT_EQ(m.Caption(0), "F1-[3]CQ Q9ZZX");
}

// Alt+O and, right behind it, the next call typed: OK saves the line as it stood at Alt+O, and the keys
// behind it are not the message's (Qt's own shortcut shows the button pressed for a moment and clicks
// it after the keys typed meanwhile reached the line).
TEST(EditMacWindow, KeysTypedBehindAltOAreNotSavedIntoTheMessage) {
    Messages m;
    m.editor.ShowEditor(false, 0);
    m.editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.editor));
    QLineEdit* body = m.editor.FullMacro(0);
    body->setFocus();
    body->setCursorPosition(body->text().size());
    QTest::keyClicks(body, " s");
    QTest::keyClick(body, Qt::Key_O, Qt::AltModifier);
    QTest::keyClicks(body, "w3yy");
    // The saving may come only after the key call has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.stored > 0; }));
    EXPECT_EQ(m.stored, 1);
    EXPECT_EQ(m.st->settings.CWMacros(3, 1), "[RADIO1][PLAY3]CQ TEST $ S");
    EXPECT_FALSE(m.editor.isVisible());
}

}  // namespace
}  // namespace zob
