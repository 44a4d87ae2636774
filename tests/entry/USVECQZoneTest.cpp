// USVECQZone, one row per case.
#include <gtest/gtest.h>

#include "refdata/CountryLookup.h"

namespace zob {

// A zone of 0 is the expectation for a call that gets none: the digitless KABC, the foreign G4ABC,
// and KH6, KL7 or KP4 calls.
struct ZoneCase {
    const char* call;
    int zone;
};

class USVEZoneCases : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(USVEZoneCases, Zone) {
    EXPECT_EQ(USVECQZone(GetParam().call), GetParam().zone) << GetParam().call;
}

// Neighbouring rows show what decides. VY1 gives 1 but VY2 gives 2, so the digit counts within one
// prefix; W1 gives 5 without a suffix, while K alone gives 0.
INSTANTIATE_TEST_SUITE_P(USAndCanada, USVEZoneCases,
                         ::testing::Values(ZoneCase{"AA6XX", 3}, ZoneCase{"W1", 5}, ZoneCase{"KH6ABC", 0},
                                           ZoneCase{"KL7ABC", 0}, ZoneCase{"VE8ABC", 1},
                                           ZoneCase{"VA8ABC", 1}, ZoneCase{"VY2ZM", 2}, ZoneCase{"VO2AB", 2},
                                           ZoneCase{"VY1AB", 1}, ZoneCase{"KABC", 0}, ZoneCase{"K1ABC", 5},
                                           ZoneCase{"N5ABC", 4}, ZoneCase{"W0ABC", 4}, ZoneCase{"K7ABC", 3},
                                           ZoneCase{"VE3ABC", 4}, ZoneCase{"VE7ABC", 3},
                                           ZoneCase{"VE1ABC", 5}, ZoneCase{"XM3ABC", 4}, ZoneCase{"AH6AB", 0},
                                           ZoneCase{"G4ABC", 0}, ZoneCase{"K", 0}, ZoneCase{"AL7AB", 0},
                                           ZoneCase{"KP4AB", 0}, ZoneCase{"D1", 0}));

}  // namespace zob
