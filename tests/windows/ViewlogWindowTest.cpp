#include <gtest/gtest.h>

#include <QScreen>

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/LogReload.h"
#include "platform/qt/TwipScale.h"
#include "support/LogBytes.h"
#include "support/LogOpening.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/GoToLog.h"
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

// WPX, QSO 9999 with the number 9999 above QSO 201 with 1300 and QSO 7 with 5: in the window's own font,
// measured as the canvas draws it, every field of a row ends a blank column (90 twips) before the next one
// begins, and the own and received numbers keep their right edges down the page.
TEST(ViewlogWindow, OpensClearOfTheCallFieldOfAMainWindowAtTheScreensTop) {
    Program p;
    p.Open(3);
    p.logForm.move(0, 0);
    QWidget* call = p.logForm.Control("InData0");
    ASSERT_TRUE(call->isVisible());
    Viewlog browser{*p.state, p.fake.prompt, 2020, &p.logForm};
    browser.Show();
    QApplication::processEvents();
    const QRect field(call->mapToGlobal(QPoint(0, 0)), call->size());
    EXPECT_FALSE(browser.frameGeometry().intersects(field));
    EXPECT_TRUE(p.logForm.screen()->availableGeometry().contains(browser.frameGeometry()));
    browser.Unload();
}

TEST(ViewlogWindow, ColumnsStandApartInTheWindowsFont) {
    Program p;
    std::vector<test::RawQso> qsos(3);
    const Int16 mine[] = {9999, 201, 7}, his[] = {9999, 1300, 5};
    for (int i = 0; i < 3; ++i) {
        qsos[i].call = i == 0 ? "KH2WWW" : "KH2A";
        qsos[i].myNr = mine[i];
        qsos[i].hisNr = his[i];
        qsos[i].mult = "KH2";
        qsos[i].points = "3";
    }
    const std::string path = p.dir.File("wide.ZOB");
    test::WriteFileBytes(path, test::LogFileBytes(test::HeaderBytes(1, "WPXCW", '2'), qsos, 60));
    p.fake.prompt.AnswerFile(path);
    p.Action("mnuFileOpenLog")->trigger();
    p.browser.Show();
    p.browser.Model().Start();
    QApplication::processEvents();
    ASSERT_EQ(p.state->log.QSONr, 4);

    const double dpi = TwipScale::For(p.browser.Canvas()).Dpi();
    const QFontMetricsF metrics(DisplayListView::ToQFont(LogPageFont(), dpi), p.browser.Canvas());
    auto right = [&](const TextRun* t) { return t->x + metrics.horizontalAdvance(QString::fromStdString(t->text)) * 1440 / dpi; };
    std::map<int, std::vector<const TextRun*>> rows;
    for (const TextRun* t : p.browser.Model().Page().Texts())
        if (t->color == kLogTextColour) rows[t->y].push_back(t);  // not the selected row's white repaint
    ASSERT_EQ(rows.size(), 3u);
    std::vector<double> ownRight, hisRight;
    for (const auto& [y, runs] : rows) {
        for (std::size_t i = 1; i < runs.size(); ++i)
            EXPECT_GE(runs[i]->x, right(runs[i - 1]) + kLogCharWidth - 1)
                << "'" << runs[i - 1]->text << "' and '" << runs[i]->text << "'";
        ASSERT_GE(runs.size(), 10u);  // date, band, mode, kHz, radio, time, call, own, received, ...
        ownRight.push_back(right(runs[7]));
        hisRight.push_back(right(runs[8]));
    }
    EXPECT_NEAR(ownRight[0], ownRight[2], 15);  // within a pixel
    EXPECT_NEAR(hisRight[0], hisRight[1], 15);
    EXPECT_NEAR(hisRight[0], hisRight[2], 15);
    test::SavePng(p.browser, "viewlog-wide-numbers.png");
}

// A Sprint log at the browser's default width, opened after another contest's log was browsed: the widest
// row (a ten-character call, four-digit numbers, a ten-letter name) shows its state and its points left of
// the scroll bar, in the window's own font.
TEST(ViewlogWindow, ASprintRowShowsWholeAtTheDefaultWidth) {
    Program p;
    p.Open(3);  // a CQ WW log first, whose browser is narrower
    std::vector<test::RawQso> qsos(2);
    for (test::RawQso& q : qsos) {
        q.call = "VP2V/W1ABC";
        q.myNr = q.hisNr = 9999;
        q.name = "MAXIMILIAN";
        q.mult = "MA";
        q.points = "1";
    }
    qsos[1].call = "WWWWWWW";
    const std::string path = p.dir.File("sprint.ZOB");
    test::WriteFileBytes(path, test::LogFileBytes(test::HeaderBytes(1, "SP CW", ' '), qsos, 60));
    p.fake.prompt.Answer(MsgResult::Yes);  // another log, though one is open
    p.fake.prompt.AnswerFile(path);
    p.Action("mnuFileOpenLog")->trigger();
    p.browser.Unload();  // as another log's loading unloads it
    p.browser.Show();
    p.browser.Model().Start();
    QApplication::processEvents();
    ASSERT_EQ(p.state->log.QSONr, 3);

    const double dpi = TwipScale::For(p.browser.Canvas()).Dpi();
    const QFontMetricsF metrics(DisplayListView::ToQFont(LogPageFont(), dpi), p.browser.Canvas());
    const int bar = p.browser.findChild<QScrollBar*>("VScroll1")->x();
    int runs = 0;
    for (const TextRun* t : p.browser.Model().Page().Texts()) {
        if (t->color != kLogTextColour) continue;
        ++runs;
        const double right = (t->x + metrics.horizontalAdvance(QString::fromStdString(t->text)) * 1440 / dpi) * dpi / 1440;
        EXPECT_LE(right, bar) << "'" << t->text << "' runs under the scroll bar";
    }
    EXPECT_GE(runs, 2 * 12) << "each row: date .. received, name, state, points";
    test::SavePng(p.browser, "viewlog-sprint-default-width.png");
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

// A prompt that shows a window's own form, as the program's does; its message boxes stay scripted.
class FormPrompt : public ScriptedPrompt {
  public:
    std::optional<std::string> InputBox(const InputBoxRequest& request) override {
        return request.form ? request.form(request) : ScriptedPrompt::InputBox(request);
    }
};

// The go-to prompt is a bold form of its own, 2250 by 1170 twips: a number above the log's count is
// said and the prompt stays up emptied for another; Enter takes the number, Esc cancels.
TEST(ViewlogWindow, TheGoToPromptIsItsOwnBoldForm) {
    Program p;
    p.Open(150);
    FormPrompt prompt;
    Viewlog browser{*p.state, prompt, 2020};
    browser.Show();
    browser.Model().End();
    prompt.Answer(MsgResult::OK);
    bool shown = false;
    test::WhenModal([&](QWidget* w) {
        auto* form = qobject_cast<GoToLog*>(w);
        ASSERT_NE(form, nullptr);
        shown = true;
        const TwipScale scale = TwipScale::For(&browser);
        EXPECT_EQ(form->size(), QSize(scale.Px(GoToLog::kWidth), scale.Px(GoToLog::kHeight)));
        if (scale.Dpi() == 96.0) { EXPECT_EQ(form->size(), QSize(150, 78)); }
        EXPECT_EQ(form->windowTitle(), "Choose  Log Entry #");
        EXPECT_EQ(form->Label1->text(), "Go To Entry Nr:");
        for (QWidget* c : {static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Text1),
                           static_cast<QWidget*>(form->Command1), static_cast<QWidget*>(form->Command2)}) {
            EXPECT_TRUE(c->font().bold()) << c->objectName().toStdString();
            EXPECT_DOUBLE_EQ(c->font().pointSizeF(), 8.25) << c->objectName().toStdString();
        }
        EXPECT_EQ(form->Command1->text(), "&OK");
        EXPECT_EQ(form->Command2->text(), "&Cancel");
        EXPECT_EQ(form->Label1->geometry(),
                  QRect(scale.Px(120), scale.Px(120), scale.Px(1455), scale.Px(255)));
        EXPECT_EQ(form->Text1->geometry(), QRect(scale.Px(1560), scale.Px(70), scale.Px(615), scale.Px(375)));
        EXPECT_EQ(form->focusWidget(), form->Text1);
        QTest::keyClicks(form->Text1, "120");
        test::SavePng(*form, "viewlog-goto-prompt.png");
        form->Text1->clear();
        // Only the last four characters count: 12345 is entry 2345, which the log does not hold.
        QTest::keyClicks(form->Text1, "12345");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].title, kGoToLogTitle);
        EXPECT_EQ(prompt.shown[0].text, "You must choose an entry number between 1 and  150");
        EXPECT_EQ(prompt.shown[0].buttons, MsgButtons::OKCancel);
        EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Text1->text().isEmpty());
        EXPECT_EQ(form->focusWidget(), form->Text1);
        QTest::keyClicks(form->Text1, "120");
        QTest::keyClick(form->Text1, Qt::Key_Return);
    });
    browser.findChild<QPushButton*>("cmdNumber")->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.state->win.ViewTopEntry, 116);
    EXPECT_EQ(p.state->win.ViewSelRow, 5);

    test::WhenModal([](QWidget* w) {
        QTest::keyClicks(w->focusWidget(), "3");
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    browser.findChild<QPushButton*>("cmdNumber")->click();
    EXPECT_EQ(p.state->win.ViewTopEntry, 116);
    EXPECT_EQ(p.state->win.ViewSelRow, 5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    browser.Unload();
}

}  // namespace
}  // namespace zob
