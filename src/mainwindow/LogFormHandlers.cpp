#include "mainwindow/LogFormHandlers.h"

#include "sending/CWTiming.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "state/AppContext.h"
#include "base/FileErrorPrompt.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "state/LogStateReset.h"
#include "logfile/QSOWrite.h"
#include "contests/ContestFaces.h"
#include "state/KeyerSpeedColours.h"
#include "state/LogFormModel.h"
#include "mainwindow/MenuHandlers.h"
#include "platform/SilentPrompt.h"
#include "settings/RecentFiles.h"

namespace zob {

namespace {

constexpr const char* kSaveAsTitle = "Save Current Log As";
constexpr const char* kProgramErrorTitle = "Program Error";

LogFormModel& Form(AppContext& app) {
    return app.windows.LogForm.Model();
}

// The working file of this copy's log goes, and its lock with it; the live log of another copy of the
// program stays.
void DeleteWorkingFile(AppContext& app) {
    FileLock& lock = app.state.log.Lock;
    if (HeldByAnotherCopy(lock.Take(app.WorkingFilePath()))) return;
    std::error_code ec;
    std::filesystem::remove(app.WorkingFilePath(), ec);
    lock.Release();
}

void RefuseLogInUse(AppContext& app, const std::string& path, const std::string& what,
                    const std::string& title) {
    app.platform.prompt.ShowMsgBox("Another copy of the program has the log " + path + " open.  " + what,
                                   MsgButtons::OK, MsgIcon::Exclamation, title);
}

// The save dialog's default extension: a name typed without one gets ".ZOB".
std::string WithDefaultExtension(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.find('.') == std::string::npos ? path + ".ZOB" : path;
}

bool EndsInZOB(const std::string& path) {
    if (path.size() < 3) return false;
    std::string tail = path.substr(path.size() - 3);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == "ZOB";
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The saved log heads the recent list, which holds it only there; the dialogs start in its folder next
// time.
void RememberSavedLog(ProgramState& s, const std::string& path) {
    PutFirstInRecentFiles(s.settings.RecentFiles, path);
    const std::size_t slash = path.find_last_of('/');
    s.settings.OpenFilePath = slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The keyer chip stays open while the main window is laid out anew: its labels show the speed source
// the operator chose (as the speed-source key colours them) and the pot's last value, which the chip
// reports only when the pot is turned.
void KeepKeyerChipLabels(LogFormModel& m, const ProgramState& s, const std::string& potSpeed) {
    const KeyerState& k = s.keyer;
    if (!k.WinkeyPortOpen) return;
    m.lblSpeedWK.caption = potSpeed;
    if (IsPhoneBandMode(s.radio.CurBand)) return;
    const std::optional<KeyerSpeedColours> c = WinkeySpeedColours(k.WinkeySpeedMode);
    if (!c) return;
    m.lblCWWK.enabled = m.lblSpeedWK.enabled = true;
    m.lblCWPC.foreColor = c->lblCWPC;
    m.lblSpeedCW.foreColor = c->lblSpeedCW;
    m.lblCWWK.foreColor = c->lblCWWK;
    m.lblSpeedWK.foreColor = c->lblSpeedWK;
}

}  // namespace

void ReloadMainWindow(AppContext& app) {
    MainWindowView& view = app.windows.LogForm;
    LogFormModel& m = view.Model();
    view.CaptureGeometry();
    const int left = m.Left, top = m.Top, width = m.Width, height = m.Height;
    const bool minimized = m.Minimized, placed = m.Placed;
    const std::string potSpeed = m.lblSpeedWK.caption;
    m.Design();
    m.Left = left;
    m.Top = top;
    m.Width = width;
    m.Height = height;
    m.Minimized = minimized;
    m.Placed = placed;
    m.AnchorBottomRow();
    m.Load(app.state);
    KeepKeyerChipLabels(m, app.state, potSpeed);
    view.Render();
}

void LogFormResize(AppContext& app) {
    LogFormModel& m = Form(app);
    LogWindows& w = app.windows;
    struct Item {
        ControlState* menu;
        ToolWindow* window;
    };
    if (m.Minimized) {
        for (Item i : {Item{&m.mnuViewLog, &w.Viewlog}, Item{&m.mnuViewMVCounties, &w.MVCTY},
                       Item{&m.mnuViewDvK, &w.Audio}, Item{&m.mnuViewCW, &w.ViewMac},
                       Item{&m.mnuViewMults, &w.ViewMult}, Item{&m.mnuViewQSOStats, &w.QSOStats},
                       Item{&m.mnuViewZnCty, &w.ViewZnCty}, Item{&m.mnuviewCheckPartial, &w.Partial},
                       Item{&m.mnuViewARRLUSVEMults, &w.ViewARRLUSVEMults}})
            if (i.menu->checked) i.window->Hide();
    } else {
        const ContestFace* face = FindContestFace(app.state.contest.ContestType);
        for (Item i : {Item{&m.mnuViewLog, &w.Viewlog}, Item{&m.mnuViewCW, &w.ViewMac},
                       Item{&m.mnuViewDvK, &w.Audio}, Item{&m.mnuViewMVCounties, &w.MVCTY},
                       Item{&m.mnuViewMults, &w.ViewMult}, Item{&m.mnuViewQSOStats, &w.QSOStats},
                       Item{&m.mnuViewZnCty, &w.ViewZnCty}, Item{&m.mnuviewCheckPartial, &w.Partial},
                       Item{&m.mnuViewARRLUSVEMults, &w.ViewARRLUSVEMults}}) {
            if (!i.menu->checked) continue;
            if (i.window == &w.ViewMult && face && face->multsWindowSuppressed) {
                i.menu->checked = false;
                continue;
            }
            i.window->Show();
        }
    }
    m.AnchorBottomRow();
}

void ScrollCWPC_Change(AppContext& app, int value) {
    LogFormModel& m = Form(app);
    KeyerState& k = app.state.keyer;
    // A speed the keyer chip's range allows beyond the bar's stands at the bar's end; the speed and its
    // label keep the value.
    m.ScrollCWPC.value = std::clamp(value, m.ScrollCWPC.minimum, m.ScrollCWPC.maximum);
    m.lblSpeedCW.caption = " " + std::to_string(value);
    k.CWSpeed = static_cast<Int16>(value);
    if (k.CWSpeed > 0) k.DotLength = DotLengthAt(k.RefDotLength, k.CWSpeed);
    if (app.windows.LogForm.IsActive()) app.windows.LogForm.FocusCallField();
}

void SetScrollCWPC(AppContext& app, int value) {
    if (Form(app).ScrollCWPC.value != value) ScrollCWPC_Change(app, value);
}

void ScrollCWPC_KeyPress(AppContext& app) { app.windows.LogForm.FocusCallField(); }

void mnuFileNewLog_Click(AppContext& app) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    // What becomes of the open log.
    switch (s.log.LogState) {
        case NoLog:
            s.log.PreviousLogOpen = false;
            break;
        case LogInWorkingFile: {
            s.log.PreviousLogOpen = true;
            MsgResult r = prompt.ShowMsgBox("Save current log file? ", MsgButtons::YesNoCancel,
                                            MsgIcon::Question, "Save Current File?");
            if (r == MsgResult::Yes) {
                // The new log is made in the working file: a log that Save As did not move out of it
                // would be lost, so New stops and the log stays open.
                if (!mnuFileSave_Click(app)) return;
            } else if (r == MsgResult::No) {
                if (app.LogIsInWorkingFile()) DeleteWorkingFile(app);
            } else {
                return;
            }
            break;
        }
        default: {
            MsgResult r = prompt.ShowMsgBox("A log file is already open.  Do you want to start a new one? ",
                                            MsgButtons::YesNo, MsgIcon::Exclamation, "Log Already Opened");
            if (r != MsgResult::Yes) return;
            s.log.PreviousLogOpen = true;
        }
    }
    // A QSO that could not be written yet gets its last chance before the log is closed.
    if (!QSOsWrittenOrLeft(app)) return;
    // The open log closed; where the operator had its windows is kept for its contest first.
    if (s.log.LogState != NoLog) app.services.SaveSettings(s, app.platform, true);
    s.log.LogState = NoLog;
    s.log.Lock.Release();
    ReloadMainWindow(app);
    ResetLogState(s, &app.windows);
    // A new log in the working file.
    s.log.OpenLogRequest = false;
    s.log.NewLogRequest = true;
    s.log.LogFilePath = app.WorkingFilePath();
    Int16 noRecentChoice = 0;
    app.services.LoadLog(app, noRecentChoice);
    // A cancelled contest choice leaves no log open.
    if (s.log.LogChoiceCancelled) {
        s.log.PreviousLogOpen = false;
        return;
    }
    s.log.LogState = LogInWorkingFile;
    LogFormModel& m = Form(app);
    m.mnuFileSave.visible = true;
    m.FileIDLabel.caption = "Log: [Unnamed] - - Contest: " + MenuCaptionContestNew(s.contest);
    app.windows.LogForm.Render();
    app.services.StartActiveRadios(app.state);
}

bool mnuFileSave_Click(AppContext& app) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    // The settings saved; only a log in the working file needs saving under a name.
    app.services.SaveSettings(s, app.platform, true);
    if (s.log.LogState == LogInNamedFile) return true;
    if (s.log.LogState != LogInWorkingFile) return false;
    // The name.
    FileDialogRequest request{
        kSaveAsTitle, s.settings.OpenFilePath, "", {"ZOB logs (*.ZOB *.zob)", "All files (*)"}};
    std::optional<std::string> chosen = prompt.SaveFileDialog(request);
    if (!chosen || chosen->empty()) return false;
    const std::string path = WithDefaultExtension(*chosen);
    if (!EndsInZOB(path)) {
        prompt.ShowMsgBox("Log file must have the extension .ZOB", MsgButtons::OK, MsgIcon::Critical,
                          kSaveAsTitle);
        return false;
    }
    if (HeldElsewhere(path, s.log.Lock)) {
        RefuseLogInUse(app, path, "The log was not saved over it.", kSaveAsTitle);
        return false;
    }
    if (FileExists(path)) {
        MsgResult r = prompt.ShowMsgBox(
            "The selected output file " + path + " already exists." + " OK to overwrite it?",
            MsgButtons::OKCancel, MsgIcon::Exclamation, kSaveAsTitle);
        if (r != MsgResult::OK) return false;
    }
    // The copy replaces the target only once it is complete and on the disk; the working file goes
    // only after that. A failed copy leaves the log in the working file.
    // QSOs not yet on the disk go into the copy from memory, so the saved log holds every QSO.
    // The saved log is locked before it has its name, and stays locked as the open log.
    const bool fromMemory = UnwrittenQSOCount(s) > 0;
    FileLock saved;
    for (;;) {
        FileWriter& files = app.services.Files();
        IoResult r = fromMemory ? WriteOpenLogCopy(s, path, files, &saved)
                                : CopyLog(s.log.LogFilePath, path, files, &saved);
        if (r) break;
        if (HeldByAnotherCopy(r)) {
            RefuseLogInUse(app, path, "The log was not saved over it.", kSaveAsTitle);
            return false;
        }
        if (FileErrorPrompt(prompt, r.error) == FileErrorRetry) continue;
        prompt.ShowMsgBox("The log was not saved as " + path + ".  It stays in the working file " +
                              s.log.LogFilePath + " until it is saved.",
                          MsgButtons::OK, MsgIcon::Exclamation, kSaveAsTitle);
        return false;
    }
    if (fromMemory) s.log.FirstUnwrittenQSO = 0;
    const std::string working = s.log.LogFilePath;
    s.log.LogState = LogInNamedFile;
    s.log.LogFilePath = path;
    std::error_code ec;
    std::filesystem::remove(working, ec);
    s.log.Lock = std::move(saved);
    // The saved log heads the recent list, in the settings and in the File menu at once.
    RememberSavedLog(s, path);
    app.services.SaveSettings(s, app.platform, true);
    LogFormModel& m = Form(app);
    m.ShowRecentFiles(s.settings);
    m.FileIDLabel.caption =
        "Log: " + ShortLogPath(path) + " - - Contest: " + MenuCaptionContestSaveAs(s.contest);
    m.FileIDLabel.toolTip = path;
    m.mnuFileBackup.enabled = true;
    app.windows.LogForm.Render();
    return true;
}

namespace {

// The one way out of a running program, after whatever was asked: File/Exit, the close box and a
// termination signal all end here. Devices that hold something (keying lines, a transmitting radio)
// give it back in the exit hooks that EndProgram runs.
[[noreturn]] void LeaveProgram(AppContext& app) {
    ProgramState& s = app.state;
    app.services.SaveSettings(s, app.platform, true);
    if (s.keyer.WinkeyPortOpen) app.services.CloseWinkey(s);
    app.platform.end.EndProgram(0);
}

}  // namespace

void mnuFileExit_Click(AppContext& app) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    LogFormModel& m = Form(app);
    // A QSO that could not be written yet gets its last chance before the program ends.
    if (!QSOsWrittenOrLeft(app)) {
        m.ExitCancelled = true;
        return;
    }
    if (s.log.LogState == LogInWorkingFile) {
        MsgResult r = prompt.ShowMsgBox("Save current log file?", MsgButtons::YesNoCancel, MsgIcon::Question,
                                        "Save Log?");
        if (r == MsgResult::Yes) {
            // Whatever Save As did, the program ends; a log it left in the working file is offered
            // again at the next start.
            mnuFileSave_Click(app);
        } else if (r == MsgResult::No) {
            if (app.LogIsInWorkingFile()) DeleteWorkingFile(app);
        } else {
            m.ExitCancelled = true;
            return;
        }
    } else {
        MsgResult r = prompt.ShowMsgBox("Exit ZOBWIN?", MsgButtons::YesNo, MsgIcon::Question, "Exit ZOBWIN?");
        if (r != MsgResult::Yes) {
            m.ExitCancelled = true;
            return;
        }
    }
    LeaveProgram(app);
}

bool Form_QueryUnload(AppContext& app) {
    LogFormModel& m = Form(app);
    m.ExitCancelled = false;
    mnuFileExit_Click(app);
    return !m.ExitCancelled;
}

void EndOnSignal(AppContext& app) {
    // Nobody is there to answer: every question takes its cancel, every message goes to stderr.
    SilentPrompt silent;
    const Platform& p = app.platform;
    Platform quiet{silent, p.clock, p.end, nullptr, p.serial, p.wait};
    AppContext unattended{app.state, app.profile, quiet, app.windows, app.services};
    WriteUnwrittenQSOs(unattended);
    LeaveProgram(unattended);
}

void HandlerFailed(AppContext& app, const std::string& what) {
    app.platform.prompt.ShowMsgBox(
        "An internal error stopped the last operation: " + what +
            "\n\nThe operation was abandoned; the program goes on.  QSOs already logged are kept.",
        MsgButtons::OK, MsgIcon::Critical, kProgramErrorTitle);
    WriteUnwrittenQSOs(app);
}

namespace {

void CloseLogForPostContest(AppContext& app) {
    app.state.log.LogState = NoLog;
    ReloadMainWindow(app);
    ResetLogState(app.state, &app.windows);
    PutAwayToolWindows(app);
}

}  // namespace

void mnuFilePostContest_Click(AppContext& app, bool cabrilloInput, const std::function<void()>& showDialog) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    // A cancelled Save As stops here, as in New: the log would be closed unsaved. "No" drops the
    // working file only once a file to process is chosen, so a cancelled choice leaves the log whole.
    bool dropWorkingFile = false;
    if (s.log.LogState == LogInWorkingFile) {
        const MsgResult r = prompt.ShowMsgBox("Save current log file?", MsgButtons::YesNoCancel, MsgIcon::Question,
                                              "Save Current Log?");
        if (r == MsgResult::Cancel) return;
        if (!QSOsWrittenOrLeft(app)) return;
        if (r == MsgResult::Yes) {
            if (!mnuFileSave_Click(app)) return;
        } else {
            dropWorkingFile = app.LogIsInWorkingFile();
        }
    } else if (!QSOsWrittenOrLeft(app)) {
        // A QSO of a named log that could not be written yet gets its last chance too.
        return;
    }
    // The Cabrillo log or the log to process.
    const FileDialogRequest request =
        cabrilloInput ? FileDialogRequest{"Select ARRL DX, CQWW or WPX Cabrillo Log File to Process",
                                          s.settings.OpenFilePath, "", {"Cabrillo logs (*.LOG *.log)", "All files (*)"}}
                      : FileDialogRequest{"Select ZOB Log File to Process", s.settings.OpenFilePath, "",
                                          {"ZOB logs (*.ZOB *.zob)", "All files (*)"}};
    const std::optional<std::string> chosen = prompt.OpenFileDialog(request);
    if (!chosen || chosen->empty()) return;
    // The log to process is held while the pass runs (a conversion replaces it), unless it is the open
    // log, which is held already; one that another copy of the program has open is left alone.
    FileLock processed;
    if (!s.log.Lock.Holds(*chosen) && HeldByAnotherCopy(processed.Take(*chosen))) {
        RefuseLogInUse(app, *chosen, "It was not processed.", "Post-Contest Processing");
        return;
    }
    // Where the operator had the open log's windows is kept for its contest: the pass makes the processed
    // log's contest the current one, whose records the windows are not read into.
    if (s.log.LogState != NoLog) app.services.SaveSettings(s, app.platform, true);
    if (dropWorkingFile && *chosen != app.WorkingFilePath()) DeleteWorkingFile(app);
    if (processed.Held()) s.log.Lock = std::move(processed);
    s.log.LogFilePath = *chosen;
    // The open log is closed before the pass: the pass reads the chosen log's contest and tallies into
    // the state, and no window of the open log may show them as its own (the statistics refresh on the
    // clock's tick while the dialog is up).
    CloseLogForPostContest(app);
    showDialog();
    // No log is open afterwards, whatever was open before, and no window of one stays up.
    s.log.Lock.Release();
    CloseLogForPostContest(app);
}

}  // namespace zob
