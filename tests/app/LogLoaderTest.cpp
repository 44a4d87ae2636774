/*
 * Runs the loader's path for a new log, from the contest chosen in a dialog to the windows on the
 * screen, and then calls its record reader and its caption shortener directly. Choose plants the
 * dialog's outcome as a callback, and StartNewLog raises the request and calls LoadLog, which runs
 * that callback. The tests then compare the working file on disk, the ProgramState and what the
 * fake windows, prompt and services recorded. Choose and any queued prompt answers must come
 * before StartNewLog, because they are used up while LoadLog runs. Tests that need an AppFixture
 * build their own, so no state passes from one to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "logfile/CrashCopies.h"
#include "logfile/LogFile.h"
#include "app/LogLoader.h"
#include "contests/ContestFaces.h"
#include "support/FakeWindows.h"

namespace zob {
namespace {

using test::AppFixture;
using test::ReadFileBytes;
using test::WriteFileBytes;

// What the contest dialog chose.
struct Choice {
    Int16 contest;
    bool cw;
    bool inState = false;
    int qth = 0;  // CQ WW / WPX: 0 USA, 1 VE, 2 continent; ARRL DX: 0 US/VE, 1 DX
    const char* continent = "";
    Int16 cwoSession = 0;
};

// The lambda copies c, since it runs inside LoadLog after Choose has returned and its argument is
// gone. One qth feeds both readings of the location: with qth 1, OwnIsW is false, OwnIsVE is true
// and ARRLSideWVE is false, and each contest uses the flags that concern it. With qth 2 both
// country flags are false and the continent decides. The two modes are set as opposites, so a log
// that ends with both allowed got that from the loader.
void Choose(AppFixture& f, Choice c) {
    f.contestDialog.choose = [c](ProgramState& s) {
        s.contest.ContestType = c.contest;
        s.contest.ModeAllowed[1] = !c.cw;
        s.contest.ModeAllowed[2] = c.cw;
        s.contest.InState = c.inState;
        s.contest.OwnIsW = c.qth == 0;
        s.contest.OwnIsVE = c.qth == 1;
        s.contest.OwnContinent = c.continent;
        s.contest.ARRLSideWVE = c.qth == 0;
        s.contest.CWOSession = c.cwoSession;
    };
}

// Leaves NewLogRequest raised on purpose: clearing it is the loader's work, and NewLogHeader
// checks that it was done.
void StartNewLog(AppFixture& f) {
    f.state->log.NewLogRequest = true;
    f.state->log.LogFilePath = f.WorkingFile();
    // LoadLog's second argument is the number of an entry in the recent list; 0 means that none
    // was picked.
    Int16 none = 0;
    LoadLog(f.app, none);
}

// The last four fields are what is expected after loading, not what was chosen. contestID is
// compared at its full five characters, so the blanks in "WW CW" and the two after "TEN" count.
// LogOpenerTest.cpp declares a different HeaderCase in the same zob namespace; the unnamed
// namespace keeps the two types apart.
struct HeaderCase {
    const char* name;
    Choice choice;
    const char* contestID;
    const char* digit;
    bool phoneAllowed, cwAllowed;
};

// GoogleTest finds this overload by the argument's type, so it must stay in the namespace of
// HeaderCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class NewLogHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(NewLogHeader, WorkingFileHoldsOnlyTheHeaderOfTheChosenContest) {
    const HeaderCase& c = GetParam();
    AppFixture f;
    Choose(f, c.choice);
    StartNewLog(f);

    // The header takes 26 bytes, so this exact size shows that no record follows it.
    ASSERT_EQ(std::filesystem::file_size(f.WorkingFile()), 26u);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(f.WorkingFile(), h).ok);
    EXPECT_EQ(h.ContestID.Str(), c.contestID);
    EXPECT_EQ(h.CategoryDigit.Str(), c.digit);
    EXPECT_EQ(h.FormatFlag, 1);
    EXPECT_EQ(h.OldDOSMarker, 0);
    const ProgramState& s = *f.state;
    EXPECT_EQ(s.log.LogState, LogInWorkingFile);
    EXPECT_TRUE(s.log.NewFormat);
    EXPECT_FALSE(s.log.NewLogRequest);
    // The header kept in memory must match the one just read from disk, compared in record form.
    EXPECT_EQ(s.log.CurLogHeader, h.ToRecord());
    EXPECT_EQ(s.contest.ModeAllowed[1], c.phoneAllowed);
    EXPECT_EQ(s.contest.ModeAllowed[2], c.cwAllowed);
    // QSONr is the number of the next QSO, not a count: an empty log stands at 1, and a log of
    // three QSOs at 4.
    EXPECT_EQ(s.log.QSONr, 1);
}

// The inner braces fill Choice by position: contest, cw, inState, qth, continent, cwoSession.
// CQWWEuropeCW thus has cw true, inState false, qth 2 and "EU", which must give "WW CW" with digit
// "6" and CW alone allowed. The lambda at the end turns the name field into part of the test's
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Contests, NewLogHeader,
    ::testing::Values(
        HeaderCase{"CQWWEuropeCW", {CQWW, true, false, 2, "EU"}, "WW CW", "6", false, true},
        HeaderCase{"CQWWNoContinent", {CQWW, false, false, 2, ""}, "WW SB", " ", true, false},
        HeaderCase{"WPXCanada", {WPX, true, false, 1}, "WPXCW", "3", false, true},
        HeaderCase{"SweepstakesPhone", {Sweepstakes, false}, "SS9SB", " ", true, false},
        // The QSO parties, the 10 m contest and the generic log allow both modes whatever was chosen.
        HeaderCase{"HomeContestInside", {ZOB, false, true}, "ZOBIN", " ", true, true},
        HeaderCase{"PAQPOutside", {PAQP, true, false}, "PAQOS", " ", true, true},
        HeaderCase{"TenMeter", {ARRL10, true}, "TEN  ", " ", true, true},
        HeaderCase{"Generic", {GenericLog, false}, "GEN  ", " ", true, true},
        HeaderCase{"ARRLDXFromDX", {ARRLDX, true, false, 1}, "ARLCW", "2", false, true},
        // CW Open is always CW, whatever the mode pair says.
        HeaderCase{"CWOpenEvening", {CWOpen, false, false, 0, "", 2000}, "CWOCW", "2", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewLog, SweepstakesRecordsTheCurrentSectionYear) {
    AppFixture f;
    Choose(f, {Sweepstakes, true});
    StartNewLog(f);
    // Opening a Sweepstakes log from before 1997 can set 95 or 96 here instead, which selects an
    // older section list; a new log must not start with either.
    EXPECT_EQ(f.state->contest.SSYear, 97);
}

TEST(NewLog, CancelInTheContestDialogWritesNothingAndReturnsToTheMainWindow) {
    // Choose is not called here: a dialog without a planted choice counts as cancelled.
    AppFixture f;
    // Set beforehand so that the check below can tell an untouched contest from one that was
    // reset.
    f.state->contest.ContestType = WPX;
    StartNewLog(f);
    EXPECT_TRUE(f.state->log.LogChoiceCancelled);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_EQ(f.state->contest.ContestType, WPX);
    EXPECT_FALSE(std::filesystem::exists(f.WorkingFile()));
    EXPECT_EQ(f.logForm.shows, 1);  // not visible yet: shown rather than focused
    EXPECT_TRUE(f.services.calls.empty());
}

// A working file that still holds QSOs is an earlier log nobody discarded: it is kept, not reused.
TEST(NewLog, AStaleWorkingFileWithQsosIsKeptAndTheNewLogStartsEmpty) {
    AppFixture f;
    // 26 header bytes, three records of 60 and a tail of 34 make 240 bytes. The tail is shorter
    // than a record, and the byte comparison at the end of the test shows that it is kept along
    // with the whole ones.
    const std::string stale(26 + 60 * 3 + 34, 'Q');
    WriteFileBytes(f.WorkingFile(), stale);
    Choose(f, {CQWW, true, false, 0});
    StartNewLog(f);

    EXPECT_EQ(std::filesystem::file_size(f.WorkingFile()), 26u);
    EXPECT_EQ(f.state->log.QSONr, 1);
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(f.state->log.AppDir, 1)), stale);
}

TEST(NewLog, AWorkingFileWithOnlyAHeaderIsSimplyReplaced) {
    AppFixture f;
    // Exactly the header's 26 bytes, the largest file that still holds no QSO. It is overwritten,
    // and the first slot for kept logs must stay free.
    WriteFileBytes(f.WorkingFile(), std::string(26, 'H'));
    Choose(f, {WPX, true, false, 0});
    StartNewLog(f);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(f.WorkingFile(), h).ok);
    EXPECT_EQ(h.ContestID.Str(), "WPXCW");
    EXPECT_FALSE(std::filesystem::exists(UnsavedLogPath(f.state->log.AppDir, 1)));
}

TEST(NewLog, AWorkingFileThatCannotBeKeptStopsTheNewLog) {
    AppFixture f;
    const std::string stale(26 + 60, 'Q');
    WriteFileBytes(f.WorkingFile(), stale);
    // Every slot is taken by something that cannot be moved away.
    for (int slot = 1; slot <= 3; ++slot) {
        std::filesystem::create_directory(UnsavedLogPath(f.state->log.AppDir, slot));
        // The file inside is what makes the slot immovable: an empty directory could still be
        // deleted by a plain remove or replaced by renaming another directory onto it, while one
        // with content refuses both.
        WriteFileBytes(UnsavedLogPath(f.state->log.AppDir, slot) + "/x", "x");
    }
    f.fake.prompt.Answer(MsgResult::OK);
    Choose(f, {CQWW, true});
    StartNewLog(f);

    EXPECT_EQ(ReadFileBytes(f.WorkingFile()), stale);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_TRUE(f.state->log.LogChoiceCancelled);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_NE(f.fake.prompt.shown[0].text.find("still holds QSOs"), std::string::npos);
}

// The working file is the live log of another copy of the program, with QSOs or without: it is neither
// kept away nor replaced, and the new log waits for it.
TEST(NewLog, AWorkingFileAnotherCopyHoldsStopsTheNewLog) {
    // The two contents would take different ways if nobody held the file: 26 bytes would be
    // replaced, and 146 bytes would be moved to a slot. The lock has to stop both, so it must be
    // looked at before the size leads to either step.
    for (const std::string& live : {std::string(26, 'H'), std::string(26 + 60 * 2, 'Q')}) {
        AppFixture f;
        WriteFileBytes(f.WorkingFile(), live);
        // Declared after the fixture and therefore destroyed first, so the lock is released before
        // the fixture cleans up. One process plays both copies here, which works because a lock
        // belongs to its FileLock object and not to the process.
        FileLock otherCopy;
        ASSERT_TRUE(otherCopy.Take(f.WorkingFile()).ok);
        f.fake.prompt.Answer(MsgResult::OK);
        Choose(f, {CQWW, true});
        StartNewLog(f);

        EXPECT_EQ(ReadFileBytes(f.WorkingFile()), live);
        EXPECT_TRUE(otherCopy.Holds(f.WorkingFile()));
        EXPECT_FALSE(std::filesystem::exists(UnsavedLogPath(f.state->log.AppDir, 1)));
        EXPECT_EQ(f.state->log.LogState, NoLog);
        EXPECT_TRUE(f.state->log.LogChoiceCancelled);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(
            f.fake.prompt.shown[0].text,
            "Another copy of the program has the working log " + f.WorkingFile() +
                " open.  No new log was started: that copy keeps the working file until its log is saved "
                "under a name or closed.");
        EXPECT_EQ(f.fake.prompt.shown[0].title, "New Log");
    }
}

// The new working file is locked before it has its name; a stale one kept away goes unlocked.
TEST(NewLog, TheNewWorkingFileIsHeldAsTheOpenLog) {
    AppFixture f;
    WriteFileBytes(f.WorkingFile(), std::string(26 + 60, 'Q'));
    Choose(f, {CQWW, true});
    StartNewLog(f);
    EXPECT_TRUE(f.state->log.Lock.Holds(f.WorkingFile()));
    // The second argument is the caller's own lock. An empty FileLock owns nothing, so the lock of
    // the open log counts as someone else's and the answer is true. For the kept file nobody has a
    // lock, and the same question gives false.
    EXPECT_TRUE(HeldElsewhere(f.WorkingFile(), FileLock{}));
    EXPECT_FALSE(HeldElsewhere(UnsavedLogPath(f.state->log.AppDir, 1), FileLock{}));
}

TEST(NewLog, AFileThatCannotBeWrittenIsReportedAndLeavesNoLog) {
    AppFixture f;
    // The folder is never created, so the write fails whatever rights the user has, and fails
    // again after Retry. The second answer, Cancel, ends the attempts.
    f.state->log.AppDir = f.dir.Path().string() + "/missing-folder/";
    f.fake.prompt.Answer(MsgResult::Retry);
    f.fake.prompt.Answer(MsgResult::Cancel);
    Choose(f, {CQWW, true});
    StartNewLog(f);
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);  // the retry failed again
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_TRUE(f.state->log.LogChoiceCancelled);
}

TEST(NewLog, PhasesRunInOrderAndTheWindowsEndUpShown) {
    AppFixture f;
    Choose(f, {CQWW, true, false, 2, "EU"});
    StartNewLog(f);
    // Comparing the whole vector checks the order and also catches a phase that ran twice or
    // should not have run.
    EXPECT_EQ(f.services.calls, (std::vector<std::string>{"SetUpContestOnLoad", "RebuildLog", "ShowTotals",
                                                          "PaintMultWindows"}));
    const LogFormModel& m = f.logForm.model;
    EXPECT_EQ(m.FileIDLabel.caption, "Log: [Unnamed] - - Contest: CQWW DX CW");
    EXPECT_EQ(m.QSONrLabel.caption, "QSO Nr  1    (20m CW)");
    EXPECT_TRUE(m.InData[0].visible);
    EXPECT_EQ(m.lblExchange.caption, "  Zone");
    EXPECT_FALSE(m.mnuFileBackup.enabled);
    EXPECT_TRUE(m.TimeGMTLabel.visible);
    EXPECT_EQ(m.ScrollCWPC.value, 28);
    EXPECT_EQ(m.lblSpeedCW.caption, " 28");  // the place of the sign
    EXPECT_EQ(f.state->keyer.CWSpeed, 28);
    EXPECT_TRUE(f.qsoStats.Visible());
    EXPECT_TRUE(f.viewMac.Visible());
    EXPECT_FALSE(f.audio.Visible());  // placed, but phone is not allowed
    EXPECT_TRUE(f.viewlog.Loaded());
    EXPECT_FALSE(f.viewlog.Visible());
    EXPECT_TRUE(f.logForm.visible);
    // Focus may be set more than once on the way, so one call is the lower bound; the entry boxes,
    // by contrast, must be emptied exactly once.
    EXPECT_GE(f.logForm.callFieldFocus, 1);
    EXPECT_EQ(f.logForm.entryBoxEmptied, 1);
    EXPECT_FALSE(f.bkgdForm.visible);
    EXPECT_FALSE(f.logForm.waitCursor);
    EXPECT_FALSE(f.state->log.ReloadingLog);
    // The empty log was read back.
    EXPECT_EQ(f.bkgdForm.label2, "Log Entry Nr:");
    EXPECT_EQ(f.bkgdForm.numbers, 0);
}

TEST(NewLog, ANewLogReplacingAnOpenOneSkipsReadingAndRebuilding) {
    AppFixture f;
    // With this flag up the loader leaves out RebuildLog, as the expected calls show. It must come
    // back down, or the next new log would take the shortened way too.
    f.state->log.PreviousLogOpen = true;
    f.state->log.QSONr = 50;
    Choose(f, {WPX, true, false, 0});
    StartNewLog(f);
    EXPECT_EQ(f.services.calls,
              (std::vector<std::string>{"SetUpContestOnLoad", "ShowTotals", "PaintMultWindows"}));
    EXPECT_FALSE(f.state->log.PreviousLogOpen);
    EXPECT_EQ(f.state->log.QSONr, 1);  // cleared again by the loader's own reset
}

// The active bands, the current band and the View menu after a new log, per contest.
struct FaceCase {
    // The fields after choice are expected results, and the eight flags are given by position, so
    // a swapped pair still compiles. For CQWWCW they read: CW item on and ticked, voice item off
    // and unticked, CW editing on, counties off, US/VE off, zones on. The usve and zones flags
    // each stand for both the menu item and its window.
    const char* name;
    Choice choice;
    std::vector<int> bands;
    Int16 curBand;
    bool cwItem, cwChecked, dvkItem, dvkChecked, editCW;
    bool counties, usve, zones;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class AfterLoad : public ::testing::TestWithParam<FaceCase> {};

TEST_P(AfterLoad, BandsMenusAndMessageWindowFollowTheContest) {
    const FaceCase& c = GetParam();
    AppFixture f;
    // Starts with the playable bands off except slot 9, so the loader has to switch slots on as
    // well as off. Of the cases below, Generic alone has slot 9 among its bands; in the others it
    // must be cleared.
    for (int slot = 1; slot <= 12; ++slot) f.state->contest.BandEnabled[slot] = slot == 12;
    f.state->contest.BandEnabled[9] = true;  // an earlier choice the new contest may not keep
    // Enabled beforehand so that a phone contest has something to switch off.
    f.logForm.model.mnuEditCW.enabled = true;
    // The last contest's zones and US/VE windows, shown and ticked.
    for (ToolWindow* w : {static_cast<ToolWindow*>(&f.viewZnCty), static_cast<ToolWindow*>(&f.usve)}) w->Show();
    f.logForm.model.mnuViewZnCty.checked = f.logForm.model.mnuViewARRLUSVEMults.checked = true;
    Choose(f, c.choice);
    StartNewLog(f);
    const ProgramState& s = *f.state;
    const LogFormModel& m = f.logForm.model;
    // A contest that greys their View items puts them away.
    EXPECT_EQ(f.viewZnCty.Visible(), c.zones);
    // The tick is checked just for contests that grey the item. Where the item stays enabled, the
    // window's visibility and the item's enabled state are what is compared.
    if (!c.zones) { EXPECT_FALSE(m.mnuViewZnCty.checked); }
    if (!c.usve) { EXPECT_FALSE(m.mnuViewARRLUSVEMults.checked); }
    EXPECT_EQ(f.usve.Visible(), c.usve);

    for (int slot = 1; slot <= 11; ++slot) {
        bool expected = std::find(c.bands.begin(), c.bands.end(), slot) != c.bands.end();
        EXPECT_EQ(s.contest.BandEnabled[slot], expected) << "slot " << slot;
    }
    EXPECT_TRUE(s.contest.BandEnabled[12]);  // the no-band slot is never touched
    // CurBand numbers a band together with a mode, unlike the slots of BandEnabled. In CQWWPhone
    // the slots 1 to 6 are on while CurBand is 11, a phone band-mode; in CQWWCW it is 3, which the
    // caption shows as 20m CW. TenMeter starts at 1, since its one band leaves no other.
    EXPECT_EQ(s.radio.CurBand, c.curBand);
    EXPECT_EQ(s.radio.Radio1Band, c.curBand);
    EXPECT_EQ(s.radio.Radio2Band, c.curBand);
    EXPECT_EQ(s.radio.TXRadio, 1);
    EXPECT_EQ(s.radio.LogRadio, 1);
    EXPECT_EQ(m.mnuViewCW.enabled, c.cwItem);
    EXPECT_EQ(m.mnuViewCW.checked, c.cwChecked);
    EXPECT_EQ(m.mnuViewDvK.enabled, c.dvkItem);
    EXPECT_EQ(m.mnuViewDvK.checked, c.dvkChecked);
    EXPECT_EQ(m.mnuEditCW.enabled, c.editCW);
    EXPECT_EQ(m.mnuViewMVCounties.enabled, c.counties);
    EXPECT_EQ(m.mnuViewARRLUSVEMults.enabled, c.usve);
    EXPECT_EQ(m.mnuViewZnCty.enabled, c.zones);
    EXPECT_TRUE(m.mnuViewMults.checked);
    EXPECT_TRUE(m.mnuViewQSOStats.checked);
    EXPECT_FALSE(m.NeedPfxLabel.visible);
    EXPECT_FALSE(m.LblWpxCountry.visible);
    // The message window on a CW band, the voice panel on a phone band.
    EXPECT_EQ(f.viewMac.Visible(), !IsPhoneBandMode(c.curBand));
    EXPECT_EQ(f.audio.Visible(), IsPhoneBandMode(c.curBand));
}

// Some neighbours differ in one input to show what it controls. HomeContestInside and
// HomeContestOutside differ in inState, and that alone switches the counties item. The two ARRLDX
// cases show the US/VE item for the DX side and not for the US side. TenMeter is chosen as phone
// and still starts on CW, because both modes are allowed.
INSTANTIATE_TEST_SUITE_P(
    Contests, AfterLoad,
    ::testing::Values(
        FaceCase{"CQWWCW",
                 {CQWW, true, false, 0},
                 {1, 2, 3, 4, 5, 6},
                 3,
                 true,
                 true,
                 false,
                 false,
                 true,
                 false,
                 false,
                 true},
        FaceCase{"CQWWPhone",
                 {CQWW, false, false, 0},
                 {1, 2, 3, 4, 5, 6},
                 11,
                 false,
                 false,
                 true,
                 true,
                 false,
                 false,
                 false,
                 true},
        FaceCase{
            "SprintCW", {Sprint, true}, {3, 4, 5}, 3, true, true, false, false, true, false, false, false},
        FaceCase{"ARRLDXFromDX",
                 {ARRLDX, true, false, 1},
                 {1, 2, 3, 4, 5, 6},
                 3,
                 true,
                 true,
                 false,
                 false,
                 true,
                 false,
                 true,
                 false},
        FaceCase{"ARRLDXFromUS",
                 {ARRLDX, false, false, 0},
                 {1, 2, 3, 4, 5, 6},
                 11,
                 false,
                 false,
                 true,
                 true,
                 false,
                 false,
                 false,
                 false},
        // Both-mode contests: the CW band first; the View and Edit check marks are not the loader's.
        FaceCase{"HomeContestInside",
                 {ZOB, false, true},
                 {1, 2, 3, 4, 5, 6, 7, 8},
                 3,
                 true,
                 true,
                 true,
                 false,
                 true,
                 true,
                 false,
                 false},
        FaceCase{"HomeContestOutside",
                 {ZOB, false, false},
                 {1, 2, 3, 4, 5, 6, 7, 8},
                 3,
                 true,
                 true,
                 true,
                 false,
                 true,
                 false,
                 false,
                 false},
        FaceCase{"TenMeter", {ARRL10, false}, {1}, 1, true, true, true, false, true, false, false, false},
        FaceCase{"Generic",
                 {GenericLog, true},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                 3,
                 true,
                 true,
                 true,
                 false,
                 true,
                 false,
                 false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST beside the TEST_P suite of the same name: the parameterized cases are registered as
// Contests/AfterLoad, so the two do not clash, and this one takes no parameter.
TEST(AfterLoad, SavedPlacesAreAppliedWithTheMessageWindowAndVoicePanelLimits) {
    AppFixture f;
    // Places are stored per contest and per window, so the contest given here must be the one
    // chosen below or the loader would not find them. The fields are Int16, which limits test
    // values to 32767.
    auto save = [&](int window, TwipRect r) {
        WindowInformation& w = f.state->settings.WindowInfo(CQWW, window);
        w.Left = static_cast<Int16>(r.left);
        w.Top = static_cast<Int16>(r.top);
        w.Width = static_cast<Int16>(r.width);
        w.Height = static_cast<Int16>(r.height);
    };
    save(LogFormWindow, {300, 200, 9000, 6000});
    save(ViewMacWindow, {10, 20, 4000, 2000});  // message window too low
    save(AudioWindow, {30, 40, 5000, 2500});    // voice panel too wide
    save(ViewZnCtyWindow, {50, 60, 4500, 3500});
    Choose(f, {CQWW, true, false, 0});
    StartNewLog(f);
    // Has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(f.logForm.applied.empty());
    EXPECT_EQ(f.logForm.applied.back(), (TwipRect{300, 200, 9000, 6000}));
    // The label keeps a fixed distance from the bottom edge of the form, so the saved height of
    // 6000 puts it at 4660. A label placed before the saved size was applied would miss this
    // value.
    EXPECT_EQ(f.logForm.model.FileIDLabel.top, 6000 - 1340);
    // Shown at the message window's own lowest height and the voice panel's widest use; their records
    // keep the sizes saved until the operator sizes the windows on the screen.
    EXPECT_EQ(f.viewMac.Shown(), (TwipRect{10, 20, 4000, 3255}));
    EXPECT_EQ(f.viewMac.Geometry(), (TwipRect{10, 20, 4000, 2000}));
    EXPECT_EQ(f.audio.Shown(), (TwipRect{30, 40, 3000, 2500}));
    EXPECT_EQ(f.audio.Geometry(), (TwipRect{30, 40, 5000, 2500}));
    EXPECT_EQ(f.viewZnCty.Geometry(), (TwipRect{50, 60, 4500, 3500}));
    // A saved place is applied even to a window that stays hidden, so that it is right whenever
    // the window is shown.
    EXPECT_FALSE(f.viewZnCty.Visible());
}

TEST(ReadLogRecords, FillsTheTableOfTheLogsFormAndSetsQSONr) {
    AppFixture f;
    LogHeader h;
    h.FormatFlag = 1;
    h.ContestID = "WW CW";
    std::vector<LogEntry60> qsos(3);
    for (int i = 0; i < 3; ++i) {
        qsos[i].Call = "K" + std::to_string(i + 1) + "ABC";
        qsos[i].BandModeIndex = static_cast<Int16>(i + 1);
        qsos[i].MyNr = static_cast<Int16>(i + 1);
    }
    const std::string path = f.dir.File("three.zob");
    ASSERT_TRUE(WriteLog(path, h, RecordForm::Full60, qsos).ok);
    // ReadLogRecords is called without LoadLog, so the test itself supplies the path, the header
    // and the format that are otherwise settled before the records are read.
    f.state->log.LogFilePath = path;
    f.state->log.CurLogHeader = h.ToRecord();
    f.state->log.NewFormat = true;
    f.state->contest.ContestType = CQWW;

    ReadLogRecords(f.app);
    // The log tables count from 1: qsos[2] lands in Log60[3], and QSONr moves on to 4 for the next
    // entry.
    EXPECT_EQ(f.state->log.QSONr, 4);
    EXPECT_EQ(f.state->log.Log60[3].Call, "K3ABC");
    EXPECT_EQ(f.bkgdForm.label1, "Loading: " + path);
    EXPECT_EQ(f.bkgdForm.lastNumber, 3);
    EXPECT_EQ(f.bkgdForm.height, 1360);

    // Must follow the reading, since it takes the band-mode from the last record in the table,
    // here the third with index 3.
    SetBandAfterLoad(*f.state);
    EXPECT_EQ(f.state->radio.CurBand, 3);  // the last QSO's band-mode
}

TEST(ReadLogRecords, AnOldNamedFormLogIsReadWith36ByteRecords) {
    AppFixture f;
    LogHeader h;
    // Format flag 0 together with the "SP" contest means 36-byte records, which go to Log36 and
    // carry a name; the log with flag 1 in the test above fills Log60 instead.
    h.FormatFlag = 0;
    h.ContestID = "SP CW";
    std::vector<LogEntry60> qsos(2);
    // The first record stays blank, so finding the name at Log36[2] also shows that the records
    // keep their order and their length: a wrong length would shift the second one.
    qsos[1].Call = "N0ABC";
    qsos[1].Name = "JOE";
    const std::string path = f.dir.File("sprint.zob");
    ASSERT_TRUE(WriteLog(path, h, RecordForm::Named36, qsos).ok);
    f.state->log.LogFilePath = path;
    f.state->log.CurLogHeader = h.ToRecord();
    ReadLogRecords(f.app);
    EXPECT_EQ(f.state->log.QSONr, 3);
    EXPECT_EQ(f.state->log.Log36[2].Name, "JOE");
}

TEST(LoadingCaption, AShortPathStandsWholeAndALongOneLosesItsMiddle) {
    // Gives each character a width of 100, so the limit of 3600 equals 36 characters and the
    // result does not depend on a font.
    auto width = [](const std::string& t) { return static_cast<int>(t.size()) * 100; };
    EXPECT_EQ(LoadingCaption("/home/op/a.zob", 3600, width), "Loading: /home/op/a.zob");
    // 40 characters: m = 20; the caption must come down to 36 characters or fewer.
    const std::string path = "/home/operator/contests/2024/cqww-cw.zob";
    ASSERT_EQ(path.size(), 40u);
    const std::string c = LoadingCaption(path, 3600, width);
    // Drops the nine characters of "Loading: ", leaving the shortened path. With k = 3 it would be
    // 17 + 3 + 18 = 38 characters, still too long, so k = 4 is the first that fits and gives
    // "/home/operator/c.../2024/cqww-cw.zob".
    const std::string shortened = c.substr(9);
    EXPECT_LE(shortened.size(), 36u);
    // The smallest k: k = 4 gives 16 + 3 + 17 = 36 characters.
    EXPECT_EQ(shortened, path.substr(0, 16) + "..." + path.substr(23));
}

}  // namespace
}  // namespace zob
