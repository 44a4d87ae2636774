// A tool window of the program never takes the keyboard: made active, the main window keeps it. A menu
// opened with Alt and closed with Esc leaves the menu bar holding the keyboard with the menu's title
// highlighted, where Qt reads a plain letter as a menu's letter. A letter without Alt is never a menu
// command: the QSO typed after the menu is logged, whatever menu was opened and however it was closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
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

}  // namespace
}  // namespace zob::test
