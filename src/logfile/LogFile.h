// The log file: record 1 is the 26-byte header, QSO n is record n + 1 of the log's record length L and
// lies at byte n * L. Each operation opens the file, does its work and closes it again, so no handle
// stays open between operations. Every failure comes back as an IoResult; nothing fails silently.
//
// QSO vectors are indexed from 0: element i is QSO i + 1 (record i + 2).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "base/FileLock.h"
#include "state/LogRecord.h"

namespace zob {

inline constexpr int LogHeaderLength = 26;

// The record form of a log with this header: 60-byte records when FormatFlag is 1; otherwise 36 bytes
// for the Sprint, the NAQP and the generic log, 26 bytes for every other contest (and for a header whose
// contest is not known).
RecordForm LogRecordForm(const LogHeader& h);
// The form of a log of that contest that is not of the 60-byte form.
RecordForm OlderRecordForm(Int16 contestType);

// Records in a file of `fileSize` bytes read with record length L, header included: the size over L
// rounded to the nearest whole number, a half to the even one; a file that holds a header counts at
// least 1 (a 26-byte file read with L = 60 would round to 0).
int LogRecordCount(long long fileSize, int recordLength);

// Writes a new log that holds only its header: 26 bytes. Replaces a file of that name whole. `lock`
// (as in WriteFileAtomically) is to hold the new log.
IoResult CreateLog(const std::string& path, const LogHeader& header, FileWriter& writer = RealFiles(),
                   FileLock* lock = nullptr);

// Record 1. A file shorter than a header is an error whose detail says so.
IoResult ReadLogHeader(const std::string& path, LogHeader& header);

// A last record that the file cuts short (a crash or a full disk in the middle of a write).
struct CutRecord {
    int qsoNr = 0;           // its QSO's number; 0 when the file ends with a whole record
    bool loaded = false;     // counted as a record by LogRecordCount, and read; else left out
    std::string call;        // as much of its call as the file holds, without blanks at either end
    bool wholeCall = false;  // the file holds the call to its end
};

// Every QSO record of a log in the given form: records 2 .. LogRecordCount. Bytes missing from a last
// record that the file cuts short read as zeros, so its integers are 0 and its texts blank; `cut`, when
// given, describes a last record cut short, whether it was read or left out.
IoResult ReadLogQsos(const std::string& path, RecordForm form, std::vector<LogEntry60>& qsos,
                     CutRecord* cut = nullptr);

// Writes QSO `qsoNr` (the log's QSONr before the commit raises it) as a 60-byte record at byte
// qsoNr * 60, and flushes it to the disk before returning. The file must exist; appending to a log of
// the 26- or 36-byte form is the caller's decision to refuse, since the offset would be wrong there.
IoResult AppendQso(const std::string& path, int qsoNr, const LogEntry60& qso, FileWriter& writer = RealFiles());

// Rewrites QSO `qsoNr` in place in the log's own form, flushed.
IoResult RewriteQso(const std::string& path, RecordForm form, int qsoNr, const LogEntry60& qso,
                    FileWriter& writer = RealFiles());

// Copies a log file byte for byte, replacing `to` whole and atomically; `lock` as in WriteFileAtomically.
IoResult CopyLog(const std::string& from, const std::string& to, FileWriter& writer = RealFiles(),
                 FileLock* lock = nullptr);

// Writes a whole log (header and QSOs in one form), replacing `path` atomically: a crash leaves either
// the old file or the new one. With no QSOs the file is the 26-byte header alone. `replaced` and `lock`
// as in WriteFileAtomically: the lock of the open log moves to the file that replaces it.
IoResult WriteLog(const std::string& path, const LogHeader& header, RecordForm form,
                  const std::vector<LogEntry60>& qsos, FileWriter& writer = RealFiles(),
                  bool* replaced = nullptr, FileLock* lock = nullptr);

// Reads the log's header and QSOs in its form, lets `change` alter the QSO list, and writes the log
// back whole with WriteLog: a failure at any step leaves the file as it was, except a failure to flush
// the folder after the file was replaced, which `replaced` tells as in WriteFileAtomically.
IoResult ChangeLog(const std::string& path, RecordForm form,
                   const std::function<void(std::vector<LogEntry60>&)>& change,
                   FileWriter& writer = RealFiles(), bool* replaced = nullptr, FileLock* lock = nullptr);

}  // namespace zob
