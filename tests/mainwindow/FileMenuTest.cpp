#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "logfile/LogFile.h"
#include "mainwindow/LogFormHandlers.h"
#include "support/FakeWindows.h"

namespace zob {
namespace {

using test::AppFixture;
using test::ReadFileBytes;
using test::WriteFileBytes;

// A program with a log in the working file: header plus one QSO, as the commit would have left it.
struct WithWorkingLog : AppFixture {
    std::string bytes;
    WithWorkingLog() {
        contestDialog.choose = [](ProgramState& s) {
            s.contest.ContestType = CQWW;
            s.contest.ModeAllowed[1] = false;
            s.contest.ModeAllowed[2] = true;
            s.contest.OwnIsW = true;
        };
        mnuFileNewLog_Click(app);
        LogEntry60 q;
        q.Call = "DL1ABC";
        q.MyNr = 1;
        EXPECT_TRUE(AppendQso(WorkingFile(), 1, q).ok);
        bytes = ReadFileBytes(WorkingFile());
        contestDialog.choose = nullptr;
    }
};

TEST(FileNew, WithoutALogTheChosenContestGetsAWorkingFile) {
    AppFixture f;
    f.contestDialog.choose = [](ProgramState& s) {
        s.contest.ContestType = WPX;
        s.contest.ModeAllowed[2] = true;
        s.contest.OwnIsVE = true;
    };
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_EQ(f.state->log.LogFilePath, f.WorkingFile());
    EXPECT_EQ(std::filesystem::file_size(f.WorkingFile()), 26u);
    EXPECT_EQ(f.logForm.model.FileIDLabel.caption, "Log: [Unnamed] - - Contest: WPX CW");
    EXPECT_TRUE(f.logForm.model.mnuFileSave.visible);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
}

TEST(FileNew, CancelInTheContestDialogLeavesNoLog) {
    AppFixture f;
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_FALSE(f.state->log.PreviousLogOpen);
    EXPECT_FALSE(std::filesystem::exists(f.WorkingFile()));
    EXPECT_FALSE(f.logForm.model.mnuView.visible);
    EXPECT_FALSE(f.logForm.model.InData[0].visible);
}

TEST(FileNew, ActiveRadiosAreStartedForTheNewLog) {
    AppFixture f;
    f.state->radio.RadioActive[2] = true;
    f.contestDialog.choose = [](ProgramState& s) { s.contest.ContestType = GenericLog; };
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(f.services.radiosStarted, std::vector<int>{2});
}

// Yes, then Cancel in the save dialog: the new log would be made in the very file that still holds
// the unsaved log, so New stops and the log stays open.
TEST(FileNew, YesWithACancelledSaveKeepsTheUnsavedLogOpen) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::Yes);
    f.fake.prompt.AnswerFile(std::nullopt);
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(f.fake.prompt.shown.at(0).text, "Save current log file? ");
    EXPECT_EQ(f.fake.prompt.shown.at(0).title, "Save Current File?");
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_EQ(f.contestDialog.shown, 1);  // only the first log's choice
    EXPECT_TRUE(f.logForm.model.InData[0].visible);
}

TEST(FileNew, NoDiscardsTheUnsavedLogAndStartsAfresh) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::No);
    f.contestDialog.choose = [](ProgramState& s) { s.contest.ContestType = Sprint; };
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(std::filesystem::file_size(f.WorkingFile()), 26u);
    EXPECT_FALSE(std::filesystem::exists(f.state->log.AppDir + "Unsaved ZOB Log 1.zob"));
    EXPECT_EQ(f.state->contest.ContestType, Sprint);
    // The log was open: the loader skipped reading the new, empty file.
    EXPECT_EQ(std::count(f.services.calls.begin(), f.services.calls.end(), "RebuildLog"), 1);
}

TEST(FileNew, YesAndASaveStartsTheNewLogAfterTheOldOneHasItsName) {
    WithWorkingLog f;
    const std::string named = f.dir.File("first.zob");
    f.fake.prompt.Answer(MsgResult::Yes);
    f.fake.prompt.AnswerFile(named);
    f.contestDialog.choose = [](ProgramState& s) { s.contest.ContestType = NAQP; };
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(ReadFileBytes(named), f.bytes);
    EXPECT_EQ(std::filesystem::file_size(f.WorkingFile()), 26u);
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_EQ(f.logForm.model.FileIDLabel.caption, "Log: [Unnamed] - - Contest: NAQP  CW");
}

TEST(FileNew, ANamedLogIsOnlyReplacedWhenTheOperatorSaysSo) {
    WithWorkingLog f;
    f.state->log.LogState = LogInNamedFile;
    f.fake.prompt.Answer(MsgResult::No);
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(f.fake.prompt.shown.at(0).text,
              "A log file is already open.  Do you want to start a new one? ");
    EXPECT_EQ(f.state->log.LogState, LogInNamedFile);
    EXPECT_EQ(f.contestDialog.shown, 1);
}

TEST(SaveAs, CopiesTheWorkingLogUnderTheNewNameAndDropsTheWorkingFile) {
    WithWorkingLog f;
    f.state->settings.OpenFilePath = "/home/op/logs";
    f.state->settings.RecentFiles[1] = "/home/op/logs/older.zob";
    const std::string chosen = f.dir.File("cqww");  // no extension: the dialog's default applies
    f.fake.prompt.AnswerFile(chosen);
    EXPECT_TRUE(mnuFileSave_Click(f.app));
    const std::string path = chosen + ".ZOB";
    EXPECT_EQ(ReadFileBytes(path), f.bytes);
    EXPECT_FALSE(std::filesystem::exists(f.WorkingFile()));
    EXPECT_EQ(f.state->log.LogState, LogInNamedFile);
    EXPECT_EQ(f.state->log.LogFilePath, path);
    EXPECT_EQ(f.state->settings.RecentFiles[1], path);
    EXPECT_EQ(f.state->settings.RecentFiles[2], "/home/op/logs/older.zob");
    EXPECT_EQ(f.state->settings.OpenFilePath, f.dir.Path().string());
    EXPECT_EQ(f.services.settingsSaves, 2);
    ASSERT_EQ(f.fake.prompt.fileDialogs.size(), 1u);
    EXPECT_EQ(f.fake.prompt.fileDialogs[0].title, "Save Current Log As");
    EXPECT_EQ(f.fake.prompt.fileDialogs[0].initialDir, "/home/op/logs");
    const LogFormModel& m = f.logForm.model;
    EXPECT_EQ(m.FileIDLabel.caption, "Log: " + ShortLogPath(path) + " - - Contest: CQWW DX CW");
    EXPECT_EQ(m.FileIDLabel.toolTip, path);
    EXPECT_TRUE(m.mnuFileBackup.enabled);
    // The File menu lists the saved log first at once, not only after the next open or new log.
    EXPECT_TRUE(m.Separator1d.visible);
    EXPECT_TRUE(m.mnuFileArray[0].visible);
    EXPECT_EQ(m.mnuFileArray[0].caption, path);
    EXPECT_TRUE(m.mnuFileArray[1].visible);
    EXPECT_EQ(m.mnuFileArray[1].caption, "/home/op/logs/older.zob");
    EXPECT_FALSE(m.mnuFileArray[2].visible);
}

TEST(SaveAs, APathAlreadyFirstInTheRecentListLeavesTheListAsItIs) {
    WithWorkingLog f;
    const std::string path = f.dir.File("again.ZOB");
    f.state->settings.RecentFiles[1] = path;
    f.state->settings.RecentFiles[2] = "/b.zob";
    f.fake.prompt.AnswerFile(path);
    EXPECT_TRUE(mnuFileSave_Click(f.app));
    EXPECT_EQ(f.state->settings.RecentFiles[1], path);
    EXPECT_EQ(f.state->settings.RecentFiles[2], "/b.zob");
    EXPECT_EQ(f.state->settings.RecentFiles[3], "");
}

TEST(SaveAs, ANameWithoutTheLogExtensionIsRefused) {
    WithWorkingLog f;
    f.fake.prompt.AnswerFile(f.dir.File("cqww.txt"));
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(mnuFileSave_Click(f.app));
    EXPECT_EQ(f.fake.prompt.shown.at(0).text, "Log file must have the extension .ZOB");
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
    // Lower case is accepted.
    f.fake.prompt.AnswerFile(f.dir.File("cqww.zob"));
    EXPECT_TRUE(mnuFileSave_Click(f.app));
}

TEST(SaveAs, AnExistingFileIsReplacedOnlyAfterOK) {
    WithWorkingLog f;
    const std::string path = f.dir.File("old.ZOB");
    WriteFileBytes(path, "an older log");
    f.fake.prompt.AnswerFile(path);
    f.fake.prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(mnuFileSave_Click(f.app));
    EXPECT_EQ(f.fake.prompt.shown.at(0).text,
              "The selected output file " + path + " already exists. OK to overwrite it?");
    EXPECT_EQ(ReadFileBytes(path), "an older log");
    f.fake.prompt.AnswerFile(path);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_TRUE(mnuFileSave_Click(f.app));
    EXPECT_EQ(ReadFileBytes(path), f.bytes);
}

// The copy goes wrong: the log stays in the working file, nothing is deleted, the operator is told.
TEST(SaveAs, AFailedCopyKeepsTheLogInTheWorkingFile) {
    WithWorkingLog f;
    f.fake.prompt.AnswerFile(f.dir.File("no-such-folder/cqww.ZOB"));
    f.fake.prompt.Answer(MsgResult::Retry);
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(mnuFileSave_Click(f.app));
    ASSERT_EQ(f.fake.prompt.shown.size(), 3u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_NE(f.fake.prompt.shown[2].text.find("stays in the working file"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_EQ(f.state->log.LogFilePath, f.WorkingFile());
    EXPECT_EQ(f.state->settings.RecentFiles[1], "");
}

// The saved log is held in place of the working file, which is free again; a name another copy of the
// program has open as its log is not saved over.
TEST(SaveAs, TheSavedLogIsHeldAndALogAnotherCopyHoldsIsNotSavedOver) {
    WithWorkingLog f;
    EXPECT_TRUE(f.state->log.Lock.Holds(f.WorkingFile()));
    const std::string live = f.dir.File("live.ZOB");
    WriteFileBytes(live, "the other copy's log");
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(live).ok);
    f.fake.prompt.AnswerFile(live);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(mnuFileSave_Click(f.app));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "Another copy of the program has the log " + live + " open.  The log was not saved over it.");
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Save Current Log As");
    EXPECT_EQ(ReadFileBytes(live), "the other copy's log");
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_TRUE(f.state->log.Lock.Holds(f.WorkingFile()));

    const std::string named = f.dir.File("named.ZOB");
    f.fake.prompt.AnswerFile(named);
    ASSERT_TRUE(mnuFileSave_Click(f.app));
    EXPECT_TRUE(f.state->log.Lock.Holds(named));
    EXPECT_TRUE(HeldElsewhere(named, FileLock{}));
}

TEST(SaveAs, ANamedLogIsNotCopied) {
    WithWorkingLog f;
    f.state->log.LogState = LogInNamedFile;
    EXPECT_TRUE(mnuFileSave_Click(f.app));
    EXPECT_TRUE(f.fake.prompt.fileDialogs.empty());
    EXPECT_EQ(f.services.settingsSaves, 1);
}

TEST(FileExit, WithoutALogAsksAndEndsOnYes) {
    AppFixture f;
    f.fake.prompt.Answer(MsgResult::No);
    mnuFileExit_Click(f.app);
    EXPECT_TRUE(f.logForm.model.ExitCancelled);
    EXPECT_FALSE(f.fake.end.ended);
    f.fake.prompt.Answer(MsgResult::Yes);
    EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
    EXPECT_EQ(f.fake.prompt.shown.at(1).text, "Exit ZOBWIN?");
    EXPECT_EQ(f.fake.end.exitCode, 0);
    EXPECT_EQ(f.services.settingsSaves, 1);
}

TEST(FileExit, NoDeletesTheWorkingFileAndEnds) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::No);
    EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
    EXPECT_EQ(f.fake.prompt.shown.at(0).text, "Save current log file?");
    EXPECT_EQ(f.fake.prompt.shown.at(0).title, "Save Log?");
    EXPECT_FALSE(std::filesystem::exists(f.WorkingFile()));
}

TEST(FileExit, YesWithACancelledSaveStillEndsAndKeepsTheWorkingFileForTheNextStart) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::Yes);
    f.fake.prompt.AnswerFile(std::nullopt);
    EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
}

TEST(FileExit, YesWithASaveEndsWithTheLogUnderItsName) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::Yes);
    f.fake.prompt.AnswerFile(f.dir.File("kept.zob"));
    EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
    EXPECT_EQ(ReadFileBytes(f.dir.File("kept.zob")), f.bytes);
    EXPECT_FALSE(std::filesystem::exists(f.WorkingFile()));
}

TEST(CloseBox, CancelKeepsTheProgramRunningWithItsLog) {
    WithWorkingLog f;
    f.fake.prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(Form_QueryUnload(f.app));
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
    EXPECT_FALSE(f.fake.end.ended);
}

// --- One way out: File/Exit, the close box and a termination signal ---

// A program with a log in the working file whose QSO 2 is still waiting for the disk.
struct WithWaitingQSO : WithWorkingLog {
    WithWaitingQSO() {
        ProgramState& s = *state;
        s.log.NewFormat = true;
        s.log.Log60[1].Call = "DL1ABC";
        s.log.Log60[1].MyNr = 1;
        s.log.Log60[2].Call = "K1XYZ";
        s.log.Log60[2].MyNr = 2;
        s.log.QSONr = 3;
        s.log.FirstUnwrittenQSO = 2;
    }
    std::vector<LogEntry60> OnDisk() {
        std::vector<LogEntry60> qsos;
        EXPECT_TRUE(ReadLogQsos(WorkingFile(), RecordForm::Full60, qsos).ok);
        return qsos;
    }
};

TEST(EndOnSignal, WritesTheWaitingQSOsSavesTheSettingsAsksNothingAndEndsWithZero) {
    WithWaitingQSO f;
    std::vector<std::string> hooks;
    f.fake.end.AddExitHook("keying line", [&] { hooks.push_back("line released"); });
    f.fake.end.AddExitHook("radio", [&] { hooks.push_back("radio to receive"); });
    // No answer is scripted: a question would fail the test.
    EXPECT_THROW(EndOnSignal(f.app), ProgramEndRequested);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.end.exitCode, 0);
    EXPECT_EQ(f.services.settingsSaves, 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"radio to receive", "line released"}));
    const std::vector<LogEntry60> qsos = f.OnDisk();
    ASSERT_EQ(qsos.size(), 2u);
    EXPECT_EQ(qsos[1].Call.Trimmed(), "K1XYZ");
    // The log stays in the working file, to be offered at the next start.
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
}

TEST(EndOnSignal, AWriteThatStillFailsAsksNothingAndStillEnds) {
    WithWaitingQSO f;
    std::filesystem::remove(f.WorkingFile());  // the stick is pulled
    EXPECT_THROW(EndOnSignal(f.app), ProgramEndRequested);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.end.exitCode, 0);
}

// File/Exit and the close box run the same exit hooks as a signal.
TEST(ExitHooks, RunOnEveryWayOutOnceEachAndAFailingOneStopsNoOther) {
    {
        WithWaitingQSO f;
        int released = 0;
        f.fake.end.AddExitHook("failing", [] { throw std::runtime_error("port gone"); });
        f.fake.end.AddExitHook("keying line", [&] { ++released; });
        f.fake.prompt.Answer(MsgResult::No);
        EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
        EXPECT_EQ(released, 1);
        EXPECT_EQ(f.fake.end.ExitHookCount(), 0u);
    }
    {
        WithWorkingLog f;
        int released = 0;
        f.fake.end.AddExitHook("keying line", [&] { ++released; });
        const int removed = f.fake.end.AddExitHook("closed port", [&] { released += 100; });
        f.fake.end.RemoveExitHook(removed);
        f.fake.prompt.Answer(MsgResult::No);
        EXPECT_THROW(Form_QueryUnload(f.app), ProgramEndRequested);
        EXPECT_EQ(released, 1);
    }
}

// File/Post-Contest from a log still in the working file: what each answer and each file choice
// leaves behind. The dialog runs only once a file is chosen; a cancelled Save As stops the command as
// it stops New, and "No" drops the working file only once a file to process is chosen.
TEST(PostContestEntry, TheWorkingLogIsSavedDroppedOrKeptAsTheOperatorChose) {
    struct Case {
        const char* what;
        MsgResult answer;
        bool saveAsChosen;  // Yes: the Save As dialog gets a name
        bool fileChosen;    // the file to process
        bool workingFileKept;
        bool dialogShown;
    };
    const Case cases[] = {
        {"Yes, Save As cancelled", MsgResult::Yes, false, true, true, false},
        {"Yes, saved, file cancelled", MsgResult::Yes, true, false, false, false},
        {"Yes, saved, file chosen", MsgResult::Yes, true, true, false, true},
        {"No, file cancelled", MsgResult::No, false, false, true, false},
        {"No, file chosen", MsgResult::No, false, true, false, true},
        {"Cancel", MsgResult::Cancel, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithWorkingLog f;
        const std::string named = f.dir.File("saved.zob"), input = f.dir.File("input.zob");
        f.fake.prompt.Answer(c.answer);
        if (c.answer == MsgResult::Yes) f.fake.prompt.AnswerFile(c.saveAsChosen ? std::optional(named) : std::nullopt);
        f.fake.prompt.AnswerFile(c.fileChosen ? std::optional(input) : std::nullopt);
        int shown = 0;
        std::string shownOn;
        mnuFilePostContest_Click(f.app, false, [&] {
            ++shown;
            shownOn = f.state->log.LogFilePath;
        });
        EXPECT_EQ(std::filesystem::exists(f.WorkingFile()), c.workingFileKept);
        if (c.workingFileKept) { EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes); }
        if (c.saveAsChosen) { EXPECT_EQ(ReadFileBytes(named), f.bytes); }
        EXPECT_EQ(shown, c.dialogShown ? 1 : 0);
        if (c.dialogShown) {
            EXPECT_EQ(shownOn, input);
            EXPECT_EQ(f.state->log.LogState, NoLog);
            EXPECT_FALSE(f.logForm.model.InData[0].visible);
        } else if (c.workingFileKept) {
            EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
            EXPECT_TRUE(f.logForm.model.InData[0].visible);
        }
    }
}

// The log to process is held while the pass runs and let go with it; one that another copy of the
// program has open is not processed, and the open log stays.
TEST(PostContestEntry, TheLogIsHeldWhileProcessedAndALogAnotherCopyHoldsIsLeftAlone) {
    WithWorkingLog f;
    const std::string live = f.dir.File("live.zob"), input = f.dir.File("input.zob");
    WriteFileBytes(live, f.bytes);
    WriteFileBytes(input, f.bytes);
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(live).ok);
    f.fake.prompt.Answer(MsgResult::No);
    f.fake.prompt.AnswerFile(live);
    f.fake.prompt.Answer(MsgResult::OK);
    int shown = 0;
    mnuFilePostContest_Click(f.app, false, [&] { ++shown; });
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].text,
              "Another copy of the program has the log " + live + " open.  It was not processed.");
    EXPECT_EQ(f.fake.prompt.shown[1].title, "Post-Contest Processing");
    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), f.bytes);
    EXPECT_EQ(f.state->log.LogState, LogInWorkingFile);
    EXPECT_TRUE(f.state->log.Lock.Holds(f.WorkingFile()));

    f.fake.prompt.Answer(MsgResult::No);
    f.fake.prompt.AnswerFile(input);
    bool heldWhileShown = false;
    mnuFilePostContest_Click(f.app, false, [&] { heldWhileShown = HeldElsewhere(input, FileLock{}); });
    EXPECT_TRUE(heldWhileShown);
    EXPECT_FALSE(HeldElsewhere(input, FileLock{}));
    EXPECT_FALSE(f.state->log.Lock.Held());
}

// "Produce Rate Sheet", a cancelled choice, then the log entry: each asks for its own kind of file. A
// named log is closed at the end without a question; the comparison only says it is not there yet.
TEST(PostContestEntry, EachEntryAsksForItsFileAndANamedLogClosesWithoutAQuestion) {
    WithWorkingLog f;
    f.state->log.LogState = LogInNamedFile;
    f.fake.prompt.AnswerFile(std::nullopt);
    int shown = 0;
    mnuFilePostContest_Click(f.app, true, [&] { ++shown; });
    f.fake.prompt.AnswerFile(f.dir.File("input.zob"));
    mnuFilePostContest_Click(f.app, false, [&] { ++shown; });
    ASSERT_EQ(f.fake.prompt.fileDialogs.size(), 2u);
    EXPECT_EQ(f.fake.prompt.fileDialogs[0].title, "Select ARRL DX, CQWW or WPX Cabrillo Log File to Process");
    EXPECT_EQ(f.fake.prompt.fileDialogs[1].title, "Select ZOB Log File to Process");
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.state->log.LogState, NoLog);
}

// The pass reads the chosen log's contest and tallies into the program's state while its dialog is up,
// and the clock's tick refreshes the statistics meanwhile: the open log is closed, and no window of it
// left up to show another log's figures as its own, before the dialog comes.
TEST(PostContestEntry, NoWindowOfTheOpenLogIsUpWhileTheDialogIs) {
    WithWorkingLog f;
    f.state->log.LogState = LogInNamedFile;
    for (PlainToolWindow* w : {&f.qsoStats, &f.viewMult, &f.viewlog, &f.viewZnCty}) w->Show();
    f.fake.prompt.AnswerFile(f.dir.File("other.zob"));
    bool shown = false;
    mnuFilePostContest_Click(f.app, false, [&] {
        shown = true;
        EXPECT_EQ(f.state->log.LogState, NoLog);
        EXPECT_FALSE(f.logForm.model.InData[0].visible);
        for (const PlainToolWindow* w : {&f.qsoStats, &f.viewMult, &f.viewlog, &f.viewZnCty})
            EXPECT_FALSE(w->Visible()) << w->Name();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_FALSE(f.qsoStats.Visible());
}

}  // namespace
}  // namespace zob
