// The one place where a failed file or disk operation is put to the operator.
#pragma once

#include <functional>
#include <string>

#include "base/FileError.h"
#include "base/Types.h"
#include "platform/Prompt.h"

namespace zob {

// Answers of the prompt.
enum FileErrorAnswer : Int16 {
    FileErrorContinue = 0,  // OK in the "Illegal file name." box
    FileErrorGiveUp = 2,    // Cancel
    FileErrorNotHandled = 3,
    FileErrorRetry = 4,
};

inline constexpr const char* kFileErrorTitle = "File or Disk Error";

// Shows the box for the error and returns what the caller should do: repeat the step (4), give up
// (2) or continue (0). An error outside the classic four codes is still shown, with its reason and
// Retry and Cancel, so no failure passes in silence.
Int16 FileErrorPrompt(Prompt& prompt, const FileError& error);

// The classic answer for a bare error code: 3 (no box) for a code outside the four.
Int16 FileErrorPrompt(Prompt& prompt, int errorCode);

// Says that a file was replaced but the flush of its folder failed: "its folder entry may not be on
// the disk yet", with the reason.
std::string FolderEntryNotice(const FileError& error);

// Runs a whole-file write until it succeeds or the operator gives up, each failure put to the prompt
// above. `write` sets its flag when the file was replaced. A write whose only failure is the folder's
// flush after the replacement counts as done: the file holds the new bytes, so the operator is told
// that `what` (e.g. "The log") was written but its folder entry may not be on the disk yet; Retry
// writes it again, anything else goes on with it as written. True when the file holds the new bytes.
bool WrittenWithPrompt(Prompt& prompt, const std::string& what, const std::function<IoResult(bool* replaced)>& write);

}  // namespace zob
