// A whole copy of the open log, written from memory in the log's own record form: the kept header
// as record 1 and QSO n (1 .. QSONr - 1) as record n + 1. Backup and the copy made before every
// entry is killed are made this way.
#pragma once

#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "state/LogRecord.h"

namespace zob {

struct ProgramState;

// The record form of the open log's table: 60 bytes when NewFormat is set; otherwise 36 bytes for
// the Sprint, the NAQP and the generic log, 26 bytes for the others.
RecordForm OpenLogTableForm(const ProgramState& s);
// The record form of the open log's file, from its kept header.
RecordForm OpenLogRecordForm(const ProgramState& s);

// QSO n of the open log as a 60-byte record, read from the table of the log's form; the fields an
// older form lacks are blank. Code that reads logged QSOs whatever the form uses this.
LogEntry60 LoggedQSO(const ProgramState& s, int n);
// The fields every form has of QSO n, in place in the table of the log's form (no copy).
const LogEntry26& LoggedEntry(const ProgramState& s, int n);
LogEntry26& LoggedEntry(ProgramState& s, int n);

// The bytes of the copy.
std::string OpenLogCopyBytes(const ProgramState& s);

// Writes the copy to `path`, replacing an older file there only once the new one is complete and
// flushed: a failed copy leaves the older file as it was. `lock` as in WriteFileAtomically.
IoResult WriteOpenLogCopy(const ProgramState& s, const std::string& path);
IoResult WriteOpenLogCopy(const ProgramState& s, const std::string& path, FileWriter& writer,
                          FileLock* lock = nullptr);

}  // namespace zob
