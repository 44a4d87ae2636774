#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "ProgramWindows.h"
#include "views/qt/DisplayListView.h"

namespace zob {

// The replay puts every item at its twip place (15 twips to a pixel at 96 dpi) in its colour.
TEST(DisplayListView, ReplaysRectanglesLinesAndTextAtTwipPlaces) {
    DisplayList list;
    list.SetBackground(colors::White);
    list.FillRect(150, 150, 1500, 300, colors::DarkBlue);             // 10,10 .. 110,30 px
    list.Line(0, 900, 3000, 900, colors::DarkGreen, 1);              // y = 60 px
    list.Text(150, 1050, "14025 CW K1ABC", FontSpec{"DejaVu Sans", 8.25, true}, colors::DarkBlue);
    list.Text(300, 165, "W", FontSpec{"DejaVu Sans", 8.25, true}, colors::White);

    DisplayListView view;
    view.resize(200, 100);
    view.SetList(&list);
    QImage img = view.grab().toImage();
    test::SavePng(view, "displaylist-replay.png");

    const double dpi = view.logicalDpiX();
    const auto px = [dpi](int twips) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); };
    EXPECT_EQ(img.pixelColor(px(1200), px(300)), QColor(0, 0, 128));
    EXPECT_EQ(img.pixelColor(px(1200), px(900)), QColor(0, 128, 0));
    EXPECT_EQ(img.pixelColor(px(1200), px(600)), QColor(255, 255, 255));
    // Some pixel of the text row is dark blue: the text was drawn below the line.
    bool inked = false;
    for (int x = px(150); x < px(1500) && !inked; ++x)
        for (int y = px(1050); y < px(1050 + 195); ++y)
            if (img.pixelColor(x, y) != QColor(255, 255, 255)) inked = true;
    EXPECT_TRUE(inked);
}

TEST(DisplayListView, ReportsPressesInTwips) {
    DisplayList list;
    DisplayListView view;
    view.resize(200, 100);
    view.SetList(&list);
    int gotX = -1, gotY = -1;
    view.onMouseDown = [&](int x, int y, Qt::MouseButton) { gotX = x, gotY = y; };
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 13));
    const double dpi = view.logicalDpiX();
    EXPECT_EQ(gotX, static_cast<int>(20 * 1440.0 / dpi + 0.5));
    EXPECT_EQ(gotY, static_cast<int>(13 * 1440.0 / dpi + 0.5));
}

// Refresh repaints the canvas when its list differs from what the canvas shows, and only then; a
// paint of a part of the canvas leaves the rest as an earlier list drew it.
TEST(DisplayListView, RefreshRepaintsOnlyWhatDiffersFromTheCanvas) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    DisplayList list;
    list.Text(150, 150, "K1ABC", FontSpec{"DejaVu Sans", 8.25, false}, colors::Black);
    DisplayListView view;
    view.resize(200, 100);
    view.SetList(&list);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    view.installEventFilter(&counter);
    auto paintsOfRefresh = [&] {
        counter.paints = 0;
        view.Refresh();
        QApplication::processEvents();
        return counter.paints;
    };
    EXPECT_EQ(paintsOfRefresh(), 0);
    list.Text(150, 450, "DL1ABC", FontSpec{"DejaVu Sans", 8.25, false}, colors::Black);
    EXPECT_EQ(paintsOfRefresh(), 1);
    EXPECT_EQ(paintsOfRefresh(), 0);
    list.SetBackground(colors::DarkBlue);
    EXPECT_EQ(paintsOfRefresh(), 1);
    view.repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(paintsOfRefresh(), 1);
    EXPECT_EQ(paintsOfRefresh(), 0);
}

}  // namespace zob
