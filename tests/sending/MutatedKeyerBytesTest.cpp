// The keyer chip's bytes: a seeded mutator damages what a good chip sends while it opens and keys
// (echo, version, status, pot, echoed text); the link never crashes, never waits past the Esc a
// person would press, keeps the echo within its cap, shows only pot speeds of the pot's range, and
// is not left sending. Every case ends within its budget.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/CaseWatchdog.h"
#include "support/KeyerBytesRun.h"
#include "support/TextMutator.h"

namespace zob::test {
namespace {

// The good chip: the echo test's "C", version 23, a pot report, then three messages keyed with busy
// and idle status around their echo.
std::string GoodChip() {
    const std::string busy = "\xC4", idle = "\xC0", next = "\xFF";
    return "C" + next + Bytes({23, 0x85}) + next + idle + busy + "CQ TEST" + idle + next + busy + "Q1ABC 5NN" +
           idle + next + busy + "CQ TEST" + idle;
}

TEST(MutatedKeyerBytes, NeverCrashNeverHangAndStayWithinTheirBounds) {
    const KeyerBytesRun good = RunKeyerBytes(GoodChip(), 0);
    EXPECT_TRUE(good.opened);
    EXPECT_EQ(good.messages, 3);
    CaseWatchdog watch;
    TextMutator mutator(20261214u);
    // A fixed count, not a time: the same inputs on every run, however loaded the machine.
    constexpr int kInputs = 40;
    int ran = 0, opened = 0;
    const std::string seed = GoodChip();
    for (; ran < kInputs; ++ran) {
        const std::string bytes = mutator.Mutate(seed + seed);
        SCOPED_TRACE("input " + std::to_string(ran));
        watch.Start("keyer bytes " + std::to_string(ran), bytes);
        const KeyerBytesRun run = RunKeyerBytes(bytes, static_cast<unsigned>(ran));
        watch.Stop();
        if (run.opened) ++opened;
        EXPECT_LE(run.longestWaitMs, keyerbytes::kEscAfterMs + 1000);
        EXPECT_LE(run.longestEcho, kWinkeyEchoCap);
        if (run.highestPot >= run.lowestPot) {
            EXPECT_GE(run.lowestPot, 20);
            EXPECT_LE(run.highestPot, 20 + 31);
        }
        EXPECT_FALSE(run.sendingLeftSet);
    }
    std::printf("%d damaged chips, %d of them opened\n", ran, opened);
}

}  // namespace
}  // namespace zob::test
