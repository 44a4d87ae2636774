/*
 * Fills a program state and its tool windows as a loaded log would, resets it, and checks both
 * what is emptied and what survives. A full reset clears the counters, the score tables, the
 * worked calls and the short log records, and closes the windows. With ReloadingLog set
 * beforehand, the call list, the voice paths and three windows stay. The reset also runs with no
 * windows at all.
 */
#include <gtest/gtest.h>

#include "state/LogStateReset.h"
#include "support/FakeWindows.h"

namespace zob {
namespace {

// A state that a loaded log leaves behind, with the tool windows open.
void FillAsAfterALog(test::AppFixture& f) {
    ProgramState& s = *f.state;
    s.log.QSONr = 42;
    s.contest.ContestDay = 2;
    // The figures agree with each other: 300 points times 20 multipliers give the score of 6000.
    s.score.QSOPoints = 300;
    s.score.TotalMults = 20;
    s.score.Score = 6000;
    s.score.QSOsPerBandMode[3] = 41;
    s.score.CountriesWorked(5, 3) = 2;
    s.score.AAPrefixes(1, 3) = "JA1";
    s.calls.WorkedCalls.Insert(1, 0, "DL1ABC03");
    s.calls.WorkedCallCount = 41;
    s.calls.CWOCalls.push_back("N1XYZ");
    s.calls.CWOCallCount = 1;
    // The same call goes into two record forms, so the checks can tell the one that is emptied
    // from the one that is kept.
    s.log.Log26[3].Call = "K1ABC";
    s.log.Log60[3].Call = "K1ABC";
    s.ref.InstaMatchCalls(1, 0) = "W1AW";
    s.ref.InstaMatchCount = 1;
    s.ref.InstaMatchUseFormerLogs = true;
    s.voice.WavPath[2] = "/x.wav";
    s.voice.DVKTestMode = true;
    s.log.LogState = LogInNamedFile;
    s.contest.ContestType = CQWW;
    for (ToolWindow* w : {&f.viewMult, &f.qsoStats, &f.viewlog, &f.mvcty, &f.viewMac, &f.audio, &f.viewZnCty,
                          &f.partial, &f.usve})
        w->Show();
}

TEST(ResetLogState, EmptiesTheLogAndClosesItsWindows) {
    test::AppFixture f;
    FillAsAfterALog(f);
    ResetLogState(*f.state, &f.windows);
    const ProgramState& s = *f.state;

    // The contact number and the contest day restart at 1, not at 0 as the other counters do.
    EXPECT_EQ(s.log.QSONr, 1);
    EXPECT_EQ(s.contest.ContestDay, 1);
    EXPECT_EQ(s.score.QSOPoints, 0);
    EXPECT_EQ(s.score.Score, 0);
    EXPECT_EQ(s.score.QSOsPerBandMode[3], 0);
    EXPECT_EQ(s.score.CountriesWorked(5, 3), 0);
    EXPECT_EQ(s.score.AAPrefixes(1, 3), "");
    EXPECT_EQ(s.calls.WorkedCalls[1], "");
    EXPECT_EQ(s.calls.WorkedCallCount, 0);
    EXPECT_EQ(s.calls.CWOCallCount, 0);
    EXPECT_EQ(s.log.Log26[3].Call, "");
    EXPECT_FALSE(s.voice.DVKTestMode);
    EXPECT_EQ(s.ref.InstaMatchCount, 0);
    EXPECT_EQ(s.voice.WavPath[2], "");
    // Left alone: the other log forms, the log's file and contest.
    EXPECT_EQ(s.log.Log60[3].Call, "K1ABC");
    EXPECT_EQ(s.log.LogState, LogInNamedFile);
    EXPECT_EQ(s.contest.ContestType, CQWW);
    // Every window of the closed log goes, none left with its figures.
    for (ToolWindow* w : {&f.viewMult, &f.qsoStats, &f.viewlog, &f.mvcty, &f.viewMac, &f.audio, &f.viewZnCty,
                          &f.usve})
        EXPECT_FALSE(w->Loaded()) << w->Name();
    // This window is held only to being hidden; the others must be unloaded.
    EXPECT_FALSE(f.partial.Visible());
}

TEST(ResetLogState, ASilentReloadKeepsTheCallListVoiceButtonsAndMessageWindows) {
    test::AppFixture f;
    FillAsAfterALog(f);
    // The flag has to be set before the call, since it alone makes this run differ from the full
    // reset above.
    f.state->log.ReloadingLog = true;
    ResetLogState(*f.state, &f.windows);
    const ProgramState& s = *f.state;
    // The contact number restarts on a reload as well; the flag spares only part of the state.
    EXPECT_EQ(s.log.QSONr, 1);
    EXPECT_EQ(s.ref.InstaMatchCount, 1);
    EXPECT_EQ(s.ref.InstaMatchCalls(1, 0), "W1AW");
    EXPECT_TRUE(s.ref.InstaMatchUseFormerLogs);
    EXPECT_EQ(s.voice.WavPath[2], "/x.wav");
    EXPECT_TRUE(f.viewMac.Visible());
    EXPECT_TRUE(f.audio.Visible());
    EXPECT_TRUE(f.partial.Visible());
    // These windows close even on a silent reload, unlike the three checked just before.
    for (ToolWindow* w : {&f.viewMult, &f.viewZnCty, &f.usve}) EXPECT_FALSE(w->Loaded()) << w->Name();
    EXPECT_TRUE(s.log.ReloadingLog);  // the loader clears it, not the reset
}

TEST(ResetLogState, AtStartWithoutWindowsOnlySetsTheVariables) {
    auto s = MakeProgramState();
    // A fresh state holds 0 here, so starting from 7 shows that the 1 comes from the reset.
    s->log.QSONr = 7;
    ResetLogState(*s, nullptr);
    EXPECT_EQ(s->log.QSONr, 1);
}

}  // namespace
}  // namespace zob
