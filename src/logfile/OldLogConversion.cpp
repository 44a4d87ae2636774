/*
 * Converts an older log of 26-byte records under its own name and keeps the unconverted bytes
 * beside it. The two public conversions supply just the change to header and QSOs, and Convert
 * runs the rest. It reads everything and makes sure the second name is free before it writes, then
 * stores the kept copy ahead of the new log.
 */
#include "logfile/OldLogConversion.h"

#include <sys/stat.h>

#include <functional>
#include <vector>

#include "base/AtomicFile.h"
#include "logfile/LogFile.h"
#include "base/NumericValue.h"
#include "refdata/WPXPrefix.h"

namespace zob {

namespace {

// lstat does not follow links, so a link whose target is gone still counts as a taken name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Common frame: the original kept under its second name first, then the converted log written over
// the log's own name. The kept original is removed only while the log's file is certainly the old one.
ConversionResult Convert(const std::string& logPath, FileWriter& w, FileLock* lock,
                         const std::function<void(LogHeader&, std::vector<LogEntry60>&)>& change) {
    ConversionResult out;
    out.keptPath = KeptLogName(logPath);
    LogHeader header;
    std::vector<LogEntry60> qsos;
    std::string original;
    if (IoResult r = ReadLogHeader(logPath, header); !r) return out.io = r, out;
    if (IoResult r = ReadLogQsos(logPath, RecordForm::Short26, qsos); !r) return out.io = r, out;
    // Read again as raw bytes, so the kept file is an exact copy and not a re-encoding of the
    // decoded records.
    if (IoResult r = ReadWholeFile(logPath, original); !r) return out.io = r, out;
    if (Exists(out.keptPath)) {
        out.io = IoResult::Fail(FileError{0, out.keptPath, "keep the unconverted log as",
                                          "a file of that name exists already"});
        return out;
    }
    change(header, qsos);
    out.header = header;
    if (IoResult r = WriteFileAtomically(out.keptPath, original, w); !r) return out.io = r, out;
    if (IoResult r = WriteLog(logPath, header, RecordForm::Short26, qsos, w, &out.logReplaced, lock); !r) {
        // Once the log has been replaced, the kept copy holds the unconverted bytes, so it must
        // stay even though a failure is reported.
        if (!out.logReplaced) w.Remove(out.keptPath);
        out.io = r;
    }
    return out;
}

}  // namespace

// The last character becomes "b": "x.log" gives "x.lob". A name that already ends in "b" gets
// another one, so the result differs from the log's own name.
std::string KeptLogName(const std::string& logPath) {
    if (logPath.empty()) return "b";
    std::string kept = logPath.substr(0, logPath.size() - 1) + "b";
    return kept == logPath ? logPath + "b" : kept;
}

// Shifts an old section number past the entries its year lacked: for 95, 10 stays 10, 11 becomes
// 12 and 70 becomes 72; for 96, 71 becomes 72. Out of range or another year gives 0, and the
// caller then leaves Mult alone.
int CurrentSectionEntry(int ssYear, int s) {
    if (ssYear == 95) {
        if (s >= 1 && s <= 10) return s;
        if (s >= 11 && s <= 69) return s + 1;
        if (s >= 70 && s <= 77) return s + 2;
    } else if (ssYear == 96) {
        if (s >= 1 && s <= 70) return s;
        if (s >= 71 && s <= 78) return s + 1;
    }
    return 0;
}

ConversionResult ConvertOldSSLog(const std::string& logPath, int ssYear,
                                 const Arr<std::string, 1, SSMaxRows>& SSShortForms, FileWriter& writer,
                                 FileLock* lock) {
    return Convert(logPath, writer, lock, [&](LogHeader& h, std::vector<LogEntry60>& qsos) {
        const std::string id = h.ContestID.Str();
        h.ContestID = id.substr(0, 2) + "9" + id.substr(3, 2);
        for (LogEntry60& q : qsos) {
            const std::string mult = q.Mult.Str();
            // The section number sits in the fourth and fifth characters of Mult; the first three
            // are carried over unchanged.
            const int entry = CurrentSectionEntry(ssYear, ToInt16(NumericValue(mult.substr(3, 2))));
            if (entry > 0) q.Mult = mult.substr(0, 3) + SSShortForms[entry];
        }
    });
}

ConversionResult ConvertOldWPXLog(const ReferenceTables& ref, const std::string& logPath, FileWriter& writer,
                                  FileLock* lock) {
    return Convert(logPath, writer, lock, [&ref](LogHeader& h, std::vector<LogEntry60>& qsos) {
        // Not repeatable: "1" becomes "3", and a second pass would turn that "3" into "2".
        h.CategoryDigit = h.CategoryDigit == "1" ? "3" : "2";
        for (LogEntry60& q : qsos)
            if (q.Mult.Trimmed().empty()) q.Mult = GetWPXPrefix(ref, q.Call.Trimmed());
    });
}

}  // namespace zob
