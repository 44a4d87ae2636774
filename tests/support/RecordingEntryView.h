// Test double of the main window's entry area: holds the two fields' text and records everything
// the entry logic shows, so tests check the fields, the selection, the banner and the boxes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/EntryView.h"

namespace zob {

struct FieldSelection {
    EntryField field = EntryField::Call;
    int start = 0;
    int length = 0;
    bool operator==(const FieldSelection&) const = default;
};

class RecordingEntryView : public EntryView {
  public:
    std::string FieldText(EntryField field) const override { return text[Index(field)]; }
    void SetFieldText(EntryField field, const std::string& t) override { text[Index(field)] = t; }
    void SetCallFieldColour(Int32 colour) override { callColour = colour; }
    void SelectInField(EntryField field, int start, int length) override {
        selection = FieldSelection{field, start, length};
    }
    void FocusField(EntryField field) override { focus = field; }
    void ShowDupeBanner(const std::string& caption) override {
        dupeBanner = caption;
        headingsShown = false;
    }
    void HidePrevQSODisplay() override {
        prevQSODisplay.reset();
        ++prevQSOHides;
    }
    void ShowPrevQSODisplay(const PrevQSODisplay& display) override { prevQSODisplay = display; }
    void HideCallMatchLines() override { callMatchLinesShown = false; }
    void PrintLastQSOLine(const std::string& line) override { lastQSOLine = "Last: " + line; }
    // The caret after the text; no field focused; the main window active.
    int CaretPosition(EntryField field) const override { return static_cast<int>(FieldText(field).size()); }
    void SetCaretPosition(EntryField, int) override {}
    std::optional<EntryField> FocusedField() const override { return std::nullopt; }
    bool MainWindowActive() const override { return true; }
    void ActivateWindow() override {}

    // The call field's and the exchange field's text.
    std::string text[2];
    Int32 callColour = kCallColourNormal;
    std::optional<FieldSelection> selection;
    std::optional<EntryField> focus;
    std::optional<std::string> dupeBanner;         // set while lblDupe is shown
    bool headingsShown = true;                     // lblCallsign and lblExchange
    std::optional<PrevQSODisplay> prevQSODisplay;  // set while Modelabel and boxes are shown
    int prevQSOHides = 0;
    bool callMatchLinesShown = true;
    std::string lastQSOLine;  // as printed, "Last: " included

  private:
    static int Index(EntryField f) { return f == EntryField::Call ? 0 : 1; }
};

}  // namespace zob
