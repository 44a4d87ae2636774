/*
 * Writes a message box's title and text to the standard error and returns at once, with an answer
 * picked from the box's buttons alone.
 */
#include "platform/SilentPrompt.h"

#include <cstdio>

namespace zob {

MsgResult SilentPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon,
                                   const std::string& title) {
    std::fprintf(stderr, "zobwin: %s: %s\n", title.c_str(), text.c_str());
    return AnswerThatChangesNothing(buttons);
}

MsgResult AnswerThatChangesNothing(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return MsgResult::OK;
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Ignore;
        // These three sets have a Cancel button, so they share the return below the switch.
        case MsgButtons::OKCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel:
            break;
    }
    return MsgResult::Cancel;
}

}  // namespace zob
