// The CW sender's macro expansion with any text in the call and exchange fields, the own call and the
// other radio's frequency: a seeded mutator damages messages and typed texts full of macro characters,
// on both paths (keyer chip, keying thread). Every case ends within its budget, expands each macro
// character of the message once, never leaves the line keyed or SendingCW set.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/CWMacroRun.h"
#include "support/CaseWatchdog.h"
#include "support/TextMutator.h"

namespace zob::test {
namespace {

// Texts that hold every macro character, typed where the operator types.
const MacroCase kSeeds[] = {
    {"@ 5NN #", "Q1AB@", "14 @#", "Q9ZZ", "14025.5", 0},
    {"TU $ @ %.+-", "Q1$#%+-.@", "", "Q9@$#", "7025.5", 1},
    {"@@@ # $ %", "@", "@ 12 A Q1ABC 72 CT", "$$", "%@", 1 | 2 | 8},
    {"+CQ TEST $ $", "", "", "Q9ZZ.+", "", 4},
    {"@ TU", "Q1ABC599@", "599 05", "Q9ZZ", "", 1 | 16},
};

TEST(MutatedMacros, EveryTypedTextIsTextAndEveryCaseEnds) {
    CaseWatchdog watch;
    // A typed "@" is text, once.
    const MacroCase typedAt{"@ 5NN #", "Q1AB@", "", "Q9ZZ", "", 1};
    const std::string typedAtBytes = MacroCaseBytes(typedAt);  // kept while the case runs
    watch.Start("typed @", typedAtBytes);
    EXPECT_EQ(RunMacros(typedAt).handedOver, "Q1AB@ 5NN 1234");
    watch.Stop();
    TextMutator mutator(20261213u);
    // A fixed count, not a time: the same inputs on every run, however loaded the machine.
    constexpr int kInputs = 80;
    int ran = 0, keyed = 0;
    for (; ran < kInputs; ++ran) {
        MacroCase c = kSeeds[static_cast<std::size_t>(ran) % std::size(kSeeds)];
        // Damage the texts as one, so the fields meet each other's characters.
        c = Bounded(MacroCaseOf(std::string(1, static_cast<char>(c.flags ^ (ran & 0xF6))) +
                                mutator.Mutate(MacroCaseBytes(c).substr(1))));
        SCOPED_TRACE("input " + std::to_string(ran));
        const std::string input = MacroCaseBytes(c);  // kept while the case runs
        watch.Start("macro case " + std::to_string(ran), input);
        const MacroRun run = RunMacros(c);
        watch.Stop();
        if (run.chip) {
            EXPECT_LE(run.handedOver.size(), run.bound);
        } else {
            ++keyed;
        }
        EXPECT_FALSE(run.lineLeftKeyed);
        EXPECT_FALSE(run.sendingLeftSet);
    }
    std::printf("%d damaged cases, %d of them keyed by the thread\n", ran, keyed);
}

}  // namespace
}  // namespace zob::test
