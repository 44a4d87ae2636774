/*
 * Checks the main window's model against a program state, with no real window involved. A test
 * builds a Form, changes its state directly or through Log, and calls Load, which lays the face
 * out from that state; then it reads positions, captions, ticks and visibility from the model's
 * controls. State changes have to come before Load, since the face shows what Load found. Other
 * tests call the caption functions directly, on a state or on bare contest data.
 */
#include <gtest/gtest.h>

#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "contests/ContestFaces.h"
#include "state/LogFormModel.h"
#include "mainwindow/LogFormCWWindow.h"

namespace zob {
namespace {

// Holds the state and the model together. Load returns a reference into this object, so a Form has
// to be a named variable that outlives the reference taken from it.
struct Form {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    LogFormModel m;
    Form() {
        s->log.QSONr = 1;
        FillBandNames(*s);
        FillBandModeIndexes(*s);
    }
    // Opens an unnamed log and allows exactly one mode: index 2 of ModeAllowed is CW, index 1 the
    // other. It returns the Form itself so that Load can be chained on, as in f.Log(CQWW, true,
    // 3).Load().
    Form& Log(Int16 contest, bool cw, Int16 curBand) {
        s->log.LogState = LogInWorkingFile;
        s->contest.ContestType = contest;
        s->contest.ModeAllowed[1] = !cw;
        s->contest.ModeAllowed[2] = cw;
        s->radio.CurBand = curBand;
        return *this;
    }
    // Design comes first, so the state is applied on top of the designed face. Calling it again on
    // the same Form picks up state changed in between.
    LogFormModel& Load() {
        m.Design();
        m.Load(*s);
        return m;
    }
};

TEST(LogFormFace, WithoutALogOnlyFileAndHelpOnAGreyFace) {
    Form f;
    LogFormModel& m = f.Load();
    EXPECT_TRUE(m.mnuFile.visible);
    EXPECT_TRUE(m.mnuHelp.visible);
    for (ControlState* c : {&m.mnuView, &m.mnuEdit, &m.mnuRadioWK, &m.mnuFileSave, &m.mnuFileBackup})
        EXPECT_FALSE(c->visible);
    EXPECT_TRUE(m.mnuFileSetup.visible);
    EXPECT_TRUE(m.Separator1a.visible);
    EXPECT_TRUE(m.mnuFileNewLog.visible);
    EXPECT_TRUE(m.mnuFileExit.visible);
    m.ForEachControl([](std::string_view name, ControlKind kind, ControlState& c) {
        if (kind != ControlKind::Menu) {
            EXPECT_FALSE(c.visible) << name;
        }
    });
    EXPECT_EQ(m.BackColor, 0xE0E0E0);
}

// RecentFiles counts from 1 and mnuFileArray from 0, so entry n shows in item n - 1. With entries
// 1, 3 and 4 filled, items 0, 2 and 3 have a path and item 1 stays hidden: a gap is not closed up.
TEST(LogFormFace, RecentFilesCreateOnlyTheItemsThatHaveAPath) {
    Form f;
    EXPECT_FALSE(f.Load().Separator1d.visible);
    EXPECT_FALSE(f.m.mnuFileArray[0].visible);
    f.s->settings.RecentFiles[1] = "/logs/a.zob";
    f.s->settings.RecentFiles[3] = "/logs/c.zob";
    f.s->settings.RecentFiles[4] = "/logs/d.zob";
    LogFormModel& m = f.Load();
    EXPECT_TRUE(m.Separator1d.visible);
    EXPECT_TRUE(m.mnuFileArray[0].visible);
    EXPECT_FALSE(m.mnuFileArray[1].visible);
    EXPECT_TRUE(m.mnuFileArray[2].visible);
    EXPECT_EQ(m.mnuFileArray[3].caption, "/logs/d.zob");
}

// The expected left edges and widths of the two entry boxes and their headings. A needPfxTop of -1
// skips the check of that label instead of being compared.
struct LayoutCase {
    Int16 contest;
    int callHeading, exchangeHeading, callLeft, callWidth, exchangeLeft, exchangeWidth;
    const char* heading;
    int needPfxTop;  // -1: designed
};

TEST(LogFormFace, EntryLayoutPerContest) {
    // The callsign heading stands 600 to the right of its box in each row, for example 1800
    // against 1200. The generic log has the narrower call box: its exchange box starts at 3200,
    // and 1200 + 2055 = 3255 would run into it, while 1200 + 1800 = 3000 does not.
    const LayoutCase cases[] = {
        {ARRLDX, 1800, 3840, 1200, 2055, 3840, 855, "Power", 1000},
        {ZOB, 1180, 3540, 580, 2055, 3030, 2000, "Exchange", -1},
        {CQWW, 1800, 3840, 1200, 2055, 3840, 855, "  Zone", 1000},
        {Sprint, 780, 3340, 180, 2055, 2430, 3030, "Exchange", -1},
        {Sweepstakes, 780, 3340, 180, 2055, 2430, 3030, "Exchange", -1},
        {WPX, 1680, 3840, 1080, 2055, 3840, 855, "Number", 1000},
        {AllAsian, 1800, 3840, 1200, 2055, 3840, 855, "   Age", 1000},
        {PAQP, 1180, 3540, 580, 2055, 3030, 2000, "Exchange", -1},
        {NAQP, 780, 3340, 180, 2055, 2430, 3030, "Exchange", -1},
        {ARRL10, 1800, 3840, 1200, 2055, 3840, 855, " Exch", 1200},
        {NEQP, 1180, 3540, 580, 2055, 3030, 2000, "County", -1},
        {GenericLog, 1800, 3840, 1200, 1800, 3200, 2000, " Notes", 1200},
        {CWOpen, 780, 3340, 180, 2055, 2430, 3030, "Exchange", -1},
    };
    for (const LayoutCase& c : cases) {
        Form f;
        // Decides the ARRLDX heading: "Power" with the flag set, "St/Prov" in the form at the end
        // of this test, which leaves it alone.
        f.s->contest.ARRLSideWVE = true;
        LogFormModel& m = f.Log(c.contest, true, 3).Load();
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(m.lblCallsign.left, c.callHeading);
        EXPECT_EQ(m.lblExchange.left, c.exchangeHeading);
        EXPECT_EQ(m.InData[0].left, c.callLeft);
        EXPECT_EQ(m.InData[0].width, c.callWidth);
        EXPECT_EQ(m.InData[1].left, c.exchangeLeft);
        EXPECT_EQ(m.InData[1].width, c.exchangeWidth);
        EXPECT_EQ(m.lblExchange.caption, c.heading);
        if (c.needPfxTop >= 0) {
            EXPECT_EQ(m.NeedPfxLabel.top, c.needPfxTop);
        }
        EXPECT_EQ(m.lblDupe.left, c.callLeft);
        EXPECT_EQ(m.lblDupe.top, 920);
        EXPECT_EQ(m.InData[0].top, 1180);
        EXPECT_EQ(m.lblCallsign.top, 820);
        EXPECT_EQ(m.BackColor, 0xFFFFFF);
        EXPECT_TRUE(m.mnuView.visible);
    }
    Form dx;
    EXPECT_EQ(dx.Log(ARRLDX, true, 3).Load().lblExchange.caption, "St/Prov");
}

TEST(LogFormFace, CWAndPhoneFaces) {
    Form cw;
    LogFormModel& c = cw.Log(CQWW, true, 3).Load();
    EXPECT_TRUE(c.ScrollCWPC.visible);
    EXPECT_EQ(c.lblCWPC.caption, "CW-PC:");
    EXPECT_FALSE(c.lblCWWK.enabled);
    EXPECT_FALSE(c.CheckCall.visible);

    Form phone;
    phone.s->settings.DVKSendCallEnabled = true;
    // Mode 2 is what DVKSpeedLabel shows as "Mixed" below.
    phone.s->settings.DVKCallExchMode = 2;
    LogFormModel& p = phone.Log(CQWW, false, 11).Load();
    EXPECT_FALSE(p.ScrollCWPC.visible);
    EXPECT_EQ(p.lblCWPC.caption, "DVK:");
    EXPECT_TRUE(p.CheckCall.visible);
    EXPECT_TRUE(p.CheckCall.checked);
    EXPECT_FALSE(p.CheckExchange.checked);
    EXPECT_EQ(p.DVKSpeedLabel.caption, "Mixed");
    EXPECT_EQ(p.QSONrLabel.caption, "QSO Nr  1    (20m SSB)");
}

// The voice keyer's Call and Exchange boxes show the settings in every face, also where they are
// hidden: the window writes a box back to the settings only on the operator's click, and the face a
// later band change brings up shows the boxes as they stand.
TEST(LogFormFace, TheVoiceSwitchesShowTheSettingsInEveryFace) {
    struct Face {
        const char* what;
        bool open;
        Int16 curBand;
    };
    const Face faces[] = {{"no log", false, 3}, {"CW", true, 3}, {"phone", true, 11}, {"CW on 17 m", true, 22}};
    for (const Face& face : faces) {
        // Exactly one of the two settings is on in each pass, and the boxes start with the
        // opposite ticks. A face that left a box untouched, or swapped the two, would therefore
        // fail.
        for (const bool call : {false, true}) {
            SCOPED_TRACE(std::string(face.what) + (call ? ", Call ticked" : ", Exchange ticked"));
            Form f;
            f.s->settings.DVKSendCallEnabled = call;
            f.s->settings.DVKSendExchEnabled = !call;
            if (face.open) f.Log(GenericLog, true, face.curBand);
            f.m.CheckCall.checked = !call;  // what a box showed before the face was laid out
            f.m.CheckExchange.checked = call;
            // Calls the model's own Load, not Form::Load, so that Design does not run between the
            // preset ticks and the layout being tested.
            f.m.Load(*f.s);
            EXPECT_EQ(f.m.CheckCall.checked, call);
            EXPECT_EQ(f.m.CheckExchange.checked, !call);
        }
    }
}

// Band 3 gives the CW face in the tests above, but here Log has cleared the CW mode. For CQWW that
// hides the speed controls; ZOB, with the same band and modes, keeps them, so the contest type
// matters too.
TEST(LogFormFace, APhoneOnlyContestHidesTheCWSpeedEvenOnACWBand) {
    Form f;
    LogFormModel& m = f.Log(CQWW, false, 3).Load();
    EXPECT_FALSE(m.ScrollCWPC.visible);
    EXPECT_FALSE(m.lblSpeedCW.visible);
    EXPECT_TRUE(m.lblCWPC.visible);
    // Not for the contests that allow both modes.
    Form party;
    party.s->contest.ModeAllowed[2] = false;
    EXPECT_TRUE(party.Log(ZOB, false, 3).Load().ScrollCWPC.visible);
}

TEST(LogFormFace, AllAsianDisablesTheMultiplierItem) {
    Form f;
    EXPECT_FALSE(f.Log(AllAsian, true, 3).Load().mnuViewMults.enabled);
    Form g;
    EXPECT_TRUE(g.Log(WPX, true, 3).Load().mnuViewMults.enabled);
}

// At height 6000 the line lies 15 above FileIDLabel and 20 above the keyboard CW box (4645 against
// 4660 and 4665). The two lower labels share one top, 4880.
TEST(LogFormFace, TheBottomRowFollowsTheWindowHeight) {
    Form f;
    LogFormModel& m = f.Log(CQWW, true, 3).Load();
    m.SetOuterHeight(6000);
    EXPECT_EQ(m.FileIDLabel.top, 4660);
    EXPECT_EQ(m.TimeGMTLabel.top, 4880);
    EXPECT_EQ(m.LabelSendingMsg.top, 4880);
    EXPECT_EQ(m.Line1.top, 4645);
    EXPECT_EQ(m.KeyboardCWText.top, 4665);
}

// The band index carries both the band and the mode: 22 reads as 17m CW and 19 as 30m SSB, though
// the test sets no allowed mode.
TEST(QSONrLabelText, GenericOn17MetreCW) {
    Form f;
    f.s->log.QSONr = 5;
    f.s->radio.CurBand = 22;
    EXPECT_EQ(QSONrLabelText(*f.s), "QSO Nr  5    (17m CW)");
    f.s->radio.CurBand = 19;
    EXPECT_EQ(QSONrLabelText(*f.s), "QSO Nr  5    (30m SSB)");
}

// The limit is 30 characters: 30 pass unchanged, 31 are shortened. In p31 "..." takes the place of
// "logs", leaving 15 + 3 + 12 = 30 characters with the file name whole.
TEST(LogCaption, LongPathsLoseTheirMiddleAndTheWorkingFileIsUnnamed) {
    EXPECT_EQ(ShortLogPath(std::string(30, 'a')), std::string(30, 'a'));
    const std::string p31 = "/home/operator/logs/cqww-cw.zob";
    ASSERT_EQ(p31.size(), 31u);
    EXPECT_EQ(ShortLogPath(p31), "/home/operator/.../cqww-cw.zob");
    auto s = MakeProgramState();
    // The log has a path here as well, but the caption goes by LogState, so the path shows only
    // once the log is a named file.
    s->log.LogState = LogInWorkingFile;
    s->log.LogFilePath = p31;
    EXPECT_EQ(LogCaptionName(*s), "[Unnamed]");
    s->log.LogState = LogInNamedFile;
    EXPECT_EQ(LogCaptionName(*s), "/home/operator/.../cqww-cw.zob");
}

// Three functions word the same contest differently, and the texts are compared exactly, double
// spaces included. NAQP in CW gives "NAQP CW", "NAQP  CW" and "NA  CW", so the three cannot be
// merged into one without changing captions.
TEST(LogCaption, ContestNamesAsTheLoaderAndTheFileMenuWriteThem) {
    struct Case {
        Int16 contest;
        bool cw;
        const char* load;
        const char* fresh;
        const char* savedAs;
    };
    for (Case c : {Case{Sprint, true, "Sprint  CW", "Sprint  CW", "Sprint  CW"},
                   Case{NAQP, true, "NAQP CW", "NAQP  CW", "NA  CW"}, Case{ZOB, true, "ZOB", "ZOB", "ZOB"},
                   Case{NEQP, true, "NEQP CW", "NEQP", "NEQP"},
                   Case{GenericLog, false, "Generic Log", "[Generic]", "[Generic]"},
                   Case{CQWW, false, "CQWW DX SSB", "CQWW DX SSB", "CQWW DX SSB"},
                   Case{ARRL10, true, "ARRL 10m", "ARRL 10m", "ARRL 10m"}}) {
        ContestData d;
        d.ContestType = c.contest;
        d.ModeAllowed[2] = c.cw;
        EXPECT_EQ(LoadCaptionContest(d), c.load);
        EXPECT_EQ(MenuCaptionContestNew(d), c.fresh);
        EXPECT_EQ(MenuCaptionContestSaveAs(d), c.savedAs);
    }
}

// The timing display's four lines stand clear of every control of the entry area, in every contest.
TEST(LogFormFace, TheTimingDisplayStandsClearOfTheEntryArea) {
    // The comparisons are strict, so controls that only touch do not overlap: one ending at 100
    // and another starting at 100 fail 100 < 100.
    auto overlap = [](const ControlState& a, const ControlState& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    // Runs over the contest numbers up to ContestCount rather than a list, so a contest added
    // within that range is checked as well.
    for (Int16 contest = 1; contest <= ContestCount; ++contest) {
        Form f;
        LogFormModel& m = f.Log(contest, true, 3).Load();
        // Has to follow Load, which sets the top of this same NeedPfxLabel for some contests and
        // would undo the placement.
        PlaceTimingDisplay(m);
        const ControlState& t = m.NeedPfxLabel;
        EXPECT_GE(t.height, 4 * 225) << contest;  // four lines
        EXPECT_LE(t.left + t.width, 7200) << contest;
        // Visibility is not consulted: a control hidden in this face must be clear of the display
        // too.
        for (const ControlState* c : {&m.lblCallsign, &m.lblExchange, &m.InData[0], &m.InData[1], &m.ScoreLabel,
                                      &m.MultsLabel, &m.AddButton, &m.CancelButton, &m.LblWpxCountry, &m.lblDupe,
                                      &m.QSONrLabel, &m.LabelR2Freq})
            EXPECT_FALSE(overlap(t, *c)) << contest << " " << c->caption;
    }
}

}  // namespace
}  // namespace zob
