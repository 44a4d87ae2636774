#include "mainwindow/MenuHandlers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "logfile/DateCode.h"

#include "state/AppContext.h"
#include "base/FileErrorPrompt.h"
#include "logfile/LogCopy.h"
#include "state/LogStateReset.h"
#include "base/NumericValue.h"
#include "logfile/QSOWrite.h"
#include "mainwindow/LogFormHandlers.h"
#include "state/LogFormModel.h"
#include "settings/DevicesIni.h"

namespace zob {

namespace {

LogFormModel& Form(AppContext& app) {
    return app.windows.LogForm.Model();
}

// After a dialog or a command the main window takes the focus back when it can.
void FocusMainWindowWhenUsable(AppContext& app) {
    MainWindowView& w = app.windows.LogForm;
    if (w.IsVisible() && w.IsEnabled()) w.Activate();
}


// ---- View menu ----

enum class SwitchOff { Hide, Unload };

struct ViewItem {
    const char* name;
    ControlState LogFormModel::*menu;
    ToolWindow& (*window)(LogWindows&);
    SwitchOff off;
};

const ViewItem kViewItems[] = {
    {"mnuViewCW", &LogFormModel::mnuViewCW, [](LogWindows& w) -> ToolWindow& { return w.ViewMac; }, SwitchOff::Unload},
    {"mnuViewDvK", &LogFormModel::mnuViewDvK, [](LogWindows& w) -> ToolWindow& { return w.Audio; }, SwitchOff::Hide},
    {"mnuViewLog", &LogFormModel::mnuViewLog, [](LogWindows& w) -> ToolWindow& { return w.Viewlog; }, SwitchOff::Hide},
    {"mnuViewMults", &LogFormModel::mnuViewMults, [](LogWindows& w) -> ToolWindow& { return w.ViewMult; }, SwitchOff::Hide},
    {"mnuViewQSOStats", &LogFormModel::mnuViewQSOStats, [](LogWindows& w) -> ToolWindow& { return w.QSOStats; }, SwitchOff::Hide},
    {"mnuviewCheckPartial", &LogFormModel::mnuviewCheckPartial, [](LogWindows& w) -> ToolWindow& { return w.Partial; },
     SwitchOff::Unload},
    {"mnuViewARRLUSVEMults", &LogFormModel::mnuViewARRLUSVEMults, [](LogWindows& w) -> ToolWindow& { return w.ViewARRLUSVEMults; },
     SwitchOff::Hide},
    {"mnuViewMVCounties", &LogFormModel::mnuViewMVCounties, [](LogWindows& w) -> ToolWindow& { return w.MVCTY; }, SwitchOff::Hide},
    {"mnuViewZnCty", &LogFormModel::mnuViewZnCty, [](LogWindows& w) -> ToolWindow& { return w.ViewZnCty; }, SwitchOff::Hide},
};

void ToggleViewItem(AppContext& app, const ViewItem& item) {
    LogFormModel& m = Form(app);
    ControlState& menu = m.*(item.menu);
    ToolWindow& window = item.window(app.windows);
    const bool partial = &window == &app.windows.Partial;
    const bool viewlog = &window == &app.windows.Viewlog;
    if (menu.checked) {
        if (item.off == SwitchOff::Unload)
            window.Unload();
        else
            window.Hide();
        menu.checked = false;
        if (partial) app.state.settings.SCPEnabled = false;
    } else {
        // The browser shows where it last stood; only Edit/Log Entries sends it to the end.
        if (viewlog) app.state.win.ViewlogGoToEnd = false;
        window.Show();
        menu.checked = true;
        if (partial) app.state.settings.SCPEnabled = true;
        if (viewlog) app.services.ViewlogFormResize(app.state, app.windows);
    }
    app.windows.LogForm.Render();
    app.windows.LogForm.Activate();
}

void ToggleViewItem(AppContext& app, std::string_view name) {
    for (const ViewItem& item : kViewItems)
        if (name == item.name) return ToggleViewItem(app, item);
}

// ---- Backup ----

constexpr const char* kNoBackupDrive = "[none]";

// The folder that the backup drive stands for; a drive devices.ini does not map, or whose folder is
// not there (a stick not plugged in), is an unavailable device.
IoResult BackupFolder(const AppContext& app, const std::string& drive, std::string& folder) {
    std::optional<std::string> mapped = DeviceMap::Load(app.state.log.AppDir).DriveFolder(drive);
    std::error_code ec;
    if (!mapped || !std::filesystem::is_directory(*mapped, ec))
        return IoResult::Fail(FileError{ENODEV, drive.substr(0, 1) + ":", "back up the log to", {}});
    folder = *mapped;
    if (folder.back() != '/') folder.push_back('/');
    return IoResult::Ok();
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Clock ----

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The corrected hour, by the commit's rule.
int CorrectedHour(double hour) {
    return CorrectedHourOfDay(hour).hour;
}

}  // namespace

// ---- File menu ----

namespace {

// File/Open of the log at `recentPath`, a recent list's entry, or of the one chosen in the open dialog
// when it is empty.
void OpenLog(AppContext& app, const std::string& recentPath) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    // What becomes of the open log.
    switch (s.log.LogState) {
        case NoLog:
            s.log.PreviousLogOpen = false;
            break;
        case LogInWorkingFile: {
            MsgResult r = prompt.ShowMsgBox("Save current log file? ", MsgButtons::YesNoCancel,
                                            MsgIcon::Question, "Save Current File?");
            if (r == MsgResult::Cancel) return;
            // No, or a Save As that did not happen: the working file stays on disk and the next start
            // offers it again.
            if (r == MsgResult::Yes) mnuFileSave_Click(app);
            break;
        }
        default: {
            MsgResult r =
                prompt.ShowMsgBox("A log file is already open.  Do you want to open a different one?",
                                  MsgButtons::YesNo, MsgIcon::Exclamation, "Log Already Opened");
            if (r != MsgResult::Yes) return;
            s.log.PreviousLogOpen = true;
        }
    }
    // A QSO that could not be written yet gets its last chance before the log is closed.
    if (!QSOsWrittenOrLeft(app)) return;
    // The file is chosen and checked while the open log is still open: a cancelled choice or a file
    // that is no log this program can read leaves it as it was.
    const bool logOpen = s.log.LogState != NoLog;
    if (!app.services.ChooseLogToOpen(s, app.platform, recentPath)) {
        s.log.PreviousLogOpen = false;
        app.windows.LogForm.Render();
        return;
    }
    // The choice now heads the recent list, where the loader takes it from.
    Int16 recentPick = 1;
    // The open log is closed.
    if (logOpen) {
        app.services.SaveSettings(s, app.platform, true);
        s.log.LogState = NoLog;
        s.log.Lock.Release();
        ReloadMainWindow(app);
        ResetLogState(s, &app.windows);
    }
    s.log.OpenLogRequest = true;
    s.log.NewLogRequest = false;
    app.services.LoadLog(app, recentPick);
    // A cancelled choice leaves no log open.
    if (s.log.LogChoiceCancelled) {
        s.log.LogChoiceCancelled = false;
        s.log.PreviousLogOpen = false;
        app.windows.LogForm.Render();
        return;
    }
    s.log.LogState = LogInNamedFile;
    Form(app).mnuFileSave.visible = true;
    s.log.OpenLogRequest = false;
    app.windows.LogForm.Render();
    app.services.StartActiveRadios(app.state);
}

}  // namespace

void mnuFileOpenLog_Click(AppContext& app) {
    OpenLog(app, std::string());
}

void mnuFileArray_Click(AppContext& app, int index) {
    LogFormModel& m = Form(app);
    if (index < 0 || index >= static_cast<int>(m.mnuFileArray.size())) return;
    const std::string path = m.mnuFileArray[static_cast<std::size_t>(index)].caption;
    // A file that cannot be read is reported; the list stays as it is.
    std::error_code ec;
    FILE* f = path.empty() || std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) {
        app.platform.prompt.ShowMsgBox(
            "The selected data file " + path + " doesn't exist." + "  Make another selection.", MsgButtons::OK,
            MsgIcon::Exclamation, "File Opening Error");
        return;
    }
    std::fclose(f);
    // The log opened is the one clicked, whatever place the list gives it by then.
    OpenLog(app, path);
}

void mnuFileBackup_Click(AppContext& app) {
    mnuFileBackup_Click(app, app.services.Files());
}

void mnuFileBackup_Click(AppContext& app, FileWriter& writer) {
    ProgramState& s = app.state;
    const std::string drive = s.settings.BackUpDrive;
    // Nothing to back up without a drive or a log.
    if (drive.empty() || drive == kNoBackupDrive || s.log.LogState == NoLog) return;
    // The drive, then the copy; Retry repeats the step that failed, any other answer gives up.
    std::string folder;
    bool done = false;
    while (!done) {
        IoResult r = BackupFolder(app, drive, folder);
        // A backup that another copy of the program has opened as its log is not replaced.
        FileLock backupLock;
        if (r) r = WriteOpenLogCopy(s, folder + FileNameOf(s.log.LogFilePath), writer, &backupLock);
        if (r) break;
        done = FileErrorPrompt(app.platform.prompt, r.error) != FileErrorRetry;
    }
    app.windows.LogForm.SetWaitCursor(false);
    FocusMainWindowWhenUsable(app);
}

void mnuFileSetup_Click(AppContext& app) {
    if (app.windows.Setup) app.windows.Setup->ShowModal(app);
    FocusMainWindowWhenUsable(app);
}

// ---- View menu ----

void mnuViewLog_Click(AppContext& app) { ToggleViewItem(app, "mnuViewLog"); }
void mnuViewCW_Click(AppContext& app) { ToggleViewItem(app, "mnuViewCW"); }
void mnuViewDvK_Click(AppContext& app) { ToggleViewItem(app, "mnuViewDvK"); }
void mnuViewMults_Click(AppContext& app) { ToggleViewItem(app, "mnuViewMults"); }
void mnuViewQSOStats_Click(AppContext& app) { ToggleViewItem(app, "mnuViewQSOStats"); }
void mnuviewCheckPartial_Click(AppContext& app) { ToggleViewItem(app, "mnuviewCheckPartial"); }
void mnuViewARRLUSVEMults_Click(AppContext& app) { ToggleViewItem(app, "mnuViewARRLUSVEMults"); }
void mnuViewMVCounties_Click(AppContext& app) { ToggleViewItem(app, "mnuViewMVCounties"); }
void mnuViewZnCty_Click(AppContext& app) { ToggleViewItem(app, "mnuViewZnCty"); }

bool ViewMenuItem_Click(AppContext& app, std::string_view name) {
    for (const ViewItem& item : kViewItems) {
        if (name != item.name) continue;
        ToggleViewItem(app, item);
        return true;
    }
    return false;
}

void ViewMenuFollowsWindows(AppContext& app) {
    LogFormModel& m = Form(app);
    if (m.Minimized) return;
    for (const ViewItem& item : kViewItems) (m.*(item.menu)).checked = item.window(app.windows).Visible();
    app.windows.LogForm.Render();
}

void PutAwayToolWindows(AppContext& app) {
    for (const ViewItem& item : kViewItems) {
        ToolWindow& window = item.window(app.windows);
        if (item.off == SwitchOff::Unload)
            window.Unload();
        else
            window.Hide();
        (Form(app).*(item.menu)).checked = false;
    }
    app.windows.LogForm.Render();
}

// ---- Winkey, Help, window ----

void mnuWinkeyOpen_Click(AppContext& app) { app.services.OpenWinkey(app.state, app.platform); }
void mnuWinkeyClose_Click(AppContext& app) { app.services.CloseWinkey(app.state); }

namespace {

// A help page in the desktop's browser; where none can be started, the operator is told where the page is.
void ShowHelp(AppContext& app, int command, int data) {
    const std::string& helpFile = app.state.log.HelpFilePath;
    if (app.platform.help && app.platform.help->HtmlHelp(helpFile, command, data)) return;
    app.platform.prompt.ShowMsgBox("No web browser could be started to show the help.  The page is " +
                                       HelpPagePath(helpFile, command, data) + ".",
                                   MsgButtons::OK, MsgIcon::Exclamation, "Help");
}

}  // namespace

void mnuHelpContents_Click(AppContext& app) {
    ShowHelp(app, HelpDisplayTopic, 0);
}
void mnuHelpKeyboardCommands_Click(AppContext& app) {
    ShowHelp(app, HelpContextTopic, HelpContextKeyboardCommands);
}
void mnuHelpContestRules_Click(AppContext& app) {
    ShowHelp(app, HelpContextTopic, HelpContextContestRules);
}

void Form_Click(AppContext& app) {
    if (Form(app).InData[0].visible) app.windows.LogForm.FocusCallField();
}

// ---- Clock ----

ClockTexts ClockCaptions(const std::string& isGMTFlag, const std::string& timeCorrection, int hour, int minute,
                         int second) {
    const double correction = NumericValue(timeCorrection);
    const std::string hh = TwoDigits(hour), mmss = TwoDigits(minute) + ":" + TwoDigits(second);
    ClockTexts t;
    if (isGMTFlag == "True") {
        t.gmt = "GMT: " + hh + mmss;
        t.local = "LocalTime: " + TwoDigits(CorrectedHour(hour - correction)) + ":" + mmss;
    } else {
        t.local = "Local Time: " + hh + mmss;
        t.gmt = "GMT: " + TwoDigits(CorrectedHour(hour + correction)) + ":" + mmss;
    }
    return t;
}

void Timer1_Timer(AppContext& app) {
    ProgramState& s = app.state;
    LogFormModel& m = Form(app);
    // The statistics on the 11th tick of this window, then on every 10th.
    if (++m.StatsTickCount > 10) {
        m.StatsTickCount = 1;
        if (s.contest.ContestType > 0) app.services.UpdateQSOStats(s, true);
    }
    // The clock captions, local or UTC with the time correction.
    const LocalDateTime now = app.platform.clock.Now();
    const ClockTexts t =
        ClockCaptions(s.settings.IsGMTFlag, s.settings.TimeCorrection, now.hour, now.minute, now.second);
    m.TimeGMTLabel.caption = t.gmt;
    m.TimeLocalLabel.caption = t.local;
}

}  // namespace zob
