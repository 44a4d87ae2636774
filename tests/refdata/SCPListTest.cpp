// The Super Check Partial list, on small texts and on Debian's MASTER.SCP.
#include <gtest/gtest.h>

#include <filesystem>

#include "state/ProgramState.h"
#include "refdata/SCPList.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob {

// Checks how call lines become the Super Check Partial list, how a call is looked up in it, and
// what a missing file does. Most tests give text to ParseSCPText; the file tests use LoadSCPFile,
// which also has to find the file and report through the prompt. Both leave their result in the
// state's reference tables: entries counted from 1, their number, and a loaded flag. A row of this
// type pairs one input line with the full 11-character entry it must give, class mark and padding
// blanks included.
struct MarkCase {
    const char* line;
    const char* entry;  // 11 characters
};

class SCPMarkCases : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SCPMarkCases, MarkAndEntry) {
    auto st = MakeProgramState();
    ParseSCPText(*st, std::string(GetParam().line) + "\r\n");
    // An assertion, so that the entry below is read only when the line gave exactly one.
    ASSERT_EQ(st->ref.SCPCount, 1);
    // Compares the whole cell with its padding, where other tests trim it, so a misplaced mark or
    // a wrong cut shows.
    EXPECT_EQ(st->ref.SCPCalls[1].Str(), GetParam().entry) << GetParam().line;
}

// The mark takes one of the 11 places. K1ABCDEFGHI has 11 characters, becomes 12 with its mark and
// loses the final I, while EA8ABCDEFGH has no mark and just fits. AG and AI are marked * but AH
// between them +, so these rows hold both sides of that gap. A line with a leading blank gets no
// mark, because its first character is the blank and not the K.
INSTANTIATE_TEST_SUITE_P(CallLines, SCPMarkCases,
                         ::testing::Values(MarkCase{"K1ABC", "*K1ABC     "},        // K, N, W: the USA
                                           MarkCase{"KL7ABC", "+KL7ABC    "},       // KL: + before K's *
                                           MarkCase{"AH6XX", "+AH6XX     "},        // AH outside the * ranges
                                           MarkCase{"AA1A", "*AA1A      "},         // the * ranges
                                           MarkCase{"VE3ABC", "*VE3ABC    "},       //
                                           MarkCase{"VY2ZM", "*VY2ZM     "},        //
                                           MarkCase{"XM3ABC", "*XM3ABC    "},       // XJ..XO
                                           MarkCase{"G4ABC", "G4ABC      "},        // no mark
                                           MarkCase{"AL7ABC", "+AL7ABC    "},       // AL
                                           MarkCase{"AG1A", "*AG1A      "},         // the ranges' edges
                                           MarkCase{"AI1A", "*AI1A      "},         //
                                           MarkCase{"AM1A", "AM1A       "},         //
                                           MarkCase{"CE3A", "CE3A       "},         //
                                           MarkCase{"CK1A", "*CK1A      "},         //
                                           MarkCase{"VH1A", "VH1A       "},         //
                                           MarkCase{"XP1A", "XP1A       "},         //
                                           MarkCase{"CZ1A", "*CZ1A      "},         //
                                           MarkCase{"K", "*K         "},            // one letter
                                           MarkCase{"EA8ABCDEFGH", "EA8ABCDEFGH"},  // 11 unmarked: whole
                                           MarkCase{"K1ABCDEFGHI", "*K1ABCDEFGH"},  // marked: cut to 11
                                           MarkCase{" K1ABC", " K1ABC     "}));     // leading blank kept

TEST(SCPList, CommentsAndBlankLinesSkipped) {
    auto st = MakeProgramState();
    // Six lines with bare line feeds, of which two are calls. DL1A has no line end after it and
    // must still be stored, as entry 2.
    ParseSCPText(*st, "# comment\n\n   \nG4ABC\n#K1ABC\nDL1A");
    EXPECT_EQ(st->ref.SCPCount, 2);
    EXPECT_EQ(st->ref.SCPCalls[2].Trimmed(), "DL1A");
    EXPECT_TRUE(st->ref.SCPLoaded);
}

// A call is held when an entry is that call, whatever its class mark and the blanks around it; a head
// or a longer call is not.
TEST(SCPList, HoldsACallByItsEntryWhateverItsMark) {
    auto st = MakeProgramState();
    // DL1XYZ is stored with its leading blank, so the lookup has to pass over that blank as well
    // as over a mark in front.
    ParseSCPText(*st, "K1ABC\r\nKL7AA\r\nG4ABC\r\n DL1XYZ\r\nRAEM\r\n");
    // Two of the false rows guard the comparison itself: "*K1ABC" equals the stored text but is
    // not a call, and an empty call must not match the padding of an entry.
    const struct {
        const char* call;
        bool held;
    } rows[] = {
        {"K1ABC", true},  {"KL7AA", true},  {"G4ABC", true},   {"DL1XYZ", true}, {"RAEM", true},
        {"K1AB", false},  {"K1ABCD", false}, {"*K1ABC", false}, {"", false},      {"AM1A", false},
    };
    for (const auto& r : rows) EXPECT_EQ(SCPHoldsCall(st->ref, r.call), r.held) << r.call;
}

TEST(SCPList, OnlyComments) {
    auto st = MakeProgramState();
    // The loaded flag says that a list was read, not that it holds calls, so a text of comments
    // alone still sets it.
    ParseSCPText(*st, "# one\n# two\n");
    EXPECT_EQ(st->ref.SCPCount, 0);
    EXPECT_TRUE(st->ref.SCPLoaded);
}

TEST(SCPList, SixtyThousandCallsAllLoad) {
    // The old list stopped at 54990 (44990 in the older build); both builds now keep the whole file.
    std::string text;
    // The numbers start at 0 and the entries at 1, so entry 60000 must hold G59999.
    for (int i = 0; i < 60000; ++i) text += "G" + std::to_string(i) + "\n";
    auto st = MakeProgramState();
    ParseSCPText(*st, text);
    EXPECT_EQ(st->ref.SCPCount, 60000);
    EXPECT_EQ(st->ref.SCPCalls[60000].Trimmed(), "G59999");
    EXPECT_TRUE(st->ref.SCPLoaded);
}

TEST(SCPList, MissingFile) {
    test::TempDir dir;
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string() + "/";
    // A count from before the load. The failed load must leave it as it is, which the last check
    // of this test confirms.
    st->ref.SCPCount = 7;
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    // Unlike the start-up data file, a missing list does not end the program: the call returns
    // after one message.
    LoadSCPFile(*st, fake.prompt);
    ASSERT_EQ(fake.prompt.shown.size(), 1u);
    EXPECT_EQ(fake.prompt.shown[0].title, "Error Reading Super Check Partial File");
    EXPECT_EQ(
        fake.prompt.shown[0].text,
        "Can't find or read Super Check Partial file master.scp.  To use this feature,make sure it is in "
        "the same drive/directory used to start program and restart. The program will work without this "
        "file, but the View Partial window will only show matches in current log and InstaMatch files.");
    EXPECT_EQ(fake.prompt.shown[0].icon, MsgIcon::Information);
    EXPECT_FALSE(st->ref.SCPLoaded);
    EXPECT_EQ(st->ref.SCPCount, 7);
}

TEST(SCPList, FoundInAnyLetterCase) {
    test::TempDir dir;
    // The message for a missing file spells the name master.scp, so on a case-sensitive file
    // system this upper-case name is found only if letter case is ignored.
    test::WriteFileBytes(dir.File("MASTER.SCP"), "K1ABC\r\nG4ABC\r\n");
    auto st = MakeProgramState();
    // No slash at the end here, while the test above adds one; the loader has to build the path
    // from this form too.
    st->log.AppDir = dir.Path().string();
    FakePlatform fake;
    LoadSCPFile(*st, fake.prompt);
    EXPECT_EQ(st->ref.SCPCount, 2);
}

TEST(SCPList, RealMasterSCPLoadsWhole) {
    const std::string path = "/usr/share/hamradio-files/MASTER.SCP";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "hamradio-files is not installed";
    std::string text = test::ReadFileBytes(path);
    int calls = 0;
    std::size_t pos = 0;
    // Counts the calls independently of the parser, by the same rules: lines that are empty, blank
    // or start with # are left out.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line feed runs to the end of the text; pos then passes the size
        // and ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Without this, a line holding just a carriage return would count as a call.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#' && line.find_first_not_of(" \t") != std::string::npos) ++calls;
    }
    auto st = MakeProgramState();
    st->log.AppDir = "/usr/share/hamradio-files";
    FakePlatform fake;
    LoadSCPFile(*st, fake.prompt);
    EXPECT_TRUE(fake.prompt.shown.empty());
    EXPECT_EQ(st->ref.SCPCount, calls);
    // Equal counts alone would also hold if both were far too low, so the list must pass a fixed
    // size as well.
    EXPECT_GT(st->ref.SCPCount, 80000);
    EXPECT_TRUE(st->ref.SCPLoaded);
}

}  // namespace zob
