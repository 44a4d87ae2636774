// Everything that asks the operator something: message boxes and file dialogs. The program answers
// them with Qt windows; tests answer them from a script, so no test ever waits on a person.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zob {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// The values follow the classic message-box answer codes, which some callers compare numerically.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string initialName;
    std::vector<std::string> filters;  // e.g. "ZOBWIN logs (*.zob *.ZOB)"
    std::string defaultSuffix{};       // added to a typed name without one (save dialogs), e.g. "zb2"
};

// What OK does with the text typed into an input box.
enum class InputCheck { Accept, Retry, Cancel };

struct InputBoxRequest;
// A window's own form for an input box: the text accepted, nothing when cancelled.
using InputBoxForm = std::function<std::optional<std::string>(const InputBoxRequest&)>;

struct InputBoxRequest {
    std::string text;  // the label above or beside the field
    std::string title;
    std::string initial;
    // Runs at OK with the text typed. Accept closes the box with the text as left here, Retry keeps the
    // box up showing the text as left here (the check has said why), Cancel closes it as cancelled.
    // None: OK accepts.
    std::function<InputCheck(std::string& text)> check;
    // The asking window's own form for this prompt, shown in place of the generic box; it runs `check`
    // at its OK. Scripted prompts answer without it.
    InputBoxForm form;
};

class Prompt {
public:
    virtual ~Prompt() = default;
    // A modal message box; closing it counts as its Cancel button, or OK where there is none.
    virtual MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;
    // The same with the button that Enter presses; prompts without such a choice ignore it.
    virtual MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                                 MsgResult /*defaultButton*/) {
        return ShowMsgBox(text, buttons, icon, title);
    }
    // Empty when the operator cancels.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;
    // A one-line text prompt; empty when cancelled.
    virtual std::optional<std::string> InputBox(const InputBoxRequest& request) = 0;
};

}  // namespace zob
