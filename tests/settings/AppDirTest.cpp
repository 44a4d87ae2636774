// AppDir: the per-user folder, its seeding, and finding files in any letter case.
#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/AppDir.h"
#include "base/FolderLookup.h"
#include "base/NumericValue.h"
#include "support/TestSupport.h"

namespace zob {

namespace {

// Puts one environment variable back when the scope ends. The environment is shared by the whole
// process, so a value left behind by one test would reach the tests that run after it.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // getenv gives null for a variable that is not set, and old_ then stays empty; that is
        // different from a variable set to an empty text. The value is copied because a later
        // setenv may invalidate the pointer.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        // A variable that did not exist before is removed again rather than left as an empty text.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(AppDir, XDGDataHomeWhenAbsolute) {
    EnvGuard x("XDG_DATA_HOME"), h("HOME");
    setenv("HOME", "/home/op", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultAppDir(), std::filesystem::path("/data/xdg/zobwin"));
    // A relative value is passed over as if the variable were not set, so the result is built from
    // HOME.
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(DefaultAppDir(), std::filesystem::path("/home/op/.local/share/zobwin"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultAppDir(), std::filesystem::path("/home/op/.local/share/zobwin"));
    EXPECT_EQ(AppDirText("/a/b"), "/a/b/");
    EXPECT_EQ(AppDirText("/a/b/"), "/a/b/");
}

TEST(AppDir, ProgramDataDirFromEnvironmentThenInstallThenSource) {
    EnvGuard e("ZOB_DATA_DIR");
    setenv("ZOB_DATA_DIR", "/opt/zobdata", 1);
    EXPECT_EQ(ProgramDataDir("/usr/bin"), std::filesystem::path("/opt/zobdata"));
    // With the variable gone, the share/zobwin folder beside the given bin folder is next, and it
    // has to exist to be chosen.
    unsetenv("ZOB_DATA_DIR");
    test::TempDir root;
    std::filesystem::create_directories(root.Path() / "bin");
    std::filesystem::create_directories(root.Path() / "share" / "zobwin");
    EXPECT_EQ(ProgramDataDir(root.Path() / "bin"), root.Path() / "share" / "zobwin");
    // No share folder stands beside this one, so the last resort is taken: the build's
    // ZOB_DATA_DIR constant, not the environment variable of the same name.
    test::TempDir bare;
    EXPECT_EQ(ProgramDataDir(bare.Path() / "bin"), std::filesystem::path(ZOB_DATA_DIR));
}

TEST(AppDir, SeedCopiesOnlyWhatIsMissing) {
    test::TempDir data, ham, app;
    test::WriteFileBytes(data.File("zobwin126.dat"), "data");
    test::WriteFileBytes(data.File("zobwin129.ini"), "ini");
    test::WriteFileBytes(ham.File("cty.dat"), "cty");
    test::WriteFileBytes(ham.File("MASTER.SCP"), "scp");
    // Neither "new" nor "zobwin" exists yet, so seeding has to create both levels.
    auto dir = app.Path() / "new" / "zobwin";
    auto r = SeedAppDir(dir, data.Path(), ham.Path());
    ASSERT_TRUE(r.ok);
    // Two files come from the data folder and two from the ham folder.
    EXPECT_EQ(r.copied.size(), 4u);
    EXPECT_EQ(test::ReadFileBytes((dir / "cty.dat").string()), "cty");
    EXPECT_FALSE(std::filesystem::exists(dir / "zobwin125.ini"));  // not delivered: nothing to copy
    // A file the operator has (in any case) is never replaced.
    test::WriteFileBytes((dir / "master.scp").string(), "mine");
    // Removing the upper-case copy leaves master.scp alone, so the second seeding must recognise
    // it as MASTER.SCP and copy nothing.
    std::filesystem::remove(dir / "MASTER.SCP");
    r = SeedAppDir(dir, data.Path(), ham.Path());
    EXPECT_TRUE(r.copied.empty());
    EXPECT_EQ(test::ReadFileBytes((dir / "master.scp").string()), "mine");
}

TEST(AppDir, SeedsTheDeliveredStartupFile) {
    test::TempDir app, ham;
    // The ham folder is empty here: reference files that are not there do not make the seeding
    // fail.
    auto r = SeedAppDir(app.Path(), ZOB_DATA_DIR, ham.Path());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(FindFileAnyCase(app.Path(), "ZOBWIN126.DAT").has_value());
}

TEST(AppDir, SeedsTheHelpPagesIntoEachBuildsHelpFolder) {
    test::TempDir app, ham;
    const auto page = app.Path() / "zobwin130Help" / "keyboard-commands.html";
    SeedAppDir(app.Path(), ZOB_DATA_DIR, ham.Path());
    for (const char* folder : {"zobwin130Help", "zobwin127Help"})
        for (const char* name : {"index.html", "contest-rules.html", "keyboard-commands.html"})
            EXPECT_TRUE(std::filesystem::exists(app.Path() / folder / name)) << folder << "/" << name;
    // A page the operator changed is kept.
    test::WriteFileBytes(page.string(), "mine");
    SeedAppDir(app.Path(), ZOB_DATA_DIR, ham.Path());
    EXPECT_EQ(test::ReadFileBytes(page.string()), "mine");
}

TEST(FolderLookup, AnyLetterCaseExactFirst) {
    test::TempDir d;
    test::WriteFileBytes(d.File("Master.Scp"), "x");
    auto p = FindFileAnyCase(d.Path(), "master.scp");
    ASSERT_TRUE(p);
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(p->filename(), "Master.Scp");
    // Both spellings now stand side by side, which needs a file system that tells letter case
    // apart.
    test::WriteFileBytes(d.File("master.scp"), "y");
    EXPECT_EQ(FindFileAnyCase(d.Path(), "master.scp")->filename(), "master.scp");
    EXPECT_FALSE(FindFileAnyCase(d.Path(), "cty.dat"));
    EXPECT_EQ(PathInFolder(d.Path(), "cty.dat"), d.Path() / "cty.dat");
    // A folder that does not exist counts as "not found" and throws nothing.
    EXPECT_FALSE(FindFileAnyCase(d.Path() / "missing", "x"));
}

TEST(NumericValue, LenientLeadingNumberOfReferenceFiles) {
    EXPECT_DOUBLE_EQ(NumericValue("   33.00"), 33.0);
    // Blanks are skipped even between the sign and the digits, and reading stops at the x.
    EXPECT_DOUBLE_EQ(NumericValue(" - 65.5 x"), -65.5);
    EXPECT_DOUBLE_EQ(NumericValue("1 2"), 12.0);
    EXPECT_DOUBLE_EQ(NumericValue("5A"), 5.0);
    EXPECT_DOUBLE_EQ(NumericValue("1.5E2"), 150.0);
    // D marks an exponent just as E does: 2 times 10 to the 1st is 20.
    EXPECT_DOUBLE_EQ(NumericValue("2D1"), 20.0);
    EXPECT_DOUBLE_EQ(NumericValue("&HFF"), 255.0);
    // Octal 17 is 1 * 8 + 7 = 15.
    EXPECT_DOUBLE_EQ(NumericValue("&O17"), 15.0);
    EXPECT_DOUBLE_EQ(NumericValue("abc"), 0.0);
    EXPECT_DOUBLE_EQ(NumericValue(""), 0.0);
}

}  // namespace zob
