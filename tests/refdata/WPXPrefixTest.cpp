// One row per case.
#include <gtest/gtest.h>

#include "refdata/WPXPrefix.h"

namespace zob {

struct WPXCase {
    const char* call;
    const char* prefix;
    const char* why;
};

class WPXPrefixCases : public ::testing::TestWithParam<WPXCase> {};

TEST_P(WPXPrefixCases, GivesThePrefix) {
    const auto& c = GetParam();
    EXPECT_EQ(GetWPXPrefix(c.call), c.prefix) << c.why;
}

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
                      WPXCase{"MM/K1ABC", "K1", "word MM in front"},
                      WPXCase{"F/K1ABC", "F0", "one-letter designator in front"},
                      WPXCase{"K1ABC/KH6", "KH6", "longer designator behind"},
                      WPXCase{"JA1XYZ/VK2", "VK2", "designator behind ending in a digit"},
                      WPXCase{"VP2M/K1AB", "VP2M", "VP2M with a four-character call"},
                      WPXCase{"VP2M/K1ABC", "VP2M", "VP2M with a five-character call"},
                      WPXCase{"VP2E/W1AB", "VP2E", "VP2E exception"},
                      WPXCase{"C6A/K1ABC", "C6", "C6A designator corrected to C6"},
                      WPXCase{"C6AXX", "C6", "C6A from the call rule corrected too"},
                      WPXCase{"K1ABC/", "K1", "ends with slash: call rule on the whole call"},
                      WPXCase{"K1ABC/QRP", "QRP0", "three letters behind, no digit"},
                      WPXCase{"", "0", "empty call"}, WPXCase{"W", "W0", "one letter"}));

}  // namespace zob
