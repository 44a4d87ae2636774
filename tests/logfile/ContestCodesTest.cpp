/*
 * Checks how contest options become the five-character ContestID and one-character CategoryDigit
 * of a log header, and how these are read back. One table of options and expected codes feeds
 * three checks: the bytes of a newly created log, the lookup of the contest from its code, and a
 * round trip from code to options to code. Further tests cover the code table itself, exact
 * matching of the first two characters, and unknown contests. A row added to the table therefore
 * has to hold in all three checks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

// The other options keep their defaults, so a test sets only what it is about.
ContestOptions Opts(Int16 contest) {
    ContestOptions o;
    o.ContestType = contest;
    return o;
}

// The texts are compared byte by byte, so blanks count: a contest without a suffix needs "TEN  "
// and one without a category needs " ".
struct HeaderCase {
    const char* why;
    ContestOptions options;
    const char* id;     // ContestID, 5 characters
    const char* digit;  // CategoryDigit, 1 character
};

// Options in the order ContestOptions declares them: ContestType, CW, InState, OwnIsW, OwnIsVE,
// OwnContinent, ARRLSideWVE, CWOSession.
std::vector<HeaderCase> HeaderCases() {
    // An ID is the contest's three-character code followed by a two-character suffix: "WW " and
    // "CW" give "WW CW", "SS9" and "SB" give "SS9SB". Fields a row doesn't name keep their
    // defaults, and designated initializers must follow the declaration order to compile.
    return {
        // One row per contest.
        {"ARRL DX, CW, W/VE side", {.ContestType = ARRLDX, .CW = true, .ARRLSideWVE = true}, "ARLCW", "1"},
        {"ZOB inside Marovia", {.ContestType = ZOB, .CW = true, .InState = true}, "ZOBIN", " "},
        {"CQ WW, CW, Europe", {.ContestType = CQWW, .CW = true, .OwnContinent = "EU"}, "WW CW", "6"},
        {"Sprint, CW", {.ContestType = Sprint, .CW = true}, "SP CW", " "},
        {"Sweepstakes, phone", {.ContestType = Sweepstakes}, "SS9SB", " "},
        {"WPX, phone, USA", {.ContestType = WPX, .OwnIsW = true}, "WPXSB", "2"},
        {"All Asian, CW", {.ContestType = AllAsian, .CW = true}, "AA CW", " "},
        {"PA QSO Party outside, CW ignored", {.ContestType = PAQP, .CW = true}, "PAQOS", " "},
        {"NAQP, phone", {.ContestType = NAQP}, "NA SB", " "},
        {"ARRL 10 m: no suffix", {.ContestType = ARRL10, .CW = true}, "TEN  ", " "},
        {"NEQP inside", {.ContestType = NEQP, .InState = true}, "NEQIN", " "},
        {"generic log: no suffix", {.ContestType = GenericLog, .CW = true}, "GEN  ", " "},
        {"CW Open 2000 UTC, CW unasked", {.ContestType = CWOpen, .CWOSession = 2000}, "CWOCW", "2"},
        // The options' other values.
        {"ARRL DX, phone, DX side", {.ContestType = ARRLDX}, "ARLSB", "2"},
        {"ZOB outside", {.ContestType = ZOB}, "ZOBOS", " "},
        {"CQ WW, Canada", {.ContestType = CQWW, .OwnIsVE = true, .OwnContinent = "NA"}, "WW SB", "3"},
        {"CQ WW, USA wins over Canada", {.ContestType = CQWW, .OwnIsW = true, .OwnIsVE = true}, "WW SB", "2"},
        {"CQ WW, no location", {.ContestType = CQWW}, "WW SB", " "},
        {"CQ WW, continent in small letters", {.ContestType = CQWW, .OwnContinent = "eu"}, "WW SB", " "},
        {"WPX, Africa", {.ContestType = WPX, .OwnContinent = "AF"}, "WPXSB", "4"},
        {"WPX, Asia", {.ContestType = WPX, .OwnContinent = "AS"}, "WPXSB", "5"},
        {"WPX, North America", {.ContestType = WPX, .OwnContinent = "NA"}, "WPXSB", "7"},
        {"WPX, Oceania", {.ContestType = WPX, .OwnContinent = "OC"}, "WPXSB", "8"},
        {"WPX, South America", {.ContestType = WPX, .OwnContinent = "SA"}, "WPXSB", "9"},
        {"CW Open 1200 UTC", {.ContestType = CWOpen, .CWOSession = 1200}, "CWOCW", "1"},
        {"CW Open, other session", {.ContestType = CWOpen}, "CWOCW", "3"},
        {"Sweepstakes, CW", {.ContestType = Sweepstakes, .CW = true}, "SS9CW", " "},
    };
}

// The 26 bytes a new log's header must hold: zeros where a header field has no meaning, FormatFlag 1,
// ten blanks for Call, OldDOSMarker 0, then ContestID and CategoryDigit.
std::string HeaderBytes(const std::string& id, const std::string& digit) {
    // The lengths are passed explicitly because a string built from a plain literal would end at
    // its first zero byte. The parts add up to 6 + 10 + 4 + 5 + 1 = 26.
    return std::string("\0\0\0\0\x01\0", 6) + std::string(10, ' ') + std::string(4, '\0') + id + digit;
}

TEST(ContestCodes, NewLogHeaderOfEachContestByteByByte) {
    test::TempDir dir;
    for (const auto& c : HeaderCases()) {
        // All rows write to the same path, so the test also needs CreateLog to replace the log
        // left by the row before.
        const std::string path = dir.File("new.zob");
        ASSERT_TRUE(CreateLog(path, NewLogHeader(c.options))) << c.why;
        const std::string bytes = test::ReadFileBytes(path);
        EXPECT_EQ(bytes, HeaderBytes(c.id, c.digit)) << c.why;
    }
}

TEST(ContestCodes, OneLiteralHeader) {
    // The ZOB log of a station inside Marovia, spelled out without the helper above.
    test::TempDir dir;
    ContestOptions o = Opts(ZOB);
    o.InState = true;
    ASSERT_TRUE(CreateLog(dir.File("z.zob"), NewLogHeader(o)));
    // The explicit 26 keeps the zero bytes in the string. A hex escape takes in every hex digit
    // after it; here a blank or the Z ends it, so a text starting with A to F would need a split
    // literal.
    EXPECT_EQ(test::ReadFileBytes(dir.File("z.zob")),
              std::string("\x00\x00\x00\x00\x01\x00          \x00\x00\x00\x00ZOBIN ", 26));
}

TEST(ContestCodes, TableHoldsEachContestOnceWithDistinctKeys) {
    std::set<Int16> types;
    std::set<std::string> keys;
    for (const auto& row : ContestCodeTable()) {
        EXPECT_EQ(std::string(row.Code).size(), 3u) << row.Code;
        types.insert(row.ContestType);
        // FindContestType goes by these two characters, so two contests sharing them could not be
        // told apart.
        keys.insert(std::string(row.Code).substr(0, 2));
    }
    // The set drops duplicates, so this size together with the smallest value 1 and the largest
    // ContestCount proves that the types run from 1 to ContestCount without a gap.
    EXPECT_EQ(types.size(), static_cast<std::size_t>(ContestCount));
    EXPECT_EQ(*types.begin(), 1);
    EXPECT_EQ(*types.rbegin(), ContestCount);
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(ContestCount));
    // A number without a row gives a null pointer, which callers have to check for.
    EXPECT_EQ(FindContestCodeRow(0), nullptr);
    EXPECT_EQ(FindContestCodeRow(14), nullptr);
}

TEST(ContestCodes, EachBuiltHeaderFindsItsContestAgain) {
    for (const auto& c : HeaderCases())
        EXPECT_EQ(FindContestType(BuildContestCode(c.options).ContestID), c.options.ContestType) << c.why;
}

// Reading a header's code gives back options that build the same code: the digit and the suffix are
// written and read by one table.
TEST(ContestCodes, EachBuiltHeaderReadsBackToTheSameCode) {
    // The codes are compared and not the options, because several options can build one code.
    // OwnIsW with OwnIsVE gives digit 2, just as OwnIsW alone does, so the second flag can't be
    // recovered.
    for (const auto& c : HeaderCases()) {
        const ContestCode built = BuildContestCode(c.options);
        const ContestCodeReading r = ReadContestCode(built.ContestID, built.CategoryDigit);
        ContestOptions o;
        o.ContestType = r.ContestType;
        o.CW = r.CW;
        // An optional is empty where the code doesn't tell the value; the fallback must then build
        // the same code again.
        o.InState = r.InState.value_or(false);
        o.ARRLSideWVE = r.ARRLSideWVE.value_or(false);
        o.CWOSession = r.CWOSession.value_or(0);
        o.OwnIsW = r.OwnIsW;
        o.OwnIsVE = r.OwnIsVE;
        o.OwnContinent = r.OwnContinent.value_or("");
        const ContestCode again = BuildContestCode(o);
        EXPECT_EQ(again.ContestID, built.ContestID) << c.why;
        EXPECT_EQ(again.CategoryDigit, built.CategoryDigit) << c.why;
    }
    const ContestCodeReading eu = ReadContestCode(FixedText<5>("WW CW"), FixedText<1>("6"));
    // Location says that the digit named a place, even when that place is neither the USA nor
    // Canada.
    EXPECT_TRUE(eu.Location && !eu.OwnIsW && !eu.OwnIsVE);
    EXPECT_EQ(eu.OwnContinent, "EU");
    // A suffix that is neither IN nor OS leaves InState empty instead of passing for false.
    const ContestCodeReading unset = ReadContestCode(FixedText<5>("ZOBxx"), FixedText<1>("0"));
    EXPECT_FALSE(unset.InState.has_value());
    EXPECT_FALSE(ReadContestCode(FixedText<5>("WPXSB"), FixedText<1>(" ")).OwnContinent.has_value());
}

TEST(ContestCodes, FindsTheContestByTheFirstTwoCharactersExactly) {
    struct Case {
        const char* id;
        Int16 type;
    };
    // Two characters suffice, so "ZO" matches and "SS6CW" is Sweepstakes although new logs get
    // SS9. Small letters, a leading blank or a single character give 0, the value for no contest.
    for (const Case& c : {Case{"ZOBIN", ZOB}, Case{"ZO", ZOB}, Case{"SS6CW", Sweepstakes}, Case{"WPXSB", WPX},
                          Case{"WW   ", CQWW}, Case{"GE", GenericLog}, Case{"zobin", 0}, Case{"Ww CW", 0},
                          Case{"XYZCW", 0}, Case{"     ", 0}, Case{"W", 0}, Case{" WWCW", 0}})
        EXPECT_EQ(FindContestType(FixedText<5>(c.id)), c.type) << c.id;
}

// Both fields come back at full width in blanks, so a header built from them keeps its layout.
TEST(ContestCodes, UnknownContestBuildsBlanks) {
    const ContestCode c = BuildContestCode(Opts(0));
    EXPECT_EQ(c.ContestID.Str(), "     ");
    EXPECT_EQ(c.CategoryDigit.Str(), " ");
}

}  // namespace
}  // namespace zob
