#include "app/LogOpener.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "contests/Contest.h"
#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "state/LogStateReset.h"
#include "state/LogWindows.h"
#include "logfile/OldLogConversion.h"
#include "base/FileLock.h"
#include "base/PosixFile.h"
#include "settings/RecentFiles.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"

#include <fcntl.h>

namespace zob {

const char* const OldDOSFormatText =
    "The log selected was written with an earlier version of this program or "
    "with version 3.5 or earlier of ZOB for DOS.  This program and "
    "versions 4.1 and later of ZOB for DOS use a slightly different file "
    "format that is incompatible with earlier versions.  If you wish to convert "
    "the log file to this new format, load the file into ZOB for DOS, version 4.5 "
    "or later and follow instructions.";
const char* const OldDOSFormatTitle = "Incompatible file format error";

namespace {

constexpr const char* kOpenTitle = "Open Existing ZOB Log File";

constexpr const char* kSSQuestion =
    "This SS file is for a pre-1997 contest. ZOBWIN will convert it to "
    "ver. 5 log format.  In order to display the "
    "sections correctly, please press YES if the contest "
    "was in 1996 (78 sections) or NO for pre-1996 (77 sections).";
constexpr const char* kSSQuestionTitle = "Pre-1997 SS Log.  How Many Sections?";

constexpr const char* kLocationQuestion =
    "This ZOB file was produced with ver. 2.0 or earlier of this program or"
    " ver. 4.5 or earlier of the DOS program.  The log file header "
    "does not indicate whether or not the log was produced by a Marovia"
    " or out of state station.\r\n\r\n       Was the station in Marovia?";
constexpr const char* kLocationTitle = "Need Station Location Info";

// What the header says about the contest and the station, before any of it is applied.
struct HeaderReading {
    Int16 contest = 0;
    bool cw = false;                    // the mode suffix, for the contests that have one
    std::optional<bool> arrlSideWVE;
    std::optional<Int16> cwoSession;
    bool location = false;              // CQ WW and WPX: OwnIsW, OwnIsVE and OwnContinent are set
    bool ownIsW = false, ownIsVE = false;
    std::optional<std::string> ownContinent;
    std::optional<bool> inState;        // the QSO parties' "IN" / "OS"
    bool askLocation = false;           // home contest without "IN" / "OS"
    bool oldSS = false, oldWPX = false; // to convert
    Int16 ssYear = 0;
};

HeaderReading ReadHeader(const LogHeader& h) {
    HeaderReading r;
    ContestCodeReading code = ReadContestCode(h.ContestID, h.CategoryDigit);
    // What older forms of a header leave to convert or to ask (and the location they say otherwise).
    const OlderHeaderForm older = ContestFor(code.ContestType).ReadOlderHeader(h, code);
    r.askLocation = older.askLocation;
    r.oldSS = older.oldSS;
    r.oldWPX = older.oldWPX;
    r.ssYear = older.ssYear;
    r.contest = code.ContestType;
    r.cw = code.CW;
    r.arrlSideWVE = code.ARRLSideWVE;
    r.cwoSession = code.CWOSession;
    r.location = code.Location;
    r.ownIsW = code.OwnIsW;
    r.ownIsVE = code.OwnIsVE;
    r.ownContinent = code.OwnContinent;
    // The location the log was made for, as the home contest reads it.
    r.inState = code.InState;
    return r;
}

void Refuse(Platform& p, const std::string& text, const std::string& title = kOpenTitle) {
    p.prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

void RefuseLogInUse(Platform& p, const std::string& path) {
    Refuse(p, "Another copy of the program has the log " + path + " open.  It was not opened here.");
}

// A failed conversion says which file holds what: the log as it was, or, where only the flush after
// the replacement failed, the converted log beside the kept original.
void RefuseConversion(Platform& p, const std::string& what, const std::string& path, const ConversionResult& c,
                      const std::string& title) {
    if (!c.logReplaced) {
        Refuse(p, "The old " + what + " log " + path + " could not be converted and was left as it was.  " +
                      c.io.error.Describe(),
               title);
        return;
    }
    Refuse(p, "The old " + what + " log " + path + " was converted, but the disk did not confirm it.  " +
                  c.io.error.Describe() + "  The file " + path + " holds the converted log; the original is kept as " +
                  c.keptPath + ".  It was not opened.",
           title);
}

bool FileExists(const std::string& path) {
    PosixFile f;
    if (f.Open(path, O_RDONLY)) return true;
    return false;
}

// The recent list and the open dialog's folder remember the chosen log, and are saved at once.
void RememberChoice(ProgramState& s, Platform& p, ProgramServices& services, const std::string& path) {
    RememberOpenedLog(s, path);
    PutFirstInRecentFiles(s.settings.RecentFiles, path);
    services.SaveSettings(s, p, false);
}

// A control character of a damaged header is no text to show.
std::string Shown(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

// The header read and checked as a log this program can read, before anything changes; a file that
// is not is refused with a message, and the program goes on with the log it had. A log of the old
// DOS-era format gets the message that says how to convert it.
bool ReadableLog(Platform& p, const std::string& path, LogHeader& header, HeaderReading& reading) {
    if (IoResult r = ReadLogHeader(path, header); !r) {
        Refuse(p, "The file " + path + " cannot be opened as a log.  " + r.error.Describe());
        return false;
    }
    reading = ReadHeader(header);
    if (header.OldDOSMarker > 0) {
        if (reading.contest != 0)
            p.prompt.ShowMsgBox(OldDOSFormatText, MsgButtons::OK, MsgIcon::Critical, OldDOSFormatTitle);
        else
            Refuse(p, "The file " + path + " is not a log this program can read.  It was not opened.");
        return false;
    }
    if (reading.contest == 0) {
        Refuse(p, "The file " + path + " is not a log of this program: its header names no contest (\"" +
                      Shown(header.ContestID.Str()) + "\").  It was not opened.");
        return false;
    }
    const RecordForm form = LogRecordForm(header);
    PosixFile f;
    long long size = 0;
    IoResult r = f.Open(path, O_RDONLY);
    if (r) r = f.Size(size);
    if (!r) {
        Refuse(p, "The file " + path + " cannot be opened as a log.  " + r.error.Describe());
        return false;
    }
    const int qsos = LogRecordCount(size, RecordLength(form)) - 1;
    const int capacity = form == RecordForm::Named36 ? MaxQSOs36 : MaxQSOs;
    if (qsos > capacity) {
        Refuse(p, "The log " + path + " holds " + std::to_string(qsos) + " QSOs, more than the " +
                      std::to_string(capacity) + " that a log can hold.  It was not opened.",
               "Log Too Long");
        return false;
    }
    return true;
}

void ApplyReading(ContestData& c, const HeaderReading& r) {
    c.ContestType = r.contest;
    if (r.arrlSideWVE) c.ARRLSideWVE = *r.arrlSideWVE;
    if (r.cwoSession) c.CWOSession = *r.cwoSession;
    if (r.location) {
        c.OwnIsW = r.ownIsW;
        c.OwnIsVE = r.ownIsVE;
        if (r.ownContinent) c.OwnContinent = *r.ownContinent;
    }
    if (r.ssYear) c.SSYear = r.ssYear;
    if (r.inState) c.InState = *r.inState;
    // The contests scored by mode hold both modes in one log.
    const bool both = ContestSetupRuleFor(r.contest).ModeOnTime;
    c.ModeAllowed[2] = both || r.cw;
    c.ModeAllowed[1] = both || !r.cw;
}

}  // namespace

void RememberOpenedLog(ProgramState& s, const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    s.settings.OpenFilePath = path.substr(0, slash);
}

bool ChooseLogToOpen(ProgramState& s, Platform& p, ProgramServices& services, const std::string& recentPath) {
    std::string path = recentPath;
    if (path.empty()) {
        FileDialogRequest request{kOpenTitle, s.settings.OpenFilePath, "*.ZOB", {"ZOB logs (*.ZOB)"}, ""};
        std::optional<std::string> chosen = p.prompt.OpenFileDialog(request);
        if (!chosen || chosen->empty()) return false;
        path = *chosen;
    }
    // The dialog lets a typed name through that names no file: nothing is created for it.
    if (!FileExists(path)) {
        Refuse(p, "The log file " + path + " does not exist.");
        return false;
    }
    if (HeldElsewhere(path, s.log.Lock)) {
        RefuseLogInUse(p, path);
        return false;
    }
    LogHeader header;
    HeaderReading reading;
    if (!ReadableLog(p, path, header, reading)) return false;
    RememberChoice(s, p, services, path);
    return true;
}

bool OpenExistingLog(ProgramState& s, Platform& p, ProgramServices& services, LogWindows* windows,
                     Int16& recentChoice) {
    LogData& log = s.log;
    // The file: chosen, checked and remembered, except for a reload and the take-over of the working
    // log.
    const bool choosing = !log.ReloadingLog && log.LogState != LogInWorkingFile;
    if (choosing &&
        !ChooseLogToOpen(
            s, p, services,
            recentChoice >= 1 && recentChoice <= 4 ? s.settings.RecentFiles[recentChoice] : std::string()))
        return false;
    const std::string path = choosing ? s.settings.RecentFiles[1] : log.LogFilePath;

    // The header, checked before anything changes.
    LogHeader header;
    HeaderReading reading;
    if (!ReadableLog(p, path, header, reading)) return false;
    // The log's lock, taken before anything changes and kept while the log is open; the open log's own
    // file (a reload, the take-over) is held already. Where the file system has no locks the log opens
    // all the same.
    FileLock taken;
    if (!log.Lock.Holds(path)) {
        if (IoResult r = taken.Take(path); HeldByAnotherCopy(r)) {
            RefuseLogInUse(p, path);
            return false;
        }
    }
    FileLock* lock = taken.Held() ? &taken : &log.Lock;

    // Questions the header leaves open, and the conversions of old logs.
    if (reading.askLocation)
        reading.inState = p.prompt.ShowMsgBox(kLocationQuestion, MsgButtons::YesNo, MsgIcon::Question,
                                              kLocationTitle) == MsgResult::Yes;
    if (reading.oldSS) {
        reading.ssYear = p.prompt.ShowMsgBox(kSSQuestion, MsgButtons::YesNo, MsgIcon::Question,
                                             kSSQuestionTitle) == MsgResult::Yes
                             ? 96
                             : 95;
        ConversionResult c =
            ConvertOldSSLog(path, reading.ssYear, s.ref.SSShortForms, services.Files(), lock);
        if (!c.io) {
            RefuseConversion(p, "Sweepstakes", path, c, "SS File Conversion");
            return false;
        }
        header = c.header;
    }
    if (reading.oldWPX) {
        const std::string kept = KeptLogName(path);
        p.prompt.ShowMsgBox("The File selected,  " + path + ", is in the format for versions 6.5 and earlier" +
                                " of ZOBWIN.  It will be converted to new format readable only by version 7.0 and" +
                                " later.  The old file will be saved as  " + kept,
                            MsgButtons::OK, MsgIcon::Information, "WPX File Conversion");
        ConversionResult c = ConvertOldWPXLog(s.ref, path, services.Files(), lock);
        if (!c.io) {
            RefuseConversion(p, "WPX", path, c, "WPX File Conversion");
            return false;
        }
        header = c.header;
    }

    // The log is taken: the old log's state cleared.
    if (taken.Held()) log.Lock = std::move(taken);
    if (choosing) {
        log.LogState = LogInNamedFile;
        log.LogFilePath = path;
    }
    if (windows && windows->LogForm.IsVisible() && windows->LogForm.IsEnabled()) windows->LogForm.Activate();
    if (log.PreviousLogOpen || log.ReloadingLog) ResetLogState(s, windows);

    // The header as it now stands on disk, the record form and the contest.
    log.LogEntryBuf26 = header.ToRecord();
    log.CurLogHeader = log.LogEntryBuf26;
    log.NewFormat = header.FormatFlag == 1;
    ApplyReading(s.contest, reading);
    return true;
}

}  // namespace zob
