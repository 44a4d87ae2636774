// File Open, the recent files, Backup, the View, Winkey, Preferences and Help menus, the window click,
// the resize handler and the clock, on recording windows with scripted answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/PlainToolWindow.h"
#include "logfile/LogCopy.h"
#include "mainwindow/LogFormHandlers.h"
#include "mainwindow/MenuHandlers.h"
#include "support/FailingFileWriter.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"
#include "support/LogOpening.h"

namespace zob {
namespace {

using test::AppFixture;
using test::ReadFileBytes;
using test::WriteFileBytes;
using test::WriteTestLog;

namespace fs = std::filesystem;

// A program whose loader opens logs with the test's opening phase.
struct Opener : AppFixture {
    Opener() { services.openExisting = &test::OpenChosenLog; }
    std::string Log(const std::string& name) const { return dir.File(name); }
    // A log opened from the dialog: `name` in the program folder.
    void OpenFromDialog(const std::string& path) {
        fake.prompt.AnswerFile(path);
        mnuFileOpenLog_Click(app);
    }
};

// The log at `path` is open as a named log with `qsos` QSOs, the last one `lastCall`, and no log
// choice is pending, cancelled or made over a log that stays open.
void ExpectNamedLogOpen(const ProgramState& s, const std::string& path, int qsos, const std::string& lastCall) {
    EXPECT_EQ(s.log.LogState, LogInNamedFile);
    EXPECT_EQ(s.log.LogFilePath, path);
    EXPECT_EQ(s.log.QSONr, qsos + 1);
    EXPECT_EQ(s.log.Log60[qsos].Call, lastCall);
    EXPECT_FALSE(s.log.OpenLogRequest);
    EXPECT_FALSE(s.log.PreviousLogOpen);
    EXPECT_FALSE(s.log.LogChoiceCancelled);
}

// ---------------------------------------------------------------- File Open and the recent files

TEST(FileOpen, WithoutALogTheChosenLogIsLoadedAndNamed) {
    Opener f;
    const std::string path = f.Log("k1abc-cqww.ZOB");
    WriteTestLog(path, CQWW, true, RecordForm::Full60, 3);
    f.state->radio.RadioActive[2] = true;
    f.OpenFromDialog(path);

    const ProgramState& s = *f.state;
    ExpectNamedLogOpen(s, path, 3, "K1AAC");
    EXPECT_EQ(s.settings.RecentFiles[1], path);
    const LogFormModel& m = f.logForm.model;
    EXPECT_TRUE(m.mnuFileSave.visible);
    EXPECT_TRUE(m.mnuFileBackup.enabled);  // a named log can be backed up
    EXPECT_EQ(m.mnuFileArray[0].caption, path);
    EXPECT_EQ(f.services.radiosStarted, std::vector<int>{2});
    EXPECT_TRUE(f.fake.prompt.AllAnswersUsed());
}

TEST(FileOpen, ACancelledDialogLeavesNoLogAndClearsTheRequest) {
    Opener f;
    f.fake.prompt.AnswerFile(std::nullopt);
    mnuFileOpenLog_Click(f.app);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_FALSE(f.state->log.LogChoiceCancelled);
    EXPECT_FALSE(f.state->log.PreviousLogOpen);
    EXPECT_TRUE(f.services.radiosStarted.empty());
}

TEST(FileOpen, WithANamedLogOpenOnlyYesClosesIt) {
    Opener f;
    const std::string first = f.Log("first.ZOB"), second = f.Log("second.ZOB");
    WriteTestLog(first, WPX, true, RecordForm::Full60, 5);
    WriteTestLog(second, Sprint, true, RecordForm::Full60, 2);
    f.OpenFromDialog(first);
    ASSERT_EQ(f.state->log.QSONr, 6);

    // No: nothing changes.
    f.fake.prompt.Answer(MsgResult::No);
    const int saves = f.services.settingsSaves;
    mnuFileOpenLog_Click(f.app);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "A log file is already open.  Do you want to open a different one?");
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Log Already Opened");
    EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.state->log.LogFilePath, first);
    EXPECT_EQ(f.services.settingsSaves, saves);

    // Yes: the settings are saved, the old log's tool windows close, the new log comes in.
    f.fake.prompt.Answer(MsgResult::Yes);
    f.OpenFromDialog(second);
    EXPECT_GT(f.services.settingsSaves, saves);
    EXPECT_EQ(f.state->log.LogFilePath, second);
    EXPECT_EQ(f.state->contest.ContestType, Sprint);
    EXPECT_EQ(f.state->log.QSONr, 3);
    EXPECT_EQ(f.state->settings.RecentFiles[1], second);
    EXPECT_EQ(f.state->settings.RecentFiles[2], first);
}

TEST(FileOpen, WithAnUnsavedLogCancelKeepsItAndNoLeavesTheWorkingFileForRecovery) {
    Opener f;
    f.contestDialog.choose = [](ProgramState& s) {
        s.contest.ContestType = GenericLog;
        s.contest.ModeAllowed[2] = true;
    };
    mnuFileNewLog_Click(f.app);
    ASSERT_EQ(f.state->log.LogState, LogInWorkingFile);

    f.fake.prompt.Answer(MsgResult::Cancel);
    mnuFileOpenLog_Click(f.app);
    ASSERT_FALSE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.prompt.shown.back().text, "Save current log file? ");
    EXPECT_EQ(f.fake.prompt.shown.back().title, "Save Current File?");
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);

    const std::string other = f.Log("other.ZOB");
    WriteTestLog(other, ARRLDX, true, RecordForm::Full60, 1);
    f.fake.prompt.Answer(MsgResult::No);
    f.OpenFromDialog(other);
    EXPECT_EQ(f.state->log.LogFilePath, other);
    EXPECT_TRUE(fs::exists(f.WorkingFile()));
}

// With the program's own opening phase: a file that is no log this program can read, chosen in the
// dialog or clicked in the recent list, gets a message; the log that was open stays open as it was, the
// recent list keeps its order, and the program goes on.
TEST(FileOpen, AFileThatIsNoLogLeavesTheOpenLogAsItWas) {
    std::string random(1000, '\0');
    std::mt19937 gen(41);
    for (char& c : random) c = static_cast<char>(gen());
    // Bytes 16-17 of the header above 0: the DOS-era marker that half of all files carry by chance.
    random[16] = '\x35';
    random[17] = '\x12';
    const std::string noContestBytes = test::HeaderBytes(1, "XX CW", ' ');
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"random.ZOB", random, "Open Existing ZOB Log File", "is not a log this program can read"},
        {"notes.ZOB", "K1ABC logged on 14025 kHz\r\nDL1XYZ logged on 7012 kHz\r\n", "Open Existing ZOB Log File",
         "is not a log this program can read"},
        {"dos.ZOB", test::HeaderBytes(0, "WW CW", ' ', 3), "Incompatible file format error",
         "load the file into ZOB for DOS, version 4.5 or later and follow instructions."},
        {"xx.ZOB", noContestBytes, "Open Existing ZOB Log File", "its header names no contest"},
        {"short.ZOB", "two\nlines\n", "Open Existing ZOB Log File", "shorter than the 26-byte log header"},
    };
    for (bool fromRecentList : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromRecentList ? " from the recent list" : " from the dialog"));
            AppFixture f;
            f.services.realLoad = true;
            const std::string good = f.dir.File("good.ZOB"), other = f.dir.File("other.ZOB"), bad = f.dir.File(c.name);
            WriteTestLog(good, CQWW, true, RecordForm::Full60, 2);
            WriteTestLog(other, WPX, true, RecordForm::Full60, 1);
            WriteFileBytes(bad, c.bytes);
            f.state->settings.RecentFiles[1] = other;
            f.state->settings.RecentFiles[2] = bad;
            f.fake.prompt.AnswerFile(good);
            mnuFileOpenLog_Click(f.app);
            ASSERT_EQ(f.state->log.LogState, LogInNamedFile);
            const auto recent = f.state->settings.RecentFiles;
            const int saves = f.services.settingsSaves;

            f.fake.prompt.shown.clear();
            f.fake.prompt.Answer(MsgResult::Yes);  // a log is already open
            f.fake.prompt.Answer(MsgResult::OK);   // the refusal
            if (fromRecentList) {
                ASSERT_EQ(f.logForm.model.mnuFileArray[2].caption, bad);
                mnuFileArray_Click(f.app, 2);
            } else {
                f.fake.prompt.AnswerFile(bad);
                mnuFileOpenLog_Click(f.app);
            }
            EXPECT_FALSE(f.fake.end.ended) << "the program goes on";
            EXPECT_TRUE(f.fake.prompt.AllAnswersUsed());
            ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
            EXPECT_EQ(f.fake.prompt.shown[1].title, c.title);
            EXPECT_NE(f.fake.prompt.shown[1].text.find(c.text), std::string::npos) << f.fake.prompt.shown[1].text;
            const ProgramState& s = *f.state;
            ExpectNamedLogOpen(s, good, 2, "K1AAB");
            EXPECT_EQ(s.contest.ContestType, CQWW);
            EXPECT_TRUE(f.logForm.model.InData[0].visible);
            EXPECT_TRUE(f.logForm.model.mnuView.visible);
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.settings.RecentFiles[k], recent[k]) << k;
            EXPECT_EQ(f.services.settingsSaves, saves);
            EXPECT_EQ(ReadFileBytes(bad), c.bytes) << "the refused file is left as it was";

            // The program goes on: the next choice opens.
            f.fake.prompt.Answer(MsgResult::Yes);
            f.fake.prompt.AnswerFile(other);
            mnuFileOpenLog_Click(f.app);
            EXPECT_EQ(f.state->log.LogFilePath, other);
            EXPECT_EQ(f.state->contest.ContestType, WPX);
        }
    }
}

TEST(RecentFiles, AVanishedFileIsReportedAndNothingElseChanges) {
    Opener f;
    const std::string gone = f.Log("gone.ZOB");
    f.state->settings.RecentFiles[1] = gone;
    f.logForm.model.Load(*f.state);
    f.fake.prompt.Answer(MsgResult::OK);
    mnuFileArray_Click(f.app, 0);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "The selected data file " + gone + " doesn't exist.  Make another selection.");
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File Opening Error");
    EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.state->settings.RecentFiles[1], gone);  // the list is not pruned
    EXPECT_EQ(f.state->log.LogState, NoLog);

    // A folder where the log was is no log either.
    fs::create_directories(gone);
    f.fake.prompt.Answer(MsgResult::OK);
    mnuFileArray_Click(f.app, 0);
    EXPECT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.state->log.LogState, NoLog);
}

// The item asked for is opened even when a log is open and the main window is laid out anew.
TEST(RecentFiles, ThirdItemWithALogOpenOpensItWithoutTheDialog) {
    Opener f;
    const std::string a = f.Log("a.ZOB"), b = f.Log("b.ZOB"), c = f.Log("c.ZOB");
    WriteTestLog(a, CQWW, true, RecordForm::Full60, 1);
    WriteTestLog(b, Sprint, true, RecordForm::Named36, 2);
    WriteTestLog(c, WPX, false, RecordForm::Short26, 4, "2");
    f.state->settings.RecentFiles[1] = a;
    f.state->settings.RecentFiles[2] = b;
    f.state->settings.RecentFiles[3] = c;
    f.logForm.model.Load(*f.state);

    mnuFileArray_Click(f.app, 0);
    EXPECT_EQ(f.state->log.LogFilePath, a);
    ASSERT_EQ(f.logForm.model.mnuFileArray[2].caption, c);

    f.fake.prompt.Answer(MsgResult::Yes);  // a log is already open
    mnuFileArray_Click(f.app, 2);
    EXPECT_TRUE(f.fake.prompt.fileDialogs.empty());
    EXPECT_EQ(f.state->log.LogFilePath, c);
    EXPECT_EQ(f.state->log.QSONr, 5);
    EXPECT_EQ(f.state->log.Log26[4].Call, "K1AAD");
    EXPECT_EQ(f.state->contest.ContestType, WPX);
    // Opened from entry 3: it heads the list, and stands in it only there.
    EXPECT_EQ(f.state->settings.RecentFiles[1], c);
    EXPECT_EQ(f.state->settings.RecentFiles[2], a);
    EXPECT_EQ(f.state->settings.RecentFiles[3], b);
    EXPECT_EQ(f.state->settings.RecentFiles[4], "");
}

// A recent entry clicked while the open log is unsaved: Yes to the question and a Save As put the saved
// log at the head of the list and move the others down (the fourth out of it), and still the log
// clicked is the one opened.
TEST(RecentFiles, TheLogClickedOpensAfterASaveAsReordersTheList) {
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        Opener f;
        const std::string logs[] = {f.Log("a.ZOB"), f.Log("b.ZOB"), f.Log("c.ZOB"), f.Log("d.ZOB")};
        for (int k = 0; k < 4; ++k) {
            WriteTestLog(logs[k], CQWW, true, RecordForm::Full60, k + 1);
            f.state->settings.RecentFiles[k + 1] = logs[k];
        }
        f.contestDialog.choose = [](ProgramState& s) {
            s.contest.ContestType = GenericLog;
            s.contest.ModeAllowed[2] = true;
        };
        mnuFileNewLog_Click(f.app);
        ASSERT_EQ(f.state->log.LogState, LogInWorkingFile);
        ASSERT_EQ(f.logForm.model.mnuFileArray[static_cast<std::size_t>(item)].caption, logs[item]);

        const std::string saved = f.Log("new.ZOB");
        f.fake.prompt.Answer(MsgResult::Yes);  // "Save current log file?"
        f.fake.prompt.AnswerFile(saved);       // Save As
        mnuFileArray_Click(f.app, item);
        EXPECT_TRUE(f.fake.prompt.AllAnswersUsed());
        EXPECT_TRUE(fs::exists(saved));
        ExpectNamedLogOpen(*f.state, logs[item], item + 1,
                           "K1AA" + std::string(1, static_cast<char>('A' + item)));
        // The log opened heads the list, the saved one follows, and no log stands in it twice.
        std::vector<std::string> expected = {logs[item], saved};
        for (int k = 0; k < 4 && expected.size() < 4; ++k)
            if (k != item) expected.push_back(logs[k]);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.state->settings.RecentFiles[k], expected[k - 1]) << k;
    }
}

// With the program's own opening: a log opened under another spelling of its path is the entry the
// list has for it, not a second one.
TEST(RecentFiles, ALogOpenedUnderAnotherSpellingOfItsPathStandsInTheListOnce) {
    AppFixture f;
    f.services.realLoad = true;
    const fs::path folder = fs::canonical(f.dir.Path());
    fs::create_directory(folder / "logs");
    fs::create_directory_symlink(folder / "logs", folder / "link");
    const std::string a = (folder / "logs" / "a.ZOB").string(), b = (folder / "logs" / "b.ZOB").string();
    WriteTestLog(a, CQWW, true, RecordForm::Full60, 2);
    WriteTestLog(b, WPX, true, RecordForm::Full60, 1);
    f.state->settings.RecentFiles[1] = b;
    f.state->settings.RecentFiles[2] = a;
    for (const std::string& spelling :
         {(folder / "logs" / "." / "a.ZOB").string(), (folder / "link" / "a.ZOB").string(),
          folder.string() + "/logs/../logs//a.ZOB"}) {
        SCOPED_TRACE(spelling);
        if (f.state->log.LogState != NoLog) f.fake.prompt.Answer(MsgResult::Yes);  // a log is already open
        f.fake.prompt.AnswerFile(spelling);
        mnuFileOpenLog_Click(f.app);
        EXPECT_EQ(f.state->log.LogFilePath, a);
        EXPECT_EQ(f.state->log.QSONr, 3);
        EXPECT_EQ(f.state->settings.RecentFiles[1], a);
        EXPECT_EQ(f.state->settings.RecentFiles[2], b);
        EXPECT_EQ(f.state->settings.RecentFiles[3], "");
    }
}

// ---------------------------------------------------------------- Backup

struct WithOpenLog : Opener {
    std::string stick;
    std::string logPath;
    std::vector<LogEntry60> qsos;
    void Open(Int16 contest, RecordForm form, int count, const char* digit = nullptr) {
        logPath = Log("k1abc.ZOB");
        qsos = WriteTestLog(logPath, contest, true, form, count, digit);
        OpenFromDialog(logPath);
        ASSERT_EQ(state->log.LogState, LogInNamedFile);
    }
    void MapDrive(const char* letter) {
        stick = dir.File("stick");
        fs::create_directories(stick);
        WriteFileBytes(dir.File("devices.ini"),
                       std::string("[Com]\r\nCom01=/dev/ttyUSB0\r\n\r\n[Drives]\r\n") + letter + " = " + stick + "\r\n");
    }
    std::string Target() const { return stick + "/k1abc.ZOB"; }
};

TEST(Backup, NoDriveDoesNothingAndSaysNothing) {
    WithOpenLog f;
    f.Open(CQWW, RecordForm::Full60, 2);
    f.MapDrive("E");
    for (const char* none : {"[none]", ""}) {
        f.state->settings.BackUpDrive = none;
        mnuFileBackup_Click(f.app);
    }
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_FALSE(fs::exists(f.Target()));
}

// The copy is written from memory in the log's own record form: header first, QSO n as record n + 1.
TEST(Backup, AMappedDriveGetsTheLogInItsOwnRecordForm) {
    struct Case {
        Int16 contest;
        RecordForm form;
        int qsos;
        const char* digit;
        std::uintmax_t size;
    };
    for (const Case c : {Case{CQWW, RecordForm::Full60, 100, nullptr, 101u * 60},
                         Case{Sprint, RecordForm::Named36, 7, nullptr, 8u * 36},
                         Case{WPX, RecordForm::Short26, 4, "2", 5u * 26},
                         Case{ARRLDX, RecordForm::Full60, 0, nullptr, 26u}}) {
        WithOpenLog f;
        f.Open(c.contest, c.form, c.qsos, c.digit);
        f.MapDrive("e");
        f.state->settings.BackUpDrive = "E";
        f.logForm.visible = true;
        const int activations = f.logForm.activations;
        mnuFileBackup_Click(f.app);
        EXPECT_TRUE(f.fake.prompt.shown.empty());
        ASSERT_TRUE(fs::exists(f.Target())) << c.contest;
        EXPECT_EQ(fs::file_size(f.Target()), c.size) << c.contest;
        // What was on disk comes back byte for byte: the log and its backup are the same file.
        EXPECT_EQ(ReadFileBytes(f.Target()), ReadFileBytes(f.logPath)) << c.contest;
        EXPECT_FALSE(f.logForm.waitCursor);
        EXPECT_EQ(f.logForm.activations, activations + 1);
    }
}

TEST(Backup, TheCopyHoldsWhatIsInMemory) {
    WithOpenLog f;
    f.Open(CQWW, RecordForm::Full60, 3);
    f.MapDrive("H");
    f.state->settings.BackUpDrive = "H";
    f.state->log.Log60[2].Call = "EDITED";  // an edit not yet reloaded
    mnuFileBackup_Click(f.app);
    std::vector<LogEntry60> back;
    ASSERT_TRUE(ReadLogQsos(f.Target(), RecordForm::Full60, back).ok);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].Call, "EDITED");
    EXPECT_EQ(back[2], f.qsos[2]);
}

TEST(Backup, AnUnmappedDriveIsNotAvailableUntilItIsMapped) {
    WithOpenLog f;
    f.Open(CQWW, RecordForm::Full60, 2);
    f.state->settings.BackUpDrive = "F";
    // Cancel: nothing is written.
    f.fake.prompt.Answer(MsgResult::Cancel);
    mnuFileBackup_Click(f.app);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "Drive unavailable.  If it's a removable disk drive, insert a disk.");
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::RetryCancel);

    // A drive mapped to a folder that is not there (a stick not plugged in) is no better.
    f.MapDrive("F");
    fs::remove_all(f.stick);
    f.fake.prompt.Answer(MsgResult::Retry);
    f.fake.prompt.Answer(MsgResult::Cancel);
    mnuFileBackup_Click(f.app);
    EXPECT_EQ(f.fake.prompt.shown.size(), 3u);
    EXPECT_FALSE(fs::exists(f.Target()));
    EXPECT_FALSE(f.logForm.waitCursor);
}

TEST(Backup, AFailedWriteKeepsTheEarlierBackupAndRetryFinishesIt) {
    WithOpenLog f;
    f.Open(CQWW, RecordForm::Full60, 50);
    f.MapDrive("E");
    f.state->settings.BackUpDrive = "E";
    WriteFileBytes(f.Target(), "earlier backup");
    FailingFileWriter full(FailingFileWriter::AfterBytes{1000});
    f.fake.prompt.Answer(MsgResult::Cancel);
    mnuFileBackup_Click(f.app, full);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_EQ(ReadFileBytes(f.Target()), "earlier backup");
    // No temporary file is left on the stick.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.stick), fs::directory_iterator()), 1);

    // A flush that fails once (a stick pulled and put back): Retry writes the whole copy.
    struct SyncFailsOnce : PosixFileWriter {
        int syncs = 0;
        IoResult Sync() override {
            if (++syncs == 1) return IoResult::FromErrno(EIO, "stick", "flush");
            return PosixFileWriter::Sync();
        }
    } once;
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::Retry);
    mnuFileBackup_Click(f.app, once);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(fs::file_size(f.Target()), 51u * 60);
    EXPECT_EQ(ReadFileBytes(f.Target()), ReadFileBytes(f.logPath));
}

// ---------------------------------------------------------------- View menu

struct ViewCase {
    void (*click)(AppContext&);
    ControlState LogFormModel::*item;
    PlainToolWindow test::AppFixture::*window;
    bool unloads;  // switching off closes the window rather than hiding it
};

TEST(ViewMenu, EachItemShowsAndHidesItsWindowAndKeepsItsCheckMark) {
    const ViewCase cases[] = {
        {&mnuViewCW_Click, &LogFormModel::mnuViewCW, &AppFixture::viewMac, true},
        {&mnuViewDvK_Click, &LogFormModel::mnuViewDvK, &AppFixture::audio, false},
        {&mnuViewLog_Click, &LogFormModel::mnuViewLog, &AppFixture::viewlog, false},
        {&mnuViewMults_Click, &LogFormModel::mnuViewMults, &AppFixture::viewMult, false},
        {&mnuViewQSOStats_Click, &LogFormModel::mnuViewQSOStats, &AppFixture::qsoStats, false},
        {&mnuviewCheckPartial_Click, &LogFormModel::mnuviewCheckPartial, &AppFixture::partial, true},
        {&mnuViewARRLUSVEMults_Click, &LogFormModel::mnuViewARRLUSVEMults, &AppFixture::usve, false},
        {&mnuViewMVCounties_Click, &LogFormModel::mnuViewMVCounties, &AppFixture::mvcty, false},
        {&mnuViewZnCty_Click, &LogFormModel::mnuViewZnCty, &AppFixture::viewZnCty, false},
    };
    for (const ViewCase& c : cases) {
        AppFixture f;
        PlainToolWindow& w = f.*(c.window);
        ControlState& item = f.logForm.model.*(c.item);
        c.click(f.app);
        EXPECT_TRUE(w.Visible()) << w.Name();
        EXPECT_TRUE(item.checked) << w.Name();
        c.click(f.app);
        EXPECT_FALSE(w.Visible()) << w.Name();
        EXPECT_FALSE(item.checked) << w.Name();
        EXPECT_EQ(w.Loaded(), !c.unloads) << w.Name();
        c.click(f.app);
        EXPECT_TRUE(w.Visible()) << w.Name();
        EXPECT_EQ(w.loads, c.unloads ? 2 : 1) << w.Name();  // an unloaded window is created again
        EXPECT_EQ(f.logForm.activations, 3) << w.Name();
    }
}

TEST(ViewMenu, CheckPartialSwitchesPartialMatchingWithItsWindow) {
    AppFixture f;
    mnuviewCheckPartial_Click(f.app);
    EXPECT_TRUE(f.state->settings.SCPEnabled);
    mnuviewCheckPartial_Click(f.app);
    EXPECT_FALSE(f.state->settings.SCPEnabled);
    EXPECT_EQ(f.partial.unloads, 1);
}

TEST(ViewMenu, TheLogBrowserShowsWhereItLastStood) {
    AppFixture f;
    f.state->win.ViewlogGoToEnd = true;
    mnuViewLog_Click(f.app);
    EXPECT_FALSE(f.state->win.ViewlogGoToEnd);
    EXPECT_EQ(f.services.viewlogResizes, 1);
    mnuViewLog_Click(f.app);
    EXPECT_EQ(f.services.viewlogResizes, 1);
}

TEST(ViewMenu, NamesReachTheirItems) {
    AppFixture f;
    EXPECT_TRUE(ViewMenuItem_Click(f.app, "mnuViewZnCty"));
    EXPECT_TRUE(f.viewZnCty.Visible());
    EXPECT_FALSE(ViewMenuItem_Click(f.app, "mnuViewNothing"));
}

// ---------------------------------------------------------------- Resize

TEST(Resize, MinimisingHidesTheCheckedWindowsAndRestoringBringsBackOnlyThose) {
    AppFixture f;
    f.state->contest.ContestType = CQWW;
    LogFormModel& m = f.logForm.model;
    mnuViewLog_Click(f.app);
    mnuViewQSOStats_Click(f.app);
    f.viewlog.SetGeometry({100, 200, 3000, 4000});
    mnuViewMults_Click(f.app);
    mnuViewMults_Click(f.app);  // switched off by its item
    f.viewMult.Show();          // shown by other means: not wanted all the same

    m.Minimized = true;
    LogFormResize(f.app);
    EXPECT_FALSE(f.viewlog.Visible());
    EXPECT_FALSE(f.qsoStats.Visible());
    EXPECT_TRUE(m.mnuViewLog.checked);

    m.Minimized = false;
    f.viewMult.Hide();
    LogFormResize(f.app);
    EXPECT_TRUE(f.viewlog.Visible());
    EXPECT_TRUE(f.qsoStats.Visible());
    EXPECT_FALSE(f.viewMult.Visible());
    EXPECT_EQ(f.viewlog.Geometry(), (TwipRect{100, 200, 3000, 4000}));
}

TEST(Resize, ACWOpenLogNeverShowsTheMultiplierWindow) {
    AppFixture f;
    f.state->contest.ContestType = CWOpen;
    f.logForm.model.mnuViewMults.checked = true;
    LogFormResize(f.app);
    EXPECT_FALSE(f.viewMult.Visible());
    EXPECT_FALSE(f.logForm.model.mnuViewMults.checked);
}

TEST(Resize, TheBottomRowStaysOnTheLowerEdge) {
    AppFixture f;
    LogFormModel& m = f.logForm.model;
    m.Height = 6000;
    LogFormResize(f.app);
    EXPECT_EQ(m.FileIDLabel.top, 4660);
    EXPECT_EQ(m.TimeGMTLabel.top, 4880);
    EXPECT_EQ(m.TimeLocalLabel.top, 4880);
    EXPECT_EQ(m.LabelSendingMsg.top, 4880);
    EXPECT_EQ(m.KeyboardCWText.top, 4665);
    EXPECT_EQ(m.Line1.top, 4645);
}

// ---------------------------------------------------------------- Clock

TEST(Clock, CaptionsByWhichClockTheComputerKeeps) {
    struct Case {
        const char* isGMT;
        const char* correction;
        int h, m, s;
        const char* gmt;
        const char* local;
    };
    const Case cases[] = {
        {"True", "8", 2, 15, 9, "GMT: 0215:09", "LocalTime: 18:15:09"},
        {"False", "5", 20, 59, 59, "GMT: 01:59:59", "Local Time: 2059:59"},
        // The comparison is exact: "true" means the computer keeps local time.
        {"true", "5", 20, 59, 59, "GMT: 01:59:59", "Local Time: 2059:59"},
        // Only the hour moves, by the correction rounded half to even: 9.5 -> 10, 8.5 -> 8.
        {"False", "-3.5", 13, 0, 7, "GMT: 10:00:07", "Local Time: 1300:07"},
        {"False", "-4.5", 13, 0, 7, "GMT: 08:00:07", "Local Time: 1300:07"},
        {"True", "", 0, 0, 0, "GMT: 0000:00", "LocalTime: 00:00:00"},
        // A correction of more than a day still gives an hour of the day.
        {"False", "49", 23, 1, 2, "GMT: 00:01:02", "Local Time: 2301:02"},
    };
    for (const Case& c : cases) {
        ClockTexts t = ClockCaptions(c.isGMT, c.correction, c.h, c.m, c.s);
        EXPECT_EQ(t.gmt, c.gmt) << c.isGMT << " " << c.correction;
        EXPECT_EQ(t.local, c.local) << c.isGMT << " " << c.correction;
    }
}

TEST(Clock, TicksSetTheLabelsAndRefreshTheStatisticsEveryTenthTick) {
    AppFixture f;
    f.state->settings.IsGMTFlag = "True";
    f.state->settings.TimeCorrection = "8";
    f.fake.clock.now = LocalDateTime{2026, 12, 12, 2, 15, 9};
    f.state->contest.ContestType = CQWW;
    for (int i = 0; i < 10; ++i) Timer1_Timer(f.app);
    EXPECT_EQ(f.services.statsUpdates, 0);
    Timer1_Timer(f.app);
    EXPECT_EQ(f.services.statsUpdates, 1);
    for (int i = 0; i < 20; ++i) Timer1_Timer(f.app);
    EXPECT_EQ(f.services.statsUpdates, 3);
    EXPECT_EQ(f.logForm.model.TimeGMTLabel.caption, "GMT: 0215:09");
    EXPECT_EQ(f.logForm.model.TimeLocalLabel.caption, "LocalTime: 18:15:09");
}

TEST(Clock, WithoutAContestTheClocksRunButTheStatisticsDoNot) {
    AppFixture f;
    f.fake.clock.now = LocalDateTime{2026, 12, 12, 20, 59, 59};
    f.state->settings.TimeCorrection = "5";
    for (int i = 0; i < 30; ++i) Timer1_Timer(f.app);
    EXPECT_EQ(f.services.statsUpdates, 0);
    EXPECT_EQ(f.logForm.model.TimeGMTLabel.caption, "GMT: 01:59:59");
}

// ---------------------------------------------------------------- Winkey, Preferences, Help, click

TEST(OtherMenus, WinkeyPreferencesAndHelpReachTheirTargets) {
    AppFixture f;
    f.state->log.HelpFilePath = "/data/zobwin130Help";
    mnuWinkeyOpen_Click(f.app);
    EXPECT_TRUE(f.state->keyer.WinkeyPortOpen);
    mnuWinkeyClose_Click(f.app);
    EXPECT_EQ(f.services.winkeyOpens, 1);
    EXPECT_EQ(f.services.winkeyCloses, 1);

    mnuFileSetup_Click(f.app);  // main window hidden: it does not take the focus
    f.logForm.visible = true;
    mnuFileSetup_Click(f.app);
    EXPECT_EQ(f.setupDialog.shown, 2);
    EXPECT_EQ(f.logForm.activations, 1);

    mnuHelpContents_Click(f.app);
    mnuHelpContestRules_Click(f.app);
    mnuHelpKeyboardCommands_Click(f.app);
    EXPECT_EQ(f.fake.help.calls, (std::vector<HelpCall>{{"/data/zobwin130Help", 0, 0},
                                                         {"/data/zobwin130Help", 15, 100},
                                                         {"/data/zobwin130Help", 15, 101}}));
}

TEST(OtherMenus, HelpWithoutABrowserSaysWhereThePageIs) {
    AppFixture f;
    f.state->log.HelpFilePath = "/data/zobwin130Help";
    f.fake.help.browserStarts = false;
    f.fake.prompt.Answer(MsgResult::OK);
    mnuHelpKeyboardCommands_Click(f.app);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Help");
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "No web browser could be started to show the help.  The page is "
              "/data/zobwin130Help/keyboard-commands.html.");
}

TEST(OtherMenus, AClickOnTheWindowFocusesTheCallBoxOnlyWhenItIsShown) {
    AppFixture f;
    f.logForm.model.Load(*f.state);  // no log: the call box is hidden
    Form_Click(f.app);
    EXPECT_EQ(f.logForm.callFieldFocus, 0);
    f.logForm.model.InData[0].visible = true;
    Form_Click(f.app);
    EXPECT_EQ(f.logForm.callFieldFocus, 1);
}

}  // namespace
}  // namespace zob
