// Calls typed with an operator's slips around the forms whose place is easy to read two ways, judged and
// looked up with the delivered cty.dat: the judgement does not depend on the letter case, a call taken
// with a prefix of the file written in it works from that prefix's country for every reader, and digits
// typed behind it are the zone or serial.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "support/CallPlaceRun.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

TEST(MutatedCallPlace, ATakenCallWorksFromItsWrittenPrefixForEveryReader) {
    auto st = MakeProgramState();
    if (!LoadDeliveredCountryFile(*st)) GTEST_SKIP() << "hamradio-files is not installed";
    for (const char* seed : kCallPlaceSeeds) EXPECT_EQ(CallPlaceFault(*st, seed), "") << seed;
    CallTextMutator mutator(20261218u);
    // A fixed count, not a time: the same texts on every run.
    constexpr int kTexts = 4000;
    int faults = 0, digitsJudged = 0;
    for (int i = 0; i < kTexts; ++i) {
        const std::size_t n = std::size(kCallPlaceSeeds);
        const std::string text = mutator.Mutate(kCallPlaceSeeds[static_cast<std::size_t>(i) % n],
                                                kCallPlaceSeeds[static_cast<std::size_t>(i * 7 + 3) % n]);
        if (const std::string fault = CallPlaceFault(*st, text, &digitsJudged); !fault.empty() && ++faults <= 10)
            ADD_FAILURE() << text << ": " << fault;
    }
    EXPECT_EQ(faults, 0);
    EXPECT_GT(digitsJudged, 300) << "few calls of the forms with digits behind them";
}

}  // namespace
}  // namespace zob::test
