// The load's closing window stage, contest by contest: what the multiplier window and its companion
// windows hold, show and are called afterwards.
#include <gtest/gtest.h>

#include "support/PlainToolWindow.h"
#include "app/MultLoadStage.h"
#include "state/LogFormModel.h"
#include "refdata/DataFile.h"
#include "state/FixedTables.h"
#include "support/QuietWindows.h"
#include "support/TestSupport.h"
#include "views/MultViews.h"

namespace zob {
namespace {

struct StageFixture {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    QuietMainWindow logForm;
    ViewMultModel viewMult;
    PaintedWindow mvcty{"MVCTY", "MV Counties "};
    ZnCtyModel znCty;
    PaintedWindow usve{"ViewARRLUSVEMults", "ARRL -- US/VE Mults by Band"};
    PlainToolWindow qsoStats{"QSOStats"}, viewlog{"Viewlog"}, viewMac{"ViewMac"}, audio{"Audio"}, partial{"Partial"};
    QuietProgress bkgdForm;
    CancellingContestDialog contestDialog;
    LogWindows windows{logForm, viewMult, qsoStats, viewlog, mvcty,    viewMac,
                       audio,   znCty,    partial,  usve,    bkgdForm, contestDialog};
    MultViews views{*st, viewMult, mvcty, znCty, usve, &logForm};
    MultLoadStage stage{views};

    StageFixture() {
        FillBandNames(*st);
        // The delivered data file is parsed, not a small sample, so counts expected below, such as
        // the 58 county rows, are tied to its contents.
        ParseDataText(*st, test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat"));
        st->ref.MapColorWorked = 255;
        // Entry 0 is an unused slot; prefixes start at 1, so a list of one empty string stands for
        // a log without prefixes.
        st->calls.WPXPrefixList.assign(1, "");
        // Enabled beforehand, so that a greyed item afterwards can only come from the run.
        logForm.model.mnuViewMults.enabled = true;
    }
    // Can be called more than once on one fixture; what the state and windows hold carries over
    // into the next run.
    void Run(Int16 contest, bool side, Int16 band) {
        st->contest.ContestType = contest;
        st->contest.InState = side;
        // One flag feeds both fields, which lets the case table manage with a single side column
        // for all contests.
        st->contest.ARRLSideWVE = side;
        st->radio.CurBand = band;
        stage.PaintAfterLoad(*st, windows);
    }
};

// One row of expectations. Shown and painted are separate because the list can be filled while its
// window stays hidden, as for CQ WW.
struct StageCase {
    const char* name;
    Int16 contest;
    bool side;  // InState, or ARRLSideWVE for ARRL DX
    Int16 band;
    const char* caption;
    int height;  // 0: as placed
    bool scroll, shown, painted;
    bool usve, zones, multsGreyed;
    bool countyList;
};

// Rows that share a contest differ in side or band alone, which isolates that one choice: NAQP on
// band 3 paints and shows its list, on band 22 it does neither. In each row the scroll bar is
// visible exactly when nothing was painted.
const StageCase kCases[] = {
    // name                contest      side   band caption                    height scroll shown  painted usve   zones  greyed county
    {"ARRL DX W/VE",       ARRLDX,      true,  3,  "Countries",                1300, false, false, true,  false, false, false, false},
    {"ARRL DX DX",         ARRLDX,      false, 3,  "ARRL Multipliers on 20m",  2700, false, true,  true,  true,  false, false, false},
    {"ARRL DX DX on 6 m",  ARRLDX,      false, 7,  "Multipliers",              2700, true,  false, false, true,  false, false, false},
    {"generic log",        GenericLog,  false, 3,  "Countries",                0,    false, false, true,  false, false, false, false},
    {"home out of state",  ZOB,         false, 3,  "Multipliers",              0,    false, true,  true,  false, false, false, true},
    {"home in state",      ZOB,         true,  3,  "ZOB Multipliers",          0,    false, true,  true,  false, false, false, true},
    {"CQ WW",              CQWW,        false, 3,  "Countries and Zones",      0,    false, false, true,  false, true,  false, false},
    {"Sprint",             Sprint,      false, 3,  "Sprint Multipliers",       0,    false, true,  true,  false, false, false, false},
    {"NAQP",               NAQP,        false, 3,  "NAQP Multipliers on 20m",  0,    false, true,  true,  false, false, false, false},
    {"NAQP on 17 m",       NAQP,        false, 22, "Multipliers",              0,    true,  false, false, false, false, false, false},
    {"10 m phone",         ARRL10,      false, 9,  "10m Multipliers on Phone", 0,    false, true,  true,  false, false, false, false},
    {"10 m CW",            ARRL10,      false, 1,  "10m Multipliers on CW",    0,    false, true,  true,  false, false, false, false},
    {"SS",                 Sweepstakes, false, 3,  "SS Multipliers",           0,    false, true,  true,  false, false, false, false},
    {"WPX empty log",      WPX,         false, 3,  "Prefix Check",             0,    true,  false, false, false, false, false, false},
    {"All Asian",          AllAsian,    false, 3,  "Multipliers",              0,    true,  false, false, false, false, true,  false},
    {"CW Open",            CWOpen,      false, 3,  "Multipliers",              0,    true,  false, false, false, false, true,  false},
    {"PA in state",        PAQP,        true,  3,  "Multipliers",              0,    true,  false, false, false, false, false, false},
    {"PA out of state",    PAQP,        false, 3,  "Pennsylvania Counties",    0,    false, true,  true,  false, false, false, false},
    {"NE in state",        NEQP,        true,  3,  "Multipliers",              0,    true,  false, false, false, false, false, false},
    {"NE out of state",    NEQP,        false, 3,  "New England Counties",     0,    false, true,  true,  false, false, false, false},
};

class StageChain : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageChain, WindowsAfterTheLoad) {
    const StageCase& c = GetParam();
    StageFixture f;
    // A known height before the run makes an untouched window recognisable: a row with height 0
    // expects 1700 again, while ARRL DX expects 1300 or 2700.
    f.viewMult.SetGeometry({100, 100, 4000, 1700});
    f.Run(c.contest, c.side, c.band);
    EXPECT_EQ(f.viewMult.Caption(), c.caption);
    EXPECT_EQ(f.viewMult.Geometry().height, c.height ? c.height : 1700);
    EXPECT_EQ(f.viewMult.VScroll1().visible, c.scroll);
    EXPECT_EQ(f.viewMult.Visible(), c.shown);
    // Judged by the list's contents, not by visibility, so a painted but hidden window counts.
    EXPECT_EQ(!f.viewMult.List().Empty(), c.painted);
    EXPECT_EQ(f.usve.Visible(), c.usve);
    // The menu tick is held to the same column as the window, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(f.logForm.model.mnuViewARRLUSVEMults.checked, c.usve);
    EXPECT_EQ(f.znCty.Visible(), c.zones);
    EXPECT_EQ(f.logForm.model.mnuViewZnCty.checked, c.zones);
    EXPECT_EQ(f.logForm.model.mnuViewMults.enabled, !c.multsGreyed);
    EXPECT_EQ(f.mvcty.List().Texts().size(), c.countyList ? 58u : 0u);
    // Stays hidden even in the rows where its list has just been filled.
    EXPECT_FALSE(f.mvcty.Visible());
    EXPECT_TRUE(f.qsoStats.Loaded());
    EXPECT_FALSE(f.qsoStats.Visible());
    EXPECT_EQ(f.st->win.CharWidth, 120);
    EXPECT_EQ(f.st->win.CharHeight, 225);
}

INSTANTIATE_TEST_SUITE_P(Contests, StageChain, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "ARRL
                             // DX W/VE" becomes ARRL_DX_W_VE. Names must also stay unique after
                             // this, so two rows may not differ in punctuation alone.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(MultLoadStage, WPXEmptyLogSetsTheScrollBarAndPaintsNothing) {
    StageFixture f;
    f.Run(WPX, false, 3);
    const ScrollBarModel& s = f.viewMult.VScroll1();
    EXPECT_EQ(s.min, 1);
    // With no prefixes the maximum falls below the minimum of 1, and the value still rests at 1.
    EXPECT_EQ(s.max, 0);
    EXPECT_EQ(s.value, 1);
    EXPECT_EQ(s.smallChange, 5);
    EXPECT_EQ(s.largeChange, 30);
    // Position and size are counted in character cells of 120 by 225: 26 columns give 3120, and
    // the 5 rows of the height below give 1125.
    EXPECT_EQ(s.left, 26 * 120);
    EXPECT_EQ(s.top, 112);
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 5 * 225);
    // Separate from the bar's visibility: the table's empty WPX row expects the bar to be visible.
    EXPECT_FALSE(f.st->win.PrefixScrollEnabled);
    EXPECT_TRUE(f.viewMult.List().Empty());
}

// After a reload the fresh window shows the first page even when it starts with the prefix that was
// on screen before.
TEST(MultLoadStage, ReloadedWPXLogShowsItsFirstPageAgain) {
    StageFixture f;
    f.st->calls.WPXPrefixList = {"", "DL1", "K3"};
    // Counts the real prefixes without the empty entry 0, so the three-element list gives 2.
    f.st->calls.WPXPrefixCount = 2;
    f.Run(WPX, false, 3);
    // Asserted, since the check after the reload proves nothing unless the first run painted the
    // page.
    ASSERT_EQ(f.viewMult.List().Texts().size(), 2u);
    // Only the window is unloaded; the state keeps the same prefixes, so the second run meets the
    // same first prefix and must still paint both rows and show the window.
    f.viewMult.Unload();
    f.Run(WPX, false, 3);
    EXPECT_EQ(f.viewMult.List().Texts().size(), 2u);
    EXPECT_TRUE(f.viewMult.Visible());
}

}  // namespace
}  // namespace zob
