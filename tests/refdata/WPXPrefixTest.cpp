// One row per case.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "refdata/WPXPrefix.h"

namespace zob {

// Prefixes that cty.dat holds, of those the rows use: a part the file holds as a prefix is the place
// the call works from, in front of the call or after it.
bool PrefixOfTheFile(std::string_view s) {
    // What is left out matters as much as what is held. OE1A is not here, so OE1A/W1AB is read as
    // a call and gives OE1, while VK9X is here and VK9X/W1AB gives VK9X. M, MM, AM and N are held
    // although they are also marks behind a call, which lets the rows show that position decides.
    // A new row that relies on a prefix needs it added here. The std::less<> comparator lets the
    // lookup take a string_view without building a string.
    static const std::set<std::string, std::less<>> prefixes = {"M",    "MM",   "AM",   "PY",  "VE3",
                                                                 "F",    "KH6",  "VK2",  "C6A", "VK9X",
                                                                 "VP2V", "VP2M", "VP2E", "N",   "EF6"};
    // A match needs the whole part to be equal: C6A is found, but C6 or C6AXX is not.
    return prefixes.count(s) > 0;
}

// One call with its expected result. The members point to string literals, which last for the
// whole run, so a row can be copied into the test parameters without copying text.
struct WPXCase {
    // As logged, in upper case, with up to three slashes' worth of parts around the call;
    // malformed and empty calls are included on purpose.
    const char* call;
    // Empty when the parts hold no letter that belongs to a call, as for 6/7. An empty call is a
    // different case: the rule for calls without a digit appends 0 to whatever letters there are,
    // so W gives W0 and no letters at all give 0.
    const char* prefix;
    // Printed when the row fails, to name the rule that broke.
    const char* why;
};

// Holds no state of its own; it ties the rows to the test body, and its name must match the one
// used where the rows are listed.
class WPXPrefixCases : public ::testing::TestWithParam<WPXCase> {};

TEST_P(WPXPrefixCases, GivesThePrefix) {
    const auto& c = GetParam();
    // The prefix lookup is passed in as a function, so the rows depend on the small set above and
    // not on a country file.
    EXPECT_EQ(GetWPXPrefix(c.call, PrefixOfTheFile), c.prefix) << c.why;
}

// Rows that look alike differ in position or in a trailing part. MM/K1ABC gives MM0, as a prefix
// without a digit gets a 0, but K1ABC/MM gives K1. Trailing marks go first, then the area digit
// counts: K1ABC/6/N drops N, and 6 replaces the 1 of K1 to give K6. RAEM/3 starts from RA0 and
// becomes RA3. VP2V keeps its form because it already has a digit, while C6A is cut to C6 on
// either side of the call. Tests are numbered by row, so K1ABC/N may appear twice.
INSTANTIATE_TEST_SUITE_P(
    CallsAndDesignators, WPXPrefixCases,
    ::testing::Values(WPXCase{"K1ABC", "K1", "one letter, one digit, three letters"},
                      WPXCase{"DL1AB", "DL1", "two letters, a digit, two letters"},
                      WPXCase{"9A1AA", "9A1", "digit, letter, digit: first three characters"},
                      WPXCase{"RAEM", "RA0", "no digit: two letters and 0"},
                      WPXCase{"2ABC", "2A0", "only digit is the first character"},
                      WPXCase{"K1ABC/P", "K1", "suffix word P"}, WPXCase{"K1ABC/MM", "K1", "suffix word MM"},
                      WPXCase{"K1ABC/N", "K1", "suffix word N"}, WPXCase{"K1ABC/T", "K1", "suffix word T"},
                      WPXCase{"K1ABC/4", "K4", "area digit replaces the call's digit"},
                      WPXCase{"N5KO/7", "N7", "area digit on a four-character call"},
                      WPXCase{"PY/K1ABC", "PY0", "two-letter designator without digit in front"},
                      WPXCase{"VE3/K1ABC", "VE3", "designator ending in a digit"},
                      WPXCase{"W1A/K1ABC", "W1A", "designator whose last but one character is a digit"},
                      WPXCase{"P/K1ABC", "K1", "word P in front: the call after it"},
                      WPXCase{"A/K1ABC", "K1", "word A in front"},
                      WPXCase{"J/K1ABC", "K1", "word J in front"},
                      WPXCase{"MM/K1ABC", "MM0", "MM in front is Scotland's prefix, as the country is"},
                      WPXCase{"M/K4MDX", "M0", "M in front is England's prefix"},
                      WPXCase{"AM/K1ABC", "AM0", "AM in front is Spain's prefix"},
                      WPXCase{"F/K1ABC", "F0", "one-letter designator in front"},
                      WPXCase{"K1ABC/KH6", "KH6", "longer designator behind"},
                      WPXCase{"JA1XYZ/VK2", "VK2", "designator behind ending in a digit"},
                      WPXCase{"VP2M/K1AB", "VP2M", "VP2M with a four-character call"},
                      WPXCase{"VP2M/K1ABC", "VP2M", "VP2M with a five-character call"},
                      WPXCase{"VP2E/W1AB", "VP2E", "VP2E exception"},
                      WPXCase{"C6A/K1ABC", "C6", "C6A designator corrected to C6"},
                      WPXCase{"K1ABC/C6A", "C6", "C6A after the call: the Bahamas' prefix, corrected"},
                      WPXCase{"K1ABC/VP2V", "VP2V", "a prefix of the file after the call, ending in a letter"},
                      WPXCase{"W1AB/VK9X", "VK9X", "a prefix of the file after a call of its length"},
                      WPXCase{"VK9X/W1AB", "VK9X", "a prefix of the file in front of a call of its length, as behind it"},
                      WPXCase{"OE1A/W1AB", "OE1", "two whole calls, neither a prefix of the file: the first, as a call"},
                      WPXCase{"VK9X/K1ABC", "VK9X", "a prefix of the file in front of a longer call"},
                      WPXCase{"EF6/K1ABC", "EF6", "a prefix in front that the file also has as a call"},
                      WPXCase{"K1ABC/N", "K1", "a licence mark after the call, though N is a prefix"},
                      WPXCase{"C6AXX", "C6", "C6A from the call rule corrected too"},
                      WPXCase{"K1ABC/", "K1", "ends with slash: call rule on the whole call"},
                      WPXCase{"K1ABC/QRP", "K1", "low power is no prefix"},
                      WPXCase{"K1ABC/QRPP", "K1", "nor is very low power"},
                      WPXCase{"K1ABC/AM", "K1", "nor aeronautical mobile"},
                      WPXCase{"K1ABC/M", "K1", "nor mobile"}, WPXCase{"K1ABC/A", "K1", "nor an alternative address"},
                      WPXCase{"K1ABC/6/QRP", "K6", "the area digit before the designator counts"},
                      WPXCase{"K1ABC/P/QRP", "K1", "two designators"},
                      WPXCase{"K1ABC/KH6/AM", "KH6", "the prefix behind before the designator"},
                      WPXCase{"VE3/K1ABC/QRP", "VE3", "the prefix in front with a designator behind"},
                      WPXCase{"PY/K1ABC/MM", "PY0", "a prefix in front without a digit, a designator behind"},
                      WPXCase{"RAEM/QRP", "RA0", "no digit behind a designator either"},
                      WPXCase{"6/K1ABC", "K1", "no call's form: its home call's prefix, never \"6/6\""},
                      WPXCase{"K1ABC/P/Q", "K1", "nor \"P/Q0\""},
                      WPXCase{"/K1ABC", "K1", "a stray slash in front"},
                      WPXCase{"VK1ANZAC/6", "VK6", "an area digit after a call of no usual form"},
                      WPXCase{"K1ABCDE/6", "K6", "after a suffix of five letters"},
                      WPXCase{"RAEM/3", "RA3", "after a call without a digit: RA0 with the area digit"},
                      WPXCase{"K1ABC/6/N", "K6", "a licence mark behind the area digit"},
                      WPXCase{"K1ABC/VE3/N", "VE3", "a licence mark behind a prefix"},
                      WPXCase{"K1ABC/VP2V/T", "VP2V", "a licence mark behind a prefix ending in a letter"},
                      WPXCase{"VK1ANZAC/N", "VK1", "N after a call is a licence mark, not the prefix N"},
                      WPXCase{"K1ABC/6/N/P", "K6", "a designator behind the licence mark"},
                      WPXCase{"VK1ANZAC/QQ", "VK1", "no call's form: the part with a letter and a digit"},
                      WPXCase{"6/ABC", "AB0", "no call's form: the part with a letter, never no prefix"},
                      WPXCase{"6/7", "", "no letter: no prefix"},
                      WPXCase{"12/P", "", "a designator's letter is no letter of a call: no prefix, never \"12\""},
                      WPXCase{"2/6/N", "", "nor a licence mark's"},
                      WPXCase{"", "0", "empty call"}, WPXCase{"W", "W0", "one letter"}));

}  // namespace zob
