/*
 * Checks how a calendar date packs into a signed 16-bit code and back, and how a day correction
 * moves a local date to the GMT date. The code is month * 1000 + day * 10 + the last digit of the
 * year. The 2000s and 2010s add 20 to the month, and the 2010s are negated as well. The 2030s
 * reuse the form of the 2000s.
 */
#include <gtest/gtest.h>

#include "logfile/DateCode.h"

namespace zob {

struct CodeCase {
    CivilDate date;
    Int16 code;
};

TEST(DateCode, EncodesAndDecodesTheTable) {
    // Worked: 2005-01-15 is (1 + 20) * 1000 + 150 + 5 = 21155, and 2014-09-15 is -(29000 + 150 +
    // 4) = -29154.
    const CodeCase cases[] = {
        {{1999, 12, 31}, 12319}, {{2005, 1, 15}, 21155},  {{2009, 12, 31}, 32319}, {{2010, 1, 1}, -21010},
        {{2014, 9, 15}, -29154}, {{2020, 1, 1}, 1010},     {{2026, 12, 10}, 12106}, {{2029, 12, 31}, 12319},
        {{2019, 12, 31}, -32319}, {{2030, 1, 1}, 21010},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDateCode(c.date), c.code) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
    // Reading: the 1990s and the 2020s share one form and read as the 2020s; 2030 reads as 2000.
    EXPECT_EQ(DecodeDateCode(12319), (CivilDate{2029, 12, 31}));
    EXPECT_EQ(DecodeDateCode(21155), (CivilDate{2005, 1, 15}));
    EXPECT_EQ(DecodeDateCode(-29154), (CivilDate{2014, 9, 15}));
    EXPECT_EQ(DecodeDateCode(12106), (CivilDate{2026, 12, 10}));
}

TEST(DateCode, DecodeRefusesCodesThatNameNoDate) {
    // 2304 would be 30 February of the leap year 2024, 4310 is 31 April, and -1010 is negative
    // without the added 20.
    for (Int16 bad : {Int16(0), Int16(13010), Int16(2300), Int16(2304), Int16(4310), Int16(-1010), Int16(20000)})
        EXPECT_FALSE(DecodeDateCode(bad).has_value()) << bad;
    EXPECT_TRUE(DecodeDateCode(2294).has_value());   // 2024-02-29
    EXPECT_FALSE(DecodeDateCode(2293).has_value());  // 2023-02-29
}

struct CorrectionCase {
    LocalDateTime local;
    Int16 correction;
    Int16 code;
    const char* why;
};

TEST(DateCode, GetGMTDateCrossesMonthYearAndDecadeTurns) {
    // The date moves first and is encoded afterwards: 2032-03-01 less one day is 2032-02-29, so
    // 22000 + 290 + 2 = 22292.
    const CorrectionCase cases[] = {
        {{2026, 4, 30, 22, 0, 0}, 1, 5016, "month end forward"},
        {{2025, 12, 31, 22, 0, 0}, 1, 1016, "year end forward"},
        {{2026, 4, 30, 12, 0, 0}, 0, 4306, "no correction"},
        {{2025, 12, 31, 12, 0, 0}, 0, 12315, "no correction at year end"},
        {{2023, 2, 28, 22, 0, 0}, 1, 3013, "common February"},
        {{2024, 2, 28, 22, 0, 0}, 1, 2294, "leap February"},
        {{2032, 3, 1, 1, 0, 0}, -1, 22292, "2032 is a leap year"},
        {{2000, 3, 1, 1, 0, 0}, -1, 22290, "2000 is a leap year"},
        {{2026, 11, 1, 1, 0, 0}, -1, 10316, "back into October"},
        {{2029, 12, 31, 22, 0, 0}, 1, 21010, "decade turn forward: 2030-01-01"},
        {{2030, 1, 1, 1, 0, 0}, -1, 12319, "decade turn back: 2029-12-31"},
        {{2010, 1, 1, 1, 0, 0}, -1, 32319, "back into 2009"},
        {{2015, 6, 30, 22, 0, 0}, 1, -27015, "2010s stay negative across a month end"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetGMTDate(c.local, c.correction), c.code) << c.why;
}

TEST(DateCode, SameDayAndMonthIn1996And2026ShareTheirCode) {
    // Both sides come to 7000 + 40 + 6 = 7046, so the code alone cannot tell the two years apart.
    EXPECT_EQ(GetGMTDate({1996, 7, 4, 12, 0, 0}, 0), GetGMTDate({2026, 7, 4, 12, 0, 0}, 0));
}

TEST(DateCode, CorrectionFromLocalHourAndOffset) {
    // Local hour plus offset decides the day: 20 + 5 = 25 is one day on, 18 + 5 = 23 is the same
    // day.
    EXPECT_EQ(DateCorrectionFor(20, 5, false), 1);
    EXPECT_EQ(DateCorrectionFor(18, 5, false), 0);
    EXPECT_EQ(DateCorrectionFor(2, -5, false), -1);
    EXPECT_EQ(DateCorrectionFor(20, 5, true), 0);
    EXPECT_EQ(DateCorrectionFor(20, 30, false), 2);
    EXPECT_EQ(DateCorrectionFor(5, -30, false), -2);
}

}  // namespace zob
