/*
 * Drives the band selection dialog without a window. A test sets up the contest, the enabled bands
 * and the current band, loads the model from them, ticks boxes and presses OK or Cancel. OK writes
 * the ticks to the program state and may refuse through the prompt, which answers from a script
 * and records what it showed.
 */
#include <gtest/gtest.h>

#include "state/ProgramState.h"
#include "mainwindow/ActiveBands.h"
#include "support/FakePlatform.h"

namespace zob {
namespace {

struct Dialog {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    ScriptedPrompt prompt;
    ActiveBandsModel m;
    // The state must be complete before Load, which takes the boxes and their ticks from it.
    Dialog(Int16 contest, std::initializer_list<int> bands, Int16 curBand) {
        s->contest.ContestType = contest;
        for (int slot : bands) s->contest.BandEnabled[slot] = true;
        s->radio.CurBand = curBand;
        m.Load(*s);
    }
};

TEST(ActiveBands, BoxesOfferedPerContest) {
    struct Case {
        Int16 contest;
        int shown;
        int frame, window;
    };
    // The window keeps its height for six and eight boxes and grows only when all eleven are
    // shown.
    for (Case c : {Case{ZOB, 8, 3135, 4060}, Case{NEQP, 8, 3135, 4060}, Case{GenericLog, 11, 4215, 5130},
                   Case{CQWW, 6, 2460, 4060}, Case{PAQP, 6, 2460, 4060}}) {
        Dialog d(c.contest, {1}, 1);
        for (int slot = 1; slot <= 11; ++slot)
            EXPECT_EQ(d.m.BandBox[slot].visible, slot <= c.shown) << c.contest;
        EXPECT_EQ(d.m.FrameHeight, c.frame);
        EXPECT_EQ(d.m.WindowHeight, c.window);
    }
    // The caption is set even though this contest hides the box of slot 9.
    EXPECT_EQ(Dialog(CQWW, {}, 3).m.BandBox[9].caption, "12  Meters");
}

TEST(ActiveBands, TenMeterContestCanOnlyChangeTheTenMeterBox) {
    Dialog d(ARRL10, {1}, 1);
    for (int slot = 2; slot <= 6; ++slot) {
        EXPECT_TRUE(d.m.BandBox[slot].visible);
        EXPECT_FALSE(d.m.BandBox[slot].enabled);
    }
    // A tick on a disabled box is ignored.
    d.m.Tick(2, true);
    EXPECT_FALSE(d.m.BandBox[2].checked);
    // The 10 m box is the current band and the only one: it stays ticked.
    d.prompt.Answer(MsgResult::OK);
    d.m.Tick(1, false);
    EXPECT_FALSE(d.m.OK(*d.s, d.prompt));
    EXPECT_TRUE(d.m.BandBox[1].checked);
}

TEST(ActiveBands, NoBoxTickedIsRefusedAndTheTicksComeBack) {
    Dialog d(CQWW, {1, 2, 3}, 3);
    d.prompt.Answer(MsgResult::OK);
    for (int slot = 1; slot <= 6; ++slot) d.m.Tick(slot, false);
    EXPECT_FALSE(d.m.OK(*d.s, d.prompt));
    // The current band is unticked too, yet only the message about having no band appears.
    ASSERT_EQ(d.prompt.shown.size(), 1u);
    EXPECT_EQ(d.prompt.shown[0].text, "At least one band must be selected for the program to work.");
    EXPECT_EQ(d.prompt.shown[0].title, "Band Selection Error");
    EXPECT_TRUE(d.m.BandBox[2].checked);
    // The refused OK already stored the empty ticks; Cancel puts back what the dialog opened with.
    EXPECT_FALSE(d.s->contest.BandEnabled[2]);
    d.m.Cancel(*d.s);
    EXPECT_TRUE(d.s->contest.BandEnabled[2]);
}

TEST(ActiveBands, TheCurrentBandCannotBeDropped) {
    struct Case {
        Int16 curBand;
        int slot;
    };
    // CurBand is not the slot number: here 11 belongs to slot 3 and 22 to slot 10. The generic log
    // is used because it also shows slot 10.
    for (Case c : {Case{11, 3}, Case{22, 10}}) {
        Dialog d(GenericLog, {1, 3, 10}, c.curBand);
        d.prompt.Answer(MsgResult::OK);
        d.m.Tick(c.slot, false);
        EXPECT_FALSE(d.m.OK(*d.s, d.prompt));
        EXPECT_EQ(d.prompt.shown.at(0).text, "No fair -- Can't delete current band.");
        EXPECT_TRUE(d.m.BandBox[c.slot].checked);
    }
}

TEST(ActiveBands, OKKeepsTheTicksOfHiddenBoxes) {
    Dialog d(CQWW, {3, 9}, 3);  // slot 9 (12 m) is hidden in CQ WW
    d.m.Tick(1, true);
    EXPECT_TRUE(d.m.OK(*d.s, d.prompt));
    EXPECT_TRUE(d.s->contest.BandEnabled[1]);
    // Storing only the visible boxes, or clearing the hidden ones, would silently switch off 12 m.
    EXPECT_TRUE(d.s->contest.BandEnabled[9]);
    EXPECT_TRUE(d.prompt.shown.empty());
}

}  // namespace
}  // namespace zob
