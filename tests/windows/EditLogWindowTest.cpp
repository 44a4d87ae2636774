// The QSO edit dialog as a window: its layouts, capitals, a leave-check on Tab, and OK writing the file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "logfile/LogCopy.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "support/TestSupport.h"
#include "mainwindow/MenuHandlers.h"
#include "mainwindow/qt/EditLog.h"
#include "support/LogOpening.h"
#include "windows/CaretX.h"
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
        EXPECT_TRUE(ParseDataText(*state, test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
        // The country of the log's K1 calls, which the judgement of an edit looks up.
        EXPECT_TRUE(ParseCountryText(*state, "United States:  05:  08:  NA:  37.53:  91.67:  5.0:  K:\n"
                                             "    AA,K,N,W;\n"));
        test::WriteTestLog(path, contest, true, RecordForm::Full60, 3);
        fake.prompt.AnswerFile(path);
        mnuFileOpenLog_Click(app);
        for (int n = 1; n <= 3; ++n) LoggedEntry(*state, n).QSODate = 5158;  // 05/15/28
        LoggedEntry(*state, 3).Mult = contest == Sweepstakes ? "A05EM" : "14";
        if (contest == CQWW) LoggedEntry(*state, 3).HisNr = 14;  // a zone the entry takes
    }
    void Open() {
        state->log.EditLastEntry = true;
        edit = std::make_unique<EditLog>(app, &logForm);
        edit->show();
        (void)QTest::qWaitForWindowExposed(edit.get());
        edit->activateWindow();
        (void)QTest::qWaitForWindowActive(edit.get());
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
        if (c.contest == Sweepstakes) { EXPECT_EQ(d.Box("Text12")->text(), "EMA"); }
        SavePng(*d.edit, std::string("editlog-") + c.png + ".png");
    }
}

// The Mult box of the Sprint and NAQP layouts shows the widest multiplier they store whole: a table row
// as its padded name (Sprint's KH6), an unlisted North American country as its text (NAQP's VP2V).
TEST(EditLogWindow, TheWidestMultiplierShowsWholeInTheMultBox) {
    struct Case {
        Int16 contest;
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{Sprint, "KH6", "KH6"}, Case{NAQP, "VP2V", "VP2V"}}) {
        SCOPED_TRACE(c.stored);
        Dialog d(c.contest);
        std::string stored = c.stored;
        if (c.contest == Sprint) {
            for (int r = 1; r <= 72; ++r)
                if (d.state->ref.SprintMults(r, 1) == c.stored) stored = std::to_string(r);
            ASSERT_NE(stored, c.stored) << "KH6 is a row of the delivered Sprint table";
        }
        LoggedEntry(*d.state, 3).Mult = stored;
        d.Open();
        QLineEdit* box = d.Box("Text12");
        ASSERT_EQ(QString(box->text()).trimmed(), c.shown);
        // Tabbed into, as the operator reaches it: the text selected, the caret at its end.
        box->setFocus();
        box->selectAll();
        box->end(false);
        const int end = test::CaretX(box);
        box->home(false);
        const int start = test::CaretX(box);
        EXPECT_NEAR(end - start, box->fontMetrics().horizontalAdvance(box->text()), 1) << "scrolled: cut at the left";
        EXPECT_GE(start, 0);
        EXPECT_LT(end, box->width());
        SavePng(*d.edit, std::string("editlog-widest-mult-") + c.shown + ".png");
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

// Each word of the exchange row's caption starts over its own box and ends before the next word's box,
// measured in the label's font, and the label shows its last word whole: every contest's layout, the
// boxes each word names taken from the layouts' table.
TEST(EditLogWindow, EachCaptionStandsOverItsOwnBox) {
    using Words = std::vector<std::pair<const char*, const char*>>;
    const Words common{{"Callsign", "Text5"}, {"My #", "Text6"}, {"His #", "Text7"}, {"Multiplier", "Text8"},
                       {"Points", "Text9"}};
    const Words stateProv{{"Callsign", "Text5"}, {"My #", "Text6"}, {"State/Prov", "Text8"}, {"Points", "Text9"}};
    const Words nameMult{{"Callsign", "Text5"}, {"My #", "Text6"}, {"His #", "Text7"},
                         {"Name", "Text10"},    {"Mult", "Text12"}, {"Points", "Text9"}};
    struct Case {
        Int16 contest;
        bool wve;
        Int16 hisNr;
        Words words;
    };
    const Case cases[] = {
        {ARRLDX, false, 5, stateProv},
        {ARRLDX, true, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"Power", "Text7"}, {"Mult", "Text8"},
                           {"Points", "Text9"}}},
        {ZOB, false, 5, common},
        {CQWW, false, 5, common},
        {Sprint, false, 5, nameMult},
        {Sweepstakes, false, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"His #", "Text7"}, {"Prec", "Text10"},
                                 {"Ck", "Text11"}, {"Sec", "Text12"}, {"Points", "Text9"}}},
        {WPX, false, 5, common},
        {AllAsian, false, 5, common},
        {PAQP, false, 5, common},
        {NAQP, false, 5, nameMult},
        {ARRL10, false, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"His #", "Text7"}, {"Points", "Text9"}}},
        {ARRL10, false, 0, stateProv},
        {NEQP, false, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"County", "Text8"}, {"Points", "Text9"}}},
        {GenericLog, false, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"Notes", "Text8"}}},
        {CWOpen, false, 5, {{"Callsign", "Text5"}, {"My #", "Text6"}, {"His #", "Text7"}, {"Name", "Text10"},
                            {"Points", "Text9"}}},
    };
    for (const Case& c : cases) {
        const std::string layout = std::to_string(c.contest) + (c.wve ? " W/VE" : "") + " nr " + std::to_string(c.hisNr);
        Dialog d(c.contest);
        d.state->contest.ARRLSideWVE = c.wve;
        LoggedEntry(*d.state, 3).HisNr = c.hisNr;
        d.Open();
        auto* label = d.edit->findChild<QLabel*>("Label2");
        ASSERT_TRUE(label);
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        int from = 0;
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            const auto [word, box] = c.words[i];
            const int at = static_cast<int>(text.indexOf(QString::fromLatin1(word), from));
            ASSERT_GE(at, 0) << layout << ": " << word << " in '" << text.toStdString() << "'";
            from = at + static_cast<int>(std::strlen(word));
            const int left = label->x() + metrics.horizontalAdvance(text.left(at));
            const int right = label->x() + metrics.horizontalAdvance(text.left(from));
            const QLineEdit* under = d.Box(box);
            EXPECT_TRUE(under->isVisible()) << layout << ": " << box;
            EXPECT_GE(left, under->x()) << layout << ": " << word;
            EXPECT_LT(left, under->x() + under->width()) << layout << ": " << word << " starts past " << box;
            if (i + 1 < c.words.size())
                EXPECT_LT(right, d.Box(c.words[i + 1].second)->x()) << layout << ": " << word << " runs on";
            else
                EXPECT_LE(right, label->x() + label->width()) << layout << ": the last word is cut";
        }
        EXPECT_LE(label->x() + label->width(), d.edit->width()) << layout;
        SavePng(*d.edit, "editlog-captions-" + std::to_string(c.contest) + (c.hisNr ? "" : "-nonr") +
                             (c.wve ? "-wve" : "") + ".png");
    }
}

// The field of a record that a row of the refusals' walk corrects.
std::string Field(const LogEntry60& q, std::string_view field) {
    if (field == "HisNr") return std::to_string(q.HisNr);
    if (field == "QSOTime") return std::to_string(q.QSOTime);
    if (field == "Band") return std::to_string(q.BandModeIndex);
    if (field == "Call") return q.Call.Trimmed();
    if (field == "Name") return q.Name.Trimmed();
    return q.Mult.Trimmed();
}

// Enter pressed in a box after a refusal's cause typed into it: the one message, the focus on the box at
// fault with its text selected, the file as it was; the correction typed there and Enter store it. One
// row per contest, and rows for the call and the band. The stored QSO's exchange is one the contest takes.
TEST(EditLogWindow, ARefusalLeadsToTheBoxAtFaultAndTheCorrectionTypedThereIsStored) {
    struct Case {
        Int16 contest;
        bool wve;         // ARRL DX: the own station in W/VE
        Int16 hisNr;      // stored (ARRL 10 m: 0 is a W/VE station's QSO)
        const char* mult; // stored
        const char* from; // the box the cause is typed into, Enter pressed there
        const char* typed;
        const char* message;
        const char* atFault;
        const char* correction;
        const char* field;
        const char* stored;
    };
    const Case cases[] = {
        {ARRLDX, true, 100, "", "Text7", "2000", "Power must be between 1 and 1500.", "Text7", "150", "HisNr", "150"},
        {ARRLDX, false, 0, "CT", "Text8", "ZZ",
         "W/VE Multiplier is Invalid.  Use only the abbreviations in the Multiplier table.", "Text8", "ma", "Mult", "MA"},
        {ZOB, false, 103, " 1", "Text7", "abc", "Exchange must begin with a number", "Text7", "5", "HisNr", "5"},
        {CQWW, false, 14, "", "Text7", "99", "Enter zone between 1 and 40.", "Text7", "15", "HisNr", "15"},
        {CQWW, false, 14, "", "Text5", "dl1abc d", "A callsign cannot contain a blank.  Correct the call field.", "Text5",
         "dl1abc", "Call", "DL1ABC"},
        // The name box left empty: the refusal is the name's, whatever box Enter is pressed in.
        {Sprint, false, 103, " 1", "Text10", "", "Incomplete Exchange", "Text10", "bob", "Name", "BOB"},
        {Sweepstakes, false, 103, "A05CT", "Text12", "xx",
         "Not a legal multiplier.  Mults must match one of those displayed in Multiplier window.", "Text12", "ema",
         "Mult", "A05EM"},
        {Sweepstakes, false, 103, "A05CT", "Text7", "", "Exchange must begin with a number", "Text7", "7", "HisNr", "7"},
        {WPX, false, 103, "", "Text7", "abc", "Number must be between 1 and 9999.", "Text7", "14", "HisNr", "14"},
        {AllAsian, false, 40, "", "Text7", "100", "Enter two-digit age between 00 and 99.", "Text7", "45", "HisNr", "45"},
        {PAQP, false, 103, " 1", "Text8", "zzzz", "Multiplier is Invalid.", "Text8", "all", "Mult", "2"},
        // A stored county the table lacks, Enter pressed in His # holding 0: the county's refusal alone,
        // His # not checked on the focus's way to the county box.
        {PAQP, false, 103, "ZZZZ", "Text7", "0", "Multiplier is Invalid.", "Text8", "all", "Mult", "2"},
        {NAQP, false, 0, " 1", "Text12", "", "Incomplete Exchange", "Text12", "ma", "Mult", "2"},
        {ARRL10, false, 0, "CT", "Text8", "zz", "W/VE Multiplier is Invalid.", "Text8", "ma", "Mult", "MA"},
        {NEQP, false, 103, " 1", "Text8", "zzzz", "Multiplier is Invalid.", "Text8", "har", "Mult", "2"},
        {GenericLog, false, 0, "", "Text4", "1975", "Minutes must be between 00 and 59.", "Text4", "1959", "QSOTime",
         "1959"},
        {CWOpen, false, 103, "", "Text10", "", "Incomplete Exchange", "Text10", "bob", "Name", "BOB"},
        // No band chosen; Down chooses the list's first band, 10 m (CW: band-mode 1).
        {CQWW, false, 14, "", "BandBox", "", "Please choose the band of the QSO.", "BandBox", "", "Band", "1"},
    };
    for (const Case& c : cases) {
        const std::string row = std::to_string(c.contest) + " " + c.from + " '" + c.typed + "'";
        Dialog d(c.contest);
        d.state->contest.ARRLSideWVE = c.wve;
        LoggedEntry(*d.state, 3).HisNr = c.hisNr;
        LoggedEntry(*d.state, 3).Mult = c.mult;
        if (c.contest == ARRL10) LoggedEntry(*d.state, 3).BandModeIndex = 1;  // 10 m CW, the contest's one band
        d.Open();
        const std::string file = test::ReadFileBytes(d.path);
        QWidget* from = std::string_view(c.from) == "BandBox" ? static_cast<QWidget*>(d.edit->BandBox) : d.Box(c.from);
        if (from == d.edit->BandBox) {
            d.edit->BandBox->setCurrentIndex(-1);
            from = d.Box("Text5");
        } else {
            from->setFocus();
            QApplication::processEvents();
            d.Box(c.from)->selectAll();
            if (*c.typed) QTest::keyClicks(from, c.typed);
            else QTest::keyClick(from, Qt::Key_Delete);
        }
        d.fake.prompt.Answer(MsgResult::OK);
        QTest::keyClick(from, Qt::Key_Return);
        if (d.fake.prompt.shown.size() != 1u) {
            ADD_FAILURE() << row << ": one refusal, one box, not " << d.fake.prompt.shown.size();
            continue;
        }
        EXPECT_EQ(d.fake.prompt.shown[0].text, c.message) << row;
        EXPECT_TRUE(d.edit->isVisible()) << row;
        QWidget* atFault = std::string_view(c.atFault) == "BandBox" ? static_cast<QWidget*>(d.edit->BandBox)
                                                                   : d.Box(c.atFault);
        EXPECT_EQ(QApplication::focusWidget(), atFault) << row << ": the focus is on " << c.atFault;
        EXPECT_EQ(test::ReadFileBytes(d.path), file) << row;
        if (atFault == d.edit->BandBox) QTest::keyClick(atFault, Qt::Key_Down);
        else QTest::keyClicks(atFault, c.correction);
        QTest::mouseClick(d.edit->CmdOK, Qt::LeftButton);
        EXPECT_EQ(d.fake.prompt.shown.size(), 1u) << row << ": " << d.fake.prompt.shown.back().text;
        EXPECT_EQ(d.edit->result(), QDialog::Accepted) << row;
        std::vector<LogEntry60> qsos;
        ASSERT_TRUE(ReadLogQsos(d.path, RecordForm::Full60, qsos).ok);
        ASSERT_EQ(qsos.size(), 3u);
        EXPECT_EQ(Field(qsos[2], c.field), c.stored) << row;
    }
}

}  // namespace
}  // namespace zob
