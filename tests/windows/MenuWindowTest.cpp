// The main window's File Open, recent files, Backup, View, Winkey, Preferences and Help items, the
// resize handler and the clock, driven through the real menu actions with scripted answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/LogFormHandlers.h"
#include "support/PlainToolWindow.h"
#include "support/LogOpening.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::SavePng;
using test::WriteFileBytes;
using test::WriteTestLog;

// Started with the start-up data file in place; the opening of a log is scripted.
struct Program : test::ProgramWindows<> {
    // The scripted opener and the data file must both be in place before Start(), because Start()
    // brings the program up in that folder with those services. A test that wants another opener
    // has to swap services.openExisting afterwards, as the reload test further down does.
    Program() {
        services.openExisting = &test::OpenChosenLog;
        WriteFileBytes(services.appDir + "zobwin126.dat", "[CW Characters]\r\n");
        Start();
    }
    // The path is queued before the trigger, since the file dialog is answered from the script
    // while trigger() is still running. When a log is already open, the caller must also have
    // queued a Yes for the question about it.
    void OpenFromDialog(const std::string& path) {
        fake.prompt.AnswerFile(path);
        Action("mnuFileOpenLog")->trigger();
    }
    void Png(const char* name) { SavePng(logForm, name); }
};

TEST(MenuWindow, OpenFromTheDialogThenFromTheRecentList) {
    Program p;
    // The two logs differ in contest, record layout and number of QSOs, so the state alone tells
    // which of them is loaded.
    const std::string cqww = p.dir.File("cqww.ZOB"), sprint = p.dir.File("sprint.ZOB");
    WriteTestLog(cqww, CQWW, true, RecordForm::Full60, 12);
    WriteTestLog(sprint, Sprint, true, RecordForm::Named36, 5);

    p.OpenFromDialog(cqww);
    ASSERT_EQ(p.state->log.LogState, LogInNamedFile);
    ASSERT_FALSE(p.fake.prompt.fileDialogs.empty());
    EXPECT_EQ(p.fake.prompt.fileDialogs.back().title, "Open Existing ZOB Log File");
    EXPECT_TRUE(p.Action("mnuView")->isVisible());
    EXPECT_TRUE(p.Action("mnuFileBackup")->isEnabled());
    // Twelve QSOs are on file, so the label already names the next one, 13.
    EXPECT_EQ(p.Text("QSONrLabel"), "QSO Nr  13    (20m CW)");
    // The file opened last stands at index 0 of the recent list. Opening the sprint log pushes
    // this path down to index 1, and choosing it there brings it back to index 0.
    EXPECT_EQ(p.Action("mnuFileArray0")->text().toStdString(), cqww);
    EXPECT_TRUE(p.Action("mnuFileArray0")->isVisible());
    p.Png("menus-open-cqww-from-dialog.png");

    // Open while a log is open: answered Yes, the other log comes in.
    p.fake.prompt.Answer(MsgResult::Yes);
    p.OpenFromDialog(sprint);
    ASSERT_FALSE(p.fake.prompt.shown.empty());
    EXPECT_EQ(p.fake.prompt.shown.back().title, "Log Already Opened");
    EXPECT_EQ(p.state->contest.ContestType, Sprint);
    EXPECT_EQ(p.Action("mnuFileArray1")->text().toStdString(), cqww);

    // The recent list: item 2 brings the CQ WW log back without a dialog.
    const std::size_t dialogs = p.fake.prompt.fileDialogs.size();
    // The sprint log is still open, so choosing a recent file asks the same question as File Open
    // and needs its own Yes. The dialog count taken just before shows that the path came from the
    // list.
    p.fake.prompt.Answer(MsgResult::Yes);
    p.Action("mnuFileArray1")->trigger();
    EXPECT_EQ(p.fake.prompt.fileDialogs.size(), dialogs);
    EXPECT_EQ(p.state->log.LogFilePath, cqww);
    EXPECT_EQ(p.state->log.QSONr, 13);
    EXPECT_EQ(p.Action("mnuFileArray0")->text().toStdString(), cqww);
    // Two paths and two Yes answers were queued in all. One left over would mean that an expected
    // question or dialog never came up.
    EXPECT_TRUE(p.fake.prompt.AllAnswersUsed());
}

TEST(MenuWindow, AVanishedRecentFileIsReported) {
    Program p;
    // The ampersand matters: Qt reads a single "&" in an action's text as a mnemonic mark, so the
    // menu has to double it, while the error message must still give the path with a single one.
    const std::string gone = p.dir.File("w&p.ZOB");
    WriteTestLog(gone, WPX, true, RecordForm::Full60, 1);
    p.OpenFromDialog(gone);
    // The file goes only after it has been opened, so the recent list keeps an entry with nothing
    // behind it.
    fs::remove(gone);
    // The path is shown as it is, its "&" no mnemonic.
    EXPECT_EQ(p.Action("mnuFileArray0")->text(), QString::fromStdString(p.dir.File("w&&p.ZOB")));
    p.fake.prompt.Answer(MsgResult::OK);
    p.Action("mnuFileArray0")->trigger();
    ASSERT_FALSE(p.fake.prompt.shown.empty());
    EXPECT_EQ(p.fake.prompt.shown.back().text,
              "The selected data file " + gone + " doesn't exist.  Make another selection.");
    EXPECT_EQ(p.fake.prompt.shown.back().title, "File Opening Error");
    EXPECT_EQ(p.state->log.LogState, LogInNamedFile);  // the open log stays open
    EXPECT_TRUE(p.logForm.Control("InData0")->isVisible());
}

TEST(MenuWindow, BackupToAMappedAndToAnUnmappedDrive) {
    Program p;
    const std::string log = p.dir.File("k1abc.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 100);
    p.OpenFromDialog(log);
    const std::string stick = p.dir.File("stick");
    fs::create_directories(stick);
    // Drive letters are mapped to folders by the [Drives] section of devices.ini. The file is
    // written after start-up and after the log was opened, so the backup passes only if the
    // mapping is read later than that.
    WriteFileBytes(p.dir.File("devices.ini"), "[Drives]\r\nE=" + stick + "\r\n");

    p.state->settings.BackUpDrive = "E";
    p.Action("mnuFileBackup")->trigger();
    EXPECT_TRUE(p.fake.prompt.shown.empty());
    // The file holds one 60-byte record more than its 100 QSOs: 101 * 60 = 6060 bytes.
    EXPECT_EQ(fs::file_size(stick + "/k1abc.ZOB"), 101u * 60);
    EXPECT_EQ(ReadFileBytes(stick + "/k1abc.ZOB"), ReadFileBytes(log));

    // G has no line in devices.ini, so the backup cannot find its target and asks. Cancel must end
    // the attempt: exactly one box is shown, and the log stays open.
    p.state->settings.BackUpDrive = "G";
    p.fake.prompt.Answer(MsgResult::Cancel);
    p.Action("mnuFileBackup")->trigger();
    ASSERT_EQ(p.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(p.fake.prompt.shown[0].text,
              "Drive unavailable.  If it's a removable disk drive, insert a disk.");
    EXPECT_EQ(p.state->log.LogState, LogInNamedFile);
}

TEST(MenuWindow, ViewItemsShowAndHideTheirWindowsAndKeepTheirCheckMarks) {
    Program p;
    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    // After a CQ WW load: multipliers, statistics and the CW messages are on.
    EXPECT_TRUE(p.Action("mnuViewQSOStats")->isChecked());
    EXPECT_TRUE(p.qsoStats.Visible());
    EXPECT_TRUE(p.Action("mnuViewCW")->isChecked());

    // The pairs are copied in the loop, but each holds a pointer to the program's own window, so
    // Visible() reads the live state.
    struct Item {
        const char* action;
        PlainToolWindow* window;
    };
    for (Item i : {Item{"mnuViewLog", &p.viewlog}, Item{"mnuViewQSOStats", &p.qsoStats},
                   Item{"mnuViewCW", &p.viewMac}, Item{"mnuviewCheckPartial", &p.partial},
                   Item{"mnuViewZnCty", &p.viewZnCty}, Item{"mnuViewMults", &p.viewMult}}) {
        QAction* a = p.Action(i.action);
        ASSERT_TRUE(a->isEnabled()) << i.action;
        // Some of these windows are up after the load and others are not, so the test compares
        // with the state it found. The statistics, for example, start ticked: the first trigger
        // hides them and the second shows them again. The loop thus leaves each window as it was.
        const bool was = a->isChecked();
        a->trigger();
        EXPECT_EQ(a->isChecked(), !was) << i.action;
        EXPECT_EQ(i.window->Visible(), !was) << i.action;
        a->trigger();
        EXPECT_EQ(a->isChecked(), was) << i.action;
        EXPECT_EQ(i.window->Visible(), was) << i.action;
    }
    EXPECT_FALSE(p.Action("mnuViewMVCounties")->isEnabled());  // no county window in CQ WW
    p.Action("mnuViewLog")->trigger();
    // The menu as the operator sees it, with its check marks.
    auto* menu = p.logForm.findChild<QMenu*>("mnuView");
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, unlike exec(), so the events must be processed before the menu is
    // painted and can be saved as a picture.
    menu->popup(p.logForm.mapToGlobal(QPoint(60, 20)));
    QApplication::processEvents();
    SavePng(*menu, "menus-view-menu.png");
    menu->hide();
}

// The QSO edit dialog answered with OK: the log is reloaded.
class EditedWithOK : public EditLogDialog {
  public:
    // Returns at once without an event loop. The flag is the dialog's whole result: with it set,
    // Edit/Last Entry reloads the log once ShowModal() is back.
    void ShowModal(AppContext& app) override { app.state.log.LogEdited = true; }
};

// The rule under test is that a View item is ticked exactly when its window is visible. It is
// checked at three moments that change windows behind the menu's back or through it: after
// opening, after a reload and after post-contest processing.
TEST(MenuWindow, TheViewMenuTicksExactlyTheWindowsThatAreUp) {
    Program p;
    EditedWithOK editor;
    p.windows.EditLog = &editor;
    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    p.Action("mnuViewLog")->trigger();
    p.Action("mnuviewCheckPartial")->trigger();
    ASSERT_TRUE(p.partial.Visible());
    struct Item {
        const char* action;
        PlainToolWindow* window;
    };
    // All nine pairs are listed, also those of windows that have no use in CQ WW, since a stray
    // tick on one of them would break the rule as well.
    const Item items[] = {{"mnuViewLog", &p.viewlog},          {"mnuViewCW", &p.viewMac},
                          {"mnuViewDvK", &p.audio},            {"mnuViewMults", &p.viewMult},
                          {"mnuViewQSOStats", &p.qsoStats},    {"mnuviewCheckPartial", &p.partial},
                          {"mnuViewARRLUSVEMults", &p.usve},   {"mnuViewMVCounties", &p.mvcty},
                          {"mnuViewZnCty", &p.viewZnCty}};
    // The text in "when" goes into the failure message, because the same check runs three times
    // and the action's name alone would not tell which run failed.
    auto ticksFollowWindows = [&](const char* when) {
        for (const Item& i : items)
            EXPECT_EQ(p.Action(i.action)->isChecked(), i.window->Visible()) << i.action << ", " << when;
    };
    ticksFollowWindows("log open");

    // Edit/Last Entry, changed: the reload closes the log browser; the partial check stays up and
    // keeps its tick.
    // The program's own opening phase reloads the log, with the program's windows.
    p.services.openExisting = nullptr;
    p.services.SetWindows(&p.windows);
    p.Action("mnuEditLastEntry")->trigger();
    ASSERT_EQ(p.state->log.LogState, LogInNamedFile);
    EXPECT_FALSE(p.viewlog.Visible());
    EXPECT_TRUE(p.partial.Visible());
    EXPECT_TRUE(p.Action("mnuviewCheckPartial")->isChecked());
    ticksFollowWindows("after the reload");

    // After post-contest processing no log is open and no tool window is left up.
    p.fake.prompt.AnswerFile(log);
    // The handler is called directly, with the path for its file dialog queued just before. The
    // empty function passed last does nothing if it is called.
    mnuFilePostContest_Click(p.app, false, [] {});
    ASSERT_EQ(p.state->log.LogState, NoLog);
    // The rule alone would also hold with a window and its tick both left on, so each window is
    // first checked to be down.
    for (const Item& i : items) EXPECT_FALSE(i.window->Visible()) << i.action;
    ticksFollowWindows("after post-contest");
}

TEST(MenuWindow, MinimisingHidesTheCheckedToolWindowsAndRestoringShowsThem) {
    Program p;
    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    p.Action("mnuViewLog")->trigger();
    ASSERT_TRUE(p.viewlog.Visible());
    ASSERT_TRUE(p.qsoStats.Visible());
    p.Action("mnuViewQSOStats")->trigger();  // switched off: stays off

    // The tool windows follow the main window's state change, which arrives as an event, hence the
    // processEvents() here and after showNormal().
    p.logForm.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(p.viewlog.Visible());
    // The tick survives while the window is hidden, and it is what restoring goes by: the log
    // browser, still ticked, comes back, and the unticked statistics do not.
    EXPECT_TRUE(p.Action("mnuViewLog")->isChecked());

    p.logForm.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(p.viewlog.Visible());
    EXPECT_FALSE(p.qsoStats.Visible());
    EXPECT_TRUE(p.Action("mnuViewLog")->isChecked());
    EXPECT_FALSE(p.Action("mnuViewQSOStats")->isChecked());

    // The bottom row follows the window's height.
    p.logForm.resize(p.logForm.width(), p.logForm.height() + 60);
    QApplication::processEvents();
    const LogFormModel& m = p.logForm.Model();
    // Both labels keep a fixed distance from the model's bottom edge, so they move down with it.
    // With a Height of 6000 they would stand at 4660 and 4880.
    EXPECT_EQ(m.FileIDLabel.top, m.Height - 1340);
    EXPECT_EQ(m.TimeGMTLabel.top, m.Height - 1120);
}

TEST(MenuWindow, TheClockCaptionsComeFromTheClock) {
    Program p;
    auto* timer = p.logForm.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());  // also with no log open

    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    p.state->settings.IsGMTFlag = "False";
    p.state->settings.TimeCorrection = "5";
    // The correction of 5 hours is added to the local time: 20:59:59 becomes 25:59:59, which wraps
    // past midnight to 01:59:59. The local caption has no colon between hours and minutes.
    p.fake.clock.now = LocalDateTime{2026, 12, 12, 20, 59, 59};
    // The tick is called directly, which saves waiting a second for the timer. The fake clock
    // stands still, so a real tick in between would read the same time.
    p.logForm.Timer1_Timer();
    EXPECT_EQ(p.Text("TimeGMTLabel"), "GMT: 01:59:59");
    EXPECT_EQ(p.Text("TimeLocalLabel"), "Local Time: 2059:59");
    EXPECT_TRUE(p.logForm.Control("TimeGMTLabel")->isVisible());
    p.Png("menus-clock.png");
}

TEST(MenuWindow, HelpWinkeyAndPreferencesReachTheirTargets) {
    Program p;
    p.Action("mnuHelpContents")->trigger();
    p.Action("mnuHelpContestRules")->trigger();
    p.Action("mnuHelpKeyboardCommands")->trigger();
    const std::string help = p.services.appDir + "zobwin130Help";
    // The calls are compared in the order of the triggers. All three name the same help file,
    // built from the application folder and without an extension; only the two numbers tell the
    // topics apart.
    EXPECT_EQ(p.fake.help.calls, (std::vector<HelpCall>{{help, 0, 0}, {help, 15, 100}, {help, 15, 101}}));
    // Preferences is triggered before any log is opened, so it has to work without one.
    p.Action("mnuFileSetup")->trigger();
    EXPECT_EQ(p.setupDialog.shown, 1);

    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    p.Action("mnuWinkeyOpen")->trigger();
    p.Action("mnuWinkeyClose")->trigger();
    EXPECT_EQ(p.services.winkeyOpens, 1);
    EXPECT_EQ(p.services.winkeyCloses, 1);
}

// The captions of a menu's items as shown, separators as "-".
std::vector<std::string> Items(QMenu* menu) {
    std::vector<std::string> out;
    // Hidden actions are left out, so a list depends on the program's state as well as on the
    // menu. Captions keep their "&" marks and their blanks.
    for (QAction* a : menu->actions())
        if (a->isVisible()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

TEST(MenuWindow, TheCabrilloAndWinkeyItemsSitInTheirSubmenus) {
    Program p;
    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    auto* file = p.logForm.findChild<QMenu*>("mnuFile");
    auto* cabrillo = p.logForm.findChild<QMenu*>("mnuFilePostCQWW");
    auto* radio = p.logForm.findChild<QMenu*>("mnuRadioWK");
    auto* winkey = p.logForm.findChild<QMenu*>("mnuWinkey");
    ASSERT_TRUE(file && cabrillo && radio && winkey);
    const std::vector<std::string> fileItems = Items(file);
    // Only the first nine visible items are compared; what follows them in the File menu is left
    // open.
    const std::vector<std::string> head(fileItems.begin(), fileItems.begin() + 9);
    // The comparison is exact, so the trailing blanks in "&New " and "&Preferences " belong to the
    // captions.
    EXPECT_EQ(head, (std::vector<std::string>{"&New ", "&Open", "&Save", "&Backup", "-", "&Preferences ", "-",
                                              "Post-Contest -- Process ZOB Logfile",
                                              "Analyze ARRL DX, CQWW, WPX Cabrillo Logs"}));
    EXPECT_EQ(Items(cabrillo), (std::vector<std::string>{"Produce Rate Sheet", "Compare  2 CQWW logs"}));
    // A submenu appears in its parent as one action with the submenu's title, hence the closing
    // "Winkey" here. Its own items are found only in its own list.
    EXPECT_EQ(Items(radio), (std::vector<std::string>{"Start Radio Control", "Stop Radio Control", "Test", "-",
                                                      "Winkey"}));
    EXPECT_EQ(Items(winkey), (std::vector<std::string>{"Open Winkey", "Close Winkey"}));

    // The File menu as the operator sees it, with the Cabrillo submenu open.
    file->popup(p.logForm.mapToGlobal(QPoint(10, 20)));
    QApplication::processEvents();
    file->setActiveAction(cabrillo->menuAction());
    // The submenu is placed by hand at the File menu's right edge, level with the entry that opens
    // it, which the line before has highlighted.
    cabrillo->popup(file->mapToGlobal(QPoint(file->width(), file->actionGeometry(cabrillo->menuAction()).top())));
    QApplication::processEvents();
    SavePng(*file, "menus-file-menu.png");
    SavePng(*cabrillo, "menus-file-cabrillo-submenu.png");
    cabrillo->hide();
    file->hide();
}

TEST(MenuWindow, TheAboutBoxStaysUntilOK) {
    Program p;
    bool checked = false;
    // Queued before the trigger, because trigger() does not return while the box is up. The zero
    // timer fires inside the box's own event loop, and the locals it captures are still alive
    // there.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "About ZOBWIN");
        auto* timer = box->findChild<QTimer*>("Timer1");
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(timer->isActive());  // no splash timer from the Help menu
        SavePng(*box, "menus-about.png");
        // This click ends the modal loop and lets trigger() return.
        QTest::mouseClick(box->findChild<QWidget*>("Command1"), Qt::LeftButton);
        checked = true;
    });
    p.Action("mnuHelpAbout")->trigger();
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag, set on its last
    // line, proves that it ran to the end.
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(p.logForm.isVisible());
}

TEST(MenuWindow, AClickOnTheWindowPutsTheFocusInTheCallBox) {
    Program p;
    const std::string log = p.dir.File("cqww.ZOB");
    WriteTestLog(log, CQWW, true, RecordForm::Full60, 3);
    p.OpenFromDialog(log);
    QWidget* exchange = p.logForm.Control("InData1");
    exchange->setFocus();
    // The form's own focusWidget() is asked, not the application's, so the check holds even when
    // the window is not active.
    ASSERT_EQ(p.logForm.focusWidget(), exchange);
    QWidget* surface = p.logForm.findChild<QWidget*>("LogFormSurface");
    // QTest sends the click to the surface itself, at a point five pixels inside its right edge
    // and half way down.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 5, surface->height() / 2));
    EXPECT_EQ(p.logForm.focusWidget(), p.logForm.Control("InData0"));
}

}  // namespace
}  // namespace zob
