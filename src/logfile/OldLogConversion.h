// Rewriting two kinds of log of earlier versions into today's header and texts: Sweepstakes logs of
// the old section lists (77 sections before 1996, 78 in 1996), whose Mult field ends with the old
// section number, and WPX logs whose header marks the station as "0" (USA) or "1" (Canada) and
// whose QSOs may lack their prefix. Both are 26-byte logs and stay 26-byte logs.
//
// The unconverted file is kept under a second name and the converted log replaces the log's own
// file atomically: at every moment the log's name holds either the old log or the whole new one.
// A conversion that fails before the log's file is replaced leaves the log as it was and no kept file
// behind. One that fails after (the folder's flush) leaves both: the converted log under the log's
// name and the original under the kept name. `lock`, when given, holds the log and moves to the
// converted file (as in WriteFileAtomically).
#pragma once

#include <string>

#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "base/FileLock.h"
#include "state/LogRecord.h"
#include "state/SSRows.h"
#include "base/Types.h"

namespace zob {

struct ReferenceTables;

// The kept copy's name: the log's path with its last character replaced by "b". Where that is the
// log's own name (a ".zob" log, the working file "!temp%!!.zbb"), a "b" is appended instead, so the
// original is never overwritten by its own conversion.
std::string KeptLogName(const std::string& logPath);

// The section short form of old section number s of the list of `ssYear` (95 or 96): the entry of
// SSShortForms it stands for, 0 when s is not an old section number.
int CurrentSectionEntry(int ssYear, int oldSection);

struct ConversionResult {
    IoResult io;               // the failure, when there was one
    std::string keptPath;      // where the unconverted file now is
    bool logReplaced = false;  // on a failure: the log's file holds the converted log all the same
    LogHeader header;          // the converted header
};

// Old Sweepstakes log: "SS" ContestIDs get "9" as third character; each QSO's section number (the last
// two characters of Mult) becomes the current short form. An old number that names no section keeps
// the entry's old text.
ConversionResult ConvertOldSSLog(const std::string& logPath, int ssYear,
                                 const Arr<std::string, 1, SSMaxRows>& SSShortForms,
                                 FileWriter& writer = RealFiles(), FileLock* lock = nullptr);

// Old WPX log: header digit "0" becomes "2", "1" becomes "3", anything else "2"; a QSO whose Mult is
// blank gets the WPX prefix of its call (with the prefixes of cty.dat as loaded into `ref`).
ConversionResult ConvertOldWPXLog(const ReferenceTables& ref, const std::string& logPath,
                                  FileWriter& writer = RealFiles(), FileLock* lock = nullptr);

}  // namespace zob
