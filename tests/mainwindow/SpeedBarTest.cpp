// The CW speed bar: its change handling, the program setting it, a key pressed on it.
#include <gtest/gtest.h>

#include "mainwindow/LogFormHandlers.h"
#include "support/FakeWindows.h"

namespace zob {
namespace {

// The change handler gets a value and the label, bar, speed and dot are read back. They follow the
// value in both window states; the call field takes the focus only when the window is active.
TEST(SpeedBar, ChangeSetsLabelSpeedAndDotAndFocusesOnlyAnActiveWindow) {
    struct Case {
        bool active;
        Int32 ref;
        int value;
        Int32 dot;  // ref * 28 / value, halves to even
    };
    // Halves go to the even neighbour: 25 * 28 / 40 = 17.5 gives 18, while 15 * 28 / 40 = 10.5
    // gives 10.
    const Case cases[] = {
        {true, 1000, 30, 933},
        {false, 50, 18, 78},
        {true, 25, 40, 18},   // 17.5
        {false, 15, 40, 10},  // 10.5
        {true, 42, 50, 24},   // 23.52
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        test::AppFixture f;
        f.logForm.active = c.active;
        f.state->keyer.RefDotLength = c.ref;
        // The dash length goes in as 150 and must come out as 150: a speed change recomputes the
        // dot alone.
        f.state->keyer.DashLength = 150;
        ScrollCWPC_Change(f.app, c.value);
        EXPECT_EQ(f.logForm.model.lblSpeedCW.caption, " " + std::to_string(c.value));
        EXPECT_EQ(f.logForm.model.ScrollCWPC.value, c.value);
        EXPECT_EQ(f.state->keyer.CWSpeed, c.value);
        EXPECT_EQ(f.state->keyer.DotLength, c.dot);
        EXPECT_EQ(f.state->keyer.DashLength, 150);
        EXPECT_EQ(f.logForm.callFieldFocus, c.active ? 1 : 0);
    }
}

TEST(SpeedBar, TheProgramSettingItsOwnValueChangesNothingAndAKeyFocusesTheCall) {
    test::AppFixture f;
    f.logForm.active = true;
    f.state->keyer.RefDotLength = 1000;
    SetScrollCWPC(f.app, 31);
    ASSERT_EQ(f.logForm.callFieldFocus, 1);
    // The marker text would be overwritten if setting 31 a second time ran the change handling
    // again.
    f.logForm.model.lblSpeedCW.caption = "unchanged";
    SetScrollCWPC(f.app, 31);
    EXPECT_EQ(f.logForm.model.lblSpeedCW.caption, "unchanged");
    EXPECT_EQ(f.logForm.callFieldFocus, 1);
    ScrollCWPC_KeyPress(f.app);
    EXPECT_EQ(f.logForm.callFieldFocus, 2);
}

}  // namespace
}  // namespace zob
