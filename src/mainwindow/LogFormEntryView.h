// The entry area of the main window as the entry logic sees it: the dupe banner, the previous-QSO
// boxes, the call-match lines and the "Last: " line are written into the window's model, which the
// window renders. The two fields themselves belong to the window (the Qt line edits) or, in tests,
// to the plain strings of FieldsInMemory.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "state/EntryView.h"

namespace zob {

class LogFormModel;

// 0xRRGGBB of a console colour number 0..15.
int ConsoleColourRGB(int consoleColour);

class LogFormEntryView : public EntryView {
  public:
    explicit LogFormEntryView(LogFormModel& model) : model_(model) {}

    void SetCallFieldColour(Int32 colour) override;
    void ShowDupeBanner(const std::string& caption) override;
    void HidePrevQSODisplay() override;
    void ShowPrevQSODisplay(const PrevQSODisplay& display) override;
    void HideCallMatchLines() override;
    void PrintLastQSOLine(const std::string& line) override;

    LogFormModel& Model() { return model_; }

  private:
    LogFormModel& model_;
};

// The fields as plain strings with a caret and a focus: the entry view of logic tests and benchmarks.
// Focus changes are reported to onFocus (the window's focus-in and focus-out events).
class FieldsInMemory : public LogFormEntryView {
  public:
    using LogFormEntryView::LogFormEntryView;

    std::string FieldText(EntryField field) const override { return text[Index(field)]; }
    void SetFieldText(EntryField field, const std::string& t) override {
        text[Index(field)] = t;
        caret[Index(field)] = static_cast<int>(t.size());
    }
    void SelectInField(EntryField field, int start, int length) override {
        selection = {field, start, length};
    }
    void FocusField(EntryField field) override;
    int CaretPosition(EntryField field) const override { return caret[Index(field)]; }
    void SetCaretPosition(EntryField field, int p) override { caret[Index(field)] = p; }
    std::optional<EntryField> FocusedField() const override { return focus; }
    void ActivateWindow() override { ++activations; }

    struct Selection {
        EntryField field = EntryField::Call;
        int start = 0, length = 0;
    };
    std::string text[2];
    int caret[2] = {0, 0};
    std::optional<EntryField> focus;
    std::optional<Selection> selection;
    int activations = 0;
    // Called with (field, true) when a field gains the focus and (field, false) when it loses it.
    std::function<void(EntryField, bool)> onFocus;

  private:
    static int Index(EntryField f) { return f == EntryField::Call ? 0 : 1; }
};

}  // namespace zob
