#include "app/LogLoader.h"

#include "sending/CWTiming.h"

#include <cmath>
#include <vector>

#include "state/AppContext.h"
#include "logfile/ContestCodes.h"
#include "logfile/CrashCopies.h"
#include "base/FileErrorPrompt.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "state/LogStateReset.h"
#include "contests/ContestFaces.h"
#include "mainwindow/LogFormHandlers.h"
#include "mainwindow/MenuHandlers.h"
#include "state/LogFormModel.h"
#include "views/MessageViewer.h"

namespace zob {

namespace {

constexpr int kProgressHeight = 1360;
constexpr int kProgressLabelWidth = 3600;
constexpr int kAudioMaxWidth = 3000;
constexpr int kNewLogCWSpeed = 28;

// After a cancelled choice the main window takes the focus, or is shown when it cannot.
void ReturnToMainWindow(AppContext& app) {
    MainWindowView& w = app.windows.LogForm;
    if (w.IsVisible() && w.IsEnabled())
        w.Activate();
    else
        w.Show();
}

// Where the operator last had window `number` in this contest; empty when nothing is saved.
TwipRect SavedPlace(const ProgramState& s, int number) {
    const Int16 c = s.contest.ContestType;
    if (c < 1 || c > ContestCount) return {};
    const WindowInformation& w = s.settings.WindowInfo(c, number);
    return TwipRect{w.Left, w.Top, w.Width, w.Height};
}

ContestOptions OptionsOf(const ContestData& c) {
    ContestOptions o;
    o.ContestType = c.ContestType;
    o.CW = c.ModeAllowed[2];
    o.InState = c.InState;
    o.OwnIsW = c.OwnIsW;
    o.OwnIsVE = c.OwnIsVE;
    o.OwnContinent = c.OwnContinent;
    o.ARRLSideWVE = c.ARRLSideWVE;
    o.CWOSession = c.CWOSession;
    return o;
}

// Modes and section year that a contest fixes whatever the dialog chose.
void FixContestModes(ContestData& c) {
    const ContestFace* face = FindContestFace(c.ContestType);
    if (!face) return;
    if (face->BothModes) c.ModeAllowed[1] = c.ModeAllowed[2] = true;
    if (face->AlwaysCW) c.ModeAllowed[2] = true;
    if (face->SSYear) c.SSYear = face->SSYear;
}

void RefuseWorkingFileInUse(AppContext& app) {
    app.platform.prompt.ShowMsgBox(
        "Another copy of the program has the working log " + app.state.log.LogFilePath +
            " open.  No new log was started: that copy keeps the working file until its log is saved under a "
            "name or closed.",
        MsgButtons::OK, MsgIcon::Exclamation, "New Log");
}

// The working file is made empty, but a working file that still holds QSOs nobody discarded is first
// kept as "Unsaved ZOB Log 1.zob" - the new log must never take over or destroy an older one, nor the
// live log of another copy of the program. The new file is locked as the open log's.
bool WriteNewLogFile(AppContext& app, const LogHeader& header) {
    ProgramState& s = app.state;
    const std::string& path = s.log.LogFilePath;
    if (HeldByAnotherCopy(s.log.Lock.Take(path))) {
        RefuseWorkingFileInUse(app);
        return false;
    }
    if (WorkingFileHoldsQsos(path)) {
        IoResult kept = KeepWorkingLogAsUnsaved(s.log.AppDir, path);
        if (WorkingFileHoldsQsos(path)) {
            std::string why = kept ? std::string() : "  " + kept.error.Describe();
            app.platform.prompt.ShowMsgBox(
                "The working log file " + path +
                    " still holds QSOs of an earlier log and could not be kept as " +
                    UnsavedLogPath(s.log.AppDir, 1) + "." + why + "  No new log was started.",
                MsgButtons::OK, MsgIcon::Critical, "New Log");
            return false;
        }
    }
    for (;;) {
        IoResult r = CreateLog(path, header, app.services.Files(), &s.log.Lock);
        if (r) return true;
        if (HeldByAnotherCopy(r)) {
            RefuseWorkingFileInUse(app);
            return false;
        }
        if (FileErrorPrompt(app.platform.prompt, r.error) != FileErrorRetry) return false;
    }
}

// A last record the file cuts short, named for the operator: read as far as the file goes when more than
// half of it is there, to be checked; else left out, to be logged again under the same number.
void ReportCutRecord(AppContext& app, const CutRecord& cut) {
    std::string named = "QSO " + std::to_string(cut.qsoNr);
    if (!cut.call.empty())
        named += cut.wholeCall ? " (" + cut.call + ")" : " (a call beginning " + cut.call + ")";
    const std::string text =
        "The log file " + app.state.log.LogFilePath + " ends in the middle of " + named +
        (cut.loaded ? ": its record is incomplete, and what is missing was loaded as blanks and zeros.  "
                      "Please check " +
                          named + " and correct it with Edit."
                    : ": too little of its record is there to load it, and it was left out.  Please log " +
                          named + " again; the next QSO logged takes its number.");
    app.platform.prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, "Incomplete QSO");
}

template <typename Table, typename Entry>
void StoreRecords(Table& table, const std::vector<LogEntry60>& qsos, std::size_t count,
                  ProgressWindow& progress) {
    for (std::size_t i = 0; i < count; ++i) {
        table[static_cast<int>(i) + 1] = static_cast<const Entry&>(qsos[i]);
        progress.ShowEntryNumber(static_cast<int>(i) + 1);
    }
}

}  // namespace

std::string LoadingCaption(const std::string& path, int maxWidth,
                           const std::function<int(const std::string&)>& width) {
    return ShortenedPathCaption("Loading: ", path, maxWidth, width);
}

std::string ShortenedPathCaption(const std::string& lead, const std::string& path, int maxWidth,
                                 const std::function<int(const std::string&)>& width) {
    // m: half the length, rounded half to even; the middle of the path gives way to "..." one
    // character more on each side until the caption fits.
    const int len = static_cast<int>(path.size());
    const int m = static_cast<int>(std::nearbyint(len / 2.0));
    std::string caption = path;
    std::string shortened;
    int k = 0;
    while (width(caption) > maxWidth && m - (k + 1) > 0) {
        ++k;
        std::string left = path.substr(0, static_cast<std::size_t>(m - k));
        std::string right = path.substr(static_cast<std::size_t>(std::min(len, m + k - 1)));
        shortened = left + "..." + right;
        caption = shortened;
    }
    return lead + (k > 0 ? shortened : path);
}

bool CreateNewLog(AppContext& app) {
    ProgramState& s = app.state;
    // The contest choice.
    s.log.NewLogRequest = false;
    app.windows.ChCoForm.ShowModal(s);
    if (s.log.LogChoiceCancelled) {
        ReturnToMainWindow(app);
        return false;
    }
    // The log lives in the working file until it is saved under a name; an open log is closed first.
    s.log.LogState = LogInWorkingFile;
    if (s.log.PreviousLogOpen) ResetLogState(s, &app.windows);
    // The header.
    FixContestModes(s.contest);
    LogHeader header = NewLogHeader(OptionsOf(s.contest));
    s.log.LogEntryBuf26 = header.ToRecord();
    s.log.NewFormat = true;
    s.log.CurLogHeader = s.log.LogEntryBuf26;
    // The file; when it cannot be made, no log is open.
    if (!WriteNewLogFile(app, header)) {
        s.log.LogState = NoLog;
        s.log.Lock.Release();
        s.log.LogChoiceCancelled = true;
        ReturnToMainWindow(app);
        return false;
    }
    return true;
}

void ReadLogRecords(AppContext& app) {
    ProgramState& s = app.state;
    ProgressWindow& progress = app.windows.BkgdForm;
    // The progress window.
    progress.SetHeight(kProgressHeight);
    progress.SetLabels("", "");
    progress.Show();
    std::string caption = LoadingCaption(s.log.LogFilePath, kProgressLabelWidth,
                                         [&](const std::string& t) { return progress.Label1Width(t); });
    progress.SetLabels(caption, "Log Entry Nr:");
    app.windows.LogForm.SetWaitCursor(true);

    // The records, with the file-error prompt on a failure.
    const RecordForm form = OpenLogRecordForm(s);
    std::vector<LogEntry60> qsos;
    CutRecord cut;
    for (;;) {
        IoResult r = ReadLogQsos(s.log.LogFilePath, form, qsos, &cut);
        if (r) break;
        qsos.clear();
        if (FileErrorPrompt(app.platform.prompt, r.error) != FileErrorRetry) break;
    }
    const std::size_t capacity = form == RecordForm::Named36 ? MaxQSOs36 : MaxQSOs;
    std::size_t count = qsos.size();
    if (count > capacity) {
        app.platform.prompt.ShowMsgBox("The log " + s.log.LogFilePath + " holds " + std::to_string(count) +
                                           " QSOs, more than the " + std::to_string(capacity) +
                                           " that a log can hold.  Only the first " +
                                           std::to_string(capacity) + " are loaded.",
                                       MsgButtons::OK, MsgIcon::Exclamation, "Log Too Long");
        count = capacity;
    }
    // A file cut in the middle of its last record (a crash, a full disk) reads that QSO with its missing
    // bytes blank, or leaves it out when less than half of it is there: either way the operator is told
    // which QSO it was. A silent reload reads what was told already; past a log too long, nothing is.
    const std::size_t cutNr = static_cast<std::size_t>(cut.qsoNr);
    if (cut.qsoNr > 0 && cutNr <= count + (cut.loaded ? 0 : 1) && !s.log.ReloadingLog)
        ReportCutRecord(app, cut);
    switch (form) {
        case RecordForm::Full60:
            StoreRecords<decltype(s.log.Log60), LogEntry60>(s.log.Log60, qsos, count, progress);
            break;
        case RecordForm::Named36:
            StoreRecords<decltype(s.log.Log36), LogEntry36>(s.log.Log36, qsos, count, progress);
            break;
        case RecordForm::Short26:
            StoreRecords<decltype(s.log.Log26), LogEntry26>(s.log.Log26, qsos, count, progress);
            break;
    }
    s.log.QSONr = static_cast<Int16>(count + 1);
}

void SetBandAfterLoad(ProgramState& s) {
    RadioState& r = s.radio;
    // A silent reload reads the same log again while the station stays as the operator set it: the
    // radio that transmits, the one that logs and the band of each are kept, as the CW speed is.
    const bool stationSet = r.CurBand >= 1 && r.CurBand <= BandModeCount &&
                            (r.TXRadio == 1 || r.TXRadio == 2) && (r.LogRadio == 1 || r.LogRadio == 2);
    if (s.log.ReloadingLog && stationSet) return;
    r.CurBand = 0;
    if (s.log.QSONr > 1) {
        r.CurBand = LoggedEntry(s, s.log.QSONr - 1).BandModeIndex;
    }
    // No QSOs, or a last entry whose band-mode no repair reached (a damaged void entry): the
    // contest's starting band.
    if (r.CurBand < 1 || r.CurBand > BandModeCount) {
        r.CurBand = s.contest.ModeAllowed[2] ? 3 : 11;  // 20 m CW, or 20 m phone
        // A contest that has no 20 m starts on its first band in CW (the 10 m contest).
        const ContestFace* face = FindContestFace(s.contest.ContestType);
        if (face && (face->firstBand > 3 || face->lastBand < 3))
            r.CurBand = s.ref.CWBandIndex[face->firstBand];
    }
    r.Radio1Band = r.CurBand;
    r.Radio2Band = r.CurBand;
    r.TXRadio = 1;
    r.LogRadio = 1;
}

void SetUpWindowsAfterLoad(AppContext& app) {
    ProgramState& s = app.state;
    LogWindows& w = app.windows;
    const ContestFace* face = FindContestFace(s.contest.ContestType);

    // The main window laid out anew for the contest and put where it last stood in this contest.
    LogFormModel& form = w.LogForm.Model();
    ReloadMainWindow(app);
    TwipRect saved = SavedPlace(s, LogFormWindow);
    if (saved.width > 0 && saved.height > 0) {
        form.Top = saved.top;
        form.Left = saved.left;
        form.Width = saved.width;
        form.Height = saved.height;
        form.Placed = true;
    }
    w.LogForm.ApplyGeometry();
    LogFormResize(app);

    // Tool windows, placed but not shown. The message window is never lower, the voice panel never
    // wider, than it can be used.
    auto place = [&](ToolWindow& t, int number) { t.SetGeometry(SavedPlace(s, number)); };
    place(w.ViewMult, ViewMultWindow);
    place(w.ViewMac, ViewMacWindow);
    if (w.ViewMac.Geometry().height < kViewMacMinHeight) {
        TwipRect g = w.ViewMac.Geometry();
        g.height = kViewMacMinHeight;
        w.ViewMac.FitGeometry(g);  // the record keeps its height until the operator sizes the window
    }
    place(w.Audio, AudioWindow);
    if (w.Audio.Geometry().width > kAudioMaxWidth) {
        TwipRect g = w.Audio.Geometry();
        g.width = kAudioMaxWidth;
        w.Audio.FitGeometry(g);  // the record keeps its width until the operator sizes the panel
    }
    place(w.MVCTY, MVCTYWindow);
    place(w.ViewZnCty, ViewZnCtyWindow);
    place(w.Partial, PartialWindow);
    s.win.WindowsPlacedFor = s.contest.ContestType;

    // Every contest.
    form.mnuViewMults.checked = true;
    form.mnuViewQSOStats.checked = true;
    for (ControlState* c : {&form.NeedPfxLabel, &form.LblWpxCountry}) c->enabled = c->visible = false;
    form.mnuViewMVCounties.enabled = form.mnuViewARRLUSVEMults.enabled = form.mnuViewZnCty.enabled = false;
    // The active bands: the contest's own for a log opened or made, the operator's choice kept over a
    // silent reload of the same log.
    if (!s.log.ReloadingLog) {
        for (int slot = 1; slot <= 11; ++slot) s.contest.BandEnabled[slot] = false;
        if (face)
            for (int slot = face->firstBand; slot <= face->lastBand; ++slot) s.contest.BandEnabled[slot] = true;
    }

    // By contest.
    if (face) {
        if (face->countyWindow && s.contest.InState) {
            form.mnuViewMVCounties.enabled = true;
            form.mnuViewMVCounties.checked = false;
        }
        if (face->usveWindow && !s.contest.ARRLSideWVE) {
            form.mnuViewARRLUSVEMults.enabled = true;
            form.mnuViewARRLUSVEMults.checked = false;
        }
        if (face->zonesWindow) form.mnuViewZnCty.enabled = true;
        if (face->viewRule == ViewMenuRule::ByMode) {
            const bool cw = s.contest.ModeAllowed[2];
            form.mnuViewCW.enabled = cw;
            form.mnuViewCW.checked = cw;
            form.mnuViewDvK.enabled = !cw;
            form.mnuViewDvK.checked = !cw;
            form.mnuEditCW.enabled = cw;
        } else {
            form.mnuViewCW.enabled = form.mnuViewDvK.enabled = true;
        }
    }
    // A window whose View item this contest greys is put away: it would show the last contest's
    // multipliers with no menu item to hide it.
    for (auto [item, window] : {std::pair{&form.mnuViewZnCty, &w.ViewZnCty},
                                std::pair{&form.mnuViewARRLUSVEMults, &w.ViewARRLUSVEMults}}) {
        if (item->enabled) continue;
        item->checked = false;
        window->Hide();
    }
    w.LogForm.Render();
}

void FinishMainWindowAfterLoad(AppContext& app) {
    ProgramState& s = app.state;
    LogWindows& w = app.windows;
    LogFormModel& form = w.LogForm.Model();
    // The statistics, refreshed and shown.
    app.services.UpdateQSOStats(s, false);
    w.QSOStats.Show();
    // The message window for a CW band, the voice panel for a phone band.
    if (s.contest.ModeAllowed[2]) w.ViewMac.Load();
    if (s.contest.ModeAllowed[1]) w.Audio.Load();
    const bool phone = IsPhoneBandMode(s.radio.CurBand);
    if (phone)
        w.Audio.Show();
    else
        w.ViewMac.Show();
    form.mnuViewCW.checked = !phone;
    form.mnuViewDvK.checked = phone;
    // The log browser loaded, the main window shown.
    w.Viewlog.Load();
    w.LogForm.Show();
    // The main window laid out anew shows every tool window whose View item is checked, as its
    // first showing does; the painters showed only their own.
    LogFormResize(app);
    // The CW speed: kept over a reload, 28 WPM for a new or opened log; the last-QSO line reprinted.
    if (s.log.ReloadingLog) {
        if (s.contest.ModeAllowed[2] && s.win.SavedCWScroll > 0) ScrollCWPC_Change(app, s.win.SavedCWScroll);
        form.PrintLastQSOLine(s.calls.PrevQSOText);
    } else {
        ScrollCWPC_Change(app, kNewLogCWSpeed);
    }
    // The log caption.
    form.FileIDLabel.caption = "Log: " + LogCaptionName(s) + " - - Contest: " + LoadCaptionContest(s.contest);
    // Menu and labels that depend on the log being named and open.
    form.mnuFileBackup.enabled = s.log.LogState == LogInNamedFile;
    form.TimeGMTLabel.visible = form.TimeLocalLabel.visible = true;
    form.LabelSendingMsg.visible = false;
    form.LabelSendingMsg.top = form.Height - 1120;
    form.LabelSendingMsg.left = 3100;
    // The windows a load leaves up (the partial check, a panel kept over a reload) keep their ticks.
    ViewMenuFollowsWindows(app);
    // A new or opened log ends with the keyboard in the call field: a window manager gives it to a
    // window of its own choosing as the loading display goes (a painted window, which drops keys).
    if (!s.log.ReloadingLog && w.LogForm.IsVisible() && w.LogForm.IsEnabled()) w.LogForm.Activate();
    w.LogForm.FocusCallField();
    s.log.ReloadingLog = false;
}

void LoadLog(AppContext& app, Int16& RecentChoice) {
    ProgramState& s = app.state;
    // A loaded log is in the current record form until the conversion check says otherwise.
    s.log.NewFormat = false;
    // The occasion: a new log, or an existing one (opened, taken over or reloaded).
    if (s.log.NewLogRequest) {
        if (!CreateNewLog(app)) return;
    } else if (!app.services.OpenExistingLog(s, app.platform, RecentChoice)) {
        s.log.LogChoiceCancelled = true;
        ReturnToMainWindow(app);
        return;
    }
    // Another log (new, opened or picked from the recent list) starts with an empty entry box; a silent
    // reload of the same log keeps what the operator is typing.
    if (!s.log.ReloadingLog) app.windows.LogForm.EmptyEntryBox();
    // The contest's tables and settings.
    app.services.SetUpContestOnLoad(s);
    // A new log that replaces an open one has no records to read or rebuild.
    if (s.log.PreviousLogOpen && !s.log.OpenLogRequest && !s.log.ReloadingLog) {
        s.log.PreviousLogOpen = false;
    } else {
        ReadLogRecords(app);
        app.services.RebuildLog(s);
    }
    // The band, the windows and the totals.
    SetBandAfterLoad(s);
    SetUpWindowsAfterLoad(app);
    app.services.ShowTotals(s, app.windows.LogForm.Model());
    // The CW timing (its calibration shows in the loading display), then the loading display ends
    // before the multiplier windows are painted.
    if (app.platform.busy)
        SettleCWTimingOnLoad(s, app.windows.BkgdForm, *app.platform.busy);
    else if (!s.keyer.CWCalibrated)
        SetUncalibratedCWTiming(s.keyer);
    app.windows.BkgdForm.Hide();
    app.windows.LogForm.SetWaitCursor(false);
    // The statistics window is laid out from here on for this log's contest. The log reset unloaded it,
    // but the clock's update loads it again whenever a contest is set, also while no log is open (a
    // File/New whose contest choice was cancelled leaves the last contest set): that layout is not this
    // log's.
    app.windows.QSOStats.Unload();
    app.services.PaintMultWindows(s, app.windows);
    FinishMainWindowAfterLoad(app);
}

}  // namespace zob
