/*
 * Checks GetCallContinent with a table of prefixes and whole calls, then with lower-case text.
 * Each row passes its text straight to the function and compares the returned class, so rows need
 * no setup and their order does not matter.
 */
#include <gtest/gtest.h>

#include "refdata/CallContinent.h"

namespace zob {
namespace {

struct Case {
    const char* text;
    // A continent code, except that US, VE and JA stand as classes of their own; NONE means no
    // class fits.
    const char* cls;
};

TEST(CallContinentTest, PrefixesAndCallsFallInTheirClass) {
    // Neighbouring rows pin the length rules: F5 and G4 give EU as bare two-character texts, but
    // F5ABC and G4A give NONE.
    const Case cases[] = {
        // USA, its islands and Alaska
        {"K1", "US"}, {"W6", "US"}, {"N0", "US"}, {"KL7", "NA"}, {"KP4", "NA"}, {"KH6", "OC"}, {"AH6", "OC"},
        {"AL7", "NA"}, {"AA1", "US"}, {"AK2", "US"}, {"AH2", "OC"},
        // three characters decide before two
        {"CT3", "AF"}, {"CT1", "EU"}, {"EA8", "AF"}, {"EA1", "EU"}, {"9M2", "AS"}, {"9M6", "OC"}, {"9M8", "OC"},
        {"PJ5", "NA"}, {"PJ8", "NA"}, {"PJ2", "SA"}, {"VP5", "NA"}, {"VP9", "NA"},
        // the Russian call areas
        {"UA3", "EU"}, {"UA9", "AS"}, {"UA0", "AS"}, {"RA6", "EU"}, {"R3A", "AS"}, {"UR5", "EU"}, {"UN7", "AS"},
        // two characters alone
        {"F5", "EU"}, {"G4", "EU"}, {"I2", "EU"}, {"M0", "EU"}, {"B4", "AS"}, {"S5", "EU"}, {"C6", "NA"},
        {"J7", "NA"}, {"V3", "NA"}, {"C4", "AS"}, {"E2", "AS"}, {"H2", "AS"}, {"P3", "AS"}, {"Z2", "NONE"},
        {"FR5", "NONE"}, {"FO8", "OC"}, {"FY5", "SA"}, {"G4A", "NONE"},
        {"VE3", "VE"}, {"VA7", "VE"}, {"VK2", "OC"}, {"VU2", "AS"}, {"VP2", "NA"}, {"VP8", "NONE"},
        // whole calls
        {"K1ABC", "US"}, {"DL1ABC", "EU"}, {"JA1ABC", "JA"}, {"UA9ABC", "AS"}, {"F5ABC", "NONE"},
        {"2E0ABC", "EU"},
        // one prefix of each list row
        {"6Y5", "NA"}, {"CF3", "VE"}, {"XK1", "VE"}, {"7K1", "JA"}, {"8N3", "JA"}, {"JS3", "JA"}, {"OH2", "EU"},
        {"4X6", "AS"}, {"DT8", "AS"}, {"YB0", "OC"}, {"ZL1", "OC"}, {"LU1", "SA"}, {"PY2", "SA"}, {"ZS6", "AF"},
        {"5N7", "AF"}, {"CN8", "AF"},
        // too short
        {"K", "NONE"}, {"", "NONE"},
    };
    // EXPECT, not ASSERT, so one wrong row does not hide the rest; the text printed names the row.
    for (const Case& c : cases) EXPECT_EQ(GetCallContinent(c.text), c.cls) << c.text;
}

TEST(CallContinentTest, ComparisonsAreCaseSensitive) {
    // Upper-case JA1ABC gives JA, so callers must pass upper-case text.
    EXPECT_EQ(GetCallContinent("ja1"), "NONE");
    EXPECT_EQ(GetCallContinent("k1"), "NONE");
}

}  // namespace
}  // namespace zob
