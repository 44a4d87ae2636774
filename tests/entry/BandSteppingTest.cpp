// Band and mode steps over the active bands, with the QSO-number line, the logging radio's band and
// frequency memory, and the CAT commands only while the radio's link is started.
#include "EntryBoxFixture.h"
#include "entry/BandStepping.h"

namespace zob::test {
namespace {

// Each test puts a band-mode number in CurBand, calls BandDown, BandUp or ToggleMode, then
// compares the state, the form's labels and the recorded actions. The number joins band and mode:
// 3 is 20 m CW and 11 is 20 m phone. Actions pile up in call order until the test ends, so one
// exact list at the end also proves that nothing else was sent. Tests driven by a table build a
// new EntryBoxRig for each row instead of using the fixture's own box.
class BandSteps : public EntryBoxFixture {
  protected:
    // BandEnabled goes by band, not by band-mode. Slots 1 to 8 equal the CW numbers of their
    // bands, so {3, 4} leaves 20 and 40 m on. All eleven are cleared first, since any band left on
    // could stop a step early.
    void OnlyBands(std::initializer_list<int> slots) {
        for (int s = 1; s <= 11; ++s) st->contest.BandEnabled[s] = false;
        for (int s : slots) st->contest.BandEnabled[s] = true;
    }
};

TEST_F(BandSteps, StepsWalkTheCycleOverActiveBandsOnly) {
    struct Row {
        const char* why;
        std::vector<int> active;  // slots; empty: all
        int from;
        bool down;
        int to;
    };
    // Down means towards the lower frequency, and both ends of the cycle wrap: 160 m (6) goes down
    // to 2 m (8). The mode is kept, so 30 m phone (19) steps up to 11, not to 3.
    const std::vector<Row> rows = {
        {"20 -> 40 m with only 20 and 40 active", {3, 4}, 3, true, 4},
        {"40 -> 20 m wraps through the inactive bands", {3, 4}, 4, true, 3},
        {"160 m down to 2 m", {6, 8}, 6, true, 8},
        {"2 m up to 160 m", {6, 8}, 8, false, 6},
        {"10 m down to 12 m", {}, 1, true, 21},
        {"30 m phone up to 20 m phone", {}, 19, false, 11},
        {"17 m phone down to 20 m phone", {}, 18, true, 11},
        {"6 m up to 2 m", {}, 7, false, 8},
        {"a band-mode with no band stays", {}, 20, true, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // A new rig for each row keeps one row's disabled bands from reaching the next, as the
        // rows with an empty list rely on the rig's initial bands.
        EntryBoxRig b;
        if (!r.active.empty()) {
            for (int s = 1; s <= 11; ++s) b.st->contest.BandEnabled[s] = false;
            for (int s : r.active) b.st->contest.BandEnabled[s] = true;
        }
        b.st->radio.CurBand = static_cast<Int16>(r.from);
        (r.down ? BandDown : BandUp)(b.box);
        EXPECT_EQ(b.st->radio.CurBand, r.to);
    }
}

TEST_F(BandSteps, AStepWritesTheLabelAndTheRadiosBandAndTunesOnlyAStartedRadio) {
    Contest(Sprint);
    OnlyBands({3, 4});
    st->log.QSONr = 12;
    st->radio.LogRadio = 2;
    st->radio.Radio2BandFreq[4] = 7025;
    BandDown(box);
    EXPECT_EQ(form.QSONrLabel.caption, "QSO Nr  12    (40m CW)");
    EXPECT_EQ(st->radio.Radio2Band, 4);
    EXPECT_TRUE(actions.empty());  // the CAT link is not started
    st->radio.RadioActive[2] = true;
    st->radio.Radio2BandFreq[3] = 14025;
    BandUp(box);
    // The list holds the second step alone: the 7025 of the first step, made with the link down,
    // is not sent later when the radio starts.
    EXPECT_EQ(actions, (Lines{"QSYRadio(2,F,14025)"}));
}

TEST_F(BandSteps, MapsFollowTheBand) {
    Contest(NAQP);
    BandDown(box);
    Contest(CQWW);
    BandDown(box);
    Contest(ARRLDX);
    st->contest.ARRLSideWVE = true;  // no map from the W/VE side
    BandDown(box);
    st->contest.ARRLSideWVE = false;
    BandDown(box);
    EXPECT_EQ(actions, (Lines{"ShowNAQPMap(23)", "ShowZnCty()", "ShowARRLMults(6)"}));
    // Four steps but three activations, matching the three maps shown: the step from the W/VE side
    // adds neither.
    EXPECT_EQ(view.activations, 3);
}

TEST_F(BandSteps, ToggleModeBetweenCWAndPhone) {
    struct Row {
        int from, to;
        const char* rig;  // command sent to a started radio
    };
    // On 160 to 10 m the phone number is the CW number plus 8 (4 to 12, 9 back to 1), but 17 m
    // pairs 22 with 18. The phone command depends on the band: MD1 on 17 and 20 m, MD0 on 40 and
    // 160 m.
    for (Row r : {Row{18, 22, "SendRigCommand(1,MD3;,1)"}, Row{22, 18, "SendRigCommand(1,MD1;,1)"},
                  Row{4, 12, "SendRigCommand(1,MD0;,1)"}, Row{3, 11, "SendRigCommand(1,MD1;,1)"},
                  Row{6, 14, "SendRigCommand(1,MD0;,1)"}, Row{9, 1, "SendRigCommand(1,MD3;,1)"}}) {
        SCOPED_TRACE(r.from);
        EntryBoxRig b;
        b.st->radio.CurBand = static_cast<Int16>(r.from);
        b.st->radio.RadioActive[1] = true;
        // 7123 is only a marker, the same for every row whatever its band, so finding it under the
        // new number shows that it was copied.
        b.st->radio.Radio1BandFreq[r.from] = 7123;
        ToggleMode(b.box);
        EXPECT_EQ(b.st->radio.CurBand, r.to);
        EXPECT_EQ(b.st->radio.Radio1Band, r.to);
        // The new band-mode's frequency memory is the old one's: a band command tunes the same place.
        EXPECT_EQ(b.st->radio.Radio1BandFreq[r.to], 7123);
        EXPECT_EQ(b.actions, (Lines{r.rig}));
    }
}

TEST_F(BandSteps, ToggleModeShowsTheKeyerRowOfTheMode) {
    st->settings.DVKSendCallEnabled = true;
    st->settings.DVKCallExchMode = DVKMixedMode;
    ToggleMode(box);
    EXPECT_EQ(form.lblCWPC.caption, "DVK:");
    EXPECT_FALSE(form.ScrollCWPC.visible);
    EXPECT_TRUE(form.CheckCall.visible && form.CheckCall.checked);
    EXPECT_FALSE(form.CheckExchange.checked);
    EXPECT_EQ(form.DVKSpeedLabel.caption, "Mixed");
    EXPECT_EQ(form.QSONrLabel.caption, "QSO Nr  1    (20m SSB)");
    // Both the setting and the open port are set before the step back to CW, because ToggleMode
    // reads them while it rebuilds the row.
    st->settings.CWSendbyWinkey = st->keyer.WinkeyPortOpen = true;
    st->keyer.WinkeySpeedMode = 2;
    ToggleMode(box);
    EXPECT_EQ(form.lblCWPC.caption, "CW-PC:");
    EXPECT_TRUE(form.ScrollCWPC.visible && form.lblCWWK.visible);
    EXPECT_FALSE(form.CheckCall.visible || form.DVKSpeedLabel.visible);
    EXPECT_EQ(form.lblCWWK.foreColor, 0xFF0000);  // the speed pot sets the speed
    EXPECT_EQ(form.lblCWPC.foreColor, 0x000000);
}

TEST_F(BandSteps, ToggleModeStaysInASingleModeContest) {
    // Index 1 of ModeAllowed is phone and index 2 is CW, so clearing one leaves ToggleMode no
    // other mode to go to.
    st->contest.ModeAllowed[1] = false;  // CW only
    ToggleMode(box);
    EXPECT_EQ(st->radio.CurBand, 3);
    st->contest.ModeAllowed[1] = true;
    st->contest.ModeAllowed[2] = false;  // phone only
    st->radio.CurBand = 11;
    ToggleMode(box);
    EXPECT_EQ(st->radio.CurBand, 11);
    EXPECT_TRUE(actions.empty());
}

TEST_F(BandSteps, TenMeterContestRepaintsItsModeDisplay) {
    Contest(ARRL10);
    st->radio.CurBand = 1;
    ToggleMode(box);
    ToggleMode(box);
    EXPECT_EQ(actions, (Lines{"Show10mMults(2)", "Show10mMults(1)"}));
}

}  // namespace
}  // namespace zob::test
