// The recent-log list holds each log once, whichever spelling of its path opened or saved it.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/RecentFiles.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

namespace fs = std::filesystem;

using Recent = Arr<std::string, 1, 4>;

// Fills the slots from 1 upwards and leaves the rest as empty texts. Recent has four slots, so a
// list of more than four paths would run past its end.
Recent List(std::initializer_list<std::string> paths) {
    Recent r;
    int k = 1;
    for (const std::string& p : paths) r[k++] = p;
    return r;
}

// Compares all four slots, so a shorter list also demands that the slots after it are empty.
void ExpectList(const Recent& got, std::initializer_list<std::string> want) {
    const Recent w = List(want);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(got[k], w[k]) << "entry " << k;
}

TEST(RecentFiles, TheNormalPathIsAbsoluteLexicallyNormalAndFollowsLinksWhereTheFileExists) {
    test::TempDir dir;
    // The temporary folder may itself lie behind a link. Resolving it first makes the expected
    // paths comparable with results in which links are followed.
    const fs::path real = fs::canonical(dir.Path());
    fs::create_directory(real / "logs");
    test::WriteFileBytes((real / "logs" / "a.ZOB").string(), "x");
    // Two kinds of link lead to the same log: one to its folder and one to the file itself. Both
    // must come out as the path in a.
    fs::create_directory_symlink(real / "logs", real / "link");
    fs::create_symlink(real / "logs" / "a.ZOB", real / "alias.ZOB");
    const std::string a = (real / "logs" / "a.ZOB").string();
    struct Case {
        std::string spelling, normal;
    };
    const Case cases[] = {
        {a, a},
        {(real / "logs" / "." / "a.ZOB").string(), a},
        {real.string() + "/logs//a.ZOB", a},
        {(real / "logs" / ".." / "logs" / "a.ZOB").string(), a},
        {(real / "link" / "a.ZOB").string(), a},  // a linked folder
        {(real / "alias.ZOB").string(), a},       // a linked file
        // A file that is not there (yet) keeps its name, normalised as far as its folders go.
        {(real / "link" / "new.ZOB").string(), (real / "logs" / "new.ZOB").string()},
        {"/home/op/./logs/../logs/old.ZOB", "/home/op/logs/old.ZOB"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalLogPath(c.spelling), c.normal) << c.spelling;
    // A relative path is taken from the working folder.
    EXPECT_EQ(NormalLogPath("x.ZOB"), (fs::current_path() / "x.ZOB").lexically_normal().string());
}

TEST(RecentFiles, ALogPutFirstStandsInTheListOnce) {
    struct Case {
        const char* what;
        Recent before;
        std::string put;
        // An initializer_list does not own its strings. They live as long as the table that is
        // brace-initialised with them, so a Case must not be copied out to outlive it.
        std::initializer_list<std::string> after;
    };
    const Case cases[] = {
        {"a new log heads the list, the oldest drops out",
         List({"/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB", "/l/d.ZOB"}),
         "/l/e.ZOB",
         {"/l/e.ZOB", "/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB"}},
        {"the first stays first", List({"/l/a.ZOB", "/l/b.ZOB"}), "/l/a.ZOB", {"/l/a.ZOB", "/l/b.ZOB"}},
        {"a later entry moves up from its place",
         List({"/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB", "/l/d.ZOB"}),
         "/l/d.ZOB",
         {"/l/d.ZOB", "/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB"}},
        {"another spelling of an entry is that entry",
         List({"/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB"}),
         "/l/x/../c.ZOB",
         {"/l/c.ZOB", "/l/a.ZOB", "/l/b.ZOB"}},
        {"a list that holds a log twice keeps it once",
         List({"/l/a.ZOB", "/l/b.ZOB", "/l/./a.ZOB", "/l/c.ZOB"}),
         "/l/e.ZOB",
         {"/l/e.ZOB", "/l/a.ZOB", "/l/b.ZOB", "/l/c.ZOB"}},
        {"empty entries leave no gaps",
         List({"", "/l/b.ZOB", "", "/l/d.ZOB"}),
         "/l/e.ZOB",
         {"/l/e.ZOB", "/l/b.ZOB", "/l/d.ZOB"}},
        {"an empty list", List({}), "/l/a.ZOB", {"/l/a.ZOB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // PutFirstInRecentFiles changes the list in place, and the table is const, so each case
        // works on a copy.
        Recent r = c.before;
        PutFirstInRecentFiles(r, c.put);
        // For the case with gaps, slots 1 to 3 hold e, b and d and slot 4 must be empty: the
        // entries close up, and the blanks are not carried to the front.
        ExpectList(r, c.after);
    }
}

}  // namespace
}  // namespace zob
