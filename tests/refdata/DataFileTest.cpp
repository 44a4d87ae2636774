// The start-up data file; the delivered data/zobwin126.dat against the rules it must keep.
#include <gtest/gtest.h>

#include <set>

#include "refdata/DataFile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob {

namespace {

// Checks how the start-up data text becomes the program's tables, and how a load that fails ends
// the program. The parsing tests hand text straight to ParseDataText and read the tables in a
// fresh state; the last three go through LoadDataFile with a temporary directory and a fake
// platform that records messages. Values builds the section bodies: numbered values from 1 to n,
// with the separator between them and a line end after the last. Because the number is part of
// each value, a test can tell which input reached which slot.
std::string Values(int n, const std::string& prefix, const std::string& sep = "\r\n") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + (i < n ? sep : "\r\n");
    return s;
}

}  // namespace

TEST(DataFile, SectionsOneValuePerLineOrCommaSeparatedGiveTheSameResult) {
    auto a = MakeProgramState();
    auto b = MakeProgramState();
    ASSERT_TRUE(ParseDataText(*a, "[SS Mults]\r\n" + Values(83, "S")));
    // The two lines together give the 83 values the section takes: S1 to S40 fill 117 to 156, so
    // X1 must land in 157.
    ASSERT_TRUE(ParseDataText(*b, "[SS Mults]\r\n" + Values(40, "S", ",") + Values(43, "X", ",")));
    EXPECT_EQ(a->ref.MultNames[117], "S1");
    EXPECT_EQ(a->ref.MultNames[199], "S83");
    EXPECT_EQ(b->ref.MultNames[117], "S1");
    EXPECT_EQ(b->ref.MultNames[156], "S40");
    EXPECT_EQ(b->ref.MultNames[157], "X1");
    auto c = MakeProgramState();
    ASSERT_TRUE(ParseDataText(*c, "[SS Mults]\r\n" + Values(83, "S", ",")));
    for (int i = 117; i <= 199; ++i) EXPECT_EQ(a->ref.MultNames[i], c->ref.MultNames[i]);
}

TEST(DataFile, TextBetweenSectionsIgnored) {
    auto st = MakeProgramState();
    // The 42 values fill the section, so the words after them belong to no section and must not
    // disturb slot 42.
    ASSERT_TRUE(ParseDataText(*st, "' a comment\r\n[Unknown Section]\r\n12\r\n[CW Characters]\r\n" +
                                       Values(42, "P") + "trailing words\r\n"));
    EXPECT_EQ(st->ref.CWCharacters[1], "P1");
    EXPECT_EQ(st->ref.CWCharacters[42], "P42");
}

TEST(DataFile, QuotedTextKeepsItsComma) {
    auto st = MakeProgramState();
    // Three values on the first line and 39 after it make 42. Splitting the quoted "3,1" at its
    // comma would shift every later value, and P39 would miss slot 42.
    ASSERT_TRUE(ParseDataText(*st, "[CW Characters]\r\n\"3,1\",  \"a b\" ,x\r\n" + Values(39, "P")));
    EXPECT_EQ(st->ref.CWCharacters[1], "3,1");
    EXPECT_EQ(st->ref.CWCharacters[2], "a b");
    EXPECT_EQ(st->ref.CWCharacters[3], "x");
    EXPECT_EQ(st->ref.CWCharacters[42], "P39");
}

TEST(DataFile, NumbersAndOrder) {
    auto st = MakeProgramState();
    std::string order;
    // Counts down from 63 to 1, so value and row differ and a swapped column or row shows up.
    for (int i = 1; i <= 63; ++i) order += std::to_string(64 - i) + "\r\n";
    // The prefix and the counter join as digits: the third frequency is 14003, the 24th 140024,
    // and the fifth coordinate -15. One list of 24 frequencies serves both radios.
    ASSERT_TRUE(ParseDataText(*st, "[ARRL USVEMultOrder]\r\n" + order + "[Band Frequencies]\r\n" +
                                       Values(24, "1400") + "[ZOB X Coordinates]\r\n" + Values(72, "-1")));
    EXPECT_EQ(st->ref.ARRLUSVEMultOrder(1, 1), 1);
    EXPECT_EQ(st->ref.ARRLUSVEMultOrder(1, 2), 63);
    EXPECT_EQ(st->ref.ARRLUSVEMultOrder(63, 2), 1);
    EXPECT_FLOAT_EQ(st->radio.Radio1BandFreq[3], 14003.0f);
    EXPECT_FLOAT_EQ(st->radio.Radio2BandFreq[24], 140024.0f);
    EXPECT_EQ(st->ref.ZOBMapX[5], -15);
}

TEST(DataFile, HeaderInOtherCaseNotRecognised) {
    auto st = MakeProgramState();
    // An unrecognised header is no error: parsing still succeeds and the table stays unfilled.
    ASSERT_TRUE(ParseDataText(*st, "[ss mults]\r\n" + Values(83, "S")));
    EXPECT_EQ(st->ref.MultNames[117], "");
}

TEST(DataFile, SectionCutShortEndsTheProgramWithItsMessage) {
    test::TempDir dir;
    // Forty values where this section takes 72, so the text runs out inside the section.
    test::WriteFileBytes(dir.File("zobwin126.dat"), "[ZOB X Coordinates]\r\n" + Values(40, ""));
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string() + "/";
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    Platform p = fake.Get();
    EXPECT_THROW(LoadDataFile(*st, p), ProgramEndRequested);
    EXPECT_TRUE(fake.end.ended);
    // Stops the test here if no message was recorded, since the checks below index the first one.
    ASSERT_EQ(fake.prompt.shown.size(), 1u);
    EXPECT_EQ(fake.prompt.shown[0].title, "Error Reading Initiation File");
    EXPECT_EQ(
        fake.prompt.shown[0].text,
        "Can't find or read startup file zobwin126.dat, and can't proceed without it. Make sure it is in "
        "the same drive/directory used to start program.");
    EXPECT_EQ(fake.prompt.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(fake.prompt.shown[0].buttons, MsgButtons::OK);
}

TEST(DataFile, NotANumberEndsTheProgram) {
    test::TempDir dir;
    // The word stands as the 24th value, so the count is right and the conversion to a number is
    // what fails.
    test::WriteFileBytes(dir.File("ZOBWIN126.DAT"), "[Band Frequencies]\r\n" + Values(23, "7") + "seven\r\n");
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string();
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    Platform p = fake.Get();
    EXPECT_THROW(LoadDataFile(*st, p), ProgramEndRequested);
}

TEST(DataFile, MissingFileEndsTheProgram) {
    test::TempDir dir;
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string();
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    Platform p = fake.Get();
    EXPECT_THROW(LoadDataFile(*st, p), ProgramEndRequested);
    EXPECT_EQ(fake.prompt.shown.size(), 1u);
}

}  // namespace zob
