// A tool window whose saved place is off the screen it opens on: shown on that screen, its place kept
// for the settings until the operator moves it; a window put away and placed again comes back with its
// frame where it stood. Both kinds of tool window: a painted one (the zones, multiplier and country
// windows) and a widget one (statistics, messages, voice panel, partial check). These run on the
// offscreen platform, whose frame Qt never forgets, and under window managers on an X server
// (desktop-boxes-xvfb.sh), which take a hidden window's frame away.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/qt/TwipScale.h"
#include "state/ProgramState.h"
#include "state/qt/QtToolWindow.h"
#include "views/PaintedWindow.h"
#include "views/qt/EditMac.h"
#include "views/qt/PaintedToolWindow.h"

// A point printed as x,y.
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << p.x() << "," << p.y();
}

namespace zob {
namespace {

class PlainToolWindow : public QtToolWindow {
  public:
    explicit PlainToolWindow(QWidget* parent = nullptr) : QtToolWindow("QSOStats", parent) {}

  protected:
    void Fill() override {}
};

struct Placed {
    const char* kind;
    ToolWindow& window;
    QWidget& widget;
};

// The main window, shown, and a tool window of each kind over it.
struct ToolWindowPair {
    QWidget main;
    PaintedWindow zones{"ViewZnCty", "Zones", {0, 0, 3000, 2000}};
    PaintedToolWindow painted{zones, &main};
    PlainToolWindow plain{&main};
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    ToolWindowPair() { main.show(); }
    std::vector<Placed> Both() { return {{"painted", painted, painted}, {"widget", plain, plain}}; }
};

TEST(WindowPlace, AWindowOffTheScreenIsShownOnItAndKeepsItsPlaceUntilMoved) {
    PaintedWindow zones("ViewZnCty", "Zones", {0, 0, 3000, 2000});
    PaintedToolWindow painted(zones);
    PlainToolWindow plain;
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Placed& p : {Placed{"painted", painted, painted}, Placed{"widget", plain, plain}}) {
        SCOPED_TRACE(p.kind);
        const TwipScale s = TwipScale::For(&p.widget);
        // Saved on a larger screen: wholly beyond the right edge, and partly below the bottom.
        struct Case {
            const char* where;
            QPoint place;
        } cases[] = {{"beyond the right edge", {avail.right() + 300, avail.top() + 40}},
                     {"partly below the bottom", {avail.left() + 20, avail.bottom() - 60}},
                     {"on the screen", {avail.left() + 30, avail.top() + 50}}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where);
            const TwipRect saved{s.Twips(c.place.x()), s.Twips(c.place.y()), 3000, 2000};
            p.window.SetGeometry(saved);
            p.window.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
            EXPECT_TRUE(avail.contains(p.widget.frameGeometry())) << p.widget.frameGeometry().x() << ","
                                                                 << p.widget.frameGeometry().y();
            if (avail.contains(QRect(c.place, p.widget.frameGeometry().size()))) {
                EXPECT_EQ(p.widget.pos(), c.place);  // a place on the screen is kept as it is
            }
            const TwipRect kept = p.window.Geometry();
            EXPECT_EQ(kept.left, saved.left);
            EXPECT_EQ(kept.top, saved.top);
            p.window.Hide();
            p.window.Show();  // shown again where it was put, the place still kept
            EXPECT_EQ(p.window.Geometry().left, saved.left);
            p.window.Hide();
        }
        // The operator moves it: that place is the one kept, and it stays there when shown again.
        p.window.Show();
        const QPoint moved = avail.topLeft() + QPoint(70, 90);
        p.widget.move(moved);
        EXPECT_EQ(p.window.Geometry().left, s.Twips(moved.x()));
        EXPECT_EQ(p.window.Geometry().top, s.Twips(moved.y()));
        p.window.Hide();
        p.window.Show();
        EXPECT_EQ(p.widget.pos(), moved);
        p.window.Hide();
    }
    // The painted window's model, whose place the settings take, holds the operator's place too.
    EXPECT_EQ(zones.Geometry().left, TwipScale::For(&painted).Twips(avail.left() + 70));
}

// A 200 by 130 window at a place, in whole pixels, so that the place read back is the one put.
TwipRect At(const TwipScale& s, QPoint place) {
    return TwipRect{s.Twips(place.x()), s.Twips(place.y()), s.Twips(200), s.Twips(130)};
}

// A place's left and top in twips, printed as a point.
QPoint Corner(const TwipRect& r) {
    return {r.left, r.top};
}

// A tool window is read only while it is on the screen: off it, it stands where it was put or where
// it was last seen on the screen, whatever Qt hears of it meanwhile. icewm frames a tool window shown
// while the main window is minimized, takes it back off the screen and lets go of it, and Qt may keep it
// where it stood inside that frame (here: moved while hidden); its place was read from there, by the
// frame lower and to the right, and it was shown there again.
TEST(WindowPlace, AWindowOffTheScreenIsNotReadWhereQtHasItMoved) {
    ToolWindowPair w;
    const QRect& avail = w.avail;
    for (const Placed& p : w.Both()) {
        SCOPED_TRACE(p.kind);
        const TwipScale s = TwipScale::For(&p.widget);
        const QPoint put = avail.topLeft() + QPoint(40, 300), moved = avail.topLeft() + QPoint(300, 100);
        const QPoint stray(5, 24);  // icewm's frame
        // Put while hidden, shown, and put away before the operator ever moved it.
        p.window.SetGeometry(At(s, put));
        p.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
        p.window.Hide();
        p.widget.move(p.widget.pos() + stray);
        EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, put)));  // as a save reads it
        p.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
        EXPECT_EQ(p.widget.pos(), put);
        EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, put)));
        // Moved by the operator on the screen, then put away: that is its place.
        p.widget.move(moved);
        p.window.Hide();
        p.widget.move(p.widget.pos() + stray);
        EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, moved)));
        p.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
        EXPECT_EQ(p.widget.pos(), moved);
        EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, moved)));
        p.window.Hide();
    }
    // The painted window's model, whose place the settings take, holds the operator's place too.
    EXPECT_EQ(Corner(w.zones.Geometry()), Corner(TwipRect{TwipScale::For(&w.painted).Twips(avail.left() + 300),
                                                        TwipScale::For(&w.painted).Twips(avail.top() + 100), 0, 0}));
}

// A window's size, like its place, is read only while it is on the screen: off it, the size it was put
// at or last had on the screen stands, whatever it is given meanwhile by what the operator did not do (a
// window made anew at its designed size, as Partial Search is by a post-contest pass and a save; the
// window system's notice for a window it never showed, as icewm halved the unseen voice panel).
TEST(WindowPlace, AWindowOffTheScreenIsNotReadAtASizeItWasGivenThere) {
    ToolWindowPair w;
    const QRect& avail = w.avail;
    for (const Placed& p : w.Both()) {
        SCOPED_TRACE(p.kind);
        const TwipScale s = TwipScale::For(&p.widget);
        auto sized = [&](QSize size) {
            return TwipRect{s.Twips(avail.left() + 40), s.Twips(avail.top() + 60), s.Twips(size.width()),
                            s.Twips(size.height())};
        };
        auto size = [](const TwipRect& r) { return QPoint(r.width, r.height); };
        const QSize put(240, 600), designed(393, 200), dragged(300, 260);
        // Put, and never shown: given its designed size, then half its height.
        p.window.SetGeometry(sized(put));
        p.widget.resize(designed);
        EXPECT_EQ(size(p.window.Geometry()), size(sized(put)));
        p.widget.resize(put.width(), put.height() / 2);
        EXPECT_EQ(size(p.window.Geometry()), size(sized(put)));
        // Shown: what it has on the screen is read.
        p.widget.resize(put);
        p.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
        EXPECT_EQ(size(p.window.Geometry()), size(sized(put)));
        // Sized by the operator on the screen, then put away and given another size there: his stands.
        p.widget.resize(dragged);
        EXPECT_EQ(size(p.window.Geometry()), size(sized(dragged)));
        p.window.Hide();
        p.widget.resize(designed);
        EXPECT_EQ(size(p.window.Geometry()), size(sized(dragged)));
        p.window.Hide();
        // A size in twips that no whole number of pixels shows (a saved 6400 by 6700) reads back as it
        // was put, on the screen or off it, until the operator sizes the window.
        const TwipRect odd{sized(put).left, sized(put).top, 6700, 6400};
        p.window.SetGeometry(odd);
        EXPECT_EQ(size(p.window.Geometry()), size(odd));
        p.window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
        EXPECT_EQ(size(p.window.Geometry()), size(odd));
        p.window.Hide();
    }
    // The voice panel fitted to its widest use for showing: its record keeps the width it was put at,
    // unless the operator sizes the panel on the screen.
    const TwipScale s = TwipScale::For(&w.plain);
    const TwipRect wide{s.Twips(avail.left() + 40), s.Twips(avail.top() + 60), 6000, 4200};
    w.plain.SetGeometry(wide);
    w.plain.FitGeometry({wide.left, wide.top, 3000, wide.height});
    EXPECT_EQ(w.plain.width(), s.Px(3000));
    EXPECT_EQ(w.plain.Geometry().width, 6000);
    w.plain.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.plain));
    EXPECT_EQ(w.plain.Geometry().width, 6000);
    w.plain.resize(s.Px(4500), w.plain.height());
    EXPECT_EQ(w.plain.Geometry().width, 4500);
    w.plain.Hide();
}

// The window shown and framed by the window manager, if any; false when it gets no frame. Qt's widget
// may not hear of the frame of a window shown again (its frameGeometry stays its geometry); its
// window's frame margins are asked of the window system.
bool ShownFramed(ToolWindow& window, QWidget& widget) {
    window.Show();
    if (!QTest::qWaitForWindowExposed(&widget)) return false;
    return QTest::qWaitFor([&] { return !widget.windowHandle()->frameMargins().isNull(); });
}

// The window hidden, and on X taken out of the window manager's hands, as it is by the time the next
// log is loaded: openbox and icewm take its frame off, and Qt hears of it (others, as xfwm4, leave the
// frame, and Qt goes by it: false then).
bool Withdrawn(ToolWindow& window, QWidget& widget) {
    window.Hide();
    QWindow* w = widget.windowHandle();
    const bool x = QGuiApplication::platformName() == "xcb";
    return QTest::qWaitFor([&] { return !w->isExposed() && (!x || w->frameMargins().isNull()); });
}

// A window put away (a log whose contest does not show it, its close box) is placed while hidden, as
// each log's load places it, at another contest's place and then at its own, and shown: its frame's
// corner stands at that place, and the place read back for the settings is that place, however often
// it goes and comes.
TEST(WindowPlace, AWindowPlacedWhileHiddenComesBackWithItsFrameAtItsPlace) {
    ToolWindowPair w;
    const QRect& avail = w.avail;
    for (const Placed& p : w.Both()) {
        SCOPED_TRACE(p.kind);
        const TwipScale s = TwipScale::For(&p.widget);
        // Its own place at the top of the screen, where a frame placed by its inside loses its title bar.
        const QPoint own = avail.topLeft() + QPoint(60, 0), other = avail.topLeft() + QPoint(200, 140);
        p.window.SetGeometry(At(s, other));
        if (!ShownFramed(p.window, p.widget)) GTEST_SKIP() << "no window frame here";
        p.window.SetGeometry(At(s, own));  // a shown window placed by the next log
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.widget.windowHandle()->framePosition() == own; }));
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            const bool withdrawn = Withdrawn(p.window, p.widget);
            if (round == 1 && !withdrawn) GTEST_SKIP() << "the window manager leaves a hidden window its frame";
            ASSERT_TRUE(withdrawn);
            p.window.SetGeometry(At(s, other));
            EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, other)));  // read back while hidden, as a save does
            p.window.SetGeometry(At(s, own));
            EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, own)));
            ASSERT_TRUE(ShownFramed(p.window, p.widget));
            EXPECT_EQ(p.widget.windowHandle()->framePosition(), own);
            EXPECT_EQ(Corner(p.window.Geometry()), Corner(At(s, own)));
        }
        p.window.Hide();
    }
}


// The CW message editor, opened from the message window without blocking, moved by the operator and put
// away by OK, Cancel or its close box, opens again with its frame where it stood, however often it goes
// and comes. Under a window manager that takes a hidden window's frame away (openbox, icewm) Qt put its
// inside there, and each opening stood lower and to the right by the frame.
TEST(WindowPlace, TheCWMessageEditorOpensAgainWhereItStood) {
    QWidget main;  // the main window, over which the editor opens
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    main.setGeometry(QRect(avail.center() - QPoint(300, 200), QSize(600, 400)));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto st = MakeProgramState();
    st->contest.ContestType = 3;
    EditMac editor(*st, &main);
    auto framed = [&] {
        return QTest::qWaitForWindowExposed(&editor) &&
               QTest::qWaitFor([&] { return !editor.windowHandle()->frameMargins().isNull(); });
    };
    editor.ShowEditor(false, -1);
    if (!framed()) GTEST_SKIP() << "no window frame here";
    const QPoint stood = editor.windowHandle()->framePosition();  // where the first opening put it
    const std::function<void()> ends[] = {[&] { editor.ClickOK(); }, [&] { editor.ClickCancel(); },
                                          [&] { editor.close(); }};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ends[round]();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.windowHandle()->isExposed(); }));
        // On X the window manager takes the hidden window back, and its frame with it (not every one).
        if (QGuiApplication::platformName() == "xcb")
            (void)QTest::qWaitFor([&] { return editor.windowHandle()->frameMargins().isNull(); }, 1000);
        editor.ShowEditor(false, round);
        ASSERT_TRUE(framed());
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.windowHandle()->framePosition() == stood; }))
            << "stands at " << editor.windowHandle()->framePosition().x() << ","
            << editor.windowHandle()->framePosition().y();
    }
    editor.ClickCancel();
}

// The CW message editor opened modally over the main window (Edit/CW Messages) and put away, ten times:
// each opening stands where the first stood. Under icewm each stood lower by the title bar.
TEST(WindowPlace, TheCWMessageEditorOpenedModallyAgainAndAgainStandsStill) {
    QWidget main;
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    main.setGeometry(QRect(avail.center() - QPoint(300, 200), QSize(600, 400)));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto st = MakeProgramState();
    st->contest.ContestType = 3;
    EditMac editor(*st, &main);
    std::optional<QPoint> stood;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        bool framed = false, still = false;
        QPoint at;
        QTimer::singleShot(0, &editor, [&] {
            framed = QTest::qWaitForWindowExposed(&editor) &&
                     QTest::qWaitFor([&] { return !editor.windowHandle()->frameMargins().isNull(); });
            if (framed && stood)
                still = QTest::qWaitFor([&] { return editor.windowHandle()->framePosition() == *stood; });
            at = editor.windowHandle()->framePosition();
            editor.ClickCancel();
        });
        editor.ShowEditor(true, -1);
        if (round == 0 && !framed) GTEST_SKIP() << "no window frame here";
        ASSERT_TRUE(framed);
        if (!stood)
            stood = at;
        else
            EXPECT_TRUE(still) << "stands at " << at.x() << "," << at.y() << ", first at " << stood->x()
                               << "," << stood->y();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.windowHandle()->isExposed(); }));
        if (QGuiApplication::platformName() == "xcb")
            (void)QTest::qWaitFor([&] { return editor.windowHandle()->frameMargins().isNull(); }, 1000);
    }
}

}  // namespace
}  // namespace zob
