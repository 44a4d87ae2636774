// The InstaMatch call list's files: call-list files ("*.zb2": a call, one blank, what that station
// sent) read into and written from the sorted list, and earlier logs read for their calls. Reading
// adds to the list and stops, with a message, once it holds 9,998 calls; writing replaces a file whole.
#pragma once

#include <string>
#include <vector>

#include "base/FileError.h"
#include "state/LogRecord.h"

namespace zob {

struct ProgramState;
class Prompt;
class FileWriter;

// Where the list stops taking calls, short of its 10,000 places.
inline constexpr int InstaMatchFillLimit = 9998;

// The second field of a logged call: the two-letter source code of the log's contest and what that
// station sent there. Empty for a source code that names no contest.
std::string InstaMatchSecondField(const LogHeader& header, const LogEntry60& qso, RecordForm form);

// One call-list line split into call and second field; false for a line that gives no entry.
bool SplitCallListLine(const std::string& line, std::string& call, std::string& info);

// The text of the whole list as a call-list file: one CR LF line per entry, short lines left out.
std::string CallListText(const ProgramState& s);

struct CallListLoad {
    int added = 0;
    bool full = false;               // the list reached its fill limit
    int stoppedAt = 0;               // the record or line that would have been read next
    std::vector<int> skippedLines;   // lines or records that gave no entry
    IoResult io;                     // the file could not be read (what was read stays)
};

// Adds the calls of a call-list file or of a log to the list. A log is read in its own record form,
// whatever form the open log has; its voided and blank calls are left out.
CallListLoad LoadCallListFile(ProgramState& s, const std::string& path);
CallListLoad ImportLogCalls(ProgramState& s, const std::string& path);

// The preferences dialog's "Select" and "Save" buttons: the file dialogs, the questions and messages.
void SelectCallFile(ProgramState& s, Prompt& prompt);
void SaveCallFile(ProgramState& s, Prompt& prompt, FileWriter* writer = nullptr);

}  // namespace zob
