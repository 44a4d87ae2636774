/*
 * Checks the everyday readings of NumericValue, the ends of the 16-bit conversion and the sum over
 * a call's characters. The two kinds of overflow differ: ToInt16 stops at the nearest end of its
 * range, while CallCodeSum wraps round.
 */
#include "base/NumericValue.h"

#include <gtest/gtest.h>

#include "logfile/CallCodeSum.h"

namespace zob {

TEST(NumericValue, TheNumberAtTheStartWithBlanksIgnored) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"123", 123}, {"1 2", 12},           {" 1 2 3 ", 123}, {"5A", 5},    {"A5", 0},      {"", 0},
        {"-1", -1},   {"- 3", -3},           {"+7", 7},        {"1.5", 1.5}, {"1.5.2", 1.5}, {"0100", 100},
        {".5", 0.5},  {"12 345 BOB", 12345},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(NumericValue, SixteenBitConversionRoundsHalvesToEvenAndHoldsTheEnds) {
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(-2.5), -2);
    // Out of range means held at the end, not wrapped: 1e9 gives 32767.
    EXPECT_EQ(ToInt16(1e9), 32767);
    EXPECT_EQ(ToInt16(-1e9), -32768);
}

TEST(CallCodeSum, SumsTheCallWithoutTrailingBlanks) {
    EXPECT_EQ(CallCodeSum("AB"), 65 + 66);
    EXPECT_EQ(CallCodeSum("AB   "), CallCodeSum("AB"));
    EXPECT_EQ(CallCodeSum(""), 0);
    EXPECT_EQ(CallCodeSum("\xC9"), 0xC9) << "codes above 127 count as unsigned bytes";
    // 400 x 90 is 36000, and 36000 - 65536 = -29536.
    EXPECT_EQ(CallCodeSum(std::string(400, 'Z')), -29536) << "400 x 90 kept in 16 bits";
}

}  // namespace zob
