#include "mainwindow/EditMenu.h"

#include <functional>
#include <vector>

#include "base/FileErrorPrompt.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "logfile/QSOWrite.h"
#include "state/LogFormModel.h"
#include "state/AppContext.h"

namespace zob {

namespace {

constexpr const char* kNoEntriesTitle = "No Log Entries";
constexpr const char* kConfirmKillTitle = "Confirm kill";

void FocusMainWindow(AppContext& app) {
    MainWindowView& form = app.windows.LogForm;
    if (form.IsVisible() && form.IsEnabled()) form.Activate();
}

bool LogIsEmpty(AppContext& app, const char* message) {
    if (app.state.log.QSONr > 1) return false;
    app.platform.prompt.ShowMsgBox(message, MsgButtons::OK, MsgIcon::Information, kNoEntriesTitle);
    return true;
}

}  // namespace

void mnuEditLog_Click(AppContext& app) {
    ProgramState& s = app.state;
    LogFormModel& form = app.windows.LogForm.Model();
    s.log.LogEdited = false;
    s.log.EditLastEntry = false;
    form.mnuViewLog.checked = true;
    s.win.ViewlogGoToEnd = true;
    app.windows.Viewlog.Show();
    app.services.ViewlogFormResize(s, app.windows);
    app.windows.LogForm.Render();
    FocusMainWindow(app);
}

void mnuEditCW_Click(AppContext& app) {
    if (app.windows.EditMac) app.windows.EditMac->ShowEditor(true, -1);
}

void mnuEditLastEntry_Click(AppContext& app) {
    ProgramState& s = app.state;
    if (LogIsEmpty(app, "No Entries in Log, so can't edit last entry.")) return;
    s.log.LogEdited = false;
    s.log.EditLastEntry = true;
    if (app.windows.EditLog) app.windows.EditLog->ShowModal(app);
    s.log.EditLastEntry = false;
    if (s.log.LogEdited) app.services.ReloadLogSilently(app);
    FocusMainWindow(app);
}

void mnuEditKillLastEntry_Click(AppContext& app) {
    ProgramState& s = app.state;
    if (LogIsEmpty(app, "No Entries in Log, so can't kill last entry.")) return;
    if (app.platform.prompt.ShowMsgBox("Kill last log entry?", MsgButtons::YesNo, MsgIcon::Question,
                                       kConfirmKillTitle) != MsgResult::Yes)
        return;
    const int last = s.log.QSONr - 1;
    // A last QSO that still waits for the disk leaves the queue with it; others still waiting get their
    // write first, since the file is cut after the QSO before the last.
    if (s.log.FirstUnwrittenQSO == last) s.log.FirstUnwrittenQSO = 0;
    if (UnwrittenQSOCount(s) > 0 && !WriteUnwrittenQSOs(app)) return;
    const std::string path = s.log.LogFilePath;
    const RecordForm form = OpenLogRecordForm(s);
    // The record is cut from the file, so the QSO stops counting and does not come back on a reload.
    const bool cut = WrittenWithPrompt(app.platform.prompt, "The log", [&](bool* replaced) {
        return ChangeLog(
            path, form,
            [last](std::vector<LogEntry60>& qsos) {
                if (qsos.size() > static_cast<std::size_t>(last - 1))
                    qsos.resize(static_cast<std::size_t>(last - 1));
            },
            app.services.Files(), replaced, &s.log.Lock);
    });
    if (!cut) return;
    // The killed QSO leaves the last-QSO line too, which the reload prints again.
    s.calls.PrevQSOText.clear();
    app.services.ReloadLogSilently(app);
    LogFormModel& m = app.windows.LogForm.Model();
    m.QSONrLabel.caption = QSONrLabelText(s);
    app.windows.LogForm.Render();
    app.windows.LogForm.FocusCallField();
    FocusMainWindow(app);
}

void mnuEditKillALLEntries_Click(AppContext& app) {
    ProgramState& s = app.state;
    if (LogIsEmpty(app, "No Entries in Log, so can't kill allentries.")) return;
    if (app.platform.prompt.ShowMsgBox("Kill ALL log entries?" + s.log.CRLF +
                                           "If you do so, a backup file is created, called KilledFile.zob.",
                                       MsgButtons::YesNo, MsgIcon::Exclamation, kConfirmKillTitle,
                                       MsgResult::No) != MsgResult::Yes)
        return;
    // The copy comes from memory, QSOs still waiting for the disk included, and is complete before
    // the log is touched: one whose folder entry the disk did not confirm is no copy to rely on yet,
    // so its write does not tell a replacement apart from any other failure.
    // A copy that another copy of the program has opened as its log is not replaced.
    const std::string copy = s.log.AppDir + kKilledFileName;
    FileLock copyLock;
    if (!WrittenWithPrompt(app.platform.prompt, "The copy",
                           [&](bool*) { return WriteOpenLogCopy(s, copy, app.services.Files(), &copyLock); }))
        return;
    const RecordForm form = OpenLogRecordForm(s);
    const LogHeader header = LogHeader::FromRecord(s.log.CurLogHeader);
    if (!WrittenWithPrompt(app.platform.prompt, "The log", [&](bool* replaced) {
            return WriteLog(s.log.LogFilePath, header, form, {}, app.services.Files(), replaced, &s.log.Lock);
        }))
        return;
    s.log.FirstUnwrittenQSO = 0;
    app.services.ReloadLogSilently(app);
    FocusMainWindow(app);
}

}  // namespace zob
