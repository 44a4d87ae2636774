/*
 * Drives the contest selection dialog without a window. Load starts on the home contest, a list
 * click sets up the two option frames for the picked contest, and the choices are kept in the
 * model until OK writes them to the program state. The same buttons serve different purposes from
 * contest to contest, such as location, mode or session, so the tests check captions as well as
 * the stored result.
 */
#include <gtest/gtest.h>

#include "state/ProgramState.h"
#include "mainwindow/ContestChoice.h"

namespace zob {
namespace {

// ListClick takes a position in the list and not a contest code, so the code is looked up first. A
// contest that is not listed gives -1.
int PositionOf(Int16 contest) {
    auto list = ContestChoiceList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].contestType == contest) return static_cast<int>(i);
    return -1;
}

struct Dialog {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    ContestChoiceModel m;
    Dialog() { m.Load(*s); }
    void Pick(Int16 contest) { m.ListClick(PositionOf(contest)); }
};

TEST(ContestChoice, TheListStandsInItsFixedOrderAndMapsToTheContestCodes) {
    auto list = ContestChoiceList();
    // Must be an ASSERT, since the next line reads element 12.
    ASSERT_EQ(list.size(), 13u);
    EXPECT_STREQ(list[12].text, "[GENERIC] -- Generic Logging");
    const Int16 codes[] = {7, 10, 1, 2, 3, 13, 9, 11, 8, 4, 5, 6, 12};
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].contestType, codes[i]) << i;
    EXPECT_STREQ(list[3].text, "ZOB -- TARN Marovia QSO Party ");
}

TEST(ContestChoice, OKAtOnceChoosesTheHomeContestInsideWithModesUntouched) {
    Dialog d;
    d.s->contest.ModeAllowed[1] = false;
    d.s->contest.ModeAllowed[2] = true;
    d.s->log.LogChoiceCancelled = true;
    // Loaded a second time, because the constructor ran Load before these values were set. It has
    // to clear the old cancel mark.
    d.m.Load(*d.s);
    EXPECT_FALSE(d.s->log.LogChoiceCancelled);
    d.m.OK(*d.s);
    EXPECT_EQ(d.s->contest.ContestType, ZOB);
    EXPECT_TRUE(d.s->contest.InState);
    // For the home contest the first frame chooses the location, so OK leaves both modes as they
    // were.
    EXPECT_FALSE(d.s->contest.ModeAllowed[1]);
    EXPECT_TRUE(d.s->contest.ModeAllowed[2]);
    EXPECT_EQ(d.m.Frame1.caption, "   Location   ");
    EXPECT_EQ(d.m.ButtonMode[0].caption, " In Marovia");
    EXPECT_FALSE(d.m.Frame2.visible);
}

TEST(ContestChoice, PartiesOutsideTheHomeStateCannotChooseInside) {
    for (Int16 contest : {PAQP, NEQP}) {
        Dialog d;
        d.Pick(contest);
        EXPECT_FALSE(d.m.ButtonMode[0].enabled) << contest;
        // The dialog opened with the inside choice, so picking the party must move off it and this
        // click must not bring it back.
        d.m.ChooseMode(0);  // greyed: refused
        d.m.OK(*d.s);
        EXPECT_FALSE(d.s->contest.InState) << contest;
    }
}

TEST(ContestChoice, CWOpenWithNoOtherClickIsTheLateSessionOnCW) {
    Dialog d;
    d.Pick(CWOpen);
    EXPECT_FALSE(d.m.ButtonMode[0].enabled);
    EXPECT_EQ(d.m.Frame2.caption, " Contest Hours ");
    EXPECT_EQ(d.m.ButtonQTH[2].caption, " 0000-0359Z");
    EXPECT_FALSE(d.m.ComboQTH.visible);
    d.m.OK(*d.s);
    EXPECT_EQ(d.s->contest.CWOSession, 0);
    // Index 1 is phone and index 2 is CW, so phone is switched off although nobody clicked a mode.
    EXPECT_FALSE(d.s->contest.ModeAllowed[1]);
    EXPECT_TRUE(d.s->contest.ModeAllowed[2]);
}

TEST(ContestChoice, CQWWContinentOptionEnablesTheContinentBox) {
    for (Int16 contest : {CQWW, WPX}) {
        Dialog d;
        d.Pick(contest);
        EXPECT_TRUE(d.m.ComboQTH.visible);
        // The box is shown but stays disabled until the continent option is chosen.
        EXPECT_FALSE(d.m.ComboQTH.enabled);
        EXPECT_TRUE(d.m.ButtonQTH[0].enabled);  // the station's country can be chosen
        d.m.ChooseQTH(2);
        EXPECT_TRUE(d.m.ComboQTH.enabled);
        d.m.ChooseContinent(2);  // EU
        d.m.OK(*d.s);
        EXPECT_FALSE(d.s->contest.OwnIsW);
        EXPECT_FALSE(d.s->contest.OwnIsVE);
        EXPECT_EQ(d.s->contest.OwnContinent, "EU");
        d.m.ChooseQTH(0);
        EXPECT_FALSE(d.m.ComboQTH.enabled);
        // The model still holds EU from the earlier choice. A different value in the state shows
        // whether OK writes the continent again.
        d.s->contest.OwnContinent = "AF";
        d.m.OK(*d.s);
        EXPECT_TRUE(d.s->contest.OwnIsW);
        EXPECT_EQ(d.s->contest.OwnContinent, "AF");  // untouched by USA
    }
}

// The chosen mode survives a change of contest. All Asian moves it to CW, so CQ WW reached that
// way stores CW, while picked directly it stores phone.
TEST(ContestChoice, TheModeChoiceCarriesOverFromOneContestToTheNext) {
    Dialog direct;
    direct.Pick(CQWW);
    direct.m.OK(*direct.s);
    EXPECT_TRUE(direct.s->contest.ModeAllowed[1]);  // phone: the home contest's first option
    EXPECT_FALSE(direct.s->contest.ModeAllowed[2]);

    Dialog viaAA;
    viaAA.Pick(AllAsian);
    viaAA.Pick(CQWW);
    viaAA.m.OK(*viaAA.s);
    EXPECT_FALSE(viaAA.s->contest.ModeAllowed[1]);
    EXPECT_TRUE(viaAA.s->contest.ModeAllowed[2]);
}

TEST(ContestChoice, ARRLDXSideAndNoFramesForTenMeterAndGeneric) {
    Dialog d;
    d.Pick(ARRLDX);
    EXPECT_EQ(d.m.ButtonQTH[0].caption, " US/VE");
    // Only two sides can be chosen here, so the third button is hidden.
    EXPECT_FALSE(d.m.ButtonQTH[2].visible);
    d.m.ChooseQTH(1);
    d.m.OK(*d.s);
    EXPECT_FALSE(d.s->contest.ARRLSideWVE);
    // The same dialog goes on, so the frames that were in use for the previous contest have to be
    // hidden again.
    for (Int16 contest : {ARRL10, GenericLog}) {
        d.Pick(contest);
        EXPECT_FALSE(d.m.Frame1.visible);
        EXPECT_FALSE(d.m.Frame2.visible);
    }
}

TEST(ContestChoice, CancelOnlyMarksTheChoiceCancelled) {
    Dialog d;
    d.s->contest.ContestType = WPX;
    d.Pick(CQWW);
    // Called on the class, since Cancel needs nothing from the model. The picked CQ WW was never
    // written to the state, so WPX remains.
    ContestChoiceModel::Cancel(*d.s);
    EXPECT_TRUE(d.s->log.LogChoiceCancelled);
    EXPECT_EQ(d.s->contest.ContestType, WPX);
}

}  // namespace
}  // namespace zob
