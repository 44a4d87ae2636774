// Damaged logs through the post-contest pass: each is refused with a message or tallied whole.
#include <gtest/gtest.h>

#include <cstdio>

#include "entry/DupeRule.h"
#include "logfile/LogCopy.h"
#include "postcontest/PostFixture.h"
#include "support/LogMutator.h"

namespace zob::test {
namespace {

// Answers every box with No (or OK) and counts them.
class CountingPrompt : public ScriptedPrompt {
  public:
    // Overrides the scripted answers, since how many boxes a damaged log raises can't be known
    // beforehand.
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        shown.push_back({text, buttons, icon, title});
        return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::No;
    }
};

TEST(PostDamagedLogTest, SeededMutationsAreRefusedOrTalliedWhole) {
    LogMutator mutator(28);
    // The fixture's program state is shared by all rounds, so a load also has to cope with
    // whatever the previous log left there.
    PostFixture f;
    int tallied = 0, refused = 0;
    constexpr int kRounds = 400;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string path = f.dir.File("m" + std::to_string(round) + ".zob");
        WriteFileBytes(path, mutator.Next());
        f.s.log.LogFilePath = path;
        // A new prompt and a new post-contest state each round keep the checks below to this
        // round's boxes and totals.
        CountingPrompt prompt;
        PostContestState p;
        PostContest d(f.s, p, prompt, f.writers, {});
        if (!d.Form_Load()) {
            ++refused;
            EXPECT_FALSE(prompt.shown.empty());
            continue;
        }
        d.CheckNormalFiles.value = 1;
        d.CmdOK_Click();
        ASSERT_TRUE(d.Unloaded());
        // A log can load and still be refused during the pass; its totals are then not compared.
        if (d.passRefused) {
            ++refused;
            continue;
        }
        ++tallied;
        // Every record but the VOID ones is a QSO.
        int counted = 0;
        // QSONr is one past the last record: at 4, records 1 to 3 are read, and one VOID among
        // them gives 2.
        for (int k = 1; k < f.s.log.QSONr; ++k) counted += IsVoidCall(LoggedEntry(f.s, k).Call.View()) ? 0 : 1;
        EXPECT_EQ(p.TotalQSOsText, std::to_string(counted));
        EXPECT_EQ(p.TotalPointsText, std::to_string(f.s.score.QSOPoints));
        EXPECT_GE(f.s.score.TotalMults, 0);
        for (int h = 1; h <= PostHourCount; ++h) {
            EXPECT_GE(p.OffMinutesPerHour[h], 0);
        }
    }
    std::printf("mutated logs through the pass: %d tallied, %d refused\n", tallied, refused);
    // Integer division makes this 133, so at least 134 logs must reach the total checks, which a
    // pass refusing nearly everything would skip.
    EXPECT_GT(tallied, kRounds / 3);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace zob::test
