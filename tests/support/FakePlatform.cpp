/*
 * Plays the user's side of every dialog from queues filled beforehand. Each call records its
 * request first and then takes the front of its answer queue, so a dialog that throws
 * std::logic_error for want of an answer is still on record. Open and save dialogs share one
 * queue, so their answers must be scripted in the order the dialogs come up.
 */
#include "support/FakePlatform.h"

namespace zob {

MsgResult ScriptedPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title) {
    shown.push_back({text, buttons, icon, title, std::nullopt});
    if (whileShown) {
        const ShownBox box = shown.back();  // the hook may show boxes of its own
        whileShown(box);
    }
    // The answer is taken only after the hook has run: with two queued, a box shown by the hook
    // gets the first and this box the second.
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

std::optional<std::string> ScriptedPrompt::InputBox(const InputBoxRequest& request) {
    inputPrompts.push_back(request.text);
    while (true) {
        if (inputAnswers_.empty()) throw std::logic_error("unexpected input box: " + request.text);
        std::optional<std::string> r = inputAnswers_.front();
        inputAnswers_.pop_front();
        // A scripted nullopt ends the box without running the check.
        if (!r) return r;
        const InputCheck c = request.check ? request.check(*r) : InputCheck::Accept;
        if (c == InputCheck::Accept) return r;
        // Any other result loops to the next scripted text: if the check keeps the box up for "x"
        // and accepts "7", "7" is returned and inputPrompts gains one entry.
        if (c == InputCheck::Cancel) return std::nullopt;
    }
}

}  // namespace zob
