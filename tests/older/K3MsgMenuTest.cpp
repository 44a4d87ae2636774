// The older voice panel's K3 menu on radio 1's real link over a fake port with a simulated K3, on the
// virtual clock: taking over key labels, playing, timing the memories and the length adjustment.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/AtomicFile.h"
#include "older/K3MsgMenu.h"
#include "settings/SettingsFile.h"
#include "state/BuildProfile.h"
#include "state/LogFormModel.h"
#include "support/MemoryRig.h"
#include "support/RecordingKeyLabels.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

using Lines = std::vector<std::string>;
constexpr int kBlue = 0x0000FF, kRed = 0xFF0000, kBlack = 0x000000;

// Puts the menu between recording key labels, a form that carries the Esc request, and the
// simulated station, and saves settings into a temporary folder. Tests set the stored lengths and
// the simulated memories, call the menu, then compare the station's call list, the message boxes
// and the virtual clock.
struct K3Rig : MemoryRig {
    RecordingKeyLabels labels;
    LogFormModel form;
    test::TempDir dir;
    PosixFileWriter writer;
    SettingsIo io{f.fake.prompt, writer, nullptr};
    // Declared after the labels, form, folder and writer, because members are built in declaration
    // order and the menu is handed pointers to some of them. The save callback writes real
    // settings into the temporary folder, so a test can tell a save from no save by looking for
    // the file.
    K3MsgMenu menu{K3MsgMenuSeams{st, station, wait, f.fake.clock, f.fake.prompt, f.timers, &labels, &display, &form,
                                  [this] { SaveSettings(st, false, dir.Path().string(), BuildProfile::Older(), io); },
                                  {}}};
    // Runs at every step of the virtual wait after the radios and the display.
    std::function<void(std::int64_t)> during;

    // The captions and colours must stand before a memory is activated, since they are what the
    // menu later gives back. Label 2 differs in colour from the rest, so a mixed-up or defaulted
    // colour shows.
    K3Rig() {
        const Lines captions = {"CQ", "[3]EXCH", "TU", "AGN"};
        for (int m = 1; m <= 4; ++m) {
            labels.caption[m] = captions[static_cast<std::size_t>(m - 1)];
            labels.colour[m] = m == 2 ? kRed : kBlack;
        }
        menu.PanelLoaded();
        // The previous hook is copied and called first, so the radios have already moved to this
        // millisecond when a test's own step runs. The copy is captured by value because it must
        // outlive the constructor.
        auto inner = wait.onTick;
        wait.onTick = [this, inner](std::int64_t now) {
            inner(now);
            if (during) during(now);
        };
    }
    // The raw writes without the "TQ;" queries.
    Lines Commands() const {
        // Calibration asks every 20 ms, which would bury the few commands that matter; the queries
        // are dropped from a copy, and the station's record stays complete.
        Lines w = station.Writes();
        w.erase(std::remove(w.begin(), w.end(), "1 TQ;"), w.end());
        return w;
    }
    std::size_t Queries() const {
        const Lines w = station.Writes();
        return static_cast<std::size_t>(std::count(w.begin(), w.end(), "1 TQ;"));
    }
};

TEST(K3MsgActivate, LabelsTakenOverAndGivenBack) {
    K3Rig r;
    // A call with 1 to 4 toggles that memory, so 2 and then 4 leave two of the four checked.
    r.menu.K3MsgActivate(2);
    r.menu.K3MsgActivate(4);
    EXPECT_EQ(r.menu.menuK3MsgActivateChecked, (std::array<bool, 4>{false, true, false, true}));
    r.menu.K3MsgActivate(0);  // two active: all four taken
    for (int m = 1; m <= 4; ++m) {
        EXPECT_TRUE(r.menu.Active(m));
        EXPECT_EQ(r.labels.caption[m], "K3 Msg #" + std::to_string(m));
        EXPECT_EQ(r.labels.colour[m], kBlue);
    }
    EXPECT_EQ(r.menu.menuK3MsgActivateChecked, (std::array<bool, 4>{true, true, true, true}));
    r.menu.K3MsgActivate(0);  // all four active: all given back
    // Labels 2 and 4 already read "K3 Msg #" when the call with 0 took all four. Their own texts
    // come back here, so that call did not save the replaced captions over the originals.
    EXPECT_EQ(r.labels.caption, (std::map<int, std::string>{{1, "CQ"}, {2, "[3]EXCH"}, {3, "TU"}, {4, "AGN"}}));
    EXPECT_EQ(r.labels.colour, (std::map<int, int>{{1, kBlack}, {2, kRed}, {3, kBlack}, {4, kBlack}}));
    EXPECT_EQ(r.menu.menuK3MsgActivateChecked, (std::array<bool, 4>{}));
    for (int m = 1; m <= 4; ++m) EXPECT_FALSE(r.menu.Active(m));

    // Memory 2 taken again over its own caption (its flag was cleared meanwhile): the caption
    // saved first is the one given back.
    r.menu.K3MsgActivate(2);
    r.st.voice.K3MsgActivated(1, 2) = false;
    r.menu.K3MsgActivate(2);
    EXPECT_TRUE(r.menu.Active(2));
    r.menu.K3MsgActivate(2);
    EXPECT_EQ(r.labels.caption[2], "[3]EXCH");
    EXPECT_EQ(r.labels.colour[2], kRed);

    // Numbers outside 0 to 4 are ignored: label 1 keeps its caption.
    for (int n : {-1, 5}) r.menu.K3MsgActivate(n);
    EXPECT_EQ(r.labels.caption[1], "CQ");
    // The panel's load starts with nothing active.
    r.menu.K3MsgActivate(1);
    r.menu.PanelLoaded();
    EXPECT_FALSE(r.menu.Active(1));
    EXPECT_EQ(r.menu.menuK3MsgActivateChecked, (std::array<bool, 4>{}));
}

// Two limits apply. The button does nothing to the radio when the length less the adjustment is
// under 300 ms (1299 - 1000 = 299), and the player refuses a stored length under 1050 ms whatever
// the adjustment (1049 - 749 = 300 passes the first limit, then fails this one). Otherwise the
// difference is the time shown, and 95 % of it is the time for a forced end: 40000 - 500 = 39500
// is shown as 39.5 s and gives 37525.
TEST(K3MsgPlay, RefusalsRadioOneFirstAndTheLengthShown) {
    struct Case {
        const char* name;
        bool button;
        std::int32_t length;
        int adjustment, tx;
        Lines calls;  // station calls, raw writes as "@ms radio text"
        Lines shown;
        Lines forcedEnd;  // what a forced end would write, and for how long: 95 % of the run shown
    } cases[] = {
        {"button, 1500 less 1000", true, 1500, 1000, 1,
         {"Poll off", "@0 1 K31;", "@0 1 swt21;", "Poll on"}, {"K3 0.5s"}, {"1 K31;swt42; 475"}},
        {"button under 300 ms after the adjustment", true, 1299, 1000, 1, {}, {}, {}},
        {"button at 300 ms, the player refuses under 1050", true, 1049, 749, 1, {"Poll off", "Poll on"}, {}, {}},
        {"key at 1050 ms", false, 1050, 50, 1, {"Poll off", "@0 1 K31;", "@0 1 swt21;", "Poll on"}, {"K3 1.0s"},
         {"1 K31;swt42; 950"}},
        {"a fresh start: not calibrated", false, 0, 0, 1, {"Poll off", "Poll on"}, {}, {}},
        {"radio 2 transmits: radio 1 first", false, 40000, 500, 2,
         {"Poll off", "Select 1 recheck", "@0 1 K31;", "@0 1 swt21;", "Poll on"}, {"K3 39.5s"},
         {"1 K31;swt42; 37525"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K3Rig r;
        r.st.radio.TXRadio = r.st.radio.LogRadio = static_cast<Int16>(c.tx);
        r.st.settings.K3MsgLengthAdjustment = static_cast<Int16>(c.adjustment);
        r.menu.K3MsgLength[1] = c.length;
        // The simulated memory lasts 60 s, longer than each stored length, so the times shown can
        // come only from the stored length and the adjustment.
        r.k3[0].memoryMs[0] = 60000;
        r.menu.K3MsgActivate(1);
        const bool plays = !c.shown.empty();
        // An answer is queued just for the cases that expect a box.
        if (!plays) r.prompt.Answer(MsgResult::OK);
        if (c.button) r.menu.ButtonPlay(1);
        else EXPECT_EQ(r.menu.PlayK3Message(1), plays);
        EXPECT_EQ(r.station.calls, c.calls);
        EXPECT_EQ(r.display.shown, c.shown);
        EXPECT_EQ(r.station.forcedEnd, c.forcedEnd);
        EXPECT_EQ(r.st.voice.K3MsgPlaying, plays);
        // The memory's number is recorded on a refusal as well, so it alone does not say that
        // something plays; K3MsgPlaying does.
        EXPECT_EQ(r.st.voice.K3MsgNr, 1);
        EXPECT_EQ(r.st.radio.TXRadio, 1);
        if (!plays) {
            ASSERT_EQ(r.BoxTitles(), Lines{"Must Calibrate K3 Message before playing"});
            EXPECT_EQ(r.prompt.shown[0].text, "Before playing a message it must be calibrated.");
        }
        // Holds for refusals too, both where polling was never stopped and where it was stopped
        // before the player refused.
        EXPECT_TRUE(r.Polling());
    }
}

// KeyPlay returns when the memory is over, not when it starts, and its result says whether the
// sending may go on: true after a full play, false after Esc or a refusal.
TEST(K3MsgPlay, KeyWaitsForTheMemoryOrEsc) {
    for (int escAt : {0, 700}) {
        SCOPED_TRACE(escAt);
        K3Rig r;
        // The length is stored directly, in place of a calibration run; 95 % of 2000 ms puts the
        // normal return at 1900.
        r.menu.K3MsgLength[3] = 2000;
        r.k3[0].memoryMs[2] = 2000;
        r.menu.K3MsgActivate(3);
        if (escAt)
            r.during = [&](std::int64_t now) {
                if (now == escAt) r.form.StopRequested = true;
            };
        EXPECT_EQ(r.menu.KeyPlay(3), escAt == 0);
        // 95 % of 2.0 s shown, or Esc.
        EXPECT_EQ(r.clock.monotonicMs, escAt ? escAt : 1900);
    }
    // Refused: the sending ends at once.
    K3Rig r;
    // No length is stored in this fresh rig, so the player asks for calibration and no virtual
    // time passes.
    r.menu.K3MsgActivate(3);
    r.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(r.menu.KeyPlay(3));
    EXPECT_EQ(r.clock.monotonicMs, 0);
}

// The length is measured by playing the memory and asking until the K3 says it is done, so the
// result comes in steps of 20 ms: a 1980 ms memory is stored as 2000. Polling stays off from
// before the first command until after the closing hold.
TEST(K3MsgCalibrate, CommandOrderTimingAndPolling) {
    K3Rig r;
    r.k3[0].memoryMs = {1980, 0, 0, 0};
    r.st.settings.K3MsgLengthAdjustment = 300;
    r.menu.K3MsgLength[2] = 1234;
    // Both start as true, so the checks for false below fail if the step at 500 ms never runs.
    bool pollingDuring = true, enabledDuring = true;
    r.during = [&](std::int64_t now) {
        if (now == 500) {
            pollingDuring = r.Polling();
            enabledDuring = r.menu.menuK3MsgEnabled;
        }
    };
    r.menu.K3MsgCalibrate(1);
    const Lines& c = r.station.calls;
    // The checks below index from the end; on a shorter list the unsigned subtraction would wrap
    // round.
    ASSERT_GE(c.size(), 8u);
    EXPECT_EQ(Lines(c.begin(), c.begin() + 5),
              (Lines{"Poll off", "@0 1 K31;", "@0 1 swh18;", "@0 1 swt21;", "@20 1 TQ;"}));
    // "TQ;" every 20 ms; the memory ends at 1981, "TQ0;" answers the query of 2000 and one more
    // query follows; then the 100 ms pause and the closing hold.
    EXPECT_EQ(r.Queries(), 101u);
    EXPECT_EQ(c[c.size() - 4], "@2000 1 TQ;");
    EXPECT_EQ(c[c.size() - 3], "@2020 1 TQ;");
    EXPECT_EQ(c[c.size() - 2], "@2100 1 swh18;");
    EXPECT_EQ(c.back(), "Poll on");
    EXPECT_FALSE(pollingDuring);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(r.Polling());
    EXPECT_TRUE(r.menu.menuK3MsgEnabled);
    EXPECT_FALSE(r.menu.TimerK3Calibrate().IsActive());
    // The adjustment of 300 is taken off only above 2000 ms.
    EXPECT_EQ(r.menu.K3MsgLength[1], 2000);  // 2000 ms is kept as it is
    EXPECT_EQ(r.menu.K3MsgLength[2], 1234);
    EXPECT_TRUE(r.BoxTitles().empty());
}

// A measured length above 2000 loses the adjustment, others are stored as measured. The 980 and
// 1000 ms memories give 1000 and 1020, while 2980 measures 3000 and is stored as 2700. The 40 s
// memory measures 40020 and gives 39720, more than the 32767 a 16-bit integer holds.
TEST(K3MsgCalibrate, LengthsAdjustedAboveTwoSecondsAndHeldInThirtyTwoBits) {
    struct Case {
        const char* name;
        int n;
        std::array<int, 4> memoryMs;
        std::size_t splitAt;
        std::array<std::int32_t, 4> stored;  // adjustment 300
        Lines commands;
    } cases[] = {
        {"2001 ms is shortened", 2, {0, 1980, 0, 0}, 1, {7, 1701, 7, 7}, {"1 K31;", "1 swh18;", "1 swt31;", "1 swh18;"}},
        {"a 40 s memory", 4, {0, 0, 0, 40000}, 0, {7, 7, 7, 39720}, {"1 K31;", "1 swh18;", "1 swt39;", "1 swh18;"}},
        {"all four", 0, {2980, 980, 1980, 1000}, 0, {2700, 1000, 2000, 1020},
         {"1 K31;", "1 swh18;", "1 swt21;", "1 swt31;", "1 swt35;", "1 swt39;", "1 swh18;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K3Rig r;
        r.k3[0].memoryMs = c.memoryMs;
        // With a split at 1 the 1980 ms memory, which measures 2000 unsplit, comes out as 2001:
        // just past the limit, so 2001 - 300 = 1701 is stored.
        r.k3[0].splitAt = c.splitAt;
        r.st.settings.K3MsgLengthAdjustment = 300;
        // The marker 7 shows which lengths a run leaves alone. A run for one memory must not touch
        // the other three.
        for (int m = 1; m <= 4; ++m) r.menu.K3MsgLength[m] = 7;
        r.menu.K3MsgCalibrate(c.n);
        // All four memories share one "K31;" and one pair of holds: "swh18;" opens the run, the
        // taps follow, and a second hold closes it.
        EXPECT_EQ(r.Commands(), c.commands);
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(r.menu.K3MsgLength[m], c.stored[static_cast<std::size_t>(m - 1)]) << m;
        EXPECT_TRUE(r.Polling());
    }
}

// Each failure ends the whole run of four, not just the first memory, and leaves every stored
// length as it was. Once "swh18;" has been sent, the closing hold is sent on the way out too. Esc
// also stops the memory with "swt42;" before that hold; the closed port gets one attempt and no
// more.
TEST(K3MsgCalibrate, ClosedPortSilentRadioAndEscEndIt) {
    struct Case {
        const char* name;
        bool closed, silent;
        int escAt;
        Lines commands;
        Lines boxes;
        std::int64_t endsAt;
    } cases[] = {
        {"radio 1's port closed", true, false, 0, {"1 K31; not written"}, {"K3 Not Connected or Activated"}, 0},
        // Nothing heard for 2 s after "swt21;".
        {"a silent K3", false, true, 0, {"1 K31;", "1 swh18;", "1 swt21;", "1 swh18;"},
         {"K3 Not Connected or Activated"}, 2000},
        {"Esc in the first memory", false, false, 700,
         {"1 K31;", "1 swh18;", "1 swt21;", "1 K31;", "1 swt42;", "1 swh18;"}, {}, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K3Rig r;
        r.k3[0].memoryMs = {3000, 3000, 3000, 3000};
        r.k3[0].silent = c.silent;
        // Closes radio 1's link before calibrating, so the very first command already fails.
        if (c.closed) r.f.Link().MenuStop(1);
        r.form.StopRequested = true;  // an earlier Esc does not stop it
        if (c.escAt)
            r.during = [&](std::int64_t now) {
                if (now == c.escAt) r.form.StopRequested = true;
            };
        for (std::size_t i = 0; i < c.boxes.size(); ++i) r.prompt.Answer(MsgResult::OK);
        // 1500 stands for an earlier calibration, which a failed run must not overwrite.
        for (int m = 1; m <= 4; ++m) r.menu.K3MsgLength[m] = 1500;
        r.menu.K3MsgCalibrate(0);
        EXPECT_EQ(r.Commands(), c.commands);
        // Must hold before the first box's text is read below.
        ASSERT_EQ(r.BoxTitles(), c.boxes);
        if (!c.boxes.empty()) {
            EXPECT_EQ(r.prompt.shown[0].text,
                      "Can't open communication with the K3.  The K3 must be connected as Radio 1, and Rig Control "
                      "activated from main menu.");
        }
        // The clock separates the causes: a closed port is noticed at once, silence after 2000 ms,
        // Esc in the step where it arrives.
        EXPECT_EQ(r.clock.monotonicMs, c.endsAt);
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(r.menu.K3MsgLength[m], 1500) << m;
        ASSERT_FALSE(r.station.calls.empty());
        EXPECT_EQ(r.station.calls.back(), "Poll on");
        EXPECT_TRUE(r.f.Link().PollTimer(2).IsActive());
        EXPECT_FALSE(r.menu.TimerK3Calibrate().IsActive());
        EXPECT_FALSE(r.menu.Calibrating());
    }
}

// The clicks arrive at 300 ms, from inside the wait of a running calibration. A second calibration
// there would mix its commands and queries with the first one's, so all three menu entries must
// return without effect.
TEST(K3MsgCalibrate, NothingElseOfTheMenuRunsMeanwhile) {
    K3Rig r;
    r.k3[0].memoryMs = {1000, 1000, 1000, 1000};
    r.during = [&](std::int64_t now) {
        // The virtual clock runs on through the second calibration below, past 300, so these
        // clicks happen once.
        if (now != 300) return;
        r.menu.menuK3MsgCalibrateF2_Click();
        r.menu.menuK3MsgActivateF3_Click();
        r.menu.menuK3MsgLengthAdjust_Click();
    };
    r.menu.menuK3MsgCalibrateF1_Click();
    EXPECT_EQ(r.Commands(), (Lines{"1 K31;", "1 swh18;", "1 swt21;", "1 swh18;"}));
    EXPECT_EQ(r.menu.K3MsgLength[2], 0);
    EXPECT_FALSE(r.menu.Active(3));
    EXPECT_FALSE(r.menu.FrameK3MsgAdjust.visible);
    // Afterwards the menu works again.
    r.menu.menuK3MsgCalibrateF2_Click();
    EXPECT_GT(r.menu.K3MsgLength[2], 0);
}

// The text is trimmed, an empty box counts as 0, and both ends of the range, 0 and 1000, are
// accepted. Signs below zero, fractions, letters and numbers too large for 32 bits are refused by
// the same box.
TEST(K3MsgAdjust, OnlyAWholeNumberUpToOneThousandIsSaved) {
    struct Case {
        std::string text;
        int stored;  // -1: refused
    } cases[] = {{"1000", 1000}, {"0", 0}, {"", 0}, {" 500 ", 500}, {"1001", -1},
                 {"-1", -1},     {"8OO", -1}, {"12.5", -1}, {"99999999999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        K3Rig r;
        r.st.settings.K3MsgLengthAdjustment = 250;
        // The load copies the stored adjustment into the text box. The rig's constructor loaded
        // the panel before 250 was set, so it has to run again.
        r.menu.PanelLoaded();
        EXPECT_EQ(r.menu.TextK3MsgAdjust.caption, "250");
        EXPECT_FALSE(r.menu.FrameK3MsgAdjust.visible);
        r.menu.menuK3MsgLengthAdjust_Click();
        EXPECT_TRUE(r.menu.FrameK3MsgAdjust.visible);
        r.menu.TextK3MsgAdjust.caption = c.text;
        if (c.stored < 0) r.prompt.Answer(MsgResult::OK);
        r.menu.cmdK3MsgAdjustOK_Click();
        const std::string file = r.dir.File("zobwin125.ini");
        if (c.stored < 0) {
            // After a refusal the frame stays open for another try, and neither the setting nor
            // the file changes.
            ASSERT_EQ(r.BoxTitles(), Lines{"Invalid Adjustment Value"});
            EXPECT_EQ(r.prompt.shown[0].text, "This adjustment must be between 0 and 1000.");
            EXPECT_TRUE(r.menu.FrameK3MsgAdjust.visible);
            EXPECT_EQ(r.st.settings.K3MsgLengthAdjustment, 250);
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_TRUE(r.BoxTitles().empty());
            EXPECT_FALSE(r.menu.FrameK3MsgAdjust.visible);
            EXPECT_EQ(r.st.settings.K3MsgLengthAdjustment, c.stored);
            const std::string saved = test::ReadFileBytes(file);
            // The line breaks on both sides make it the whole line: without the closing one, a
            // search for 0 or 100 could also match the start of a longer number.
            EXPECT_NE(saved.find("\r\nK3MsgLengthAdjustment=" + std::to_string(c.stored) + "\r\n"), std::string::npos)
                << saved;
        }
    }
}

TEST(K3MsgAdjust, CancelPutsTheStoredValueBack) {
    K3Rig r;
    r.st.settings.K3MsgLengthAdjustment = 300;
    r.menu.PanelLoaded();
    r.menu.menuK3MsgLengthAdjust_Click();
    r.menu.TextK3MsgAdjust.caption = "700";
    r.menu.cmdK3MsgAdjustCancel_Click();
    EXPECT_FALSE(r.menu.FrameK3MsgAdjust.visible);
    // Opening the frame again shows 300, so the abandoned 700 is neither kept in the box nor
    // stored.
    r.menu.menuK3MsgLengthAdjust_Click();
    EXPECT_EQ(r.menu.TextK3MsgAdjust.caption, "300");
    EXPECT_EQ(r.st.settings.K3MsgLengthAdjustment, 300);
    EXPECT_FALSE(std::filesystem::exists(r.dir.File("zobwin125.ini")));
}

}  // namespace
}  // namespace zob
