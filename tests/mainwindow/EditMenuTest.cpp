#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logfile/LogFile.h"
#include "mainwindow/EditMenu.h"
#include "state/LogFormModel.h"
#include "mainwindow/MenuHandlers.h"
#include "support/FakeWindows.h"
#include "support/LogOpening.h"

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
    p.fake.prompt.Answer(MsgResult::Yes);
    mnuEditKillALLEntries_Click(p.app);
    EXPECT_EQ(p.state->log.QSONr, 1);
    EXPECT_EQ(test::ReadFileBytes(p.path).size(), static_cast<std::size_t>(LogHeaderLength));
    const std::string killed = p.state->log.AppDir + kKilledFileName;
    EXPECT_EQ(test::ReadFileBytes(killed).size(), 11u * 60u);
    EXPECT_EQ(p.FileQSOs(killed).size(), 10u);
    p.fake.prompt.AnswerFile(killed);
    p.fake.prompt.Answer(MsgResult::Yes);  // leave the open log
    mnuFileOpenLog_Click(p.app);
    EXPECT_EQ(p.state->log.QSONr, 11);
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
