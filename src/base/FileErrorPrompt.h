// The one place where a failed file or disk operation is put to the operator.
#pragma once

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

}  // namespace zob
