/*
 * Keeps the log file in step with the QSOs in memory. PrepareLogForNewQSO first brings a log of an
 * older record form to the 60-byte form, on disk and then in memory. WriteInOrder then appends the
 * waiting QSOs; both the normal write and the check before leaving a log go through it. They share
 * FirstUnwrittenQSO, the number of the first QSO not yet in the file, where a value below 1 means
 * that none waits.
 */
#include "logfile/QSOWrite.h"

#include <sys/stat.h>

#include <vector>

#include "state/AppContext.h"
#include "base/FileErrorPrompt.h"
#include "logfile/LogFile.h"

namespace zob {

namespace {

bool Exists(const std::string& path) {
    struct stat sb {};
    return ::stat(path.c_str(), &sb) == 0;
}

// QSONr is the number the next QSO will get, so QSONr - 1 are logged. QSO 1 lands at vector index
// 0, and a QSONr of 1 gives an empty vector.
std::vector<LogEntry60> InMemoryQSOs(const ProgramState& st) {
    std::vector<LogEntry60> qsos;
    const int count = st.log.QSONr - 1;
    qsos.reserve(count > 0 ? count : 0);
    for (int i = 1; i <= count; ++i) qsos.push_back(LoggedQSO(st, i));
    return qsos;
}

void ReportRewriteFailure(AppContext& app, const FileError& error) {
    app.platform.prompt.ShowMsgBox(
        "The log " + app.state.log.LogFilePath +
            " is kept in an older record form and must be rewritten in the current form before a new QSO "
            "can be added, but that failed: " +
            error.Describe() + "  The log is unchanged and this QSO was not logged.",
        MsgButtons::OK, MsgIcon::Critical, kLogRewriteTitle);
}

// Writes the QSOs from FirstUnwrittenQSO on, in order; given up, says they wait for the next QSO when
// `sayKept`.
bool WriteInOrder(AppContext& app, bool sayKept) {
    ProgramState& st = app.state;
    LogData& log = st.log;
    // Nothing waits, so the file is not touched.
    if (log.FirstUnwrittenQSO < 1) return true;
    while (log.FirstUnwrittenQSO < log.QSONr) {
        const Int16 n = log.FirstUnwrittenQSO;
        IoResult r = AppendQso(log.LogFilePath, n, log.Log60[n], app.services.Files());
        if (!r) {
            // Retry leaves FirstUnwrittenQSO where it is, so the loop appends the same QSO again;
            // a later one never overtakes it.
            if (FileErrorPrompt(app.platform.prompt, r.error) == FileErrorRetry) continue;
            if (!sayKept) return false;
            // Counts the failed QSO too: with n = 12 and QSONr = 15, three wait and the message
            // names QSOs 12 to 14.
            const int waiting = log.QSONr - n;
            app.platform.prompt.ShowMsgBox(
                std::string(waiting == 1 ? "QSO " + std::to_string(n) + " is"
                                         : "QSOs " + std::to_string(n) + " to " +
                                               std::to_string(log.QSONr - 1) + " are") +
                    " not in the log file yet: " + r.error.Describe() +
                    (waiting == 1 ? "  It is" : "  They are") +
                    " kept in memory and will be written, in order, with the next QSO.",
                MsgButtons::OK, MsgIcon::Exclamation, kQSONotWrittenTitle);
            return false;
        }
        // Moves on only after a successful append. A write given up halfway therefore resumes at
        // the QSO that failed and does not append the earlier ones twice.
        ++log.FirstUnwrittenQSO;
    }
    log.FirstUnwrittenQSO = 0;
    return true;
}

}  // namespace

std::string KeptOriginalPath(const std::string& logPath, RecordForm form) {
    const std::size_t slash = logPath.find_last_of('/');
    const std::size_t dot = logPath.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash; in "logs.d/contest" it
    // belongs to the folder, and the tag goes at the very end.
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? logPath.substr(0, dot) : logPath;
    const std::string ext = hasExt ? logPath.substr(dot) : "";
    const std::string tag = "-" + std::to_string(RecordLength(form));
    std::string path = stem + tag + ext;
    // The numbering starts at 2: when "CONTEST-26.ZOB" exists, "CONTEST-26-2.ZOB" is tried next,
    // and so on until a name is free.
    for (int n = 2; Exists(path); ++n) path = stem + tag + "-" + std::to_string(n) + ext;
    return path;
}

bool PrepareLogForNewQSO(AppContext& app) {
    ProgramState& st = app.state;
    const RecordForm form = OpenLogRecordForm(st);
    if (form == RecordForm::Full60) return true;
    const std::string& path = st.log.LogFilePath;
    const std::string kept = KeptOriginalPath(path, form);
    // The copy must succeed before the log's own file is replaced, since the rewrite puts the new
    // form under the same name. On failure nothing in memory has been touched yet.
    if (IoResult r = CopyLog(path, kept, app.services.Files()); !r) {
        ReportRewriteFailure(app, r.error);
        return false;
    }
    LogHeader header = LogHeader::FromRecord(st.log.CurLogHeader);
    header.FormatFlag = 1;
    // Taken while the old tables are still filled, because they are emptied further down.
    std::vector<LogEntry60> qsos = InMemoryQSOs(st);
    // A log replaced whose folder's flush then failed holds the 60-byte form all the same: memory
    // follows it, or a later rewrite would read it in the old form.
    bool replaced = false;
    const IoResult r =
        WriteLog(path, header, RecordForm::Full60, qsos, app.services.Files(), &replaced, &st.log.Lock);
    if (!r && !replaced) {
        ReportRewriteFailure(app, r.error);
        return false;
    }
    // One record form in memory from here on.
    for (std::size_t i = 0; i < qsos.size(); ++i) st.log.Log60[static_cast<int>(i) + 1] = qsos[i];
    // The old tables are emptied and NewFormat is set together with the filled Log60, so that no
    // QSO is left behind in a table of the former record form.
    st.log.Log26.Fill(LogEntry26{});
    st.log.Log36.Fill(LogEntry36{});
    st.log.NewFormat = true;
    st.log.CurLogHeader = header.ToRecord();
    std::string text = "The log " + path +
                       " has been rewritten in the current record form for new QSOs.  The original is kept as " +
                       kept + ".";
    // Reached with a failed result only when the log was replaced all the same, so the text still
    // reports the rewrite and adds the failure to it.
    if (!r) text += "  But " + FolderEntryNotice(r.error);
    app.platform.prompt.ShowMsgBox(text, MsgButtons::OK, r ? MsgIcon::Information : MsgIcon::Exclamation,
                                   kLogRewriteTitle);
    return true;
}

int UnwrittenQSOCount(const ProgramState& st) {
    const int first = st.log.FirstUnwrittenQSO;
    if (first < 1) return 0;
    // Never negative, even if the mark stands beyond QSONr.
    return std::max(0, st.log.QSONr - first);
}

bool QSOsWrittenOrLeft(AppContext& app) {
    // Given up, the QSOs are not kept for a next QSO that will not come: only the question says what
    // becomes of them.
    if (UnwrittenQSOCount(app.state) == 0 || WriteInOrder(app, false)) return true;
    // Counted again, because some of the QSOs may have been written before the operator gave up.
    const int waiting = UnwrittenQSOCount(app.state);
    const MsgResult r = app.platform.prompt.ShowMsgBox(
        std::to_string(waiting) + (waiting == 1 ? " QSO is" : " QSOs are") +
            " still not in the log file and will be lost.  Leave the log anyway?",
        MsgButtons::YesNo, MsgIcon::Exclamation, kQSONotWrittenTitle);
    return r == MsgResult::Yes;
}

bool WriteUnwrittenQSOs(AppContext& app) {
    return WriteInOrder(app, true);
}

}  // namespace zob
