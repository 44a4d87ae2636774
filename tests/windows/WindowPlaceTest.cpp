// A tool window whose saved place is off the screen it opens on: shown on that screen, its place kept
// for the settings until the operator moves it. Both kinds of tool window: a painted one (the zones,
// multiplier and country windows) and a widget one (statistics, messages, voice panel, partial check).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/qt/TwipScale.h"
#include "state/qt/QtToolWindow.h"
#include "views/PaintedWindow.h"
#include "views/qt/PaintedToolWindow.h"

namespace zob {
namespace {

class PlainToolWindow : public QtToolWindow {
  public:
    PlainToolWindow() : QtToolWindow("QSOStats", nullptr) {}

  protected:
    void Fill() override {}
};

struct Placed {
    const char* kind;
    ToolWindow& window;
    QWidget& widget;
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
            if (avail.contains(QRect(c.place, p.widget.frameGeometry().size())))
                EXPECT_EQ(p.widget.pos(), c.place);  // a place on the screen is kept as it is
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

}  // namespace
}  // namespace zob
