#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "logfile/QSOWrite.h"
#include "mainwindow/EditMenu.h"
#include "state/LogFormModel.h"
#include "mainwindow/MenuHandlers.h"
#include "support/FailingFileWriter.h"
#include "support/FakeWindows.h"
#include "support/LogOpening.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

// A program that opens its logs for real, so that the reload after a kill reads the file again.
struct Program : test::AppFixture {
    std::string path = dir.File("edit.ZOB");
    Program() { services.realLoad = true; }
    void Open(Int16 contest, int qsos) {
        test::WriteTestLog(path, contest, true, RecordForm::Full60, qsos);
        fake.prompt.AnswerFile(path);
        mnuFileOpenLog_Click(app);
        ASSERT_EQ(state->log.QSONr, qsos + 1);
    }
    std::vector<LogEntry60> FileQSOs(const std::string& file) {
        std::vector<LogEntry60> qsos;
        EXPECT_TRUE(ReadLogQsos(file, RecordForm::Full60, qsos).ok);
        return qsos;
    }
};

TEST(EditMenu, EachKillOnAnEmptyLogSaysSoAndChangesNothing) {
    struct Case {
        void (*handler)(AppContext&);
        const char* text;
    };
    const Case cases[] = {
        {&mnuEditKillLastEntry_Click, "No Entries in Log, so can't kill last entry."},
        {&mnuEditKillALLEntries_Click, "No Entries in Log, so can't kill allentries."},
    };
    for (const Case& c : cases) {
        Program p;
        p.fake.prompt.Answer(MsgResult::OK);
        c.handler(p.app);
        ASSERT_EQ(p.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(p.fake.prompt.shown.back().text, c.text);
        EXPECT_EQ(p.fake.prompt.shown.back().title, "No Log Entries");
    }
}

TEST(EditMenu, KillLastTwiceCutsTheRecordsAndRecounts) {
    Program p;
    p.Open(CQWW, 3);
    for (int i = 0; i < 2; ++i) {
        p.fake.prompt.Answer(MsgResult::Yes);
        mnuEditKillLastEntry_Click(p.app);
    }
    EXPECT_EQ(p.state->log.QSONr, 2);
    EXPECT_EQ(p.logForm.model.QSONrLabel.caption.rfind("QSO Nr  2", 0), 0u) << p.logForm.model.QSONrLabel.caption;
    const auto qsos = p.FileQSOs(p.path);
    ASSERT_EQ(qsos.size(), 1u);
    EXPECT_EQ(qsos[0].Call, "K1AAA");
    int counted = 0;
    for (int bm = 1; bm <= BandModeCount; ++bm) counted += p.state->score.QSOsPerBandMode[bm];
    EXPECT_EQ(counted, 1) << "the killed QSOs no longer count";
    // No kills without Yes.
    p.fake.prompt.Answer(MsgResult::No);
    mnuEditKillLastEntry_Click(p.app);
    EXPECT_EQ(p.state->log.QSONr, 2);
}

TEST(EditMenu, KillAllKeepsACopyThatOpensAgain) {
    Program p;
    p.Open(CQWW, 10);
    const std::vector<LogEntry60> before = p.FileQSOs(p.path);
    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillALLEntries_Click(p.app);
    // Enter on the question keeps the log: every QSO goes only on a deliberate Yes.
    ASSERT_EQ(p.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(p.fake.prompt.shown[0].title, "Confirm kill");
    EXPECT_EQ(p.fake.prompt.shown[0].defaultButton, MsgResult::No);
    EXPECT_EQ(p.state->log.QSONr, 1);
    EXPECT_EQ(test::ReadFileBytes(p.path).size(), static_cast<std::size_t>(LogHeaderLength));
    const std::string killed = p.state->log.AppDir + kKilledFileName;
    EXPECT_EQ(test::ReadFileBytes(killed).size(), 11u * 60u);
    EXPECT_EQ(p.FileQSOs(killed).size(), 10u);
    p.fake.prompt.AnswerFile(killed);
    p.fake.prompt.Answer(MsgResult::Yes);  // leave the open log
    mnuFileOpenLog_Click(p.app);
    EXPECT_EQ(p.state->log.QSONr, 11);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(LoggedQSO(*p.state, n), before[static_cast<std::size_t>(n) - 1]) << n;
}

// A kill rewrites the log into a new file: the lock moves to it, so no other copy of the program can
// open the log in between or after. A KilledFile.zob that another copy opened as its log is not
// replaced, and nothing is killed then.
TEST(EditMenu, AKilledLogStaysHeldAndACopyAnotherCopyHoldsStopsKillAll) {
    Program p;
    p.Open(CQWW, 3);
    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillLastEntry_Click(p.app);
    ASSERT_EQ(p.state->log.QSONr, 3);
    EXPECT_TRUE(p.state->log.Lock.Holds(p.path));
    EXPECT_TRUE(HeldElsewhere(p.path, FileLock{}));

    const std::string killed = p.state->log.AppDir + kKilledFileName;
    test::WriteFileBytes(killed, "the other copy's log");
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(killed).ok);
    p.fake.prompt.Answer(MsgResult::Yes);
    p.fake.prompt.Answer(MsgResult::Cancel);  // the file-error prompt
    mnuEditKillALLEntries_Click(p.app);
    EXPECT_EQ(test::ReadFileBytes(killed), "the other copy's log");
    EXPECT_EQ(p.FileQSOs(p.path).size(), 2u);
    otherCopy.Release();

    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillALLEntries_Click(p.app);
    EXPECT_EQ(p.state->log.QSONr, 1);
    EXPECT_TRUE(p.state->log.Lock.Holds(p.path));
    EXPECT_FALSE(HeldElsewhere(killed, FileLock{}));
}

// On 30 m CW (band-mode 23) the label names the band the way the generic log stores it.
TEST(EditMenu, KillLastOnThirtyMetreCWInTheGenericLogNamesItsBand) {
    Program p;
    std::vector<LogEntry60> qsos = test::WriteTestLog(p.path, GenericLog, true, RecordForm::Full60, 3);
    LogHeader header;
    ASSERT_TRUE(ReadLogHeader(p.path, header).ok);
    for (LogEntry60& q : qsos) q.BandModeIndex = 23;
    ASSERT_TRUE(WriteLog(p.path, header, RecordForm::Full60, qsos).ok);
    p.fake.prompt.AnswerFile(p.path);
    mnuFileOpenLog_Click(p.app);
    ASSERT_EQ(p.state->radio.CurBand, 23);
    p.state->calls.PrevQSOText = "30m CW 1203 K1AAC";
    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillLastEntry_Click(p.app);
    EXPECT_EQ(p.state->calls.PrevQSOText, "") << "the killed QSO is off the last-QSO line";
    EXPECT_EQ(p.state->log.QSONr, 3);
    EXPECT_EQ(p.logForm.model.QSONrLabel.caption, "QSO Nr  3    (30m CW)");
    EXPECT_EQ(p.FileQSOs(p.path).size(), 2u);
}

// Both kills write whole files through the program's one writer. A failure at any step is reported
// and leaves the log file and the QSOs as they were; KilledFile.zob is either the earlier copy or,
// where only the log's rewrite failed, the whole new one. A log whose only failure is the folder's
// flush after its replacement holds the kill: memory follows the file, the operator is told the log
// was written, and the next QSO goes right after the last one kept.
TEST(EditMenu, AWriterFailingAtEachStepLeavesFilesAndMemoryAsTheyWere) {
    using Step = FailingFileWriter::Step;
    struct Case {
        void (*handler)(AppContext&);
        int failFromFile;  // 2: the first file (Kill ALL's copy) is written whole
        int qsosKept;      // by the kill
    };
    for (const Case& c : {Case{&mnuEditKillLastEntry_Click, 1, 2}, Case{&mnuEditKillALLEntries_Click, 1, 0},
                          Case{&mnuEditKillALLEntries_Click, 2, 0}})
        for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder}) {
            const bool killAll = c.handler == &mnuEditKillALLEntries_Click;
            // Kill ALL's copy counts only once its folder entry is on the disk.
            const bool logReplaced = step == Step::SyncFolder && (!killAll || c.failFromFile == 2);
            const bool copyWritten = killAll && (c.failFromFile == 2 || step == Step::SyncFolder);
            Program p;
            p.Open(CQWW, 3);
            const std::string killed = p.state->log.AppDir + kKilledFileName;
            test::WriteFileBytes(killed, "an earlier copy");
            const std::string log = test::ReadFileBytes(p.path);
            const Int16 points = p.state->score.QSOPoints;
            FailingFileWriter files(step);
            files.failFromFile = c.failFromFile;
            p.services.files = &files;
            p.fake.prompt.Answer(MsgResult::Yes);     // the kill confirmed
            p.fake.prompt.Answer(MsgResult::Cancel);  // the file error not retried
            c.handler(p.app);
            const std::string what = std::to_string(static_cast<int>(step)) + " from file " +
                                     std::to_string(c.failFromFile);
            EXPECT_GE(files.failures, 1) << what;
            EXPECT_EQ(files.creates, c.failFromFile) << "no retry; " << what;
            EXPECT_TRUE(p.fake.prompt.AllAnswersUsed()) << what;
            EXPECT_EQ(test::ReadFileBytes(killed).size(), copyWritten ? 4u * 60 : 15u) << what;
            if (!logReplaced) {
                EXPECT_EQ(test::ReadFileBytes(p.path), log) << what;
                EXPECT_EQ(p.state->log.QSONr, 4) << what;
                EXPECT_EQ(p.state->score.QSOPoints, points) << what;
                continue;
            }
            ASSERT_FALSE(p.fake.prompt.shown.empty());
            EXPECT_NE(p.fake.prompt.shown.back().text.find("The log \"" + p.path +
                                                           "\" was written, but its folder entry may not be on "
                                                           "the disk yet."),
                      std::string::npos)
                << what;
            EXPECT_EQ(p.state->log.QSONr, c.qsosKept + 1) << what;
            // A later QSO is written right after the last one kept.
            files.Heal();
            LogEntry60 next = LoggedQSO(*p.state, 1);
            next.Call = "W1NEW";
            const int n = p.state->log.QSONr;
            p.state->log.Log60[n] = next;
            p.state->log.FirstUnwrittenQSO = n;
            ++p.state->log.QSONr;
            ASSERT_TRUE(WriteUnwrittenQSOs(p.app)) << what;
            EXPECT_EQ(test::ReadFileBytes(p.path).size(), static_cast<std::size_t>(n + 1) * 60) << "no hole; " << what;
            const std::vector<LogEntry60> inFile = p.FileQSOs(p.path);
            ASSERT_EQ(inFile.size(), static_cast<std::size_t>(n)) << what;
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(inFile[static_cast<std::size_t>(k) - 1], LoggedQSO(*p.state, k)) << k << " " << what;
        }
}

// A QSO waiting for a failing disk: Kill Last is refused and changes nothing, since the file would be
// cut past a hole; once the disk is back, Kill ALL's copy holds the waiting QSOs too.
TEST(EditMenu, AQSOWaitingForTheDiskStopsKillLastAndGoesIntoKillAllsCopy) {
    Program p;
    p.Open(CQWW, 3);
    // QSOs 2 and 3 are in memory only, their writes having failed.
    test::WriteFileBytes(p.path, test::ReadFileBytes(p.path).substr(0, 2 * 60));
    p.state->log.FirstUnwrittenQSO = 2;
    p.state->log.LogFilePath = p.dir.File("gone") + "/edit.ZOB";
    p.fake.prompt.Answer(MsgResult::Yes);     // kill the last QSO
    p.fake.prompt.Answer(MsgResult::Cancel);  // the file error of QSO 2's write
    p.fake.prompt.Answer(MsgResult::OK);      // the warning that QSOs wait
    mnuEditKillLastEntry_Click(p.app);
    EXPECT_TRUE(p.fake.prompt.AllAnswersUsed());
    EXPECT_EQ(p.state->log.QSONr, 4);
    EXPECT_EQ(p.state->log.FirstUnwrittenQSO, 2);
    EXPECT_EQ(test::ReadFileBytes(p.path).size(), 2u * 60);

    p.state->log.LogFilePath = p.path;
    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillALLEntries_Click(p.app);
    const std::string killed = p.state->log.AppDir + kKilledFileName;
    const auto copy = p.FileQSOs(killed);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[2].Call, "K1AAC");
    EXPECT_EQ(p.state->log.FirstUnwrittenQSO, 0);
    EXPECT_EQ(p.state->log.QSONr, 1);
}

TEST(EditMenu, LogEntriesShowsTheBrowserAtTheEnd) {
    Program p;
    p.Open(CQWW, 3);
    p.state->log.LogEdited = true;
    mnuEditLog_Click(p.app);
    EXPECT_TRUE(p.viewlog.Visible());
    EXPECT_FALSE(p.state->log.LogEdited);
    EXPECT_TRUE(p.logForm.model.mnuViewLog.checked);
    EXPECT_EQ(p.services.viewlogResizes, 1);
}

}  // namespace
}  // namespace zob
