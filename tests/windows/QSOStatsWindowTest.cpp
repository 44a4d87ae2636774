#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "mainwindow/LogFormHandlers.h"
#include "mainwindow/MenuHandlers.h"
#include "support/LogOpening.h"
#include "views/qt/QSOStats.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// The loader's phases run for real and the statistics go to the real window.
class StatsServices : public test::FakeServices {
  public:
    StatsServices() { realLoad = true; }
    void UpdateQSOStats(ProgramState& s, bool toNow) override {
        FakeServices::UpdateQSOStats(s, toNow);
        DefaultProgramServices::UpdateQSOStats(s, toNow);
    }
};

// The real window is the one the loader shows and the log reset unloads.
struct Program : test::ProgramWindows<StatsServices, QSOStats> {
    QSOStats& stats = qsoStats;
    Program() {
        services.openExisting = &test::OpenChosenLog;
        services.SetQSOStats(&stats, &fake.clock);
        test::WriteFileBytes(services.appDir + "zobwin126.dat", "[CW Characters]\r\n");
        stats.onClosedByUser = [this] {
            logForm.Model().mnuViewQSOStats.checked = false;
            logForm.Render();
        };
        Start();
    }
    ~Program() { stats.Unload(); }
    void Open(Int16 contest, bool cw, int qsos) {
        const std::string path = dir.File("stats.ZOB");
        test::WriteTestLog(path, contest, cw, RecordForm::Full60, qsos);
        fake.prompt.AnswerFile(path);
        Action("mnuFileOpenLog")->trigger();
    }
    std::string Text(int label) { return stats.Label(label)->text().toStdString(); }
};

// Where a label's text stands: its box, narrowed to the text where the box is wider.
QRect TextRect(QLabel* l) {
    const QSize text = l->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, l->text()).size();
    QRect r(l->pos(), text);
    if (l->alignment() & Qt::AlignHCenter) r.moveLeft(l->x() + (l->width() - text.width()) / 2);
    return r;
}

// No text overlaps another that is shown, and each shows whole inside the window.
void ExpectNothingClippedOrOverlapping(QSOStats& w) {
    std::vector<QLabel*> shown;
    for (int i = 0; i < StatsLabelCount; ++i)
        if (w.Label(i)->isVisibleTo(&w) && !w.Label(i)->text().isEmpty()) shown.push_back(w.Label(i));
    for (QLabel* l : shown) {
        const std::string name = l->objectName().toStdString();
        const QSize need = l->sizeHint();
        EXPECT_GE(l->width(), need.width()) << name;
        EXPECT_GE(l->height(), need.height()) << name;
        EXPECT_TRUE(w.rect().contains(l->geometry())) << name << " lies outside the window";
        for (QLabel* o : shown)
            if (o != l) {
                EXPECT_FALSE(TextRect(l).intersects(TextRect(o))) << name << " overlaps " << o->objectName().toStdString();
            }
    }
}

TEST(QSOStatsWindow, FixtureLogsShowTheirCountsWithNothingClipped) {
    struct Case {
        Int16 contest;
        bool cw;
        const char* png;
        const char* allFirstLines;
    };
    const Case cases[] = {
        {ZOB, true, "qsostats-zob.png", "All\n"},
        {CQWW, true, "qsostats-cqww.png", "All\n30\n"},
        {ARRL10, true, "qsostats-arrl10.png", "ALL\n30\n"},
        {WPX, true, "qsostats-wpx.png", "All\n30\n"},
    };
    for (const Case& c : cases) {
        Program p;
        p.Open(c.contest, c.cw, 30);
        ASSERT_EQ(p.state->contest.ContestType, c.contest);
        p.stats.Show();
        QApplication::processEvents();
        EXPECT_EQ(p.Text(LabelAll).rfind(c.allFirstLines, 0), 0u) << p.Text(LabelAll);
        ExpectNothingClippedOrOverlapping(p.stats);
        test::SavePng(p.stats, c.png);
    }
}

// A CQ WW log opened from the recent list after an All Asian log shows the rows of its own contest, as
// a first CQ WW log does: countries and zones above the separator, not the prefixes of the log before.
// Cases: straight from the open All Asian log; and after a File/New whose contest choice was cancelled,
// which leaves no log open while the clock's statistics update still comes.
TEST(QSOStatsWindow, ALogOpenedAfterAnotherContestsShowsItsOwnRows) {
    const std::string cqwwRows = "\nQSOs:\nPts:\n Pts/Q:\n Qs/Hr:\nPts/Hr:\nCties:\nZones:";
    Program fresh;
    fresh.Open(CQWW, true, 5);
    ASSERT_EQ(fresh.Text(Modelabel), cqwwRows);
    for (bool newCancelled : {false, true}) {
        SCOPED_TRACE(newCancelled ? "after a cancelled File/New" : "from the All Asian log");
        Program p;
        p.services.openExisting = nullptr;  // the program's own opening, with its log reset
        p.services.SetWindows(&p.windows);
        const std::string aa = p.dir.File("aa.ZOB"), cqww = p.dir.File("cqww.ZOB");
        test::WriteTestLog(cqww, CQWW, true, RecordForm::Full60, 5);
        test::WriteTestLog(aa, AllAsian, true, RecordForm::Full60, 5);
        p.fake.prompt.AnswerFile(cqww);
        p.Action("mnuFileOpenLog")->trigger();
        p.fake.prompt.Answer(MsgResult::Yes);  // "A log file is already open ..."
        p.fake.prompt.AnswerFile(aa);
        p.Action("mnuFileOpenLog")->trigger();
        ASSERT_EQ(p.state->contest.ContestType, AllAsian);
        ASSERT_EQ(p.Text(Modelabel).substr(p.Text(Modelabel).rfind('\n')), "\nPfxs:");
        if (newCancelled) {
            p.fake.prompt.Answer(MsgResult::Yes);  // "... start a new one?"
            test::WhenModal([](QWidget* d) {
                auto* cancel = d->findChild<QWidget*>("CmdCancel");
                ASSERT_NE(cancel, nullptr);
                QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(6, cancel->height() / 2));
            });
            p.Action("mnuFileNewLog")->trigger();
            ASSERT_EQ(p.state->log.LogState, NoLog);
            for (int tick = 1; tick <= 11; ++tick) Timer1_Timer(p.app);
        } else {
            p.fake.prompt.Answer(MsgResult::Yes);  // "A log file is already open ..."
        }
        ASSERT_EQ(p.Action("mnuFileArray1")->text().toStdString(), cqww);
        p.Action("mnuFileArray1")->trigger();
        ASSERT_EQ(p.state->contest.ContestType, CQWW);
        QApplication::processEvents();
        ASSERT_TRUE(p.stats.isVisible());
        EXPECT_EQ(p.Text(Modelabel), cqwwRows);
        EXPECT_EQ(p.stats.RatesTop(), fresh.stats.RatesTop());
        EXPECT_EQ(p.Text(BMTotal(3)), fresh.Text(BMTotal(3)));
        ExpectNothingClippedOrOverlapping(p.stats);
        // No row reaches down to the separator.
        const int separator = TwipScale::For(&p.stats).Px(p.stats.RatesTop() + 655);
        EXPECT_LT(TextRect(p.stats.Label(Modelabel)).bottom(), separator);
        EXPECT_LT(TextRect(p.stats.Label(BMTotal(3))).bottom(), separator);
        test::SavePng(p.stats, newCancelled ? "qsostats-cqww-after-aa-and-cancelled-new.png"
                                            : "qsostats-cqww-after-aa.png");
    }
}

// File/Post-Contest for another log while a CQ WW log is open: its statistics window is put away before
// the dialog comes, and the clock's refresh while the pass has the other log's contest in the state
// does not bring it back under the open log's rows.
TEST(QSOStatsWindow, ThePostContestPassOfAnotherLogLeavesNoStatisticsOfTheOpenLogUp) {
    Program p;
    p.Open(CQWW, true, 3);
    ASSERT_TRUE(p.stats.isVisible());
    const std::string other = p.dir.File("other.ZOB");
    test::WriteTestLog(other, WPX, true, RecordForm::Full60, 7);
    p.fake.prompt.AnswerFile(other);
    bool shown = false;
    mnuFilePostContest_Click(p.app, false, [&] {
        shown = true;
        EXPECT_FALSE(p.stats.isVisible());
        EXPECT_FALSE(p.logForm.Control("InData0")->isVisible());
        p.state->contest.ContestType = WPX;  // as the pass reads the chosen log
        p.services.UpdateQSOStats(*p.state, true);
        EXPECT_FALSE(p.stats.isVisible());
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(p.stats.isVisible());
}

TEST(QSOStatsWindow, SeparatorIsDarkGreenAcrossTheWidth) {
    Program p;
    p.Open(CQWW, true, 5);
    p.stats.Show();
    QImage img = p.stats.grab().toImage();
    const int y = TwipScale::For(&p.stats).Px(p.stats.RatesTop() + 655);
    for (int x : {0, img.width() / 2, img.width() - 1}) EXPECT_EQ(img.pixelColor(x, y), QColor(0, 128, 0)) << x;
}

TEST(QSOStatsWindow, CloseBoxHidesAndUnticksTheViewItemWhichShowsItUnchanged) {
    Program p;
    p.Open(CQWW, true, 5);
    p.stats.Show();
    ASSERT_TRUE(p.Action("mnuViewQSOStats")->isChecked());
    const QString all = p.stats.Label(LabelAll)->text();
    p.stats.close();
    EXPECT_FALSE(p.stats.isVisible());
    EXPECT_TRUE(p.stats.Loaded());
    EXPECT_FALSE(p.Action("mnuViewQSOStats")->isChecked());
    // The View item of the program (its window list holds the recorder) shows it again.
    p.stats.Show();
    EXPECT_EQ(p.stats.Label(LabelAll)->text(), all);
}

TEST(QSOStatsWindow, UnchangedLabelsKeepTheirTextAndClockUpdatesComeEveryTenthTick) {
    Program p;
    p.Open(CQWW, true, 5);
    // A column without QSOs keeps its placeholder lines through an update.
    EXPECT_EQ(p.Text(BMTotal(1)), "10m\n--\n--\n--\n--");
    EXPECT_EQ(p.Text(BMTotal(3)).rfind("20m\n5\n", 0), 0u) << p.Text(BMTotal(3));
    EXPECT_EQ(p.Text(Last10Label), "Last 10:");
    const int before = p.services.statsUpdates;
    for (int tick = 1; tick <= 10; ++tick) Timer1_Timer(p.app);
    EXPECT_EQ(p.services.statsUpdates, before);
    Timer1_Timer(p.app);
    EXPECT_EQ(p.services.statsUpdates, before + 1);
    for (int tick = 1; tick <= 10; ++tick) Timer1_Timer(p.app);
    EXPECT_EQ(p.services.statsUpdates, before + 2);
}

TEST(QSOStatsWindow, AnUpdateWhileUnloadedLaysItOutAgainHidden) {
    Program p;
    p.Open(Sprint, true, 5);
    p.stats.Unload();
    p.services.UpdateQSOStats(*p.state, false);
    EXPECT_TRUE(p.stats.Loaded());
    EXPECT_FALSE(p.stats.isVisible());
    EXPECT_EQ(p.stats.Label(BMTotal(4))->objectName(), "BMTotal4");
    EXPECT_TRUE(p.stats.Label(BMTotal(3))->isVisibleTo(&p.stats));
}

}  // namespace
}  // namespace zob
