// A process that logs QSOs is killed at random moments right after a commit has returned: the log
// file must hold every committed QSO intact and never a torn record.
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

}  // namespace zob::test
