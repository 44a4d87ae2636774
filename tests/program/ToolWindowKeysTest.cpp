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

#include "program/ProgramDesk.h"
#include "state/ProgramState.h"

namespace zob::test {
namespace {

TEST(ToolWindowKeys, AQSOTypedAfterAMenuClosedWithEscIsLoggedNotRunAsMenuCommands) {
    struct Row {
        const char* what;
        Qt::Key menu;  // opened with Alt from the tool window
        int escapes;   // pressed after it: one closes the menu and leaves its title highlighted
        const char* typed;
        const char* call;
        int zone;
    };
    // Each typed text holds its menu's letter and letters of that menu's items: Edit's "e", Log Entries
    // (Enter on its first item); File's "f", Exit's "x"; View's "v".
    const Row rows[] = {
        {"Edit, Esc, Esc", Qt::Key_E, 2, "ea1xe 14\n", "EA1XE", 14},
        {"File, Esc, Esc", Qt::Key_F, 2, "f5xyz 14\n", "F5XYZ", 14},
        {"File, Esc", Qt::Key_F, 1, "f5xyz 14\n", "F5XYZ", 14},
        {"View, Esc", Qt::Key_V, 1, "ve3vx 4\n", "VE3VX", 4},
    };
    for (const Build& b : BothBuilds()) {
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram& p) {
            NewCQWWLog(d);
            QWidget* tool = ShownWindowTitled("QSO Stats");
            ASSERT_NE(tool, nullptr) << b.name;
            // Every tool window of the log, the log browser too: made active, the main window keeps the
            // keyboard.
            d.Do("mnuEditLog");
            int tools = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || w->windowType() != Qt::Tool) continue;
                ++tools;
                w->activateWindow();
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activeWindow(), &p.logForm) << b.name << ": " << w->windowTitle().toStdString();
            }
            EXPECT_GE(tools, 4) << b.name;
            for (const Row& row : rows) {
                SCOPED_TRACE(std::string(b.name) + ": " + row.what);
                const Int16 before = d.State().log.QSONr;
                const std::size_t dialogs = d.DialogCount();
                tool->activateWindow();
                QCoreApplication::processEvents();
                ASSERT_EQ(QApplication::activeWindow(), &p.logForm)
                    << "the keyboard went to " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
                QWindow* main = p.logForm.windowHandle();
                QTest::keyClick(main, row.menu, Qt::AltModifier);
                QWidget* menu = QApplication::activePopupWidget();
                ASSERT_NE(menu, nullptr) << "Alt opened no menu";
                QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
                ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                for (int k = 1; k < row.escapes; ++k) QTest::keyClick(main, Qt::Key_Escape);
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
                EXPECT_TRUE(p.logForm.isVisible());
            }
        });
    }
}

}  // namespace
}  // namespace zob::test
