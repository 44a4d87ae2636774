/*
 * Checks the decoding of 16-bit date codes and the month lengths that decide which days exist. One
 * table mixes codes from three decades with codes that must yield no date, and a single loop runs
 * them all.
 */
#include <gtest/gtest.h>

#include "logfile/DateDecode.h"

namespace zob {
namespace {

struct DateCase {
    Int16 code;
    int year, month, day;  // year 0: the code names no date
    const char* why;
};

// -32768 has no positive counterpart in 16 bits, so its negation needs a wider type. Its digits
// would then read as month 32 - 20 = 12 and day 76, which is refused.
constexpr DateCase kCases[] = {
    {21155, 2005, 1, 15, "2000s: month + 20"},
    {32319, 2009, 12, 31, "last code of the 2000s"},
    {21010, 2000, 1, 1, "first code of the 2000s"},
    {22290, 2000, 2, 29, "2000 is a Gregorian leap year"},
    {-21010, 2010, 1, 1, "2010s: negated"},
    {-29154, 2014, 9, 15, "2010s example"},
    {-22294, 0, 0, 0, "2014-02-29 does not exist"},
    {1010, 2020, 1, 1, "2020s: plain"},
    {12106, 2026, 12, 10, "2020s example"},
    {12319, 2029, 12, 31, "1999-12-31 and 2029-12-31 share it; read as 2029"},
    {2294, 2024, 2, 29, "leap day 2024"},
    {2293, 0, 0, 0, "2023-02-29 does not exist"},
    {4310, 0, 0, 0, "April 31"},
    {1000, 0, 0, 0, "day 0"},
    {0, 0, 0, 0, "zero"},
    {13010, 0, 0, 0, "month 13"},
    {21009, 0, 0, 0, "just below the 2000s: month 21 of the 2020s"},
    {-1010, 0, 0, 0, "negative without the month offset"},
    {-32768, 0, 0, 0, "most negative code"},
    {32767, 0, 0, 0, "largest code"},
};

TEST(DateDecode, DecodesEachDecadeAndRefusesImpossibleDates) {
    for (const auto& c : kCases) {
        const auto d = DecodeDateCode(c.code);
        if (c.month == 0) {
            EXPECT_FALSE(d.has_value()) << c.code << ": " << c.why;
        } else {
            // Must be an ASSERT: dereferencing an empty optional on the next line would be
            // undefined.
            ASSERT_TRUE(d.has_value()) << c.code << ": " << c.why;
            EXPECT_EQ(*d, (CivilDate{c.year, c.month, c.day})) << c.code << ": " << c.why;
        }
    }
}

TEST(DateDecode, MonthLengths) {
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it is a common year, while 2000 is a leap year.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2025, 4), 30);
    EXPECT_EQ(DaysInMonth(2025, 12), 31);
    EXPECT_EQ(DaysInMonth(2025, 13), 0);
}

}  // namespace
}  // namespace zob
