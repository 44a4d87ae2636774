/*
 * Puts failed file operations to the operator and turns the button pressed into a numeric answer.
 * The overload for a bare code shows a box for the codes it knows and reports the others as not
 * handled. The FileError overload tries that one first and falls back on a box with the error's
 * own description. WrittenWithPrompt runs a write in a loop around both, and only a Retry answer
 * starts another round.
 */
#include "base/FileErrorPrompt.h"

namespace zob {

namespace {

// Cancel and every result other than Retry and OK give up, so a step is repeated only on an
// explicit Retry.
Int16 FromAnswer(MsgResult r) {
    switch (r) {
        case MsgResult::Retry: return FileErrorRetry;
        case MsgResult::OK: return FileErrorContinue;
        default: return FileErrorGiveUp;
    }
}

}  // namespace

Int16 FileErrorPrompt(Prompt& prompt, int errorCode) {
    switch (errorCode) {
        case 52:
        case 64:
            return FromAnswer(
                prompt.ShowMsgBox("Illegal file name.", MsgButtons::OK, MsgIcon::Exclamation, kFileErrorTitle));
        case 68:
            return FromAnswer(prompt.ShowMsgBox("Drive unavailable.  If it's a removable disk drive, insert a disk.",
                                                MsgButtons::RetryCancel, MsgIcon::Exclamation, kFileErrorTitle));
        case 71:
            return FromAnswer(prompt.ShowMsgBox("Insert a disk in the drive.", MsgButtons::RetryCancel,
                                                MsgIcon::Exclamation, kFileErrorTitle));
        default:
            return FileErrorNotHandled;
    }
}

Int16 FileErrorPrompt(Prompt& prompt, const FileError& error) {
    Int16 r = FileErrorPrompt(prompt, error.PromptCode());
    // Not handled means no box has been shown yet, so the operator sees one box per failure.
    if (r != FileErrorNotHandled) return r;
    return FromAnswer(
        prompt.ShowMsgBox(error.Describe(), MsgButtons::RetryCancel, MsgIcon::Exclamation, kFileErrorTitle));
}

std::string FolderEntryNotice(const FileError& error) {
    return "its folder entry may not be on the disk yet.  " + error.Describe();
}

bool WrittenWithPrompt(Prompt& prompt, const std::string& what, const std::function<IoResult(bool* replaced)>& write) {
    while (true) {
        // Cleared for each attempt: a flag left from an earlier round would make a later failure
        // look like a file already replaced.
        bool replaced = false;
        const IoResult r = write(&replaced);
        if (r.ok) return true;
        if (!replaced) {
            if (FileErrorPrompt(prompt, r.error) == FileErrorRetry) continue;
            return false;
        }
        const MsgResult answer = prompt.ShowMsgBox(
            what + " \"" + r.error.path + "\" was written, but " + FolderEntryNotice(r.error) +
                "  Retry writes it again; Cancel goes on with it as written.",
            MsgButtons::RetryCancel, MsgIcon::Exclamation, kFileErrorTitle);
        if (answer != MsgResult::Retry) return true;
    }
}

}  // namespace zob
