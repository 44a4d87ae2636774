// Voice-keyer set-up files: records, faces, bytes written and values read.
#include <gtest/gtest.h>

#include "sending/DVKSetupFile.h"

namespace zob {

// The colour alone gives the radio digit: red saves as 2, blue as 1, green and black as 0. The
// play digit comes from a complete mark such as "[6]"; the cut-off "[3" falls back to PLAY1.
// Whatever a leading "[" begins, three characters go, so "[cq] test" keeps "] test".
TEST(DVKSetupFile, SavedRecordsFromColourAndCaption) {
    struct Case {
        DVKFace face;
        std::string record;
    } cases[] = {
        {{"[6]QRZ", kDVKRed}, "[RADIO2][PLAY6]QRZ"},
        {{"[3]CQ contest", kDVKBlue}, "[RADIO1][PLAY3]CQ contest"},
        {{"CQ", kDVKGreen}, "[RADIO0][PLAY1]CQ"},  // not-logging radio is not kept
        {{"[cq] test", kDVKBlack}, "[RADIO0][PLAY1]] test"},  // a "[" loses three characters all the same
        {{"[3", kDVKBlack}, "[RADIO0][PLAY1]"},
        {{"", kDVKBlack}, "[RADIO0][PLAY1]"},
    };
    for (const Case& c : cases) EXPECT_EQ(SavedLabelRecord(c.face), c.record) << c.face.caption;
}

// The way back reads the digits by their place in a prefix of 15 characters, so "[RADIO1][PLAY3"
// still gives blue and "[3]" without its last bracket. Only radios 1 and 2 bring back a mark:
// RADIO9 turns black and its PLAY2 is dropped.
TEST(DVKSetupFile, FacesOfRecordsRead) {
    struct Case {
        std::string record;
        DVKFace face;
    } cases[] = {
        {"[RADIO2][PLAY6]QRZ", {"[6]QRZ", kDVKRed}},
        {"[RADIO1][PLAY3]CQ contest", {"[3]CQ contest", kDVKBlue}},
        {"CQ", {"CQ", kDVKBlack}},                       // an older file's label without prefix
        {"[RADIO9][PLAY2]x", {"x", kDVKBlack}},
        {"[RADIO1][PLAY3", {"[3]", kDVKBlue}},           // shorter than 16: no text
        {"[R", {"", kDVKBlack}},
    };
    for (const Case& c : cases) EXPECT_EQ(FaceOfRecord(c.record), c.face) << c.record;
    EXPECT_EQ(WithPrefix("CQ"), "[RADIO0][PLAY1]CQ");
}

TEST(DVKSetupFile, TheEditorKeepsColourAndMarkAndStoresTheTextAlone) {
    // Enter in the editor must not put the record on the button nor double the prefix next save.
    const DVKFace face{"[3]CQ", kDVKBlue};
    // The editor hands over only the text; radio 1 comes from the blue and play 3 from the old
    // caption's mark.
    const std::string record = EditedLabelRecord(face, "CQ TEST");
    EXPECT_EQ(record, "[RADIO1][PLAY3]CQ TEST");
    EXPECT_EQ(FaceOfRecord(record), (DVKFace{"[3]CQ TEST", kDVKBlue}));
    // Saving the face shown must give the same record again, or each edit and save would change
    // the label.
    EXPECT_EQ(SavedLabelRecord(FaceOfRecord(record)), record);
}

TEST(DVKSetupFile, NineButtonsWrittenByteForByte) {
    std::array<std::string, kDVKButtons> paths{}, records{};
    for (auto& r : records) r = "[RADIO0][PLAY1]Empty";
    paths[0] = "/home/op/voice/cq.wav";
    paths[2] = "C:\\Voice\\qrz, me.wav";
    records[2] = "[RADIO2][PLAY6]QRZ";
    records[8] = "[RADIO0][PLAY1]caf\xC3\xA9 \xE2\x82\xAC";  // é and € exist in Windows-1252
    const DVKText t = DVKSetupText(paths, records);
    ASSERT_EQ(t.error, "");
    std::string want;
    // Each button takes two lines, path then record, both quoted and ended by CR LF. An empty path
    // is still written as "", which keeps the later pairs in step.
    for (int k = 0; k < kDVKButtons; ++k) {
        // Strings are UTF-8 in memory and Windows-1252 in the file: C3 A9 becomes the one byte E9,
        // and E2 82 AC becomes 80.
        const std::string rec = k == 2 ? "[RADIO2][PLAY6]QRZ" : k == 8 ? "[RADIO0][PLAY1]caf\xE9 \x80" : "[RADIO0][PLAY1]Empty";
        want += "\"" + paths[static_cast<std::size_t>(k)] + "\"\r\n\"" + rec + "\"\r\n";
    }
    EXPECT_EQ(t.bytes, want);
    // And read back as written, commas inside quotes included.
    const std::vector<std::string> back = ReadDVKValues(t.bytes);
    ASSERT_EQ(back.size(), 18u);
    for (int k = 0; k < kDVKButtons; ++k) {
        EXPECT_EQ(back[static_cast<std::size_t>(2 * k)], paths[static_cast<std::size_t>(k)]);
        EXPECT_EQ(back[static_cast<std::size_t>(2 * k + 1)], records[static_cast<std::size_t>(k)]);
    }
}

// A quote inside a value would end it early when read. A refusal leaves the bytes empty, so there
// is no partial text to write. The key named is not always the index plus one: 3 is F4, but 7 is
// F11.
TEST(DVKSetupFile, ValuesThatCannotBeReadBackAreRefusedNamingTheKey) {
    struct Case {
        int button;
        bool path;
        std::string value;
        std::string named;
    } cases[] = {
        {7, true, "/home/op/say \"hi\".wav", "F11 WAV file"},
        {3, false, "[RADIO0][PLAY1]Gda\xC5\x84sk", "F4 label"},  // ń has no Windows-1252 byte
        {8, false, "[RADIO0][PLAY1]\xF0\x9F\x8E\x99", "F12 label"},
    };
    for (const Case& c : cases) {
        std::array<std::string, kDVKButtons> paths{}, records{};
        (c.path ? paths : records)[static_cast<std::size_t>(c.button)] = c.value;
        const DVKText t = DVKSetupText(paths, records);
        EXPECT_EQ(t.bytes, "");
        EXPECT_NE(t.error.find("the " + c.named + " ("), std::string::npos) << t.error;
    }
}

TEST(DVKSetupFile, ReadingLineEndsUnquotedValuesAndAtMostNinePairs) {
    // LF alone, an unquoted label with leading blanks, a comma ending an unquoted value.
    EXPECT_EQ(ReadDVKValues("\"a.wav\"\n   CQ test\n\"\"\n\"[RADIO1][PLAY3]x\"\n"),
              (std::vector<std::string>{"a.wav", "CQ test", "", "[RADIO1][PLAY3]x"}));
    EXPECT_EQ(ReadDVKValues("one,two\r\n\"x,y\",z"), (std::vector<std::string>{"one", "two", "x,y", "z"}));
    // Bytes are turned back from Windows-1252 into UTF-8 while reading.
    EXPECT_EQ(ReadDVKValues("\"\xE9t\xE9\"\r\n"), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9"}));
    std::string twelve;
    for (int k = 0; k < 12; ++k) twelve += "\"p" + std::to_string(k) + "\"\r\n\"l" + std::to_string(k) + "\"\r\n";
    // Of the 24 values, reading stops after 2 * 9 = 18, so the last is the label of k = 8.
    const auto values = ReadDVKValues(twelve);
    ASSERT_EQ(values.size(), 18u);
    EXPECT_EQ(values.back(), "l8");
    EXPECT_TRUE(ReadDVKValues("").empty());
}

// Either slash counts as a separator and belongs to neither part; without one the directory is
// empty.
TEST(DVKSetupFile, PathSplitAtTheLastSeparator) {
    struct Case {
        std::string path, dir, name;
    } cases[] = {
        {"C:\\Voice\\cq.wav", "C:\\Voice", "cq.wav"},
        {"/home/op/voice/K.wav", "/home/op/voice", "K.wav"},
        {"cq.wav", "", "cq.wav"},
    };
    for (const Case& c : cases) {
        std::string dir, name;
        SplitWavPath(c.path, dir, name);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(name, c.name);
    }
}

}  // namespace zob
