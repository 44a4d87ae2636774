// The entry box's fields as plain strings over the main window's model.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mainwindow/LogFormEntryView.h"

namespace zob {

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
    void FocusField(EntryField field) override {
        if (focus == field) return;
        const std::optional<EntryField> old = focus;
        focus = field;
        if (onFocus) {
            if (old) onFocus(*old, false);
            onFocus(field, true);
        }
    }
    int CaretPosition(EntryField field) const override { return caret[Index(field)]; }
    void SetCaretPosition(EntryField field, int p) override { caret[Index(field)] = p; }
    std::optional<EntryField> FocusedField() const override { return focus; }
    bool MainWindowActive() const override { return true; }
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
