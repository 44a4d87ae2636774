// The loading display ("Log Entry Nr:") is shown and hidden as a log loads. Hidden before the window
// system has put it on the screen, a window manager may keep its frame up, blank: it goes once it is
// on the screen.
#include <gtest/gtest.h>

#include <QTest>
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !display.isVisible(); }, 2000)) << "left up once on the screen";
    EXPECT_FALSE(display.windowHandle()->isVisible());

    // Shown again before it went: it stays, and a later Hide of a window on the screen is at once.
    display.Show();
    display.Hide();
    display.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    EXPECT_TRUE(display.isVisible()) << "a display shown again went with the earlier Hide";
    display.Hide();
    EXPECT_FALSE(display.isVisible());
}

}  // namespace
}  // namespace zob
