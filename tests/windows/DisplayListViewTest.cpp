#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ProgramWindows.h"
#include "base/qt/QtText.h"
#include "views/TextCanvas.h"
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
    // A paint of a corner away from a change leaves the change to the next refresh.
    list.Text(1500, 1050, "F", FontSpec{"DejaVu Sans", 8.25, false}, colors::Black);
    view.repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(paintsOfRefresh(), 1);
    EXPECT_EQ(paintsOfRefresh(), 0);
    view.repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(paintsOfRefresh(), 0);
    // A list emptied and rebuilt as it was before the event loop runs again paints nothing.
    const DisplayList shown = list;
    list.Clear();
    view.Refresh();
    list = shown;
    EXPECT_EQ(paintsOfRefresh(), 0);
}

// A canvas repainted only where its list changed shows what a canvas painted whole shows: the
// damage holds every pixel the old and the new items ink, whatever their fonts.
TEST(DisplayListView, DamageRepaintShowsWhatAWholePaintShows) {
    const FontSpec sans{"DejaVu Sans", 8.25, false}, bold{"DejaVu Sans", 12, true, true, true};
    const FontSpec fixed{std::string(kFixedFontFamily), 8.25, true, false, true};
    auto page = [&](const std::vector<std::string>& texts) {
        DisplayList list;
        list.SetBackground(colors::White);
        list.FillRect(0, 0, 3000, 240, colors::Gray);
        for (std::size_t i = 0; i < texts.size(); ++i)
            list.Text(150 + 450 * static_cast<int>(i % 3), 300 + 300 * static_cast<int>(i / 3), texts[i],
                      i % 3 == 0 ? sans : i % 3 == 1 ? bold : fixed, i % 2 ? colors::Red : colors::DarkBlue);
        list.Line(0, 1500, 3000, 1500, colors::DarkGreen, 2);
        return list;
    };
    struct Case {
        std::vector<std::string> was, now;
    } cases[] = {
        {{"W", "M", "0", "K1ABC"}, {"WWWWWW", "MMMMMMMM", "0000000", "K1ABC"}},
        {{"MMMMMMMM", "WWW", "@@@@", "x", "y"}, {"i", "l", "1", "x"}},
        {{"14025 CW K1ABC 599 05"}, {"14025 CW K1ABC 599 05", "\xC9\xC7\xD1 \xC5"}},
    };
    const QRect canvas(0, 0, 240, 120);
    for (const Case& c : cases) {
        const DisplayList was = page(c.was), now = page(c.now);
        QImage whole(canvas.size(), QImage::Format_RGB32), patched(canvas.size(), QImage::Format_RGB32);
        {
            QPainter p(&whole);
            p.fillRect(canvas, Qt::white);
            DisplayListView::Replay(p, now, 96);
        }
        const QRegion damage = DisplayListView::Damage(was, now, 96, canvas);
        {
            QPainter p(&patched);
            p.fillRect(canvas, Qt::white);
            DisplayListView::Replay(p, was, 96);
            p.setClipRegion(damage);
            p.fillRect(canvas, Qt::white);
            DisplayListView::Replay(p, now, 96, &damage);
        }
        EXPECT_EQ(patched, whole) << c.now[0];
        EXPECT_FALSE(damage.contains(QPoint(200, 110))) << "a change repaints only about itself";
    }
    EXPECT_TRUE(DisplayListView::Damage(page({"A"}), page({"A"}), 96, canvas).isEmpty());
}

// A page whose rows all moved, as a log page does when a QSO is added at its end: the canvas moves
// the rows' pixels and paints only what the move uncovered and what changed, and then shows what a
// canvas painted whole shows.
TEST(DisplayListView, MovedRowsRepaintOnlyWhatTheMoveUncovered) {
    const FontSpec font{"DejaVu Sans", 8.25, true};
    auto page = [&](int top, int rows, int selected) {
        DisplayList list;
        list.SetBackground(colors::White);
        for (int r = 0; r < rows; ++r)
            for (int field = 0; field < 3; ++field)
                list.Text(150 + 1200 * field, 195 * r, "Q" + std::to_string(top + r) + "-" + std::to_string(field), font,
                          colors::DarkBlue);
        list.FillRect(0, 195 * (selected - 1), 3600, 195, colors::DarkBlue);
        list.Text(150, 195 * (selected - 1), "Q" + std::to_string(top + selected - 1) + "-0", font, colors::White);
        return list;
    };
    const QRect canvas(0, 0, 260, 200);
    struct Case {
        const char* what;
        DisplayList was, now;
        int mostRepaintedPercent;
    } cases[] = {
        {"a QSO added at the end", page(10, 12, 12), page(11, 12, 12), 25},
        {"three QSOs added", page(10, 12, 12), page(13, 12, 12), 40},
        {"scrolled back one row", page(10, 12, 12), page(9, 12, 12), 30},
        {"scrolled back, selection moved", page(10, 12, 3), page(8, 12, 7), 60},
    };
    for (const Case& c : cases) {
        const std::optional<DisplayListView::Scroll> moved = DisplayListView::FindScroll(c.was, c.now, 96, canvas);
        ASSERT_TRUE(moved) << c.what;
        QImage whole(canvas.size(), QImage::Format_RGB32), before(canvas.size(), QImage::Format_RGB32);
        for (auto [img, list] : {std::pair{&whole, &c.now}, std::pair{&before, &c.was}}) {
            img->fill(Qt::white);
            QPainter p(img);
            DisplayListView::Replay(p, *list, 96);
        }
        QImage patched = before;
        {
            QPainter p(&patched);
            const QRect to = moved->area & moved->area.translated(0, moved->dy);
            p.drawImage(to.topLeft(), before, to.translated(0, -moved->dy));
            p.setClipRegion(moved->damage);
            p.fillRect(canvas, Qt::white);
            DisplayListView::Replay(p, c.now, 96, &moved->damage);
        }
        EXPECT_EQ(patched, whole) << c.what;
        int repainted = 0;
        for (const QRect& r : moved->damage) repainted += r.width() * r.height();
        EXPECT_LT(repainted, canvas.width() * canvas.height() * c.mostRepaintedPercent / 100) << c.what;
    }
    // A selection moved over rows that stayed is no move.
    EXPECT_FALSE(DisplayListView::FindScroll(page(10, 12, 12), page(10, 12, 5), 96, canvas));
}

// Runs are laid out once and kept: drawn from the kept layouts, first and again, they show exactly what
// drawing the text itself shows.
TEST(DisplayListViewLayouts, KeptLayoutsDrawAsTheTextItself) {
    const FontSpec fonts[] = {{"DejaVu Sans", 8.25, false},
                              {"DejaVu Sans", 12, true, true},
                              {std::string(kFixedFontFamily), 8.25, true},
                              {std::string(kFixedFontFamily), 8.25, false, false, true}};
    const char* texts[] = {"14025 CW K1ABC 599 05", "AVAWAT To", "\xC9\xC7\xD1 \xC5 Zone 14", " 3 "};
    DisplayList list;
    int y = 0;
    for (const FontSpec& f : fonts)
        for (const char* t : texts) list.Text(75, y += 240, t, f, colors::DarkBlue);
    const QSize size(260, 360);
    QImage reference(size, QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter p(&reference);
        p.setPen(QColor(0, 0, 128));
        for (const TextRun* t : list.Texts()) {
            const QFont font = DisplayListView::ToQFont(t->font, 96);
            p.setFont(font);
            p.drawText(QPoint(5, t->y / 15 + QFontMetrics(font).ascent()), ToQ(t->text));
        }
    }
    for (int round = 0; round < 2; ++round) {
        QImage replayed(size, QImage::Format_RGB32);
        replayed.fill(Qt::white);
        QPainter p(&replayed);
        DisplayListView::Replay(p, list, 96);
        p.end();
        EXPECT_EQ(replayed, reference) << "round " << round;
    }
}

}  // namespace zob
