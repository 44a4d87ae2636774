// A tool window hidden and shown again at once, as a load lays the statistics out anew, is on the screen
// afterwards: a window manager that takes the hidden window back only after the new showing was asked
// for (icewm) drops that showing, and the window is mapped again once the manager has let it go. Both
// kinds of tool window. On X under a window manager only (minimize-load-icewm-xvfb.sh runs them there
// under icewm); elsewhere they are skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

#include "state/qt/QtToolWindow.h"
#include "views/PaintedWindow.h"
#include "views/qt/PaintedToolWindow.h"

namespace zob {
namespace {

class PlainToolWindow : public QtToolWindow {
  public:
    explicit PlainToolWindow(QWidget* parent) : QtToolWindow("QSOStats", parent) {}

  protected:
    void Fill() override {}
};

xcb_connection_t* X() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// What the X server and the window manager say of a window: mapped (viewable), and the manager's
// WM_STATE (0 withdrawn or none, 1 normal, 3 iconic).
bool Viewable(const QWidget& w) {
    xcb_connection_t* c = X();
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(w.winId())), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

std::uint32_t WmState(const QWidget& w) {
    xcb_connection_t* c = X();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "WM_STATE"), nullptr);
    if (!atom) return 0;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w.winId()), atom->atom, atom->atom, 0, 1), nullptr);
    std::free(atom);
    std::uint32_t state = 0;
    if (r && xcb_get_property_value_length(r) >= 4) state = *static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    std::free(r);
    return state;
}

bool OnTheScreen(const QWidget& w) { return Viewable(w) && WmState(w) == 1; }

struct Tool {
    const char* kind;
    ToolWindow& window;
    QWidget& widget;
};

TEST(ToolWindowMap, AWindowHiddenAndShownAgainAtOnceIsOnTheScreen) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "no X server here";
    QWidget main;  // the main window, whose tool windows these are
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    PaintedWindow zones("ViewZnCty", "Zones", {0, 0, 3000, 2000});
    PaintedToolWindow painted(zones, &main);
    PlainToolWindow plain(&main);
    for (const Tool& t : {Tool{"painted", painted, painted}, Tool{"widget", plain, plain}}) {
        SCOPED_TRACE(t.kind);
        t.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.widget));
        if (!QTest::qWaitFor([&] { return WmState(t.widget) == 1; }, 3000))
            GTEST_SKIP() << "no window manager here";
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            t.window.Hide();
            t.window.Show();
            EXPECT_TRUE(t.window.Visible());
            // The manager takes the hidden window back and maps the shown one (WM_STATE normal): a dropped
            // showing leaves it unmapped, with no WM_STATE, for good.
            EXPECT_TRUE(QTest::qWaitFor([&] { return OnTheScreen(t.widget); }, 5000))
                << "mapped " << Viewable(t.widget) << ", WM_STATE " << WmState(t.widget);
        }
        t.window.Hide();
    }
}

}  // namespace
}  // namespace zob
