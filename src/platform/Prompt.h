// Everything that asks the operator something: message boxes and file dialogs. The program answers
// them with Qt windows; tests answer them from a script, so no test ever waits on a person.
#pragma once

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
    std::string defaultSuffix;         // added to a typed name without one (save dialogs), e.g. "zb2"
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
    virtual std::optional<std::string> InputBox(const std::string& text, const std::string& title,
                                                const std::string& initial) = 0;
};

}  // namespace zob
