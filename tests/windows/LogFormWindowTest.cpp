// The main window, the contest dialog and the File menu as real widgets: the start without a log,
// File/New through the contest dialog to a working file, Save As and Exit with scripted answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "logfile/CrashCopies.h"
#include "state/FixedTables.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

using test::ReadFileBytes;
using test::SavePng;
using test::WhenModal;
using test::WriteFileBytes;

// Started by each test itself, with or without the start-up data file delivered.
struct Program : test::ProgramWindows<> {
    // Writes a start-up file that holds one section heading and nothing under it, which is enough
    // for Start to go through. It has to be there before Start: without it Start reports the error
    // and throws ProgramEndRequested.
    void Deliver() { WriteFileBytes(services.appDir + "zobwin126.dat", "[CW Characters]\r\n"); }
    // Where a new log lives until it gets a name. Tests look for this file to tell whether a log
    // was made, moved away or deleted.
    std::string WorkingFile() const { return services.appDir + "!temp%!!.zbb"; }
};

// Picks a contest in the dialog with the mouse, the way an operator does.
void ClickContest(QWidget* dialog, const char* text) {
    auto* list = dialog->findChild<QListWidget*>("List1");
    ASSERT_NE(list, nullptr);
    // The text has to be the beginning of exactly one entry; none or several fail here before
    // anything is clicked.
    auto items = list->findItems(text, Qt::MatchStartsWith);
    ASSERT_EQ(items.size(), 1);
    // List entries are not widgets, so the click goes to the viewport at the entry's place in it.
    // Nothing scrolls the list first: the entry has to be in view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

void Click(QWidget* dialog, const char* name) {
    auto* w = dialog->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    // Near the left edge, where a check box or radio button has its mark. The middle of a wide one
    // can lie beyond its text, where Qt does not take the click.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Returns what the separate dump tool prints about a log file, so the file is checked by another
// program than the one that wrote it. If the tool cannot be run the result is empty, and the
// caller's searches in it fail.
std::string LogDump(const std::string& path) {
    std::string out;
    FILE* p = popen(("'" ZOB_LOGDUMP "' '" + path + "'").c_str(), "r");
    if (!p) return out;
    // A line longer than 255 characters comes in several pieces; appending them in turn puts it
    // together again.
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// File/New, CQ WW DX on CW from Europe, chosen with the mouse.
void NewCQWWEurope(Program& p, const char* png = nullptr) {
    // Set up before the menu action is triggered, because trigger() does not return until the
    // dialog has closed. The steps follow the dialog's own order: the contest, then the mode, then
    // the location, whose option has to leave ComboQTH enabled before "EU" can be picked from it.
    WhenModal([png](QWidget* d) {
        ClickContest(d, "CQWW DX Contest");
        Click(d, "ButtonMode1");
        Click(d, "ButtonQTH2");
        auto* combo = d->findChild<QComboBox*>("ComboQTH");
        ASSERT_TRUE(combo->isEnabled());
        combo->setCurrentIndex(combo->findText("EU"));
        if (png) SavePng(*d, png);
        Click(d, "CmdOK");
    });
    p.Action("mnuFileNewLog")->trigger();
}

// Asks for the action's own visible flag, so an entry can be checked without opening the menu it
// is in.
bool MenuShown(Program& p, const char* name) {
    return p.Action(name)->isVisible();
}

TEST(LogFormWindow, WithoutALogOnlyFileAndHelpAreOffered) {
    Program p;
    p.Deliver();
    p.Start();
    // Comes first because a child of a hidden window is never visible: the checks below that
    // InData0 and FileIDLabel are hidden would otherwise pass without meaning anything.
    ASSERT_TRUE(p.logForm.isVisible());
    EXPECT_TRUE(MenuShown(p, "mnuFile"));
    EXPECT_TRUE(MenuShown(p, "mnuHelp"));
    EXPECT_FALSE(MenuShown(p, "mnuEdit"));
    EXPECT_FALSE(MenuShown(p, "mnuView"));
    EXPECT_FALSE(MenuShown(p, "mnuRadioWK"));
    EXPECT_FALSE(MenuShown(p, "mnuFileSave"));
    EXPECT_FALSE(MenuShown(p, "mnuFileBackup"));
    EXPECT_TRUE(MenuShown(p, "mnuFileNewLog"));
    EXPECT_TRUE(MenuShown(p, "mnuFileSetup"));
    EXPECT_FALSE(p.logForm.Control("InData0")->isVisible());
    EXPECT_FALSE(p.logForm.Control("FileIDLabel")->isVisible());
    EXPECT_EQ(p.logForm.windowTitle(), "ZOBWIN130");
    SavePng(p.logForm, "logform-no-log.png");
}

TEST(LogFormWindow, FileNewWithCQWWEuropeCWMakesTheWorkingFile) {
    Program p;
    p.Deliver();
    p.Start();
    NewCQWWEurope(p, "chcoform-cqww-cw-eu.png");

    ASSERT_TRUE(std::filesystem::exists(p.WorkingFile()));
    // A new log without QSOs is 26 bytes long; the dump's qsos=0 below confirms that it is empty.
    // Later tests use the same size to tell that a log is there and untouched.
    EXPECT_EQ(std::filesystem::file_size(p.WorkingFile()), 26u);
    const std::string dump = LogDump(p.WorkingFile());
    // The header carries the contest and mode as one ID, "WW CW", not the name shown in the list
    // or in the caption.
    EXPECT_NE(dump.find("header id=WW CW digit=6 format=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("qsos=0"), std::string::npos) << dump;

    EXPECT_EQ(p.state->log.LogState, LogInWorkingFile);
    // The continent picked in the combo box has reached the contest's state.
    EXPECT_EQ(p.state->contest.OwnContinent, "EU");
    EXPECT_TRUE(MenuShown(p, "mnuView"));
    EXPECT_TRUE(MenuShown(p, "mnuEdit"));
    EXPECT_TRUE(MenuShown(p, "mnuFileSave"));
    auto* call = qobject_cast<QLineEdit*>(p.logForm.Control("InData0"));
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(p.logForm.Control("FileIDLabel"))->text(),
              "Log: [Unnamed] - - Contest: CQWW DX CW");
    EXPECT_EQ(qobject_cast<QLabel*>(p.logForm.Control("lblExchange"))->text(), "  Zone");
    EXPECT_EQ(qobject_cast<QScrollBar*>(p.logForm.Control("ScrollCWPC"))->value(), 28);
    EXPECT_TRUE(p.Action("mnuViewCW")->isChecked());
    // The loading display goes once it has been on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.bkgdForm.isVisible(); }, 2000));
    SavePng(p.logForm, "logform-cqww-cw.png");
}

TEST(LogFormWindow, FileNewWithTheKeyboardChoosesTheHighlightedContest) {
    Program p;
    p.Deliver();
    p.Start();
    WhenModal([](QWidget* d) {
        // Down from the home contest to CQ WW, then Enter for OK.
        auto* list = d->findChild<QListWidget*>("List1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        // Sent to the dialog and not to the list, so it acts as Enter on the default button. No
        // mode or location is chosen in this test, and the working file is made all the same.
        QTest::keyClick(d, Qt::Key_Return);
    });
    p.Action("mnuFileNewLog")->trigger();
    EXPECT_EQ(p.state->contest.ContestType, CQWW);
    EXPECT_EQ(std::filesystem::file_size(p.WorkingFile()), 26u);
}

TEST(LogFormWindow, CancelInTheContestDialogLeavesNoLog) {
    Program p;
    p.Deliver();
    p.Start();
    WhenModal([](QWidget* d) {
        // A contest is picked before Cancel, so the test shows that a choice already made is
        // dropped as well.
        ClickContest(d, "WPX");
        Click(d, "CmdCancel");
    });
    p.Action("mnuFileNewLog")->trigger();
    EXPECT_EQ(p.state->log.LogState, NoLog);
    EXPECT_FALSE(std::filesystem::exists(p.WorkingFile()));
    EXPECT_FALSE(MenuShown(p, "mnuView"));
    EXPECT_FALSE(p.logForm.Control("InData0")->isVisible());
}

TEST(LogFormWindow, MainWindowLaidOutForOtherContests) {
    struct Case {
        const char* entry;
        const char* option;  // a mode or location option to click, or nullptr
        const char* png;
        const char* heading;
        const char* caption;
    };
    // Each case gets a Program of its own, so the layout made for one contest cannot carry over
    // into the next. ButtonMode0 is what gives the second caption its SSB.
    for (Case c :
         {Case{"ZOB -- TARN", nullptr, "logform-zob-in.png", "Exchange", "Log: [Unnamed] - - Contest: ZOB"},
          Case{"SS -- ARRL", "ButtonMode0", "logform-ss-phone.png", "Exchange",
               "Log: [Unnamed] - - Contest: SS  SSB"},
          Case{"[GENERIC]", nullptr, "logform-generic.png", " Notes",
               "Log: [Unnamed] - - Contest: [Generic]"}}) {
        Program p;
        p.Deliver();
        p.Start();
        WhenModal([c](QWidget* d) {
            ClickContest(d, c.entry);
            if (c.option) Click(d, c.option);
            Click(d, "CmdOK");
        });
        p.Action("mnuFileNewLog")->trigger();
        EXPECT_EQ(qobject_cast<QLabel*>(p.logForm.Control("lblExchange"))->text(), c.heading);
        EXPECT_EQ(qobject_cast<QLabel*>(p.logForm.Control("FileIDLabel"))->text(), c.caption);
        SavePng(p.logForm, c.png);
    }
}

TEST(LogFormWindow, SaveAsMovesTheLogToItsNameAndExitEnds) {
    Program p;
    p.Deliver();
    p.Start();
    NewCQWWEurope(p);
    const std::string named = p.dir.File("cqww2024.ZOB");
    // The file name is queued before the action, since Save As asks for it while trigger() runs.
    p.fake.prompt.AnswerFile(named);
    p.Action("mnuFileSave")->trigger();
    EXPECT_EQ(std::filesystem::file_size(named), 26u);
    // The log was moved, not copied: the named file has the 26 bytes and the working file is gone.
    EXPECT_FALSE(std::filesystem::exists(p.WorkingFile()));
    EXPECT_EQ(p.state->log.LogState, LogInNamedFile);
    auto* caption = qobject_cast<QLabel*>(p.logForm.Control("FileIDLabel"));
    // Just the end of the caption is compared, as the part before it depends on the test's
    // directory; the full path is checked in the tool tip.
    EXPECT_TRUE(caption->text().endsWith(" - - Contest: CQWW DX CW"));
    EXPECT_EQ(caption->toolTip().toStdString(), named);
    EXPECT_TRUE(p.Action("mnuFileBackup")->isEnabled());

    p.fake.prompt.Answer(MsgResult::Yes);
    p.Action("mnuFileExit")->trigger();
    ASSERT_FALSE(p.fake.prompt.shown.empty());
    EXPECT_EQ(p.fake.prompt.shown.back().text, "Exit ZOBWIN?");
    // The end is recorded with its exit code, here 0, and the test goes on running. An empty value
    // would mean that no end was requested.
    EXPECT_EQ(p.logForm.EndRequested(), 0);
    EXPECT_TRUE(std::filesystem::exists(named));
}

TEST(LogFormWindow, ExitWithAnUnsavedLogAnsweredNoDeletesTheWorkingFile) {
    Program p;
    p.Deliver();
    p.Start();
    NewCQWWEurope(p);
    // This No answers "Save Log?" and not the exit question, so the program still ends, and the
    // log that was not saved goes with its working file.
    p.fake.prompt.Answer(MsgResult::No);
    p.Action("mnuFileExit")->trigger();
    ASSERT_FALSE(p.fake.prompt.shown.empty());
    EXPECT_EQ(p.fake.prompt.shown.back().title, "Save Log?");
    EXPECT_EQ(p.logForm.EndRequested(), 0);
    EXPECT_FALSE(std::filesystem::exists(p.WorkingFile()));
}

TEST(LogFormWindow, ExitWithoutALogAnsweredNoKeepsTheProgramRunning) {
    Program p;
    p.Deliver();
    p.Start();
    // With no log open, No refuses the exit itself. That is the opposite outcome of the same
    // answer in the test above, where it only declined the save.
    p.fake.prompt.Answer(MsgResult::No);
    p.Action("mnuFileExit")->trigger();
    EXPECT_FALSE(p.logForm.EndRequested().has_value());
    EXPECT_TRUE(p.logForm.isVisible());
}

TEST(LogFormWindow, TheCloseBoxAsksAndCancelKeepsTheWindowAndItsLog) {
    Program p;
    p.Deliver();
    p.Start();
    NewCQWWEurope(p);
    p.fake.prompt.Answer(MsgResult::Cancel);
    p.logForm.close();
    EXPECT_TRUE(p.logForm.isVisible());
    // Cancel leaves the working file as it was, at the 26 bytes of an empty log, and no end is
    // requested.
    EXPECT_EQ(std::filesystem::file_size(p.WorkingFile()), 26u);
    EXPECT_FALSE(p.logForm.EndRequested().has_value());
}

TEST(LogFormWindow, ACrashedWorkingLogAnsweredNoIsRotatedIntoTheUnsavedLogs) {
    Program p;
    p.Deliver();
    const std::string app = p.services.appDir;
    // A working file found at the start counts as a log left by a crash. The contents differ so
    // that each file can be followed through the rotation.
    WriteFileBytes(p.WorkingFile(), "crashed");
    WriteFileBytes(UnsavedLogPath(app, 1), "one");
    WriteFileBytes(UnsavedLogPath(app, 2), "two");
    WriteFileBytes(UnsavedLogPath(app, 3), "three");
    // Start asks about the crashed log, so the answer has to be queued before it.
    p.fake.prompt.Answer(MsgResult::No);
    p.Start();
    EXPECT_EQ(p.fake.prompt.shown.at(0).buttons, MsgButtons::YesNo);
    EXPECT_FALSE(std::filesystem::exists(p.WorkingFile()));
    // Each copy moves up one place and the crashed log takes the first: "one" goes from 1 to 2,
    // "two" from 2 to 3, and "three" is dropped from the last place.
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 1)), "crashed");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 2)), "one");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 3)), "two");
    EXPECT_TRUE(p.logForm.isVisible());
    EXPECT_FALSE(MenuShown(p, "mnuView"));
}

TEST(LogFormWindow, AMissingStartUpDataFileIsReportedAndTheProgramEnds) {
    Program p;
    p.fake.prompt.Answer(MsgResult::OK);
    // Deliver is left out on purpose here. The end comes as an exception out of Start, before the
    // main window is shown.
    EXPECT_THROW(p.Start(), ProgramEndRequested);
    ASSERT_EQ(p.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(p.fake.prompt.shown[0].title, "Error Reading Initiation File");
    EXPECT_FALSE(p.logForm.isVisible());
}

TEST(LogFormWindow, ActiveBandsDialogStoresTheTicks) {
    Program p;
    p.Deliver();
    p.Start();
    NewCQWWEurope(p);
    // Band 7 has to be off to begin with, because the dialog is expected below to hide its box.
    ASSERT_FALSE(p.state->contest.BandEnabled[7]);
    WhenModal([](QWidget* d) {
        auto* b80 = d->findChild<QCheckBox*>("BandBox5");
        // The box has to be ticked first, so that the single click clears it. BandBox5 goes with
        // BandEnabled[5].
        ASSERT_TRUE(b80->isChecked());
        QTest::mouseClick(b80, Qt::LeftButton, {}, QPoint(6, b80->height() / 2));
        EXPECT_FALSE(d->findChild<QCheckBox*>("BandBox7")->isVisible());
        SavePng(*d, "bandmode-cqww.png");
        QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.Action("mnuEditSelectBands")->trigger();
    EXPECT_FALSE(p.state->contest.BandEnabled[5]);
    // A band that was not clicked keeps its setting when the dialog stores the ticks.
    EXPECT_TRUE(p.state->contest.BandEnabled[3]);
}

// The voice keyer's Call and Exchange boxes: a render shows what the model holds and never writes it to
// the settings, even a face laid out from the design with both boxes cleared; the operator's click and
// Space on a box are what change a setting.
TEST(LogFormWindow, OnlyTheOperatorChangesAVoiceSwitchsSetting) {
    // Neither Deliver nor Start is called: the state is filled by hand and the form is loaded and
    // shown directly.
    Program p;
    ProgramState& st = *p.state;
    FillBandNames(st);
    st.settings.DVKSendCallEnabled = st.settings.DVKSendExchEnabled = true;
    st.log.LogState = LogInWorkingFile;
    st.contest.ContestType = WPX;
    st.radio.CurBand = 11;  // 20 m phone: the boxes shown
    LogFormModel& m = p.logForm.Model();
    // Design lays out the face with its defaults, Load fills it from the state, and Render carries
    // the model to the widgets. Design has to come before Load, since it clears both boxes.
    m.Design();
    m.Load(st);
    p.logForm.Render();
    p.logForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.logForm));
    auto* call = p.logForm.findChild<QCheckBox*>("CheckCall");
    auto* exchange = p.logForm.findChild<QCheckBox*>("CheckExchange");
    ASSERT_NE(call, nullptr);
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(call->isChecked());
    EXPECT_TRUE(exchange->isChecked());
    SavePng(p.logForm, "mainwindow-voice-switches.png");

    // Design without Load leaves the boxes cleared while the settings are still on. Rendering that
    // changes the widget from ticked to cleared, which must not be taken for a click.
    m.Design();
    p.logForm.Render();
    EXPECT_FALSE(call->isChecked());
    EXPECT_TRUE(st.settings.DVKSendCallEnabled);
    EXPECT_TRUE(st.settings.DVKSendExchEnabled);

    // The ticks come back from the settings, which the render of the cleared face left alone.
    m.Load(st);
    p.logForm.Render();
    ASSERT_TRUE(call->isVisible() && call->isChecked());
    QTest::mouseClick(call, Qt::LeftButton, {}, QPoint(6, call->height() / 2));
    EXPECT_FALSE(st.settings.DVKSendCallEnabled);
    // A click changes the model along with the setting, so the next render does not put the old
    // tick back.
    EXPECT_FALSE(m.CheckCall.checked);
    EXPECT_TRUE(st.settings.DVKSendExchEnabled);
    exchange->setFocus();
    QTest::keyClick(exchange, Qt::Key_Space);
    EXPECT_FALSE(st.settings.DVKSendExchEnabled);
    EXPECT_FALSE(m.CheckExchange.checked);
}

}  // namespace
}  // namespace zob
