// The loading display ("Log Entry Nr:") is shown and hidden as a log loads. Hidden before the window
// system has put it on the screen, a window manager may keep its frame up, blank: it goes once it is
// on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include "mainwindow/qt/BkgdForm.h"
#include "state/BuildProfile.h"

namespace zob {
namespace {

TEST(LoadingDisplayWindow, HiddenBeforeItIsOnTheScreenItGoesOnceItIs) {
    BkgdForm display(BuildProfile::Current(), nullptr);
    display.Show();
    ASSERT_TRUE(display.isVisible());
    if (display.windowHandle()->isExposed()) GTEST_SKIP() << "the platform put the window on the screen at once";
    display.Hide();
    EXPECT_TRUE(display.isVisible()) << "hidden while its window was still on its way to the screen";
    for (int i = 0; i < 200 && display.isVisible(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(display.isVisible()) << "left up once on the screen";
    EXPECT_FALSE(display.windowHandle()->isVisible());

    // Shown again before it went: it stays, and a later Hide of a window on the screen is at once.
    display.Show();
    display.Hide();
    display.Show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(display.isVisible()) << "a display shown again went with the earlier Hide";
    ASSERT_TRUE(display.windowHandle()->isExposed());
    display.Hide();
    EXPECT_FALSE(display.isVisible());
}

}  // namespace
}  // namespace zob
