// The main window minimized and restored with a log open, as a window manager does it: the manager
// minimizes the main window's tool windows with it (they belong to its group), and the program hides them;
// the manager's word about the tool windows may come before or after the program hid them. On the restore
// the program shows them again, and a tool window shown in its minimized state asks the manager to come up
// minimized, which minimizes its whole group again, the main window too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <string>
#include <vector>

#include "program/ProgramDesk.h"

namespace zob::test {
namespace {

std::vector<QWidget*> ShownToolWindows(QWidget& main) {
    std::vector<QWidget*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && w->windowType() == Qt::Tool && w->parentWidget() == &main)
            v.push_back(w);
    return v;
}

void Minimize(QWidget& w) { w.setWindowState(w.windowState() | Qt::WindowMinimized); }

TEST(MinimizeRestore, TheRestoredMainWindowShowsItsToolWindowsOnTheScreenNotMinimized) {
    struct Row {
        const char* what;
        bool toolsFirst;  // the manager's minimize of the tool windows reaches the program before the main
                          // window's (else after the program hid them)
    };
    const Row rows[] = {
        {"the tool windows minimized before the main window", true},
        {"the tool windows minimized after the program hid them", false},
    };
    for (const Build& b : BothBuilds()) {
        for (const Row& r : rows) {
            Desk d(b.profile, b.addOns);
            d.Run([&](RunningProgram& p) {
                SCOPED_TRACE(std::string(b.name) + ": " + r.what);
                NewCQWWLog(d);
                const std::vector<QWidget*> tools = ShownToolWindows(p.logForm);
                // QSO Stats, the zones window and the countries window at least.
                ASSERT_GE(tools.size(), 3u) << "the CQ WW log's tool windows";

                if (r.toolsFirst)
                    for (QWidget* t : tools) Minimize(*t);
                Minimize(p.logForm);
                QCoreApplication::processEvents();
                if (!r.toolsFirst)
                    for (QWidget* t : tools) Minimize(*t);
                QCoreApplication::processEvents();
                for (QWidget* t : tools) EXPECT_FALSE(t->isVisible()) << t->windowTitle().toStdString();

                p.logForm.setWindowState(p.logForm.windowState() & ~Qt::WindowMinimized);
                QCoreApplication::processEvents();
                EXPECT_FALSE(p.logForm.isMinimized());
                for (QWidget* t : tools) {
                    SCOPED_TRACE(t->windowTitle().toStdString());
                    EXPECT_TRUE(t->isVisible());
                    EXPECT_FALSE(t->isMinimized()) << "shown asking to come up minimized";
                }
            });
        }
    }
}

}  // namespace
}  // namespace zob::test
