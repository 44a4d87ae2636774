/*
 * Pins how text is read as a number and how a number is written as text. NumericValue takes the
 * number a text begins with and answers 0 where there is none, while NumericValueOfWholeText
 * refuses a text that holds anything more. What SingleText writes is read back through
 * NumericValue, so the two directions check each other. The table loops stream the input on
 * failure, so the message names the bad row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"

namespace zob {

TEST(NumericValue, EveryFormOfTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
        const char* why;
    };
    const Case cases[] = {
        {"250", 250, "plain"},
        {"250 ms", 250, "a unit after the number"},
        {"", 0, "empty"},
        {"abc", 0, "no number"},
        {"1 2 3", 123, "blanks inside are skipped"},
        {"\t4\t2", 42, "tabs too"},
        {"-17", -17, "sign"},
        {"+7", 7, "plus sign"},
        {"--5", 0, "two signs are no number"},
        {"-", 0, "a sign alone"},
        {".5", 0.5, "no digit before the point"},
        {"-.25", -0.25, "negative without a 0"},
        {"3.", 3, "point last"},
        {".", 0, "a point alone"},
        {"1.2.3", 1.2, "stops at the second point"},
        {"1E3", 1000, "exponent"},
        {"1e3", 1000, "exponent, small letter"},
        {"2.5D2", 250, "D exponent"},
        {"1.5E-2", 0.015, "negative exponent"},
        {"1E", 1, "an exponent without digits is not taken"},
        {"1E+", 1, "nor one with only a sign"},
        {"12abc3", 12, "stops at the first character that does not fit"},
        {"&H10", 16, "hexadecimal"},
        {"&hff", 255, "hexadecimal, small letters"},
        {"&HFFFF", -1, "four hex digits are a 16-bit pattern"},
        {"&H8000", -32768, "the 16-bit sign bit"},
        {"&H10000", 65536, "more than four hex digits"},
        {"&O17", 15, "octal"},
        {"&O18", 1, "stops at a digit that is not octal"},
        {"&H", 0, "prefix without digits"},
        {"&X12", 0, "unknown prefix"},
        {"1E999", INFINITY, "too large to hold"},
    };
    // The comparison allows a few units in the last place, because a value such as 0.015 may come
    // out of scaling by a power of ten; infinity equals only infinity.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.why << ": " << c.text;
}

// The refusals matter as much as the values: NumericValue would read "800 Hz" and "8 00" as 800,
// but here a unit or an inner blank makes the text no number.
TEST(NumericValue, OfTheWholeTextTakesOnlyAWholeNumberText) {
    EXPECT_EQ(NumericValueOfWholeText("800"), 800);
    EXPECT_EQ(NumericValueOfWholeText("-12.5"), -12.5);
    EXPECT_EQ(NumericValueOfWholeText("&H1F"), 31);
    EXPECT_EQ(NumericValueOfWholeText("1E2"), 100);
    EXPECT_FALSE(NumericValueOfWholeText(""));
    EXPECT_FALSE(NumericValueOfWholeText("abc"));
    EXPECT_FALSE(NumericValueOfWholeText("800 Hz"));
    EXPECT_FALSE(NumericValueOfWholeText("8 00"));
    EXPECT_FALSE(NumericValueOfWholeText("&H"));
}

// Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.7 simply goes
// to the nearest, 3.
TEST(NumericValue, SixteenBitsFitAfterRoundingHalvesToEven) {
    const std::pair<double, Int16> cases[] = {{2.5, 2},   {3.5, 4}, {2.7, 3},  {-2.5, -2},      {-3.5, -4},
                                              {-1.5, -2}, {0.5, 0}, {-0.5, 0}, {32767.4, 32767}};
    for (auto [in, out] : cases) {
        EXPECT_TRUE(FitsInt16(in)) << in;
        EXPECT_EQ(ToInt16(in), out) << in;
    }
    EXPECT_TRUE(FitsInt16(-32768));
    EXPECT_FALSE(FitsInt16(32767.5));  // rounds to 32768
    // The fit is judged on the rounded value, and the range reaches one further below zero than
    // above it.
    EXPECT_FALSE(FitsInt16(-32769));
    EXPECT_FALSE(FitsInt16(NAN));
}

TEST(SingleText, SinglesAreWrittenShortWithAPointAndNoLeadingZero) {
    const std::pair<Single, const char*> cases[] = {
        {0.5f, ".5"},          {-0.25f, "-.25"},
        {37.5f, "37.5"},       {-122.25f, "-122.25"},
        {3.0f, "3"},           {0.0f, "0"},
        {-0.0f, "0"},          {0.1f, ".1"},
        {41.4993f, "41.4993"}, {1234567.0f, "1234567"},
        {1.0e10f, "1E+10"},    {1.5e-5f, "1.5E-05"},
    };
    for (auto [v, text] : cases) {
        EXPECT_EQ(SingleText(v), text) << v;
        // The text is read as a double and must be narrowed before comparing: .1 as a double
        // differs from 0.1f. Negative zero passes although its sign is lost, since -0 equals 0.
        EXPECT_EQ(static_cast<Single>(NumericValue(SingleText(v))), v) << "reads back " << text;
    }
    // Seven digits are all a Single is written with.
    EXPECT_EQ(SingleText(12345678.0f), "1.234568E+07");
    // Neither infinity nor NaN has digits to write, so both become "0" and cannot stand in the
    // table that reads back.
    EXPECT_EQ(SingleText(INFINITY), "0");
    EXPECT_EQ(SingleText(NAN), "0");
}

TEST(TextRoutines, TrimBlanksTakesOnlyBlanks) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\tx\t"), "\tx\t");
    EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace zob
