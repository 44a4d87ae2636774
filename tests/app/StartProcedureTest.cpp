/*
 * Runs the program's start against a fixture with a scratch program folder, scripted answers and
 * recorded windows, then looks at the state, files and message boxes it leaves. The tests that
 * call Main put files into the folder and queue their answers first, because Main reads both as it
 * runs. They cover a plain start, start-up files that are absent, and a working log left in the
 * folder: declined, taken over, or held by another copy. The last two tests call single steps on a
 * bare program state, without Main.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "logfile/CrashCopies.h"
#include "app/StartProcedure.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"

namespace zob {
namespace {

using test::AppFixture;
using test::HeaderBytes;
using test::LogFileBytes;
using test::RawQso;
using test::ReadFileBytes;
using test::WriteFileBytes;

class RecordingSplash : public SplashWindow {
  public:
    int shown = 0;
    void ShowSplash() override { ++shown; }
};

// A program folder with what a delivered installation holds.
void Deliver(AppFixture& f) {
    // Without this file Main ends the program before the main window shows, so each test that
    // expects a completed start calls Deliver first. The name is appended to appDir as it stands,
    // so appDir has to end in its own separator.
    WriteFileBytes(f.services.appDir + "zobwin126.dat", "[CW Characters]\r\n");
}

TEST(StartProcedure, EndsWithTheMainWindowShownWithoutALog) {
    AppFixture f;
    Deliver(f);
    RecordingSplash splash;
    Main(f.app, splash);
    const ProgramState& s = *f.state;

    EXPECT_EQ(splash.shown, 1);
    EXPECT_EQ(s.log.LogState, NoLog);
    EXPECT_EQ(s.log.AppDir, f.services.appDir);
    EXPECT_EQ(s.log.HelpFilePath, f.services.appDir + "zobwin130Help");
    EXPECT_EQ(s.log.LogFilePath, f.services.appDir + "!temp%!!.zbb");
    EXPECT_EQ(s.log.CRLF, "\r\n");
    EXPECT_TRUE(f.logForm.visible);
    EXPECT_FALSE(f.logForm.waitCursor);
    EXPECT_TRUE(f.partial.Loaded());
    EXPECT_FALSE(f.partial.Visible());
    const LogFormModel& m = f.logForm.model;
    EXPECT_TRUE(m.mnuFile.visible);
    EXPECT_TRUE(m.mnuHelp.visible);
    EXPECT_FALSE(m.mnuView.visible);
    EXPECT_FALSE(m.mnuEdit.visible);
    EXPECT_FALSE(m.InData[0].visible);
    EXPECT_EQ(m.BackColor, 0xE0E0E0);
    EXPECT_TRUE(f.fake.prompt.shown.empty());  // no working file, no question
}

TEST(StartProcedure, FillsTheFixedTables) {
    AppFixture f;
    Deliver(f);
    RecordingSplash splash;
    Main(f.app, splash);
    const ProgramState& s = *f.state;
    EXPECT_EQ(s.ref.BandNames[6], "160");
    EXPECT_EQ(s.ref.BandNamesShort[9], "12 ");
    EXPECT_EQ(s.ref.BandNames[12], "   ");
    EXPECT_EQ(s.ref.CWBandIndex[9], 21);
    EXPECT_EQ(s.ref.CWBandIndex[8], 8);
    EXPECT_EQ(s.ref.SSBBandIndex[11], 19);
    // A dit lasts about 1200 / WPM milliseconds, and the table holds this to two decimals: 1200 /
    // 18 gives 66.67, 1200 / 50 gives 24. The entry for 22 is 54.54, though 54.545 would round up
    // to 54.55; EXPECT_FLOAT_EQ allows only a few units in the last place, so replacing the table
    // by the formula fails here.
    EXPECT_FLOAT_EQ(s.ref.DitMsByWPM[22], 54.54f);
    EXPECT_FLOAT_EQ(s.ref.DitMsByWPM[18], 66.67f);
    EXPECT_FLOAT_EQ(s.ref.DitMsByWPM[50], 24.0f);
    EXPECT_EQ(s.radio.CIVPreamble, std::string("\xFE\xFE"));
    EXPECT_EQ(s.radio.CIVController, std::string("\xE0"));
    EXPECT_EQ(s.radio.CIVEnd, std::string("\xFD"));
    EXPECT_EQ(s.ref.MapColorWorked, 255);
    EXPECT_TRUE(s.ref.InstaMatchUseCurrentLog);
}

TEST(StartProcedure, ReadsTheRecordedCallsFromTheCallMatchFile) {
    AppFixture f;
    Deliver(f);
    // The first two lines differ in form on purpose: blanks around the call must be trimmed, and a
    // line may end in CR LF or in LF alone.
    std::string lines = "  K1ABC \r\nW1AW\n";
    for (int n = 3; n <= 401; ++n) lines += "Q" + std::to_string(n) + "A\r\n";
    WriteFileBytes(f.services.appDir + "callmtch.dat", lines);
    RecordingSplash splash;
    Main(f.app, splash);
    const auto& calls = f.state->ref.RecordedCalls;
    EXPECT_EQ(calls[1], "K1ABC");
    EXPECT_EQ(calls[2], "W1AW");
    EXPECT_EQ(calls[399], "Q399A");
    EXPECT_EQ(calls[400], "");  // the 400th line is not taken
    EXPECT_TRUE(f.fake.prompt.shown.empty());
}

TEST(StartProcedure, WithoutACallMatchFileTheRecordedCallsStayEmptyAndNothingIsSaid) {
    AppFixture f;
    Deliver(f);
    // Set beforehand to prove that the start clears the table even when there is no file to fill
    // it from; an entry that was empty anyway would prove nothing.
    f.state->ref.RecordedCalls[1] = "LEFTOVER";
    RecordingSplash splash;
    Main(f.app, splash);
    EXPECT_EQ(f.state->ref.RecordedCalls[1], "");
    EXPECT_TRUE(f.fake.prompt.shown.empty());
}

TEST(StartProcedure, AMissingSettingsFileIsReportedAndEndsTheProgram) {
    AppFixture f;
    Deliver(f);
    f.services.settingsReadable = false;
    f.fake.prompt.Answer(MsgResult::OK);
    RecordingSplash splash;
    // The end of the program reaches the test as an exception, so Main does not return and the
    // later steps, such as showing the main window, are not run.
    EXPECT_THROW(Main(f.app, splash), ProgramEndRequested);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Error Reading Initiation Files");
    EXPECT_EQ(
        f.fake.prompt.shown[0].text,
        "Can't find or read startup files zobwin129.ini or zobwin121.dat.  Make sure they are in the same "
        "drive/directory used to start program.");
    EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(f.logForm.visible);
}

TEST(StartProcedure, AMissingStartUpDataFileIsReportedAndEndsTheProgram) {
    // Deliver is left out here, so the settings can be read but zobwin126.dat is absent. This
    // box's title says "File", where the one for the settings says "Files".
    AppFixture f;
    f.fake.prompt.Answer(MsgResult::OK);
    RecordingSplash splash;
    EXPECT_THROW(Main(f.app, splash), ProgramEndRequested);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Error Reading Initiation File");
    EXPECT_NE(f.fake.prompt.shown[0].text.find("zobwin126.dat"), std::string::npos);
    EXPECT_FALSE(f.logForm.visible);
}

TEST(StartProcedure, AWorkingFileAnsweredNoIsKeptAsTheNewestUnsavedLog) {
    AppFixture f;
    Deliver(f);
    const std::string app = f.services.appDir;
    WriteFileBytes(app + "!temp%!!.zbb", "crashed log");
    // Slot 1 is already taken, so keeping the crashed log has to move this one up to slot 2 first;
    // otherwise it would be overwritten.
    WriteFileBytes(UnsavedLogPath(app, 1), "older");
    f.fake.prompt.Answer(MsgResult::No);
    RecordingSplash splash;
    Main(f.app, splash);

    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(
        f.fake.prompt.shown[0].text,
        "ZOBWIN has detected a backup file indicating the program was terminated abnormally.  Do you want to "
        "open it as a log file?");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "ZOBWIN130");
    // The working file must be gone from its old name, or the next start would ask the same
    // question again.
    EXPECT_FALSE(std::filesystem::exists(app + "!temp%!!.zbb"));
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 1)), "crashed log");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 2)), "older");
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_FALSE(f.logForm.model.InData[0].visible);
}

// Another copy of the program runs with its log in the working file: that log is live, no crash's.
TEST(StartProcedure, AWorkingFileAnotherCopyHoldsIsNeitherOfferedNorMoved) {
    AppFixture f;
    Deliver(f);
    const std::string app = f.services.appDir;
    WriteFileBytes(app + "!temp%!!.zbb", "live log");
    // A second FileLock in this process can play the other copy, since a lock is refused to any
    // other holder, even one in the same process. It is taken before Main and stays in scope
    // through the checks.
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(app + "!temp%!!.zbb").ok);
    f.fake.prompt.Answer(MsgResult::OK);
    RecordingSplash splash;
    Main(f.app, splash);

    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "Another copy of the program has the working log " + app +
                  "!temp%!!.zbb open, so it is not offered here.  That copy keeps "
                  "its log; this copy starts without one.");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ReadFileBytes(app + "!temp%!!.zbb"), "live log");
    // Finding out that the file is held must not disturb the other copy's lock.
    EXPECT_TRUE(otherCopy.Holds(app + "!temp%!!.zbb"));
    EXPECT_FALSE(std::filesystem::exists(UnsavedLogPath(app, 1)));
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_FALSE(f.state->log.Lock.Held());
}

// A kept log that another copy opened as its log is not moved up or dropped: nothing moves, and the
// operator is told why the question will come again.
TEST(StartProcedure, AKeptLogAnotherCopyHoldsStopsTheMovesOfAWorkingFileAnsweredNo) {
    AppFixture f;
    Deliver(f);
    const std::string app = f.services.appDir;
    WriteFileBytes(app + "!temp%!!.zbb", "crashed log");
    WriteFileBytes(UnsavedLogPath(app, 1), "newer");
    // Making room in slot 1 means moving 1 to 2 and 2 to 3, so a lock on slot 2 blocks the chain
    // in the middle.
    WriteFileBytes(UnsavedLogPath(app, 2), "opened by the other copy");
    WriteFileBytes(UnsavedLogPath(app, 3), "oldest");
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(UnsavedLogPath(app, 2)).ok);
    // Answers are used in the order they are queued: No goes to the question about the working
    // file, OK to the notice that it could not be kept.
    f.fake.prompt.Answer(MsgResult::No);
    f.fake.prompt.Answer(MsgResult::OK);
    RecordingSplash splash;
    Main(f.app, splash);

    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].text,
              "The working log " + app + "!temp%!!.zbb was not kept as " + UnsavedLogPath(app, 1) +
                  ": another copy of the program has " + UnsavedLogPath(app, 2) +
                  " open.  The working log stays where it is and is offered again at "
                  "the next start.");
    // Contents are compared, not mere existence: after a half-done shift the names could still be
    // there with the wrong logs behind them. The held slot therefore has to be found before the
    // first move.
    EXPECT_EQ(ReadFileBytes(app + "!temp%!!.zbb"), "crashed log");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 1)), "newer");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 2)), "opened by the other copy");
    EXPECT_EQ(ReadFileBytes(UnsavedLogPath(app, 3)), "oldest");
    EXPECT_FALSE(f.state->log.Lock.Held());
}

TEST(StartProcedure, AWorkingFileTakenOverStaysHeldAsTheOpenLog) {
    AppFixture f;
    Deliver(f);
    const std::string working = f.services.appDir + "!temp%!!.zbb";
    RawQso q;
    q.call = "K1ABC";
    WriteFileBytes(working, LogFileBytes(HeaderBytes(1, "WW CW", '2'), {q}, 60));
    f.fake.prompt.Answer(MsgResult::Yes);
    RecordingSplash splash;
    Main(f.app, splash);
    ASSERT_EQ(f.state->log.LogState, LogInWorkingFile);
    // QSONr is the number of the next QSO, so a log with one record gives 2.
    EXPECT_EQ(f.state->log.QSONr, 2);
    EXPECT_TRUE(f.state->log.Lock.Holds(working));
    // An empty FileLock stands for another copy's view: to it the file counts as held elsewhere,
    // while the program's own lock reports it as its own.
    EXPECT_TRUE(HeldElsewhere(working, FileLock{}));
}

TEST(StartProcedure, AnUnknownTimingMethodBecomesWinmm) {
    struct Case {
        const char* read;
        const char* kept;
    };
    // The last three cases all end as "Winmm": a spelling that differs only in case, an empty
    // setting and an unknown name.
    for (Case c : {Case{"QueryPerf", "QueryPerf"}, Case{"Math", "Math"}, Case{"VBTimer", "VBTimer"},
                   Case{"winmm", "Winmm"}, Case{"", "Winmm"}, Case{"Fast", "Winmm"}}) {
        // A new state for each case keeps one case's result from passing as the next one's.
        auto s = MakeProgramState();
        s->settings.TimingMethod = c.read;
        ValidateTimingMethod(*s);
        EXPECT_EQ(s->settings.TimingMethod, c.kept) << c.read;
    }
}

TEST(StartProcedure, EachRadioTakesTheSerialSettingsOfItsType) {
    auto s = MakeProgramState();
    SettingsData& st = s->settings;
    // The type sits at index 9 and the radio at index 1, so only the name can link them. Radio 1
    // then gives up its own 9600 baud for the type's 4800.
    st.RadioUserSettings[9].Name = "Kenwood TS-570";
    st.RadioUserSettings[9].BaudRate = 4800;
    st.RadioUserSettings[9].Parity = "N";
    st.RadioUserSettings[9].DTRHigh = true;
    st.Radio[1].Name = "Kenwood TS-570";
    st.Radio[1].BaudRate = 9600;
    st.Radio[2].Name = "Homebrew";  // matches no type: kept as read
    st.Radio[2].BaudRate = 1200;
    CompleteRadioSettings(*s);
    EXPECT_EQ(st.Radio[1].Name, "Kenwood TS-570");
    EXPECT_EQ(st.Radio[1].BaudRate, 4800);
    EXPECT_TRUE(st.Radio[1].DTRHigh);
    EXPECT_EQ(st.Radio[2].BaudRate, 1200);
}

}  // namespace
}  // namespace zob
