// A process that logs QSOs is killed at random moments right after a commit has returned: the log
// file must hold every committed QSO intact and never a torn record. And the order within a commit:
// the record is on the disk before the entry clears.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "CommitFixture.h"

namespace zob::test {

namespace {

std::string CallOf(int i) {
    return "JA" + std::to_string(i) + "X";
}

}  // namespace

TEST_F(CommitFixture, KilledRightAfterACommitEveryCommittedQSOIsOnTheDisk) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        NewLog({CQWW, true, false, false, false, "EU"});
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            for (int i = 1; i <= 2000; ++i) {
                if (!Enter(CallOf(i), "25")) ::_exit(2);
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        const int target = std::uniform_int_distribution<int>(1, 40)(random);
        const int delayUs = std::uniform_int_distribution<int>(0, 3000)(random);
        int committed = 0;
        while (committed < target) {
            int i = 0;
            ASSERT_EQ(::read(pipeFds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            committed = i;
        }
        if (delayUs > 0) ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

        const long long size = FileSize();
        EXPECT_EQ(size % 60, 0) << "a torn record: " << size << " bytes";
        const int onDisk = static_cast<int>(size / 60) - 1;
        EXPECT_GE(onDisk, committed);
        for (int n = 1; n <= onDisk; ++n) {
            const LogEntry60 q = FileRecord(n);
            EXPECT_EQ(q.Call, CallOf(n)) << n;
            EXPECT_EQ(q.MyNr, n);
            EXPECT_EQ(q.HisNr, 25);
            EXPECT_EQ(q.BandModeIndex, 3);
        }
    }
}

namespace {

// Writes for real and notes, in one list with the entry's clearing, each write of a record, the
// start of each flush and its return.
class StepNotingWriter : public PosixFileWriter {
  public:
    explicit StepNotingWriter(std::vector<std::string>& steps) : steps_(steps) {}
    IoResult Write(std::string_view bytes) override {
        steps_.push_back("write " + std::to_string(bytes.size()));
        return PosixFileWriter::Write(bytes);
    }
    IoResult Sync() override {
        steps_.push_back("sync");
        IoResult r = PosixFileWriter::Sync();
        steps_.push_back(r ? "synced" : "sync failed");
        return r;
    }

  private:
    std::vector<std::string>& steps_;
};

class ClearNotingView : public RecordingEntryView {
  public:
    explicit ClearNotingView(std::vector<std::string>& steps) : steps_(steps) {}
    void SetFieldText(EntryField field, const std::string& t) override {
        if (field == EntryField::Call && t.empty()) steps_.push_back("call field cleared");
        RecordingEntryView::SetFieldText(field, t);
    }

  private:
    std::vector<std::string>& steps_;
};

}  // namespace

// The crash test shows no torn record; this shows the order: the QSO's record is written and its flush
// has returned before the entry clears, and nothing more is written before the commit returns.
TEST_F(CommitFixture, TheRecordIsWrittenAndFlushedBeforeTheEntryClears) {
    NewLog({CQWW, true, false, false, false, "EU"});
    std::vector<std::string> steps;
    StepNotingWriter files(steps);
    f.services.files = &files;
    ClearNotingView orderedView(steps);
    EntrySeams orderedSeams{orderedView, station, views};
    for (const char* call : {"JA1ABC", "DL1ABC"}) {
        SCOPED_TRACE(call);
        steps.clear();
        orderedView.text[0] = call;
        orderedView.text[1] = "25";
        ASSERT_TRUE(CommitEntry(f.app, orderedSeams, 0, 0));
        steps.push_back("returned");
        EXPECT_EQ(steps, (std::vector<std::string>{"write 60", "sync", "synced", "call field cleared", "returned"}));
    }
    EXPECT_EQ(FileRecord(2).Call.Trimmed(), "DL1ABC");
}

}  // namespace zob::test
