/*
 * Pins three small text routines by tables of input and expected text, including results that look
 * odd but are the rule, such as HasNoLetters passing small letters.
 */
#include <gtest/gtest.h>

#include "base/TextRoutines.h"

namespace zob {

TEST(TextRoutines, HasNoLettersLooksOnlyAtCapitalsWithinTheTrimmedLength) {
    EXPECT_TRUE(HasNoLetters("12345"));
    EXPECT_FALSE(HasNoLetters("AB"));
    EXPECT_TRUE(HasNoLetters("ab"));
    EXPECT_TRUE(HasNoLetters("  1AB"));  // trimmed length 3: only "  1" is examined
    EXPECT_TRUE(HasNoLetters(" A   "));  // trimmed length 1: only the leading blank is examined
    EXPECT_FALSE(HasNoLetters("1A   "));
    EXPECT_TRUE(HasNoLetters(""));
}

TEST(TextRoutines, FormatRateAlwaysShowsTwoDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.f, "0.00"}, {100.f, "100.00"}, {7.5f, "7.50"}, {2.999f, "3.00"}, {12.f, "12.00"},
        {0.456f, "0.46"}, {3.14159f, "3.14"},
    };
    for (auto [v, s] : cases) EXPECT_EQ(FormatRate(v), s) << v;
}

TEST(TextRoutines, MinutesToHMRoundsBeforeSplitting) {
    const std::pair<float, const char*> cases[] = {
        {0.f, "--"},      {0.4f, "--"},      {5.f, "0:05"},      {65.f, "1:05"},    {600.f, "10:00"},
        {119.6f, "2:00"}, {119.4f, "1:59"},  {6000.f, "100:00"}, {0.5f, "--"},      {1.5f, "0:02"},
    };
    for (auto [v, s] : cases) EXPECT_EQ(MinutesToHM(v), s) << v;
}

}  // namespace zob
