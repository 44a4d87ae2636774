// Opening an existing log: the file chosen in the open dialog or the recent list, the working log
// taken over after an abnormal end, or the open log reloaded. The header is read and checked before
// anything of the program's state changes; a file that cannot be this program's log is refused with
// a message and leaves the state as it was. Old Sweepstakes and WPX logs are converted on the way.
#pragma once

#include <string>

#include "state/LogRecord.h"
#include "base/Types.h"
#include "platform/Platform.h"

namespace zob {

struct ProgramState;
struct ContestData;
struct LogWindows;
class ProgramServices;

// The message and title of the refusal of a log of the old DOS-era format: it says how to convert it.
extern const char* const OldDOSFormatText;
extern const char* const OldDOSFormatTitle;

// True when the log was opened (its header checked, converted where needed, the contest set). False
// when the choice was cancelled or the file was refused; the caller then leaves no new log open.
// `windows` may be null (no window to focus or to close in the reset).
bool OpenExistingLog(ProgramState& s, Platform& p, ProgramServices& services, LogWindows* windows,
                     Int16& recentChoice);

// The log at `recentPath`, an entry of the recent list, or when it is empty the file chosen in the open
// dialog, checked as a log this program can read, then remembered as OpenFilePath and the recent list's
// first entry, saved at once; the open log is not touched. False when the choice was cancelled or the
// file refused (with its message); nothing has changed then.
bool ChooseLogToOpen(ProgramState& s, Platform& p, ProgramServices& services, const std::string& recentPath);

// OpenFilePath after a log at `path` was chosen: its folder, or unchanged when the path has no "/"
// after its first character.
void RememberOpenedLog(ProgramState& s, const std::string& path);

}  // namespace zob
