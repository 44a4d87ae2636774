// What the entry logic reads from and shows on the main window's entry area: the two fields of the
// entry box, the dupe banner, the previous-QSO boxes and the "Last: " line. The main window
// implements it; tests use the recorder in support/RecordingEntryView.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Types.h"

namespace zob {

// The entry box InData: element 0 the call field, element 1 the exchange field.
enum class EntryField : int { Call = 0, Exchange = 1 };

// Colours of the call field's text (red, green, blue value).
inline constexpr Int32 kCallColourNormal = 0;
inline constexpr Int32 kCallColourDupe = 255;

// Console colour numbers of the previous-QSO boxes.
inline constexpr int kConsoleBlack = 0;
inline constexpr int kConsoleLightBlue = 9;  // the band of radio 1
inline constexpr int kConsoleLightRed = 12;  // the band of radio 2

// One box of PrevQSO(1..8): band name and own numbers, lines split by "\n".
struct PrevQSOBox {
    int index = 0;  // 1..8
    int left = 0;   // twips
    std::string caption;
    std::optional<int> colour;  // console colour; empty: the box keeps its colour
    bool operator==(const PrevQSOBox&) const = default;
};

// What the dupe check shows above the entry box for a station already in the log: Modelabel and
// the boxes to show (every box not listed stays hidden).
struct PrevQSODisplay {
    std::string modeCaption;  // lines split by "\n"
    int modeColour = kConsoleBlack;
    std::vector<PrevQSOBox> boxes;
    bool operator==(const PrevQSODisplay&) const = default;
};

class EntryView {
  public:
    virtual ~EntryView() = default;

    // The entry box, text as the control holds it (blanks included).
    virtual std::string FieldText(EntryField field) const = 0;
    virtual void SetFieldText(EntryField field, const std::string& text) = 0;
    virtual void SetCallFieldColour(Int32 colour) = 0;
    // Selects `length` characters from the 0-based `start` of the field's text.
    virtual void SelectInField(EntryField field, int start, int length) = 0;
    virtual void FocusField(EntryField field) = 0;

    // lblDupe shown with the caption in place of the headings lblCallsign and lblExchange.
    virtual void ShowDupeBanner(const std::string& caption) = 0;

    // Hides Modelabel, PrevQSO(1..8) and LabelNeededOn.
    virtual void HidePrevQSODisplay() = 0;
    // Shows Modelabel and the listed boxes as given.
    virtual void ShowPrevQSODisplay(const PrevQSODisplay& display) = 0;
    // Hides CallMatchLabel1, CallMatchLabel2 and OldCallMatchLabel.
    virtual void HideCallMatchLines() = 0;

    // Replaces whatever was printed on the window's surface by "Last: " followed by the line.
    virtual void PrintLastQSOLine(const std::string& line) = 0;

    // The caret: the number of characters before it in the field.
    virtual int CaretPosition(EntryField field) const = 0;
    virtual void SetCaretPosition(EntryField field, int position) = 0;
    // The field that has the keyboard focus; none when the focus is elsewhere.
    virtual std::optional<EntryField> FocusedField() const = 0;
    // The main window is the active window (another window, a dialog, or another program is not).
    virtual bool MainWindowActive() const = 0;
    // The main window takes the focus (after a radio or band change, a repaint of a tool window).
    virtual void ActivateWindow() = 0;
};

}  // namespace zob
