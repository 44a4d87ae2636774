/*
 * Checks how output file names are derived from the log's name and how OutputFile behaves when a
 * write must not or cannot succeed. An OutputFile is given the input paths it must not overwrite;
 * Write then returns success or failure and adds to the Written or Failures list. The tests read
 * the files back from a temporary folder, so the bytes on disk are compared as well as the return
 * value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "postcontest/OutputFile.h"
#include "support/FailingFileWriter.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

TEST(OutputFileTest, BaseNameCutsOnlyTheFileNamesOwnExtension) {
    struct Case {
        const char* path;
        const char* base;
    };
    // The cut is made at the last dot of the name after the last slash, unless that dot starts the
    // name: "a.b.zob" gives "a.b", and ".hidden" stays whole.
    const Case cases[] = {
        {"/logs/cqww.zob", "/logs/cqww"},
        {"/logs/cqww", "/logs/cqww"},              // no extension: the name stays whole
        {"/logs.2026/cqww", "/logs.2026/cqww"},    // a dot in a folder is no extension
        {"/logs/rival.LOG", "/logs/rival"},
        {"/logs/a.b.zob", "/logs/a.b"},
        {"/logs/.hidden", "/logs/.hidden"},
        {"cqww.zob", "cqww"},
    };
    for (const Case& c : cases) EXPECT_EQ(OutputBaseNameOf(c.path), c.base) << c.path;
}

TEST(OutputFileTest, AnOutputThatIsTheInputIsRefusedAlsoThroughALink) {
    TempDir dir;
    const std::string log = dir.File("X.adi");
    WriteFileBytes(log, "the log");
    // The link has another path but leads to the same file, so comparing path strings would not be
    // enough to protect the log.
    std::filesystem::create_symlink(log, dir.File("link.adi"));
    OutputFile out({log});
    EXPECT_FALSE(out.Write(log, "adif"));
    EXPECT_FALSE(out.Write(dir.File("link.adi"), "adif"));
    EXPECT_TRUE(out.Write(dir.File("X.SUM"), "summary"));
    EXPECT_EQ(ReadFileBytes(log), "the log");
    ASSERT_EQ(out.Failures().size(), 2u);
    EXPECT_NE(out.Failures()[0].find(log), std::string::npos);
    EXPECT_EQ(out.Written(), std::vector<std::string>{dir.File("X.SUM")});
    EXPECT_EQ(ReadFileBytes(dir.File("X.SUM")), "summary");
}

TEST(OutputFileTest, AFailureAtAnyStepKeepsTheOldFileAndIsReported) {
    using Step = FailingFileWriter::Step;
    // Even a failure at Rename, the last step, must leave the old contents in place, so the target
    // may not be touched before then.
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        TempDir dir;
        const std::string target = dir.File("X.BRK");
        WriteFileBytes(target, "old sheet");
        FailingFileWriter writer(step);
        OutputFile out({dir.File("X.zob")}, &writer);
        EXPECT_FALSE(out.Write(target, "new sheet"));
        EXPECT_EQ(ReadFileBytes(target), "old sheet");
        ASSERT_EQ(out.Failures().size(), 1u);
        // rfind with position 0 tests for a prefix: the message must begin with the path of the
        // file that failed.
        EXPECT_EQ(out.Failures()[0].rfind(target + ": ", 0), 0u);
        // The next file of the run is still made.
        writer.Heal();
        EXPECT_TRUE(out.Write(dir.File("X.SUM"), "summary"));
    }
}

}  // namespace
}  // namespace zob::test
