// Test doubles of the platform: a prompt answered from a script that records every box it was
// asked to show, a clock the test sets, and a program end that throws instead of exiting.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zob {

struct ShownBox {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
    std::optional<MsgResult> defaultButton{};  // none: the prompt's usual first button
};

class ScriptedPrompt : public Prompt {
public:
    // Answers are taken in order; a box with no scripted answer left fails the test loudly.
    void Answer(MsgResult r) { boxAnswers_.push_back(r); }
    void AnswerFile(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
    void AnswerInput(std::optional<std::string> text) { inputAnswers_.push_back(std::move(text)); }

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         MsgResult defaultButton) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    // Each scripted text goes through the request's check, as the box's OK; a text that the check
    // keeps the box up for takes the next one.
    std::optional<std::string> InputBox(const InputBoxRequest& request) override;

    std::vector<ShownBox> shown;
    // Runs while a box is up (after it is recorded), as the window events the box lets through.
    std::function<void(const ShownBox&)> whileShown;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> inputPrompts;
    bool AllAnswersUsed() const { return boxAnswers_.empty() && fileAnswers_.empty() && inputAnswers_.empty(); }

private:
    std::deque<MsgResult> boxAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
};

class FakeClock : public Clock {
public:
    LocalDateTime now;
    std::int64_t monotonicMs = 0;
    LocalDateTime Now() override { return now; }
    std::int64_t MonotonicMs() override { return monotonicMs; }
    std::int64_t MonotonicNs() override { return monotonicMs * 1000000; }
};

class FakeProgramEnd : public ProgramEnd {
public:
    bool ended = false;
    int exitCode = -1;
protected:
    [[noreturn]] void Terminate(int code) override {
        ended = true;
        exitCode = code;
        throw ProgramEndRequested(code);
    }
};

// The help calls, recorded in order.
struct HelpCall {
    std::string helpFile;
    int command = 0;
    int data = 0;
    bool operator==(const HelpCall&) const = default;
};

class RecordingHelpViewer : public HelpViewer {
public:
    std::vector<HelpCall> calls;
    bool browserStarts = true;  // false: a desktop without a browser
    bool HtmlHelp(const std::string& helpFile, int command, int data) override {
        calls.push_back({helpFile, command, data});
        return browserStarts;
    }
};

// Everything a test needs in one place.
struct FakePlatform {
    ScriptedPrompt prompt;
    FakeClock clock;
    FakeProgramEnd end;
    RecordingHelpViewer help;
    Platform Get() { return Platform{prompt, clock, end, &help}; }
};

}  // namespace zob
