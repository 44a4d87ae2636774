// The summary sheet, rate sheet, listing and dupe sheets: the layout rules as tables, and whole sheets
// of small logs compared byte for byte with golden files (tests/fixtures/postcontest/golden/sheets/README.md
// works out their figures).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "contests/ContestSetup.h"
#include "postcontest/ListingSheets.h"
#include "postcontest/RateSheet.h"
#include "postcontest/SheetText.h"
#include "postcontest/SummarySheet.h"
#include "postcontest/SheetGolden.h"

namespace zob::test {
namespace {

TEST(SheetText, ColumnsNumbersAlignmentAndEmptyCells) {
    struct Case {
        const char* what;
        std::function<void(SheetText&)> write;
        std::string want;
    };
    const Case cases[] = {
        {"item at column", [](SheetText& t) { t.At(5, "ab").At(10, "c"); }, "    ab   c\r\n"},
        {"item right after", [](SheetText& t) { t.Put("abcd").At(5, "e"); }, "abcde\r\n"},
        {"column already passed: new line",
         [](SheetText& t) { t.Put("abcde").At(5, "x"); }, "abcde\r\n    x\r\n"},
        {"number with sign blank and trailing blank", [](SheetText& t) { t.NumberAt(6, 5).NumberAt(12, -3); },
         "      5    -3 \r\n"},
        {"right alignment, a longer text whole",
         [](SheetText& t) { t.Put(PadLeft("12", 4)).Put("|").Put(PadLeft("12345", 4)); }, "  12|12345\r\n"},
        {"empty cells", [](SheetText& t) { t.Put(CountCell(0)).Put(" ").Put(AverageCell(0.0f)).Put(" ").Put(CountCell(7)); },
         "-- ---- 7\r\n"},
        {"empty lines", [](SheetText& t) { t.EmptyLines(2).Line("x"); }, "\r\n\r\nx\r\n"},
    };
    for (const Case& c : cases) {
        SheetText t;
        c.write(t);
        EXPECT_EQ(t.Take(), c.want) << c.what;
    }
}

TEST(SheetText, CellsScoresTimesRatesAndDates) {
    EXPECT_EQ(ShowFormat("0"), "   --");
    EXPECT_EQ(ShowFormat("12"), "   12");
    EXPECT_EQ(ShowFormat("12345"), "12345");
    EXPECT_EQ(ShowFormat("100000"), "100000");  // written whole
    for (auto [score, text] : std::vector<std::pair<Int32, const char*>>{
             {0, "0"}, {999, "999"}, {1234, "1,234"}, {123456, "123,456"}, {1234567, "1,234,567"},
             {12345678, "12,345,678"}})
        EXPECT_EQ(SummaryScoreText(score), text) << score;
    EXPECT_EQ(OperatingTimeText(605), "10:05");
    EXPECT_EQ(OperatingTimeText(45), ":45");
    EXPECT_EQ(OperatingTimeText(0), ":00");
    // Rates: no time (below 0.6 minutes) gives "--", more than three digits "999".
    EXPECT_EQ(RateText(3, 2), "90");
    EXPECT_EQ(RateText(3, 0.6), "--");
    EXPECT_EQ(RateText(3, 0.61), "295");
    EXPECT_EQ(RateText(100, 1), "999");
    EXPECT_EQ(RateText(0, 60), "0");
    struct DateCase {
        Int16 code;
        bool record60;
        int decade;
        const char* want;
    };
    for (const DateCase& c : std::vector<DateCase>{{1253, true, 2020, "01/25/23"},
                                                   {11253, true, 2020, "11/25/23"},
                                                   {21253, true, 2020, "01/25/03"},
                                                   {-21253, true, 2020, "01/25/13"},
                                                   {1253, true, 1990, "01/25/93"},
                                                   {11253, false, 1990, "11/25/93"},
                                                   {21253, false, 1990, "01/25/03"},
                                                   {-21253, true, 1990, "01/25/13"},
                                                   {-21253, false, 2020, ""},
                                                   {0, true, 2020, ""},
                                                   {13253, true, 2020, ""},
                                                   {1323, true, 2020, ""}})
        EXPECT_EQ(SheetDateText(c.code, c.record60, c.decade), c.want)
            << c.code << " " << c.record60 << c.decade;
}

// --- Golden sheets ---

TEST(SheetGolden, CQWWCW) {
    SheetFixture f;
    f.Run(HeaderBytes(1, "WW CW", '2'), CQWWGolden(), 60, "cqww.zob");
    ExpectGolden("cqww.SUM", f.Output("SUM"));
    ExpectGolden("cqww.BRK", f.Output("BRK"));
    ExpectGolden("cqww.ASC", f.Output("ASC"));
    ExpectGolden("cqww.20C", f.Output("20C"));
    EXPECT_EQ(f.Output("15C"), "4U1VIC    KG4AA     OE2X      YA2X      \r\n");
}

// The line of the sheet that starts with `head`; empty when there is none.
std::string LineStarting(const std::string& sheet, const std::string& head) {
    const std::size_t at = sheet.find("\r\n" + head);
    if (at == std::string::npos) return "";
    return sheet.substr(at + 2, sheet.find("\r\n", at + 2) - at - 2);
}

// All Asian from the USA: DL1ABC, outside Asia, scored 0 and brings no prefix, so its line leaves the
// prefix column blank; JA1ABC after it shows its own.
TEST(SheetListing, AllAsianListsNoPrefixOnAQSOOfNoPoints) {
    SheetFixture f;
    f.Run(HeaderBytes(1, "AA CW", ' '),
          {D(kNov28, 0, 3, "DL1ABC", "DL1", 45, "0", 1), D(kNov28, 1, 3, "JA1ABC", "JA1", 45, "1", 2)}, 60,
          "aa-usa.zob");
    EXPECT_EQ(f.Output("ASC"),
              "11/28/26 20  CW  14025 R1  0000  DL1ABC     599  45 599   45          0\r\n"
              "11/28/26 20  CW  14025 R1  0001  JA1ABC     599  45 599   45    JA1   1\r\n");
}

// PA QSO Party from outside the state: one CW QSO on 20 m (1.5 points) and one phone QSO on 2 m (1
// point), a county each. The 2 m row counts in the totals: CW 1.5, phone 1, 2.5 in all. The rate
// sheet's points of 20 m CW are the 1.5 taken to the even whole number, 2; of 2 m phone 1.
TEST(SheetSummary, PAQPCountsTwoMetresAndHalfPointsInItsTotals) {
    SheetFixture f;
    f.Run(HeaderBytes(1, "PAQOS", '1'),
          {D(kNov28, 1600, 3, "W1AW", " 1", 0, "3", 1), D(kNov28, 1605, 16, "W2AW", " 2", 0, "1", 2)}, 60,
          "pa-2m.zob");
    const std::string sum = f.Output("SUM");
    EXPECT_EQ(LineStarting(sum, "    20 "), "    20          1/--     1      1.5/--     1.5       1");
    EXPECT_EQ(LineStarting(sum, "    2m "), "    2m         --/1      1       --/1        1       1");
    EXPECT_EQ(LineStarting(sum, "   Totals"), "   Totals       1/1        2    1.5/1      2.5       2");
    EXPECT_EQ(LineStarting(sum, "Final Score"), "Final Score =  5");
    EXPECT_EQ(f.s.score.BandModePoints[3], 2);
    EXPECT_EQ(f.s.score.BandModePoints[16], 1);
}

}  // namespace
}  // namespace zob::test

namespace zob::test {
namespace {

struct GoldenCase {
    const char* name;  // golden files <name>.<EXT>
    std::string header;
    int length;
    std::function<std::vector<RawQso>(const ProgramState&)> qsos;
    std::vector<const char*> files;  // extensions compared with golden files
    std::optional<MsgResult> cwtAnswer{};
};

// The first spelling of home-state county n, as the dialog's load puts it into ZOBCounties.
std::string CountyName(const ProgramState& s, int n) {
    std::string a, b, c;
    std::string* cols[3] = {&a, &b, &c};
    SplitAliasEntry(s.ref.MultNames[58 + n], cols);
    return a;
}

std::vector<GoldenCase> GoldenCases() {
    auto none = [](const ProgramState&) { return std::vector<RawQso>{}; };
    auto ss = [](const ProgramState& s) {
        auto mult = [&s](const char* prec, const char* check, int row) {
            return std::string(prec) + check + s.ref.SSShortForms[row];
        };
        return std::vector<RawQso>{D(kNov28, 2100, 4, "W1AW", mult("A", "72", 1), 5, "2", 1),
                                   D(kNov28, 2110, 4, "K2AA", mult("B", "99", 2), 17, "2", 2),
                                   D(kNov28, 2120, 3, "W1AW", mult("A", "72", 1), 31, "2", 3),
                                   D(kNov29, 105, 5, "N3XX", mult("Q", "01", 83), 2, "2", 4)};
    };
    return {
        // Home contest from the home state: CW/SSB table, both total lines, a county counted in row 5.
        {"zob-in", HeaderBytes(1, "ZOBIN", '1'), 60,
         [](const ProgramState& s) {
             return std::vector<RawQso>{
                 D(kNov28, 1600, 3, "W1AW", " 7", 0, "3", 1),  D(kNov28, 1605, 11, "W2AW", " 7", 0, "2", 2),
                 D(kNov28, 1610, 4, "K3AA", CountyName(s, 3), 0, "3", 3),
                 D(kNov28, 1700, 12, "K4AA", "XYZ", 0, "2", 4), D(kNov28, 1702, 7, "K5AA", "12", 0, "3", 5),
                 D(kNov28, 1704, 15, "K6AA", " 5", 0, "2", 6), D(kNov29, 930, 5, "N1AA", "58", 0, "3", 7)};
         },
         {"SUM", "BRK", "ASC", "20C", "20S"}},
        // PA QSO Party: three valid CW QSOs of 1.5 points.
        {"paqp", HeaderBytes(1, "PAQOS", '1'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 1600, 3, "W1AW", " 1", 0, "3", 1),
                                        D(kNov28, 1601, 3, "W2AW", " 2", 0, "3", 2),
                                        D(kNov28, 1602, 3, "W3AW", " 3", 0, "3", 3)};
         },
         {"SUM", "BRK", "ASC"}},
        // PA QSO Party, both modes: the points of 80 m CW count 2 each, the table adds up to the score's
        // 21.5 points.
        {"paqp-mixed", HeaderBytes(1, "PAQOS", '1'), 60, [](const ProgramState&) { return PAQPMixedLog(); },
         {"SUM", "BRK"}},
        // All Asian CW: one, two and three points by band, a prefix counted once per band (JA1 twice on
        // 20 m), the same prefix new again on another band, age "00".
        {"allasian", HeaderBytes(1, "AA CW", ' '), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 0, 3, "JA1AA", "JA1", 45, "1", 1),
                                        D(kNov28, 3, 3, "JA1BB", "JA1", 30, "1", 2),
                                        D(kNov28, 10, 4, "BY1AA", "BY1", 50, "1", 3),
                                        D(kNov28, 100, 5, "JA2AA", "JA2", 0, "2", 4),
                                        D(kNov28, 130, 6, "UA9AA", "UA9", 35, "3", 5),
                                        D(kNov28, 132, 4, "JA1CC", "JA1", 60, "1", 6)};
         },
         {"SUM", "BRK", "ASC"}},
        // New England QSO Party from outside: CW two points, phone one; a county counts once per contest
        // (row 1 again on phone), the last row (67) on 40 m.
        {"neqp", HeaderBytes(1, "NEQOS", '1'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 2000, 3, "W1AW", " 1", 0, "2", 1),
                                        D(kNov28, 2005, 3, "K1AA", " 2", 0, "2", 2),
                                        D(kNov28, 2010, 11, "W1AW", " 1", 0, "1", 3),
                                        D(kNov28, 2100, 4, "N1XX", " 67", 0, "2", 4)};
         },
         {"SUM", "BRK", "ASC"}},
        // WPX CW from the USA: group W and the continent table, the prefix sheet.
        {"wpx", HeaderBytes(1, "WP CW", '2'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{
                 D(kNov28, 0, 3, "K1AA", "K1", 1, "1", 1),      D(kNov28, 3, 3, "VE3AA", "VE3", 2, "2", 2),
                 D(kNov28, 6, 3, "OE1X", "OE1", 3, "3", 3),     D(kNov28, 9, 2, "JA1X", "JA1", 4, "3", 4),
                 D(kNov28, 12, 2, "UA9X", "UA9", 5, "3", 5),    D(kNov28, 15, 2, "K1BB", "K1", 6, "1", 6),
                 D(kNov28, 120, 4, "F5X", "F5", 7, "3", 7),     D(kNov28, 122, 4, "LU1X", "LU1", 8, "3", 8)};
         },
         {"SUM", "BRK", "ASC", "PFX"}},
        // ARRL 10 m: the ten-metre table and group T.
        {"ten", HeaderBytes(1, "TEN  ", '1'), 60,
         [](const ProgramState& s) {
             const std::string st = s.ref.TenMults(1, 0);
             return std::vector<RawQso>{D(kNov28, 0, 1, "W1AW", st, 0, "4", 1), D(kNov28, 5, 9, "W2AW", st, 0, "2", 2),
                                        D(kNov28, 10, 1, "OE1X", "OE", 12, "8", 3),
                                        D(kNov28, 70, 9, "VE3X", s.ref.TenMults(2, 0), 0, "2", 4)};
         },
         {"SUM", "BRK", "ASC", "10C", "10S"}},
        // CW Open, session 2000: four rows labelled 20..23.
        {"cwopen", HeaderBytes(1, "CWOCW", '2'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 2000, 3, "K1AA", "", 1, "1", 1, "BOB"),
                                        D(kNov28, 2030, 4, "K2AA", "", 2, "1", 2, "ANN"),
                                        D(kNov28, 2130, 3, "K1AA", "", 3, "1", 3, "BOB")};
         },
         {"SUM", "BRK", "ASC"}},
        // The generic log declared a CWT: 20 m CW, 17 m phone and 12 m CW.
        {"cwt", HeaderBytes(1, "GENCW", '1'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 1300, 3, "K1AA", "", 0, "2", 1, "BOB"),
                                        D(kNov28, 1305, 3, "OE1X", "", 0, "2", 2, "HANS"),
                                        D(kNov28, 1310, 18, "VE3X", "", 0, "1", 3, "JOE"),
                                        D(kNov28, 1315, 21, "K1AA", "", 0, "2", 4, "BOB")};
         },
         {"SUM", "ASC"},
         MsgResult::Yes},
        // Sweepstakes: precedence, call, check and section in the listing, the sections appendix.
        {"ss", HeaderBytes(1, "SS9CW", '1'), 60, ss, {"SUM", "BRK", "ASC", "DUP"}},
        // The same Sweepstakes log in 26-byte records: no frequency or radio in the listing.
        {"ss26", HeaderBytes(0, "SS9CW", '1'), 26, ss, {"SUM", "ASC", "DUP"}},
        // NAQP in 36-byte records: a prefix without frequency and radio, running number 100, a blank
        // line after every tenth QSO.
        {"naqp", HeaderBytes(0, "NA CW", '1'), 36,
         [](const ProgramState&) {
             std::vector<RawQso> q;
             for (int i = 0; i < 101; ++i)
                 q.push_back(D(kNov28, static_cast<Int16>(1800 + i / 10 * 100 % 600 + i % 10), i < 72 ? 3 : 4,
                               "K" + std::to_string(i) + "AA", std::to_string(i % 72 + 1), 0, "1",
                               static_cast<Int16>(i + 1), "NAME" + std::to_string(i)));
             return q;
         },
         {"SUM", "BRK", "ASC"}},
        // NA Sprint: rows 5 and 12 on 20 m, row 5 again on 40 m (one column for every band), row 11
        // (never a multiplier), a dupe of 0 points and row 20 on 80 m; four rows labelled 0..3.
        {"sprint", HeaderBytes(1, "SP CW", ' '), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 0, 3, "K1AA", "5", 1, "1", 1, "BOB"),
                                        D(kNov28, 2, 3, "W2AA", "12", 2, "1", 2, "ANN"),
                                        D(kNov28, 4, 4, "K1AA", "5", 3, "1", 3, "BOB"),
                                        D(kNov28, 10, 4, "N3AA", "11", 4, "1", 4, "JIM"),
                                        D(kNov28, 30, 5, "W2AA", "12", 5, "0", 5, "ANN"),
                                        D(kNov28, 32, 5, "K5AA", "20", 6, "1", 6, "SUE")};
         },
         {"SUM", "BRK", "ASC"}},
        // ARRL DX from the USA: countries by band; a Canadian QSO of 0 points and a "*" country count
        // no multiplier; an off-time break before the fifth QSO.
        {"arrldx", HeaderBytes(1, "ARLCW", '1'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 0, 3, "OE1X", "OE", 100, "3", 1),
                                        D(kNov28, 3, 3, "VE3AA", "VE", 100, "0", 2),
                                        D(kNov28, 6, 2, "OE2X", "OE", 5, "3", 3),
                                        D(kNov28, 9, 3, "YA1X", "YA", 100, "3", 4),
                                        D(kNov28, 40, 3, "OE3X", "OE", 100, "3", 5),
                                        D(kNov28, 42, 4, "KH6X", "KH6", 100, "3", 6),
                                        D(kNov28, 44, 4, "4U1VIC", "4U1V", 100, "3", 7)};
         },
         {"SUM", "BRK", "ASC"}},
        // The generic log on 20 m CW only, not a CWT: one band block, no CWT column.
        {"generic-20cw", HeaderBytes(1, "GENCW", '1'), 60,
         [](const ProgramState&) {
             return std::vector<RawQso>{D(kNov28, 1300, 3, "K1AA", "", 0, "2", 1, "BOB"),
                                        D(kNov28, 1304, 3, "OE1X", "", 0, "2", 2, "HANS"),
                                        D(kNov28, 1310, 3, "VE3X", "", 0, "0", 3, "JOE"),
                                        D(kNov28, 1312, 3, "K2BB", "", 0, "2", 4, "ANN")};
         },
         {"SUM", "ASC"},
         MsgResult::No},
        // CQ WW in 26-byte records: no frequency or radio in the listing; a VOID entry listed as stored.
        {"cqww26", HeaderBytes(0, "WW CW", '2'), 26,
         [](const ProgramState&) {
             std::vector<RawQso> q = CQWWGolden();
             q.resize(6);
             q.insert(q.begin() + 3, D(kNov28, 5, 3, "VOID", "", 0, "0"));
             return q;
         },
         {"ASC"}},
        // Empty logs: every sheet in full.
        {"empty-cqww", HeaderBytes(1, "WW CW", '2'), 60, none, {"SUM", "BRK", "ASC"}},
        {"empty-zob", HeaderBytes(1, "ZOBOS", '1'), 60, none, {"SUM", "BRK"}},
        {"empty-wpx", HeaderBytes(1, "WP CW", '2'), 60, none, {"SUM", "BRK", "PFX"}},
        {"empty-ten", HeaderBytes(1, "TEN  ", '1'), 60, none, {"SUM", "BRK"}},
        {"empty-generic", HeaderBytes(1, "GENCW", '1'), 60, none, {"SUM"}, MsgResult::Yes},
        {"empty-ss", HeaderBytes(1, "SS9CW", '1'), 60, none, {"SUM", "BRK", "DUP"}},
    };
}

TEST(SheetGolden, ContestsAndEmptyLogs) {
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        SheetFixture f;
        if (c.cwtAnswer) f.prompt.Answer(*c.cwtAnswer);
        f.Run(c.header, c.qsos(f.s), c.length, std::string(c.name) + ".zob");
        for (const char* ext : c.files) ExpectGolden(std::string(c.name) + "." + ext, f.Output(ext));
    }
}

// The rate sheet takes AvgPointsPerQSO and the CW/SSB points from the one function the summary uses:
// made alone, it is the sheet made after the summary.
TEST(SheetGolden, RateSheetAloneEqualsRateSheetAfterSummary) {
    for (const GoldenCase& c : GoldenCases()) {
        if (std::string(c.name) != "zob-in" && std::string(c.name) != "wpx") continue;
        SheetFixture f;
        f.Run(c.header, c.qsos(f.s), c.length, std::string(c.name) + ".zob");
        const std::string afterSummary = f.Output("BRK");
        SheetFixture alone;
        alone.WriteLog(c.header, c.qsos(alone.s), c.length, "alone.zob");
        PostContest& d = alone.Dialog(&alone.writers);
        ASSERT_TRUE(d.Form_Load());
        d.CmdOK_Click();
        alone.p.AvgPointsPerQSO = 0;
        alone.s.score.BandModePoints.Fill(0);
        EXPECT_EQ(PostBrkFile(alone.s, alone.p), afterSummary) << c.name;
    }
}

}  // namespace
}  // namespace zob::test

namespace zob::test {
namespace {

// scripts/postcontest-xvfb.sh runs the program on these logs and compares their rate sheets with the
// golden files: the fixture logs must be the cases' own.
TEST(SheetGolden, TheXvfbScriptsLogsAreTheCasesLogs) {
    for (const GoldenCase& c : GoldenCases()) {
        const std::string name = c.name;
        if (name != "zob-in" && name != "wpx") continue;
        auto state = MakeProgramState();
        LoadReferenceTables(*state);
        const std::string bytes = LogFileBytes(c.header, c.qsos(*state), c.length);
        const std::string path = FixturePath("postcontest/" + name + ".zob");
        if (std::getenv("ZOB_WRITE_GOLDEN") && !std::filesystem::exists(path)) WriteFileBytes(path, bytes);
        EXPECT_EQ(ReadFileBytes(path), bytes) << path;
    }
    const std::string cqww = LogFileBytes(HeaderBytes(1, "WW CW", '2'), CQWWGolden(), 60);
    const std::string path = FixturePath("postcontest/cqww.zob");
    if (std::getenv("ZOB_WRITE_GOLDEN") && !std::filesystem::exists(path)) WriteFileBytes(path, cqww);
    EXPECT_EQ(ReadFileBytes(path), cqww) << path;
}

// The "Operator :" line writes the operators' calls in capitals, as the Cabrillo file's OPERATORS does,
// on the contests' summary and on the generic log's.
TEST(SheetSummary, TheOperatorLineIsInCapitals) {
    for (const char* header : {"WW CW", "GENCW"}) {
        SCOPED_TRACE(header);
        SheetFixture f;
        f.s.settings.UserProfile[1].Operators = "n8zz k1abc";
        if (header[0] == 'G') f.prompt.Answer(MsgResult::No);  // not a CWT
        f.Run(HeaderBytes(1, header, '1'), {D(kNov28, 1300, 3, "K1AA", "", 5, "2", 1)}, 60, "op.zob");
        EXPECT_EQ(LineStarting(f.Output("SUM"), "             Operator : "), "             Operator : N8ZZ K1ABC");
    }
}

}  // namespace
}  // namespace zob::test
