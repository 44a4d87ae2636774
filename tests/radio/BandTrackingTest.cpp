// The band-mode a radio's frequency gives, against the band plan written in the tests.
#include <gtest/gtest.h>

#include "radio/BandTracking.h"
#include "state/ProgramState.h"
#include "support/BandPlan.h"

namespace zob::test {
namespace {

// A contest of one mode follows every band from edge to edge; with both modes the lower edge is CW
// and the upper edge phone (30 m CW only). Just outside a band the radio follows none: a table edge
// moved inside a band (15 m ending at 21200) would leave a radio at 21300 on no band.
TEST(BandTracking, EveryBandFromEdgeToEdgeAndNoneJustOutside) {
    struct Rule {
        const char* name;
        bool phone, cw;
    };
    for (const Rule& rule : {Rule{"CW only", false, true}, Rule{"phone only", true, false}, Rule{"both", true, true}}) {
        auto st = MakeProgramState();
        st->contest.ModeAllowed[1] = rule.phone;
        st->contest.ModeAllowed[2] = rule.cw;
        for (const PlannedBand& b : kBandPlan) {
            SCOPED_TRACE(std::string(rule.name) + ", " + b.name);
            // The band-mode of a contest of one mode; 0 with both.
            const Int16 only = !rule.phone ? b.cw : !rule.cw ? b.phone : Int16{0};
            for (Single f : {b.low, b.inside, b.high}) {
                if (only) {
                    EXPECT_EQ(FreqToBandIndex(*st, f), only) << f;
                }
                EXPECT_EQ(BandIndexFromFreqMode(*st, f, "CW"), only ? only : b.cw) << f;
                EXPECT_EQ(BandIndexFromFreqMode(*st, f, "USB"), only ? only : b.phone) << f;
            }
            if (!only) {
                EXPECT_EQ(FreqToBandIndex(*st, b.low), b.cw);
                EXPECT_EQ(FreqToBandIndex(*st, b.high), b.phone);
            }
            for (Single f : {b.low - 1, b.high + 1}) {
                EXPECT_EQ(FreqToBandIndex(*st, f), 0) << f;
                EXPECT_EQ(BandIndexFromFreqMode(*st, f, "CW"), 0) << f;
            }
        }
    }
}

}  // namespace
}  // namespace zob::test
