// The lock that marks a log as taken: another holder is refused, in this process and in another; it
// lasts while the file is opened and closed again for each record; an atomic rewrite moves it to the
// new file before that file has the log's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/FileLock.h"
#include "base/PosixFile.h"
#include "support/FailingFileWriter.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

TEST(FileLock, IsRefusedToASecondHolderUntilReleasedAndOutlivesTheFilesOpeningsAndClosings) {
    TempDir dir;
    const std::string log = dir.File("log.ZOB");
    WriteFileBytes(log, "header");
    FileLock mine, other;
    ASSERT_TRUE(mine.Take(log).ok);
    EXPECT_TRUE(mine.Take(log).ok);  // taken again: kept
    EXPECT_TRUE(mine.Holds(log));
    // The log is opened and closed for every QSO; a record lock would end with the first close.
    for (int qso = 1; qso <= 3; ++qso) {
        PosixFile f;
        ASSERT_TRUE(f.Open(log, O_WRONLY).ok);
        ASSERT_TRUE(f.Close().ok);
    }
    const IoResult refused = other.Take(log);
    EXPECT_TRUE(HeldByAnotherCopy(refused));
    EXPECT_EQ(refused.error.Describe(),
              "Could not open \"" + log + "\": another copy of the program has it open.");
    EXPECT_TRUE(HeldElsewhere(log, other));
    EXPECT_FALSE(HeldElsewhere(log, mine));
    mine.Release();
    EXPECT_FALSE(HeldElsewhere(log, other));
    EXPECT_TRUE(other.Take(log).ok);
    // A missing file is nobody's: its own error, not the other copy's.
    const IoResult missing = mine.Take(dir.File("none.ZOB"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(HeldByAnotherCopy(missing));
    EXPECT_FALSE(HeldElsewhere(dir.File("none.ZOB"), mine));
}

TEST(FileLock, HoldsTheFileNotTheNameAndMovesToTheNextFileOnlyOnceThatIsTaken) {
    TempDir dir;
    const std::string a = dir.File("a.ZOB"), b = dir.File("b.ZOB");
    WriteFileBytes(a, "a");
    WriteFileBytes(b, "b");
    FileLock lock, other;
    ASSERT_TRUE(lock.Take(a).ok);
    ASSERT_TRUE(other.Take(b).ok);
    EXPECT_TRUE(HeldByAnotherCopy(lock.Take(b)));
    EXPECT_TRUE(lock.Holds(a));  // kept when the next one cannot be had
    other.Release();
    ASSERT_TRUE(lock.Take(b).ok);
    EXPECT_FALSE(HeldElsewhere(a, other));  // the first one given up
    std::filesystem::rename(b, dir.File("moved.ZOB"));
    WriteFileBytes(b, "another file of the old name");
    EXPECT_FALSE(lock.Holds(b));
    EXPECT_TRUE(lock.Holds(dir.File("moved.ZOB")));
}

// Two processes on one file, as two copies of the program on one log: each sees the other's lock, and
// the lock ends with the process that held it.
TEST(FileLock, AnotherProcessSeesTheLockAndItEndsWithThatProcess) {
    TempDir dir;
    const std::string log = dir.File("log.ZOB");
    WriteFileBytes(log, "header");
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        const char took = held.Take(log).ok ? 'y' : 'n';
        (void)!::write(ready[1], &took, 1);
        char end = 0;
        (void)!::read(done[0], &end, 1);
        ::_exit(0);
    }
    char took = 0;
    ASSERT_EQ(::read(ready[0], &took, 1), 1);
    EXPECT_EQ(took, 'y');
    FileLock mine;
    EXPECT_TRUE(HeldByAnotherCopy(mine.Take(log)));
    const char end = 'x';
    ASSERT_EQ(::write(done[1], &end, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(mine.Take(log).ok);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(FileLock, AnAtomicRewriteMovesTheLockToTheNewFileAndSparesAFileAnotherHolds) {
    TempDir dir;
    const std::string log = dir.File("log.ZOB");
    WriteFileBytes(log, "old");
    FileLock lock, other;
    ASSERT_TRUE(lock.Take(log).ok);
    PosixFileWriter writer;
    ASSERT_TRUE(WriteFileAtomically(log, "new", writer, nullptr, &lock).ok);
    EXPECT_EQ(ReadFileBytes(log), "new");
    EXPECT_TRUE(lock.Holds(log));
    EXPECT_TRUE(HeldByAnotherCopy(other.Take(log)));

    // A failed rename leaves the lock on the file as it was.
    FailingFileWriter failing(FailingFileWriter::Step::Rename);
    EXPECT_FALSE(WriteFileAtomically(log, "lost", failing, nullptr, &lock).ok);
    EXPECT_EQ(ReadFileBytes(log), "new");
    EXPECT_TRUE(lock.Holds(log));

    // A file that another holds is not replaced, and no temporary file stays behind.
    const IoResult refused = WriteFileAtomically(log, "over it", writer, nullptr, &other);
    EXPECT_TRUE(HeldByAnotherCopy(refused));
    EXPECT_EQ(ReadFileBytes(log), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A new file is locked as it is made.
    FileLock fresh;
    const std::string named = dir.File("named.ZOB");
    ASSERT_TRUE(WriteFileAtomically(named, "copy", writer, nullptr, &fresh).ok);
    EXPECT_TRUE(fresh.Holds(named));
}

}  // namespace
}  // namespace zob
