// A prompt for when nobody may be asked: the end of the program on a termination signal (the session
// is going away, the terminal is closed). Every question takes the answer that changes nothing: Cancel
// where there is one, else No, else Ignore or OK; file dialogs are cancelled. What the boxes would
// have said goes to the standard error, the only place left to say it.
#pragma once

#include "platform/Prompt.h"

namespace zob {

// The answer that changes nothing, for a box with these buttons.
MsgResult AnswerThatChangesNothing(MsgButtons buttons);

class SilentPrompt : public Prompt {
public:
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
};

}  // namespace zob
