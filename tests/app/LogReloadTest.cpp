// The silent reload after an edit or a kill reads the open log again; the station stays as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LogLoader.h"
#include "app/LogReload.h"
#include "state/KeyerSpeedColours.h"
#include "support/FakeWindows.h"
#include "support/LogOpening.h"

namespace zob {
namespace {

using test::AppFixture;

// Opens `path` as File/Open does, through the real loader; the program's own opening phase of a later
// silent reload then reads the open log's file again.
void OpenLog(AppFixture& f, const std::string& path) {
    f.services.openExisting = &test::OpenChosenLog;
    f.fake.prompt.AnswerFile(path);
    f.state->log.OpenLogRequest = true;
    Int16 none = 0;
    LoadLog(f.app, none);
    f.services.openExisting = nullptr;
}

// A CQ WW CW log of three QSOs, all on 20 m, written and opened; its path.
std::string OpenThreeQsoLog(AppFixture& f) {
    f.services.realLoad = true;
    const std::string path = f.dir.File("cqww.ZOB");
    test::WriteTestLog(path, CQWW, true, RecordForm::Full60, 3);
    OpenLog(f, path);
    return path;
}

// A CQ WW CW log whose QSOs are all on 20 m, opened; the radios then set as a row says, and the log
// reloaded: which radio transmits and which logs, and the band of each, are what they were, and the
// main window shows them. A first opening starts on radio 1 and the last QSO's band (AfterLoad).
TEST(SilentReload, KeepsTheRadiosRolesAndBands) {
    struct Row {
        const char* what;
        Int16 tx, log, curBand, band1, band2;
        const char *txLabel, *logLabel, *qsoNr;
        int txColour, logColour;
    };
    const Row rows[] = {
        {"F9: radio 2 on 40 m transmits and logs", 2, 2, 4, 3, 4, "TX R2", "Log R2", "QSO Nr  4    (40m CW)",
         kLabelRed, kLabelRed},
        {"F10: radio 2 logs on 40 m, radio 1 transmits", 1, 2, 4, 3, 4, "TX R1", "Log R2",
         "QSO Nr  4    (40m CW)", kLabelBlue, kLabelRed},
        {"radio 1 moved to 15 m after the last QSO", 1, 1, 2, 2, 4, "TX R1", "Log R1",
         "QSO Nr  4    (15m CW)", kLabelBlue, kLabelBlue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AppFixture f;
        OpenThreeQsoLog(f);
        ASSERT_EQ(f.state->log.QSONr, 4);
        ASSERT_EQ(f.state->radio.CurBand, 3);
        ASSERT_EQ(f.logForm.entryBoxEmptied, 1);  // the opening's; the reload keeps what is typed

        RadioState& r = f.state->radio;
        r.TXRadio = row.tx;
        r.LogRadio = row.log;
        r.CurBand = row.curBand;
        r.Radio1Band = row.band1;
        r.Radio2Band = row.band2;
        ASSERT_TRUE(ReloadLogSilently(f.app));
        ASSERT_EQ(f.state->log.QSONr, 4);
        EXPECT_EQ(f.logForm.entryBoxEmptied, 1);
        EXPECT_EQ(r.TXRadio, row.tx);
        EXPECT_EQ(r.LogRadio, row.log);
        EXPECT_EQ(r.CurBand, row.curBand);
        EXPECT_EQ(r.Radio1Band, row.band1);
        EXPECT_EQ(r.Radio2Band, row.band2);
        const LogFormModel& m = f.logForm.model;
        EXPECT_EQ(m.ActiveTXRadioLabel.caption, row.txLabel);
        EXPECT_EQ(m.ActiveLogLabel.caption, row.logLabel);
        EXPECT_EQ(m.ActiveTXRadioLabel.foreColor, row.txColour);
        EXPECT_EQ(m.ActiveLogLabel.foreColor, row.logColour);
        EXPECT_EQ(m.QSONrLabel.caption, row.qsoNr);
        EXPECT_EQ(m.QSONrLabel.foreColor == kLabelRed, row.log == 2);
    }
}

// The bands chosen in Edit/Select Active Bands stay over a silent reload, so the band keys go on
// stepping over the bands the operator left out; opening the log again starts from the contest's own.
TEST(SilentReload, KeepsTheActiveBands) {
    AppFixture f;
    const std::string path = OpenThreeQsoLog(f);
    ASSERT_EQ(f.state->log.QSONr, 4);

    auto& enabled = f.state->contest.BandEnabled;
    for (int slot = 1; slot <= 11; ++slot) enabled[slot] = slot == 3 || slot == 4;  // 20 and 40 m only
    ASSERT_TRUE(ReloadLogSilently(f.app));
    for (int slot = 1; slot <= 11; ++slot) EXPECT_EQ(enabled[slot], slot == 3 || slot == 4) << "slot " << slot;

    OpenLog(f, path);
    for (int slot = 1; slot <= 11; ++slot) EXPECT_EQ(enabled[slot], slot <= 6) << "slot " << slot;
}

// The keyer chip stays open over a silent reload, in the speed source the operator chose: its labels
// keep showing that source and the pot's last value. With the chip closed they come back as designed.
TEST(SilentReload, KeepsTheKeyerChipsSpeedLabels) {
    struct Row {
        const char* what;
        bool open;
        Int16 mode;
        int cwpc, speedCW, cwwk, speedWK;
        bool wkEnabled;
        const char* pot;
    };
    constexpr int R = kLabelRed, K = kLabelBlack, D = -1;  // D: the window's own colour
    const Row rows[] = {
        {"program's speed", true, 1, R, R, K, K, true, "22"},
        {"the pot", true, 2, K, K, R, R, true, "22"},
        {"both lit", true, 3, R, R, R, R, true, "22"},
        {"chip closed", false, 3, D, D, D, D, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AppFixture f;
        OpenThreeQsoLog(f);
        ASSERT_EQ(f.state->radio.CurBand, 3);
        KeyerState& k = f.state->keyer;
        f.state->settings.CWSendbyWinkey = true;
        k.WinkeyPortOpen = row.open;
        k.WinkeySpeedMode = row.mode;
        LogFormModel& m = f.logForm.model;
        // What the chip's link showed before: the source's colours and the pot's value.
        if (row.open) {
            const KeyerSpeedColours c = *WinkeySpeedColours(row.mode);
            m.lblCWPC.foreColor = c.lblCWPC;
            m.lblSpeedCW.foreColor = c.lblSpeedCW;
            m.lblCWWK.foreColor = c.lblCWWK;
            m.lblSpeedWK.foreColor = c.lblSpeedWK;
            m.lblCWWK.enabled = m.lblSpeedWK.enabled = true;
            m.lblSpeedWK.caption = "22";
        }
        ASSERT_TRUE(ReloadLogSilently(f.app));
        EXPECT_EQ(m.lblCWPC.foreColor, row.cwpc);
        EXPECT_EQ(m.lblSpeedCW.foreColor, row.speedCW);
        EXPECT_EQ(m.lblCWWK.foreColor, row.cwwk);
        EXPECT_EQ(m.lblSpeedWK.foreColor, row.speedWK);
        EXPECT_EQ(m.lblCWWK.enabled, row.wkEnabled);
        EXPECT_TRUE(m.lblSpeedWK.visible);
        EXPECT_EQ(m.lblSpeedWK.caption, row.pot);
        EXPECT_EQ(m.lblCWPC.caption, "CW-PC:");
    }
}

// The speed keys and the keyer chip change the speed in use without moving the speed bar; a silent
// reload keeps that speed, its dot and its label, and a new opening of the log starts at 28 WPM. A
// speed of the chip's range beyond the bar's (18..50) is kept whole, the bar standing at its end.
TEST(SilentReload, KeepsTheCWSpeedInUse) {
    struct Row {
        const char* what;
        Int16 speed;
        int bar;
    };
    const Row rows[] = {
        {"two steps up", 32, 32},
        {"a step down", 26, 26},
        {"the chip's 55, past the bar", 55, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AppFixture f;
        const std::string path = OpenThreeQsoLog(f);
        KeyerState& k = f.state->keyer;
        ASSERT_EQ(k.CWSpeed, 28);
        k.CWSpeed = row.speed;  // as a speed key leaves it: the bar still at 28
        k.DotLength = 1;
        ASSERT_TRUE(ReloadLogSilently(f.app));
        const LogFormModel& m = f.logForm.model;
        EXPECT_EQ(k.CWSpeed, row.speed);
        EXPECT_EQ(k.DotLength, std::lround(k.RefDotLength * 28.0 / row.speed));
        EXPECT_EQ(m.lblSpeedCW.caption, " " + std::to_string(row.speed));
        EXPECT_EQ(m.ScrollCWPC.value, row.bar);

        OpenLog(f, path);
        EXPECT_EQ(k.CWSpeed, 28);
        EXPECT_EQ(m.lblSpeedCW.caption, " 28");
    }
}

}  // namespace
}  // namespace zob
