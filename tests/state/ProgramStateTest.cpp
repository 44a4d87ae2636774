/*
 * Checks the ground the program state stands on: zeroed counters, tables that throw outside their
 * bounds, the split of band-modes into CW and phone, fixed-width text, and Windows-1252
 * conversion.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Cp1252.h"
#include "state/ProgramState.h"

namespace zob {

TEST(ProgramState, FreshStateIsEmptyAndTablesKeepTheirBounds) {
    auto st = MakeProgramState();
    EXPECT_EQ(st->log.QSONr, 0);
    EXPECT_EQ(st->score.QSOPoints, 0);
    EXPECT_EQ(st->calls.WorkedCallCount, 0);
    EXPECT_FALSE(st->contest.BandEnabled[12]);
    // 9000 is itself a valid index, so the table ends one later than a zero-based count would
    // suggest.
    EXPECT_NO_THROW(st->log.Log60[9000]);
    EXPECT_THROW(st->log.Log60[9001], std::out_of_range);
    EXPECT_THROW(st->log.Log36[5001], std::out_of_range);
    // Band-modes count from 1, and index 0 throws instead of reaching a spare slot.
    EXPECT_THROW(st->score.QSOsPerBandMode[0], std::out_of_range);
    EXPECT_THROW(st->score.ZonesWorked(41, 1), std::out_of_range);
    EXPECT_THROW(st->score.ZonesWorked(1, 25), std::out_of_range);
}

TEST(ProgramState, PhoneBandModesAreNineToTwenty) {
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(IsPhoneBandMode(i), i >= 9 && i <= 20) << i;
    EXPECT_TRUE(IsCWBandMode(24));
    EXPECT_TRUE(IsPhoneBandMode(20));
}

TEST(FixedText, PadsCutsAndTrims) {
    FixedText<5> t = "AB";
    EXPECT_EQ(t.Str(), "AB   ");
    t = "ABCDEFG";
    EXPECT_EQ(t.Str(), "ABCDE");
    FixedText<6> u = "  X ";
    EXPECT_EQ(u.RTrimmed(), "  X");
    EXPECT_EQ(u.Trimmed(), "X");
    // Trailing blanks don't count in a comparison, but leading ones do.
    EXPECT_TRUE(u == "  X");
}

TEST(Cp1252, RoundTripsTheHighHalf) {
    std::string all;
    // The five bytes left out have no character in Windows-1252.
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");     // not in the code page
}

}  // namespace zob
