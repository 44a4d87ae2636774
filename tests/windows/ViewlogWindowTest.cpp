#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/LogReload.h"
#include "support/LogOpening.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/Viewlog.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

struct Program : test::ProgramWindows<> {
    Viewlog browser{*state, fake.prompt, 2020};
    int edited = 0;
    int reloads = 0;
    Program() {
        // The program's own opening: the reload reads the open log's file again without asking.
        services.realLoad = true;
        test::WriteFileBytes(services.appDir + "zobwin126.dat", "[CW Characters]\r\n");
        browser.onEdit = [this](int n) {
            edited = n;
            state->log.LogEdited = true;
        };
        browser.onReload = [this] {
            ++reloads;
            return ReloadLogSilently(app);
        };
        Start();
    }
    ~Program() { browser.Unload(); }
    void Open(int qsos) {
        const std::string path = dir.File("browse.ZOB");
        test::WriteTestLog(path, CQWW, true, RecordForm::Full60, qsos);
        fake.prompt.AnswerFile(path);
        Action("mnuFileOpenLog")->trigger();
        browser.Show();
        browser.Model().End();
        QApplication::processEvents();
    }
    QPoint RowCentre(int row) {
        const double dpi = browser.Canvas()->logicalDpiY();
        return QPoint(40, static_cast<int>(((row - 1) * 195 + 97) * dpi / 1440.0));
    }
};

TEST(ViewlogWindow, LastPageHighlightedClickSelectsDoubleClickEditsCloseReloads) {
    Program p;
    p.Open(40);
    ASSERT_EQ(p.state->log.QSONr, 41);
    EXPECT_EQ(p.state->win.ViewTopEntry, 31);
    EXPECT_EQ(p.state->win.ViewSelRow, 10);
    test::SavePng(p.browser, "viewlog-last-page.png");
    // The highlighted row: a dark-blue bar behind the last QSO.
    QImage img = p.browser.Canvas()->grab().toImage();
    EXPECT_EQ(img.pixelColor(66, p.RowCentre(10).y()), QColor(0, 0, 128));
    EXPECT_EQ(img.pixelColor(66, p.RowCentre(9).y()), QColor(255, 255, 255));
    EXPECT_EQ(p.browser.findChild<QScrollBar*>("VScroll1")->value(), 31);

    QTest::mouseClick(p.browser.Canvas(), Qt::LeftButton, {}, p.RowCentre(4));
    EXPECT_EQ(p.state->win.ViewSelRow, 4);
    QTest::mouseDClick(p.browser.Canvas(), Qt::LeftButton, {}, p.RowCentre(4));
    EXPECT_EQ(p.edited, 34);

    // Close after an edit reloads the log from its file; the browser survives the reset under it.
    p.browser.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(p.browser.isVisible());
    EXPECT_EQ(p.reloads, 1);
    EXPECT_EQ(p.state->log.QSONr, 41);
    EXPECT_EQ(p.Text("QSONrLabel").toStdString().rfind("QSO Nr  41", 0), 0u);
}

TEST(ViewlogWindow, GoToNumberAndStart) {
    Program p;
    p.Open(150);
    p.fake.prompt.AnswerInput(std::string("120"));
    p.browser.findChild<QPushButton*>("cmdNumber")->click();
    EXPECT_EQ(p.state->win.ViewTopEntry, 116);
    EXPECT_EQ(p.state->win.ViewSelRow, 5);
    test::SavePng(p.browser, "viewlog-goto-120.png");
    p.browser.findChild<QPushButton*>("cmdStart")->click();
    EXPECT_EQ(p.state->win.ViewTopEntry, 1);
}

}  // namespace
}  // namespace zob
