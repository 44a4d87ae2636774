// The summary sheet, rate sheet, listing and dupe sheets: the layout rules as tables, and whole sheets
// of small logs compared byte for byte with golden files (tests/fixtures/postcontest/golden/README.md
// works out their figures).
#include <gtest/gtest.h>

#include <functional>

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
        bool record60, older;
        const char* want;
    };
    for (const DateCase& c : std::vector<DateCase>{{1253, true, false, "01/25/23"},
                                                   {11253, true, false, "11/25/23"},
                                                   {21253, true, false, "01/25/03"},
                                                   {-21253, true, false, "01/25/13"},
                                                   {1253, true, true, "01/25/93"},
                                                   {11253, false, true, "11/25/93"},
                                                   {21253, false, true, "01/25/03"},
                                                   {-21253, true, true, "01/25/13"},
                                                   {-21253, false, false, ""},
                                                   {0, true, false, ""},
                                                   {13253, true, false, ""},
                                                   {1323, true, false, ""}})
        EXPECT_EQ(SheetDateText(c.code, c.record60, c.older), c.want) << c.code << " " << c.record60 << c.older;
}

// --- Golden sheets ---

// CQ WW CW from the USA, two dates: countries and zones on three bands, a "*" country, zone 41.
std::vector<RawQso> CQWWGolden() {
    return {D(kNov28, 0, 3, "K1AA", "K", 5, "1"),       D(kNov28, 2, 3, "VE3AA", "VE", 4, "2"),
            D(kNov28, 4, 3, "OE1X", "OE", 15, "3"),     D(kNov28, 6, 3, "YA1X", "YA", 21, "3"),
            D(kNov28, 8, 3, "KL7X", "KL", 1, "3"),      D(kNov28, 10, 3, "KH6X", "KH6", 31, "3"),
            D(kNov28, 30, 2, "OE2X", "OE", 15, "3"),    D(kNov28, 32, 2, "YA2X", "YA", 21, "3"),
            D(kNov28, 34, 2, "4U1VIC", "4U1V", 15, "3"), D(kNov28, 36, 2, "KG4AA", "KG4", 8, "3"),
            D(kNov28, 100, 4, "OE3X", "OE", 15, "3"),   D(kNov28, 102, 4, "YA3X", "YA", 21, "3"),
            D(kNov28, 104, 4, "KL7Y", "KL", 1, "3"),    D(kNov28, 106, 4, "K2AA", "K", 4, "0"),
            D(kNov28, 200, 4, "KH6Y", "KH6", 41, "3"),  D(kNov29, 10, 3, "VE3BB", "VE", 5, "2")};
}

TEST(SheetGolden, CQWWCW) {
    SheetFixture f;
    f.Run(HeaderBytes(1, "WW CW", '2'), CQWWGolden(), 60, "cqww.zob");
    ExpectGolden("cqww.SUM", f.Output("SUM"));
    ExpectGolden("cqww.BRK", f.Output("BRK"));
    ExpectGolden("cqww.ASC", f.Output("ASC"));
    ExpectGolden("cqww.20C", f.Output("20C"));
    EXPECT_EQ(f.Output("15C"), "4U1VIC    KG4AA     OE2X      YA2X      \r\n");
}

}  // namespace
}  // namespace zob::test
