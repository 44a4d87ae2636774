#include "base/FileErrorPrompt.h"

namespace zob {

namespace {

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
    if (r != FileErrorNotHandled) return r;
    return FromAnswer(
        prompt.ShowMsgBox(error.Describe(), MsgButtons::RetryCancel, MsgIcon::Exclamation, kFileErrorTitle));
}

}  // namespace zob
