// tools/zob-callinfo: one line per call, fields separated by "|", nothing else on standard output.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace zob {

namespace {

// Runs the tool through the shell. The arguments go in unquoted, so the shell splits them at
// blanks into one call each, while the folders are single-quoted and must hold no quote
// themselves. The status is the raw one from pclose, not an exit code: 0 still means success, but
// a command not found (127) arrives as 32512.
std::string RunTool(const std::string& xdg, const std::string& args, int& status) {
    const char* tools = std::getenv("ZOB_TOOLS_DIR");
    std::string cmd = "XDG_DATA_HOME='" + xdg + "' ZOB_DATA_DIR='" + ZOB_DATA_DIR + "' '" +
                      std::string(tools ? tools : "") + "/zob-callinfo' " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // Called only after the output has been read to its end, since closing the pipe earlier could
    // break off a tool still writing.
    status = pclose(p);
    return out;
}

}  // namespace

TEST(CallInfoTool, LinesFromTheSmallFixture) {
    test::TempDir xdg;
    auto app = xdg.Path() / "zobwin";
    std::filesystem::create_directories(app);
    // Puts the small fixture where the tool keeps its own cty.dat, so the expected lines do not
    // depend on what the machine has installed.
    test::WriteFileBytes((app / "cty.dat").string(),
                         test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat")));
    int status = 0;
    std::string out = RunTool(xdg.Path().string(), "k1abc KH6ABC ya/k1abc zz9zz kg4aa", status);
    EXPECT_EQ(status, 0);
    // Headings checked against an independent great-circle calculation from 40 N 75 W: USA 264.6,
    // Hawaii 282.1, Afghanistan 33.0 (33.0001 with the program's constants), Guantanamo 180.4
    // degrees; west of north rounds up.
    EXPECT_EQ(out,
              "K1|United States|K|5|NA|265\n"
              "KH6|Hawaii|KH6|31|OC|283\n"
              "YA0|Afghanistan|YA|21|AS|33\n"
              "ZZ9|||0||\n"
              "KG4|Guantanamo Bay|KG4|8|NA|181\n");
}

TEST(CallInfoTool, SeedsAppDirFromHamradioFiles) {
    if (!std::filesystem::exists("/usr/share/hamradio-files/cty.dat"))
        GTEST_SKIP() << "hamradio-files is not installed";
    test::TempDir xdg;
    int status = 0;
    std::string out = RunTool(xdg.Path().string(), "DL1ABC 4u1vic VE8ABC", status);
    EXPECT_EQ(status, 0);
    // Nothing was put in the data folder before this run, so the file can only have come from the
    // tool.
    EXPECT_TRUE(std::filesystem::exists(xdg.Path() / "zobwin" / "cty.dat"));
    EXPECT_EQ(out,
              "DL1|Fed. Rep. of Germany|DL|14|EU|48\n"
              "4U1|Vienna Intl Ctr|*4U1V|15|EU|48\n"
              "VE8|Canada|VE|1|NA|329\n");  // 328.7 degrees
}

}  // namespace zob
