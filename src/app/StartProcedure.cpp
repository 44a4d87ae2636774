#include "app/StartProcedure.h"

#include <fcntl.h>
#include <unistd.h>

#include "state/AppContext.h"
#include "logfile/CrashCopies.h"
#include "state/FixedTables.h"
#include "app/LogLoader.h"
#include "app/StartParts.h"
#include "state/LogStateReset.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

constexpr Int16 kRepeatInterval = 1000;
constexpr Int16 kMapColorNeeded = 0;    // black
constexpr Int16 kMapColorWorked = 255;  // red

bool CanRead(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void ReadSettingsOrEnd(AppContext& app) {
    if (app.services.LoadSettings(app.state, app.platform)) return;
    app.platform.prompt.ShowMsgBox(
        "Can't find or read startup files " + app.profile.SettingsFileName +
            " or zobwin121.dat.  Make sure they are in the same drive/directory used to "
            "start program.",
        MsgButtons::OK, MsgIcon::Critical, "Error Reading Initiation Files");
    app.platform.end.EndProgram(1);
}

}  // namespace

void ValidateTimingMethod(ProgramState& s) {
    std::string& method = s.settings.TimingMethod;
    if (method != "QueryPerf" && method != "Math" && method != "Winmm" && method != "VBTimer")
        method = "Winmm";
}

void CompleteRadioSettings(ProgramState& s) {
    for (int radio = 1; radio <= 2; ++radio) {
        RadioSettings& r = s.settings.Radio[radio];
        for (int type = 1; type <= RadioTypeCount; ++type) {
            const RadioSettings& user = s.settings.RadioUserSettings[type];
            if (r.Name != user.Name) continue;
            const std::string name = r.Name;
            r = user;
            r.Name = name;
        }
    }
}

void ShowMainWindowWithoutLog(AppContext& app) {
    MainWindowView& view = app.windows.LogForm;
    LogFormModel& m = view.Model();
    m.Design();
    m.Load(app.state);
    view.ApplyGeometry();
    view.Render();
    view.Show();
}

void CheckCrashBackup(AppContext& app) {
    ProgramState& s = app.state;
    s.log.BackupFileName = kWorkingFileName;
    s.log.LogFilePath = s.log.AppDir + s.log.BackupFileName;
    if (!CanRead(s.log.LogFilePath)) return;
    // The working file of a copy of the program that runs now is that copy's live log, not the remains
    // of a crash: it is neither offered nor moved. Held from here, the file is this copy's to take over
    // or to keep.
    if (IoResult taken = s.log.Lock.Take(s.log.LogFilePath); HeldByAnotherCopy(taken)) {
        app.platform.prompt.ShowMsgBox("Another copy of the program has the working log " +
                                           s.log.LogFilePath +
                                           " open, so it is not offered here.  That copy keeps its log; this "
                                           "copy starts without one.",
                                       MsgButtons::OK, MsgIcon::Information, app.profile.ProgramName);
        return;
    }
    MsgResult r = app.platform.prompt.ShowMsgBox(
        "ZOBWIN has detected a backup file indicating the program was terminated abnormally.  Do you want to "
        "open it "
        "as a log file?",
        MsgButtons::YesNo, MsgIcon::Question, app.profile.ProgramName);
    if (r == MsgResult::Yes) {
        s.log.LogState = LogInWorkingFile;
        Int16 noRecentChoice = 0;
        LoadLog(app, noRecentChoice);
        if (s.log.LogChoiceCancelled) {
            // The log could not be taken over: the file stays where it is, and no log is open.
            s.log.LogState = NoLog;
            s.log.LogChoiceCancelled = false;
            s.log.Lock.Release();
        }
        return;
    }
    // Kept, not lost: a failed move leaves the working file in place, and File/New keeps it again
    // before it makes a new working file. A kept log that another copy has open stops the moves; the
    // operator is told why the question comes again.
    const IoResult kept = KeepWorkingLogAsUnsaved(s.log.AppDir, s.log.LogFilePath);
    s.log.Lock.Release();
    if (HeldByAnotherCopy(kept))
        app.platform.prompt.ShowMsgBox("The working log " + s.log.LogFilePath + " was not kept as " +
                                           UnsavedLogPath(s.log.AppDir, 1) +
                                           ": another copy of the program has " + kept.error.path +
                                           " open.  The working log stays where it is and is "
                                           "offered again at the next start.",
                                       MsgButtons::OK, MsgIcon::Information, app.profile.ProgramName);
}

void Main(AppContext& app, SplashWindow& splash) {
    ProgramState& s = app.state;
    const std::string folder = app.services.PrepareAppDir(app.profile);
    // The help file and the splash screen.
    s.log.HelpFilePath = folder + app.profile.HelpFileName;
    splash.ShowSplash();
    StartPartDone(StartPart::Splash);
    // No log yet.
    s.log.LogState = NoLog;
    s.log.LogChoiceCancelled = false;
    s.log.PreviousLogOpen = false;
    app.windows.Partial.Load();
    app.windows.LogForm.SetWaitCursor(true);
    s.log.ReloadingLog = false;
    s.keyer.CWCalibrated = false;
    // Fixed tables.
    FillBandNames(s);
    BuildCIVFraming(s);
    s.radio.RadioActive[1] = s.radio.RadioActive[2] = false;
    FillBandModeIndexes(s);
    s.settings.RepeatIntervalCW = s.settings.RepeatIntervalSSB = kRepeatInterval;
    s.ref.MapColorNeeded = kMapColorNeeded;
    s.ref.MapColorWorked = kMapColorWorked;
    FillDitLengths(s);
    s.keyer.ShowCWTiming = false;
    // The program's folder and file names.
    s.log.AppDir = folder;
    s.log.BackupFileName = kWorkingFileName;
    s.log.CRLF = "\r\n";
    s.ref.InstaMatchUseCurrentLog = true;
    s.ref.InstaMatchUseFormerLogs = false;
    ResetLogState(s, &app.windows);
    // Settings and reference files.
    ReadSettingsOrEnd(app);
    ValidateTimingMethod(s);
    StartPartDone(StartPart::Settings);
    app.services.LoadCountryFile(s, app.platform);
    app.services.LoadSCPFile(s, app.platform);
    s.ref.RecordedCalls.Fill(std::string());
    app.services.LoadCallMatchFile(s);
    CompleteRadioSettings(s);
    app.services.LoadDataFile(s, app.platform);
    StartPartDone(StartPart::ReferenceFiles);
    // The main window without a log, then the check for a crash copy of the last run.
    app.windows.LogForm.SetWaitCursor(false);
    ShowMainWindowWithoutLog(app);
    CheckCrashBackup(app);
    StartPartDone(StartPart::MainWindow);
}

}  // namespace zob
