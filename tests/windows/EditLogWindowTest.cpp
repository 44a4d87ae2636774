// The QSO edit dialog as a window: its layouts, capitals, a leave-check on Tab, and OK writing the file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "logfile/LogCopy.h"
#include "mainwindow/MenuHandlers.h"
#include "mainwindow/qt/EditLog.h"
#include "support/LogOpening.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

using test::SavePng;

struct Dialog : test::ProgramWindows<> {
    std::string path = dir.File("edit.ZOB");
    std::unique_ptr<EditLog> edit;

    explicit Dialog(Int16 contest) {
        services.realLoad = true;
        FillBandNames(*state);
        test::WriteTestLog(path, contest, true, RecordForm::Full60, 3);
        fake.prompt.AnswerFile(path);
        mnuFileOpenLog_Click(app);
        state->ref.SSMults(9, 1) = "EMA";
        state->ref.SSShortForms[9] = "EM";
        for (int n = 1; n <= 3; ++n) LoggedEntry(*state, n).QSODate = 5158;  // 05/15/28
        LoggedEntry(*state, 3).Mult = contest == Sweepstakes ? "A05EM" : "14";
        if (contest == CQWW) LoggedEntry(*state, 3).HisNr = 14;  // a zone the entry takes
    }
    void Open() {
        state->log.EditLastEntry = true;
        edit = std::make_unique<EditLog>(app, &logForm);
        edit->show();
        QTest::qWaitForWindowExposed(edit.get());
        edit->activateWindow();
        QTest::qWaitForWindowActive(edit.get());
    }
    QLineEdit* Box(const char* name) { return edit->TextBox(name); }
};

TEST(EditLogWindow, EachLayoutShowsTheLastQSO) {
    struct Case {
        Int16 contest;
        bool wve;
        const char* png;
    };
    for (const Case& c : {Case{CQWW, false, "common"}, Case{ARRLDX, true, "arrldx-wve"},
                          Case{Sprint, false, "sprint"}, Case{Sweepstakes, false, "ss"},
                          Case{CWOpen, false, "cwopen"}, Case{GenericLog, false, "generic"}}) {
        Dialog d(c.contest);
        d.state->contest.ARRLSideWVE = c.wve;
        d.Open();
        EXPECT_EQ(d.edit->windowTitle(), "Edit Log Entry");
        EXPECT_EQ(d.edit->objectName(), "EditLog");
        EXPECT_EQ(d.Box("Text5")->text(), "K1AAC") << "the call without the record's padding";
        EXPECT_EQ(d.Box("Text1")->text(), "05/15/28") << "the year of the build's decade, as the log browser shows it";
        EXPECT_TRUE(d.Box("Text5")->hasFocus()) << c.png;
        EXPECT_EQ(d.edit->BandBox->currentText(), "20");
        EXPECT_FALSE(d.Box("Text6")->isEnabled());
        EXPECT_EQ(d.Box("Text10")->isVisible(), c.contest == Sprint || c.contest == Sweepstakes || c.contest == CWOpen);
        if (c.contest == Sweepstakes) EXPECT_EQ(d.Box("Text12")->text(), "EMA");
        SavePng(*d.edit, std::string("editlog-") + c.png + ".png");
    }
}

TEST(EditLogWindow, TypedLettersAreCapitalsAndOKWritesTheFile) {
    Dialog d(CQWW);
    d.Open();
    auto* call = d.Box("Text5");
    QTest::keyClicks(call, "w1xyz");
    EXPECT_EQ(call->text(), "W1XYZ") << "the stored call was selected whole";
    // Leaving an empty received number is refused and the box takes the focus back.
    d.Box("Text7")->setFocus();
    d.Box("Text7")->clear();
    d.fake.prompt.Answer(MsgResult::OK);
    QTest::keyClick(d.Box("Text7"), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(d.fake.prompt.shown.size(), 1u) << "one check, one message";
    EXPECT_EQ(d.fake.prompt.shown[0].text, "Number must be between 1 and 9999.");
    EXPECT_TRUE(d.Box("Text7")->hasFocus());
    QTest::keyClicks(d.Box("Text7"), "5");
    SavePng(*d.edit, "editlog-edited.png");
    QTest::mouseClick(d.edit->CmdOK, Qt::LeftButton);
    EXPECT_EQ(d.edit->result(), QDialog::Accepted);
    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(d.path, RecordForm::Full60, qsos).ok);
    ASSERT_EQ(qsos.size(), 3u);
    EXPECT_EQ(qsos[2].Call, "W1XYZ");
    EXPECT_EQ(qsos[2].HisNr, 5);
    EXPECT_TRUE(d.state->log.LogEdited);
}

}  // namespace
}  // namespace zob
