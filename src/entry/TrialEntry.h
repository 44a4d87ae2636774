// What a parse or a judgement that is only tried sees instead of the entry box and the operator: two
// field texts that the parser may read and rewrite, and a prompt that shows nothing. The edit dialog's
// judgement and the commit's settling of text typed after Space use the contests' real parsers this way,
// without touching the window.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/Prompt.h"
#include "state/EntryView.h"

namespace zob {

class TrialEntryView : public EntryView {
  public:
    TrialEntryView(std::string call, std::string exchange) : fields_{std::move(call), std::move(exchange)} {}
    std::string FieldText(EntryField field) const override { return fields_[static_cast<int>(field)]; }
    void SetFieldText(EntryField field, const std::string& text) override {
        fields_[static_cast<int>(field)] = text;
    }
    void SetCallFieldColour(Int32) override {}
    void SelectInField(EntryField, int, int) override {}
    void FocusField(EntryField) override {}
    void ShowDupeBanner(const std::string&) override {}
    void HidePrevQSODisplay() override {}
    void ShowPrevQSODisplay(const PrevQSODisplay&) override {}
    void HideCallMatchLines() override {}
    void PrintLastQSOLine(const std::string&) override {}
    int CaretPosition(EntryField) const override { return 0; }
    void SetCaretPosition(EntryField, int) override {}
    std::optional<EntryField> FocusedField() const override { return std::nullopt; }
    bool MainWindowActive() const override { return false; }
    void ActivateWindow() override {}

  private:
    std::string fields_[2];
};

// A refusal is only counted by the caller (the parse's result), never put to the operator.
class TrialPrompt : public Prompt {
  public:
    MsgResult ShowMsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
};

}  // namespace zob
