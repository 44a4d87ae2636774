// The working logs of earlier runs that the operator did not take over: kept as "Unsaved ZOB Log 1.zob"
// (newest) to "Unsaved ZOB Log 3.zob" in the program folder, the oldest dropped.
#pragma once

#include <string>

#include "base/FileError.h"

namespace zob {

inline constexpr const char* kWorkingFileName = "!temp%!!.zbb";

// Path of kept copy 1..3 in appDir (appDir ends with a separator).
std::string UnsavedLogPath(const std::string& appDir, int slot);

// Moves the working file into slot 1, the kept copies up one slot, dropping slot 3. A move never
// replaces a file it did not mean to replace: when one fails, the moves after it that would overwrite
// something are refused too, and the working file stays where it is. The first failure is returned.
// A kept copy that another copy of the program has open as its log is neither moved nor dropped: then
// nothing moves, and the refusal (HeldByAnotherCopy) names that copy.
IoResult KeepWorkingLogAsUnsaved(const std::string& appDir, const std::string& workingFile);

// True when the file exists and holds more than a log header: QSOs that nobody has discarded.
bool WorkingFileHoldsQsos(const std::string& workingFile);

// Renames `from` to `to` only when `to` does not exist (atomically where the file system can).
IoResult RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace zob
