#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "platform/Prompt.h"

class QMessageBox;
class QWidget;

namespace zob {

// Message boxes and file dialogs as real Qt windows. Texts arrive in Windows-1252 and are shown as
// Unicode.
//
// A message box gets the keys typed for it before it was up (ZobApplication hands it those the window
// system marked for the window under it) and gives its answer for a key (a button's letter, Enter, Esc,
// Space) at once, so that the keys typed right behind it are not read by the box still on the screen.
// Which keys answer it is BoxKeyGuard's rule: the typing it broke into goes on to the window under it
// after a Yes; a key typed at it that is none of its answers, or typed before it could be read or in a
// burst of typing, is refused with the bell and a line on the box whose room it had from the start; the
// next of its keys pressed on its own once it can be read answers it. The last box closed keeps its
// window, hidden, until the next box: keys the window system marked for it, typed behind the answer,
// still reach the program, which gives them to the window under it (ZobApplication).
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    ~QtPrompt() override;
    QtPrompt(const QtPrompt&) = delete;
    QtPrompt& operator=(const QtPrompt&) = delete;
    void SetParent(QWidget* parent) { parent_ = parent; }
    // True once the program ends (a signal asked for it, the exit hooks run): boxes are not shown then.
    void SetEnding(std::function<bool()> ending) { ending_ = std::move(ending); }
    // What a box does to ring the bell at a key it refuses: the window system's bell unless set.
    void SetBell(std::function<void()> bell) { bell_ = std::move(bell); }

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         MsgResult defaultButton) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> InputBox(const InputBoxRequest& request) override;

private:
    MsgResult RunBox(QMessageBox* box, MsgButtons buttons);
    std::optional<MsgResult> AnsweredAtEnd(const std::string& text, MsgButtons buttons,
                                           const std::string& title) const;

    QWidget* parent_;
    std::function<bool()> ending_;
    std::function<void()> bell_;
    QPointer<QMessageBox> closed_;  // the last box answered, hidden
};

}  // namespace zob
