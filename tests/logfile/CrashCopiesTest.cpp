/*
 * Checks how a working log left behind is kept as one of three unsaved copies, slot 1 being the
 * newest. Each rotation case fills some slots with distinct contents, moves the working file in
 * and compares every slot afterwards. A fault case blocks slot 3 and expects the files to stay
 * where they were. The last tests cover two helpers: a rename that refuses an existing target, and
 * the check whether a working file holds more than its header.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "logfile/CrashCopies.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Which kept copies exist before the move, and what each slot holds after it ("" = no file).
struct RotationCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    bool s1, s2, s3;
    const char* after1;
    const char* after2;
    const char* after3;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, WorkingLogMovesIntoSlotOneAndTheOldestDrops) {
    const RotationCase& c = GetParam();
    TempDir dir;
    // The trailing slash is needed because the file name is simply appended.
    const std::string app = dir.Path().string() + "/";
    const std::string working = app + kWorkingFileName;
    WriteFileBytes(working, "working");
    // Each slot gets its own text, so the later comparison shows which log ended up where.
    if (c.s1) WriteFileBytes(UnsavedLogPath(app, 1), "old1");
    if (c.s2) WriteFileBytes(UnsavedLogPath(app, 2), "old2");
    if (c.s3) WriteFileBytes(UnsavedLogPath(app, 3), "old3");

    EXPECT_TRUE(KeepWorkingLogAsUnsaved(app, working).ok);

    EXPECT_FALSE(std::filesystem::exists(working));
    const char* expected[] = {c.after1, c.after2, c.after3};
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string path = UnsavedLogPath(app, slot);
        // An empty expectation means that no file may exist, which differs from an empty file.
        if (*expected[slot - 1] == '\0') {
            EXPECT_FALSE(std::filesystem::exists(path)) << "slot " << slot;
        } else {
            ASSERT_TRUE(std::filesystem::exists(path)) << "slot " << slot;
            EXPECT_EQ(ReadFileBytes(path), expected[slot - 1]) << "slot " << slot;
        }
    }
}

// With all three taken, old3 drops, old2 goes to slot 3, old1 to slot 2 and the working log to
// slot 1. With only slot 2 taken, slot 1 is already free and old2 stays in place.
INSTANTIATE_TEST_SUITE_P(
    StartCases, Rotation,
    ::testing::Values(RotationCase{"NoKeptCopies", false, false, false, "working", "", ""},
                      RotationCase{"SlotOneOnly", true, false, false, "working", "old1", ""},
                      RotationCase{"SlotsOneAndTwo", true, true, false, "working", "old1", "old2"},
                      RotationCase{"AllThreeTaken", true, true, true, "working", "old1", "old2"},
                      // The highest slot decides: slot 3 goes, slot 2 gets slot 1's log.
                      RotationCase{"SlotsOneAndThree", true, false, true, "working", "old1", ""},
                      RotationCase{"SlotTwoOnly", false, true, false, "working", "", "old2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slot that cannot be freed must not be overwritten by the moves after it: every log survives and
// the working file stays where the next start finds it again.
TEST(RotationFault, AKeptCopyThatCannotBeDeletedStopsTheMovesWithoutLosingALog) {
    TempDir dir;
    const std::string app = dir.Path().string() + "/";
    const std::string working = app + kWorkingFileName;
    WriteFileBytes(working, "working");
    WriteFileBytes(UnsavedLogPath(app, 1), "old1");
    WriteFileBytes(UnsavedLogPath(app, 2), "old2");
    // Slot 3 is a folder that is not empty: it cannot be deleted like a file.
    std::filesystem::create_directory(UnsavedLogPath(app, 3));
    // The file inside matters: std::filesystem::remove deletes an empty directory, which would
    // free the slot.
    WriteFileBytes(UnsavedLogPath(app, 3) + "/inside", "x");

    EXPECT_FALSE(KeepWorkingLogAsUnsaved(app, working).ok);

    // Untouched contents in all three places show that slot 3 has to be freed before any other log
    // moves.
    EXPECT_EQ(ReadFileBytes(working), "working");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 1)), "old1");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 2)), "old2");
}

TEST(RenameNoReplace, RefusesAnExistingTargetAndKeepsBothFiles) {
    TempDir dir;
    WriteFileBytes(dir.File("a"), "A");
    WriteFileBytes(dir.File("b"), "B");
    // A plain POSIX rename would silently replace b and lose its contents.
    IoResult r = RenameNoReplace(dir.File("a"), dir.File("b"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.errnum, EEXIST);
    EXPECT_EQ(ReadFileBytes(dir.File("a")), "A");
    EXPECT_EQ(ReadFileBytes(dir.File("b")), "B");
    // The same source moves once the target name is free, so the refusal came from the target.
    EXPECT_TRUE(RenameNoReplace(dir.File("a"), dir.File("c")).ok);
    EXPECT_EQ(ReadFileBytes(dir.File("c")), "A");
}

TEST(WorkingFileHoldsQsos, OnlyMoreThanAHeaderCounts) {
    TempDir dir;
    EXPECT_FALSE(WorkingFileHoldsQsos(dir.File("missing")));
    // A log header is 26 bytes. Both files hold only blanks, so nothing but the length tells them
    // apart; a missing file counts as holding no QSOs.
    WriteFileBytes(dir.File("header"), std::string(26, ' '));
    EXPECT_FALSE(WorkingFileHoldsQsos(dir.File("header")));
    WriteFileBytes(dir.File("qso"), std::string(120, ' '));
    EXPECT_TRUE(WorkingFileHoldsQsos(dir.File("qso")));
}

}  // namespace
}  // namespace zob
