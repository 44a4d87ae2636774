// The log file side of the commit: a log of an older record form rewritten in the 60-byte form before
// its first new QSO, and the QSOs written strictly in order, each flushed to the disk. A QSO whose
// write fails stays in memory, is reported with its reason and is written again, in order, with the
// next QSO, until it is on the disk.
#pragma once

#include <string>

#include "logfile/LogCopy.h"
#include "state/LogRecord.h"
#include "base/Types.h"

namespace zob {

struct AppContext;
struct ProgramState;

inline constexpr const char* kLogFullTitle = "Log Full";
inline constexpr const char* kQSONotWrittenTitle = "QSO Not Written";
inline constexpr const char* kLogRewriteTitle = "Log Record Form";

// Where the original of a log rewritten in the 60-byte form is kept: beside it, the record length in
// the name ("CONTEST.ZOB" -> "CONTEST-26.ZOB"), with a number added when that name is taken.
std::string KeptOriginalPath(const std::string& logPath, RecordForm form);

// Before the first new QSO of a 26- or 36-byte log: the original is copied beside it, the log is
// rewritten whole in the 60-byte form (temporary file, flush, rename) and the in-memory log moves to
// Log60. True when the log is (now) of the 60-byte form; false, with the operator told why, when it
// could not be rewritten: nothing has changed then, in memory or on the disk.
bool PrepareLogForNewQSO(AppContext& app);

// Writes every QSO from FirstUnwrittenQSO up to QSONr - 1, in order. A failure goes to the file-error
// prompt (Retry repeats it); given up, the operator is warned which QSOs are not on the disk yet and why,
// and the rest waits for the next call. True when every QSO is on the disk.
bool WriteUnwrittenQSOs(AppContext& app);

// QSOs that are in memory but not yet in the log file.
int UnwrittenQSOCount(const ProgramState& st);

// Before the log is left (exit, a new or another log): QSOs not yet on the disk are written now; when that
// still fails the operator is asked whether to leave them. True when the log may be left.
bool QSOsWrittenOrLeft(AppContext& app);

}  // namespace zob
