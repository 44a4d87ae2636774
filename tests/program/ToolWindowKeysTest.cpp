// A tool window of the program never takes the keyboard: made active, the main window keeps it. A menu
// opened with Alt and closed with Esc leaves the menu bar holding the keyboard with the menu's title
// highlighted, where Qt reads a plain letter as a menu's letter. The log browser, clicked, takes its own
// keys and no other. A letter without Alt is never a menu
// command: the QSO typed after the menu is logged, whatever menu was opened and however it was closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QKeySequence>
#include <QWindow>

#include <string>
#include <vector>

#include "program/ProgramDesk.h"
#include "program/ToolWindowClick.h"
#include "state/ProgramState.h"

namespace zob::test {
namespace {

// One table: the window the operator clicked last (every tool window of a CQ WW log, the log browser on a
// logged QSO's row) against what is typed next (a QSO; a menu opened with Alt and closed with Esc, then a
// QSO). The keys go to whatever window holds the keyboard, as the window system hands them on: the QSO is
// logged, and nothing else happens (no menu command, no dialog, no edit of the clicked QSO).
TEST(ToolWindowKeys, AQSOTypedAfterAClickOnAnyToolWindowIsLoggedNotRunAsCommands) {
    struct Row {
        const char* what;
        Qt::Key menu;  // opened with Alt first, or none
        int escapes;   // pressed after it: one closes the menu and leaves its title highlighted
        const char* typed;
        const char* call;
        int zone;
    };
    // Each typed text holds its menu's letter and letters of that menu's items: Edit's "e", Log Entries
    // (Enter on its first item); File's "f", Exit's "x"; View's "v". A blank would press a focused button.
    const Row rows[] = {
        {"a QSO", Qt::Key_unknown, 0, "ea1xe 14\n", "EA1XE", 14},
        {"Edit, Esc, Esc", Qt::Key_E, 2, "ea1xe 14\n", "EA1XE", 14},
        {"File, Esc, Esc", Qt::Key_F, 2, "f5xyz 14\n", "F5XYZ", 14},
        {"File, Esc", Qt::Key_F, 1, "f5xyz 14\n", "F5XYZ", 14},
        {"View, Esc", Qt::Key_V, 1, "ve3vx 4\n", "VE3VX", 4},
    };
    for (const Build& b : BothBuilds()) {
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram& p) {
            NewCQWWLog(d);
            ASSERT_TRUE(LogCallAndZone(d, "dl1aa 14")) << b.name;
            d.Do("mnuEditLog");
            const std::vector<QWidget*> tools = ShownToolWindows();
            EXPECT_GE(tools.size(), 5u) << b.name;
            for (QWidget* tool : tools) {
                for (const Row& row : rows) {
                    SCOPED_TRACE(std::string(b.name) + ", " + tool->windowTitle().toStdString() + ": " + row.what);
                    const Int16 before = d.State().log.QSONr;
                    const std::size_t dialogs = d.DialogCount();
                    ClickToolWindow(tool);
                    ASSERT_EQ(QApplication::activeWindow(), &p.logForm)
                        << "the keyboard went to "
                        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
                    QWindow* main = QGuiApplication::focusWindow();
                    ASSERT_NE(main, nullptr);
                    if (row.menu != Qt::Key_unknown) {
                        QTest::keyClick(main, row.menu, Qt::AltModifier);
                        QWidget* menu = QApplication::activePopupWidget();
                        ASSERT_NE(menu, nullptr) << "Alt opened no menu";
                        QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
                        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                        for (int k = 1; k < row.escapes; ++k) QTest::keyClick(main, Qt::Key_Escape);
                    }
                    PostTyped(main, row.typed);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is open";
                    EXPECT_EQ(d.DialogCount(), dialogs) << d.Dialogs();
                    if (d.State().log.QSONr != before + 1) {
                        ADD_FAILURE() << "not logged";
                        while (QWidget* open = QApplication::activePopupWidget()) open->close();
                        continue;
                    }
                    const LogEntry60& q = d.State().log.Log60[before];
                    EXPECT_EQ(q.Call.Trimmed(), row.call);
                    EXPECT_EQ(q.HisNr, row.zone);
                    EXPECT_EQ(d.State().log.Log60[1].Call.Trimmed(), "DL1AA");  // the clicked QSO as it was
                    EXPECT_TRUE(p.logForm.isVisible());
                }
            }
        });
    }
}


// The log browser, once clicked, has keys of its own: Enter edits the selected QSO (its default button),
// Esc closes it (its cancel button), Page Up and Page Down move its page. None of them reaches the main
// window: no message is keyed, the CW speed stays, the entry stays empty.
TEST(ToolWindowKeys, TheClickedLogBrowserTakesEnterEscAndItsPageKeys) {
    struct Row {
        Qt::Key key;
        int top;             // the entry on the page's first row after it: 1, the start; -1, the last QSO
                             // (the scroll bar's last value); 0, where the browser opened (12 QSOs or
                             // more, a page of 6 rows or more)
        bool edited;         // the edit dialog came up
        bool browserShown;
    };
    const Row rows[] = {
        {Qt::Key_PageUp, 1, false, true},
        {Qt::Key_PageDown, -1, false, true},
        {Qt::Key_Return, 0, true, true},
        {Qt::Key_Enter, 0, true, true},
        {Qt::Key_Escape, 0, false, false},
    };
    for (const Build& b : BothBuilds()) {
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram& p) {
            NewCQWWLog(d);
            for (int n = 0; n < 12; ++n)
                ASSERT_TRUE(LogCallAndZone(d, "dl" + std::to_string(n) + "aa 14")) << b.name;
            for (const Row& row : rows) {
                SCOPED_TRACE(std::string(b.name) + ", " + QKeySequence(row.key).toString().toStdString());
                d.Do("mnuEditLog");
                QWidget* browser = ShownWindowTitled("View and Edit Log");
                ASSERT_NE(browser, nullptr);
                const Int16 opened = d.State().win.ViewTopEntry;  // the end page: the last QSO on its last row
                ASSERT_GT(opened, 1);
                const Int16 speed = d.State().keyer.CWSpeed;
                const Int16 qsos = d.State().log.QSONr;
                const std::size_t dialogs = d.DialogCount();
                if (row.edited) d.AnswerDialog([](QWidget* w) { w->close(); });
                ClickToolWindow(browser);
                ASSERT_EQ(QApplication::activeWindow(), &p.logForm);
                QWindow* main = QGuiApplication::focusWindow();
                ASSERT_NE(main, nullptr);
                QTest::keyClick(main, row.key);
                QCoreApplication::processEvents();
                EXPECT_EQ(d.State().win.ViewTopEntry, row.top > 0 ? row.top : row.top < 0 ? qsos - 1 : opened);
                EXPECT_EQ(QGuiApplication::focusWindow(), p.logForm.windowHandle()) << d.Dialogs() << " active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none") << " modal: " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle().toStdString() : "none");
                EXPECT_EQ(d.DialogCount(), dialogs + (row.edited ? 1 : 0)) << d.Dialogs();
                if (row.edited) { EXPECT_NE(d.LastDialog().find("Edit Log Entry"), std::string::npos) << d.LastDialog(); }
                EXPECT_EQ(browser->isVisible(), row.browserShown);
                EXPECT_EQ(d.State().keyer.CWSpeed, speed);
                EXPECT_EQ(d.State().log.QSONr, qsos);
                EXPECT_EQ(d.FieldText(0), "");
                // A letter is not the browser's: it goes to the call field, and the Enter after it too.
                if (browser->isVisible()) {
                    ClickToolWindow(browser);
                    PostTyped(QGuiApplication::focusWindow(), "k1kk 5\n");
                    QCoreApplication::processEvents();
                    EXPECT_EQ(d.State().log.QSONr, qsos + 1);
                    EXPECT_EQ(d.DialogCount(), dialogs + (row.edited ? 1 : 0)) << d.Dialogs();
                }
                while (QWidget* w = ShownWindowTitled("View and Edit Log")) w->hide();
            }
        });
    }
}

// In the clicked browser the keys a list moves by move its selection: the arrows a row, Home and End to
// the first and the last QSO, Page Up and Page Down a page (the selection on the page's last row). They
// leave the browser its own Enter and Esc: Enter then edits the QSO moved to, Esc closes the browser.
// Nothing of it reaches the main window: no message keyed, no QSO, the entry empty.
TEST(ToolWindowKeys, TheClickedLogBrowserMovesItsSelectionAndKeepsItsEnterAndEsc) {
    constexpr int kClicked = 0, kLast = -1;
    struct Row {
        Qt::Key move;
        int base;  // the entry the move counts from: the clicked one, the last QSO, or this entry
        int by;    // added to it (a page move: none, the selection only moves off the clicked entry)
    };
    const Row moves[] = {
        {Qt::Key_Down, kClicked, 1}, {Qt::Key_Up, kClicked, -1}, {Qt::Key_Home, 1, 0},
        {Qt::Key_End, kLast, 0},     {Qt::Key_PageUp, 0, 0},     {Qt::Key_PageDown, 0, 0},
    };
    for (const Build& b : BothBuilds()) {
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram& p) {
            NewCQWWLog(d);
            for (int n = 0; n < 30; ++n)
                ASSERT_TRUE(LogCallAndZone(d, "dl" + std::to_string(n) + "aa 14")) << b.name;
            const int last = d.State().log.QSONr - 1;
            for (const Row& row : moves)
                for (const Qt::Key then : {Qt::Key_Return, Qt::Key_Escape}) {
                    SCOPED_TRACE(std::string(b.name) + ", " +
                                 QKeySequence(row.move).toString().toStdString() + " then " +
                                 QKeySequence(then).toString().toStdString());
                    d.Do("mnuEditLog");
                    QWidget* browser = ShownWindowTitled("View and Edit Log");
                    ASSERT_NE(browser, nullptr);
                    auto selected = [&] { return d.State().win.ViewTopEntry + d.State().win.ViewSelRow - 1; };
                    const Int16 speed = d.State().keyer.CWSpeed;
                    const std::size_t dialogs = d.DialogCount();
                    ClickToolWindow(browser);
                    const int clicked = selected();
                    ASSERT_GT(clicked, 1);
                    ASSERT_LT(clicked, last);
                    QWindow* main = QGuiApplication::focusWindow();
                    ASSERT_EQ(main, p.logForm.windowHandle());
                    QTest::keyClick(main, row.move);
                    QCoreApplication::processEvents();
                    if (row.base == 0)
                        EXPECT_NE(selected(), clicked);
                    else
                        EXPECT_EQ(selected(), (row.base == kClicked ? clicked
                                               : row.base == kLast  ? last
                                                                    : row.base) +
                                                  row.by);
                    if (then == Qt::Key_Return) d.AnswerDialog([](QWidget* w) { w->close(); });
                    QTest::keyClick(QGuiApplication::focusWindow(), then);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(d.DialogCount(), dialogs + (then == Qt::Key_Return ? 1 : 0)) << d.Dialogs();
                    if (then == Qt::Key_Return) {
                        EXPECT_NE(d.LastDialog().find("Edit Log Entry"), std::string::npos);
                    }
                    EXPECT_EQ(browser->isVisible(), then == Qt::Key_Return);
                    EXPECT_EQ(QGuiApplication::focusWindow(), p.logForm.windowHandle());
                    EXPECT_EQ(d.State().keyer.CWSpeed, speed);
                    EXPECT_EQ(d.State().log.QSONr, last + 1);
                    EXPECT_EQ(d.FieldText(0), "");
                    while (QWidget* w = ShownWindowTitled("View and Edit Log")) w->hide();
                }
        });
    }
}

}  // namespace
}  // namespace zob::test
