/*
 * Runs zob-logdump as a separate process on log files and compares its exit code, standard output
 * and standard error with the text expected. Each test makes its own temporary directory, puts a
 * log or a damaged file in it, and calls LogDump, which also captures the tool's two output
 * streams there. The same four QSOs are written in the 60, 36 and 26 byte record forms, so the
 * listings differ just in the fields a shorter record cannot hold. A listing exits with 0, a
 * refused file with 1 and wrong arguments with 2.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "logfile/LogFile.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

// The exit code stays -1 when the tool did not end by itself, for instance when a signal killed
// it, so it matches none of the codes the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Makes one shell word of any text by closing the quotes, adding an escaped quote and opening them
// again: it's becomes 'it'\''s'. Without this a blank in a path would split the argument.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs zob-logdump from the build tree (CTest names its folder) with the given arguments.
ToolRun LogDump(const test::TempDir& dir, const std::vector<std::string>& args) {
    const char* tools = std::getenv("ZOB_TOOLS_DIR");
    // A fatal assertion cannot stand in a function that returns a value, so the failure is
    // recorded and the run goes on with the current directory.
    if (!tools) ADD_FAILURE() << "ZOB_TOOLS_DIR is not set; run the suite through CTest";
    std::string cmd = Quoted(std::string(tools ? tools : ".") + "/zob-logdump");
    for (const auto& a : args) cmd += " " + Quoted(a);
    cmd += " >" + Quoted(dir.File("stdout")) + " 2>" + Quoted(dir.File("stderr"));
    // The call returns once the shell has ended, so both output files are complete when they are
    // read. A second run in the same directory overwrites them.
    const int status = std::system(cmd.c_str());
    ToolRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = test::ReadFileBytes(dir.File("stdout"));
    r.err = test::ReadFileBytes(dir.File("stderr"));
    return r;
}

LogEntry60 Qso(Int16 date, Int16 time, Int16 band, const char* call, Int16 my, Int16 his, const char* mult,
               const char* points, const char* name, const char* freq, const char* radio) {
    LogEntry60 q;
    q.QSODate = date;
    q.QSOTime = time;
    q.BandModeIndex = band;
    q.Call = call;
    q.MyNr = my;
    q.HisNr = his;
    q.Mult = mult;
    q.Points = points;
    q.Name = name;
    q.Freq = freq;
    q.Radio = radio;
    return q;
}

// Date codes hold month, day and the last digit of the year: 12106 is 1210 and 6, December 10,
// 2026. In -29154 the month is 29 less 20, September, and the minus sign puts year digit 4 in the
// 2010s, giving 2014-09-15.
std::vector<LogEntry60> FixtureQsos() {
    return {
        Qso(12106, 905, 3, "DL1ABC", 1, 14, "DL", "3", "HANS", "14025.5", "1"),
        Qso(12106, 910, 11, "VOID", 2, 0, "", "0", "", "0", "0"),
        Qso(-29154, 2359, 24, " W1AW ", 3, 5, " MA ", "1", "J\xc9R\xd4ME", "7012", "2"),  // Windows-1252 name
        Qso(0, 0, 1, "K9X", 4, 0, "", "", "", "", ""),  // a date code that names no date
    };
}

LogHeader Header(Int16 formatFlag, const char* id, const char* digit) {
    LogHeader h;
    h.FormatFlag = formatFlag;
    h.ContestID = id;
    h.CategoryDigit = digit;
    return h;
}

TEST(LogDump, Lists60ByteLog) {
    test::TempDir dir;
    const std::string path = dir.File("log60.zob");
    ASSERT_TRUE(WriteLog(path, Header(1, "ZOBIN", " "), RecordForm::Full60, FixtureQsos()));
    // Bytes and modification time are taken before the run, to show that listing a log does not
    // touch it.
    const std::string before = test::ReadFileBytes(path);
    const auto mtime = std::filesystem::last_write_time(path);

    const ToolRun r = LogDump(dir, {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The blanks around " W1AW " and " MA " are trimmed, time 0 is padded to 0000, and date code 0
    // is printed as the bare number.
    EXPECT_EQ(r.out,
              "header id=ZOBIN digit=  format=1 reclen=60 qsos=4\n"
              "1|2026-12-10|0905|3|DL1ABC|1|14|DL|3|HANS|14025.5|1\n"
              "2|2026-12-10|0910|11|VOID|2|0||0||0|0\n"
              "3|2014-09-15|2359|24|W1AW|3|5|MA|1|J\xc9R\xd4ME|7012|2\n"
              "4|0|0000|1|K9X|4|0|||||\n");
    EXPECT_EQ(test::ReadFileBytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), mtime);
}

TEST(LogDump, Lists36ByteLogWithoutFreqAndRadio) {
    test::TempDir dir;
    const std::string path = dir.File("sprint.zob");
    ASSERT_TRUE(WriteLog(path, Header(0, "SP CW", " "), RecordForm::Named36, FixtureQsos()));
    // The header takes one record of the same length as the QSOs, so four QSOs make five times 36,
    // or 180 bytes.
    ASSERT_EQ(std::filesystem::file_size(path), 36u * 5);
    const ToolRun r = LogDump(dir, {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "header id=SP CW digit=  format=0 reclen=36 qsos=4\n"
              "1|2026-12-10|0905|3|DL1ABC|1|14|DL|3|HANS||\n"
              "2|2026-12-10|0910|11|VOID|2|0||0|||\n"
              "3|2014-09-15|2359|24|W1AW|3|5|MA|1|J\xc9R\xd4ME||\n"
              "4|0|0000|1|K9X|4|0|||||\n");
}

TEST(LogDump, Lists26ByteLogWithoutName) {
    test::TempDir dir;
    const std::string path = dir.File("ww.zob");
    ASSERT_TRUE(WriteLog(path, Header(0, "WW CW", "6"), RecordForm::Short26, FixtureQsos()));
    const ToolRun r = LogDump(dir, {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "header id=WW CW digit=6 format=0 reclen=26 qsos=4\n"
              "1|2026-12-10|0905|3|DL1ABC|1|14|DL|3|||\n"
              "2|2026-12-10|0910|11|VOID|2|0||0|||\n"
              "3|2014-09-15|2359|24|W1AW|3|5|MA|1|||\n"
              "4|0|0000|1|K9X|4|0|||||\n");
}

TEST(LogDump, HeaderOnlyLogHasNoQsos) {
    test::TempDir dir;
    const std::string path = dir.File("new.zob");
    ASSERT_TRUE(CreateLog(path, Header(1, "CWOCW", "3")));
    const ToolRun r = LogDump(dir, {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "header id=CWOCW digit=3 format=1 reclen=60 qsos=0\n");
}

TEST(LogDump, NewFormatLogWithUnknownCodeIsListed) {
    test::TempDir dir;
    const std::string path = dir.File("odd.zob");
    // Format flag 1 settles the 60 byte record by itself, so an unknown contest id does not stop
    // the listing.
    ASSERT_TRUE(WriteLog(path, Header(1, "XYZCW", " "), RecordForm::Full60, {FixtureQsos()[0]}));
    const ToolRun r = LogDump(dir, {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "header id=XYZCW digit=  format=1 reclen=60 qsos=1\n"
              "1|2026-12-10|0905|3|DL1ABC|1|14|DL|3|HANS|14025.5|1\n");
}

// One line on standard error, nothing on standard output, exit 1.
void ExpectRefused(const ToolRun& r, const std::string& mention) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(mention), std::string::npos) << r.err;
}

TEST(LogDump, RefusesFileShorterThanAHeader) {
    test::TempDir dir;
    const std::string path = dir.File("short.zob");
    // One byte less than the shortest record form, 26 bytes, which is also the length of that
    // form's header.
    test::WriteFileBytes(path, std::string(25, ' '));
    ExpectRefused(LogDump(dir, {path}), "25 bytes long");
}

TEST(LogDump, RefusesDosEraLog) {
    test::TempDir dir;
    const std::string path = dir.File("dos.zob");
    LogHeader h = Header(0, "WW CW", " ");
    h.OldDOSMarker = 1;
    ASSERT_TRUE(CreateLog(path, h));
    ExpectRefused(LogDump(dir, {path}), "DOS");
}

TEST(LogDump, RefusesOldFormWithUnknownContest) {
    test::TempDir dir;
    const std::string path = dir.File("unknown.zob");
    // With format flag 0 the record length hangs on the contest: "SP CW" gives 36 bytes and "WW
    // CW" gives 26. An id that names no contest leaves the length open, so the tool must refuse,
    // and it quotes the id.
    ASSERT_TRUE(WriteLog(path, Header(0, "zobin", " "), RecordForm::Short26, FixtureQsos()));
    ExpectRefused(LogDump(dir, {path}), "zobin");
}

TEST(LogDump, RefusesUnreadableFile) {
    test::TempDir dir;
    ExpectRefused(LogDump(dir, {dir.File("absent.zob")}), "No such file or directory");
    ExpectRefused(LogDump(dir, {dir.Path().string()}), "Is a directory");
}

TEST(LogDump, WrongArgumentsShowUsage) {
    test::TempDir dir;
    const ToolRun r = LogDump(dir, {});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace zob
