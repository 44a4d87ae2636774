#pragma once

#include "platform/Prompt.h"

class QWidget;

namespace zob {

// Message boxes and file dialogs as real Qt windows. Texts arrive in Windows-1252 and are shown as
// Unicode.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         MsgResult defaultButton) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> InputBox(const InputBoxRequest& request) override;

private:
    QWidget* parent_;
};

}  // namespace zob
