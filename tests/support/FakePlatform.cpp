#include "support/FakePlatform.h"

namespace zob {

MsgResult ScriptedPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title) {
    shown.push_back({text, buttons, icon, title, std::nullopt});
    if (whileShown) {
        const ShownBox box = shown.back();  // the hook may show boxes of its own
        whileShown(box);
    }
    if (boxAnswers_.empty())
        throw std::logic_error("unexpected message box \"" + title + "\": " + text);
    MsgResult r = boxAnswers_.front();
    boxAnswers_.pop_front();
    return r;
}

MsgResult ScriptedPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title, MsgResult defaultButton) {
    MsgResult r = ShowMsgBox(text, buttons, icon, title);
    shown.back().defaultButton = defaultButton;
    return r;
}

std::optional<std::string> ScriptedPrompt::OpenFileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileAnswers_.empty()) throw std::logic_error("unexpected open dialog: " + request.title);
    auto r = fileAnswers_.front();
    fileAnswers_.pop_front();
    return r;
}

std::optional<std::string> ScriptedPrompt::SaveFileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileAnswers_.empty()) throw std::logic_error("unexpected save dialog: " + request.title);
    auto r = fileAnswers_.front();
    fileAnswers_.pop_front();
    return r;
}

std::optional<std::string> ScriptedPrompt::InputBox(const std::string& text, const std::string&,
                                                    const std::string&) {
    inputPrompts.push_back(text);
    if (inputAnswers_.empty()) throw std::logic_error("unexpected input box: " + text);
    auto r = inputAnswers_.front();
    inputAnswers_.pop_front();
    return r;
}

}  // namespace zob
