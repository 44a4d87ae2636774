// The text canvas of the multiplier windows: a print position, a text colour and an underline over a
// display list, written the way a character terminal is. A print stays on the line (the position
// moves right by the text's width) or ends it (back to the left edge, one line lower); later text
// overprints earlier text. Every window of these views uses one fixed-pitch font whose cell is 120 x
// 225 twips, so widths are counted in cells.
#pragma once

#include <string>

#include "views/DisplayList.h"

namespace zob {

inline constexpr int kCellWidth = 120;   // twips of one character of the fixed-pitch font
inline constexpr int kCellHeight = 225;  // twips of one text line
// The font the views ask for; the replay realises it as a fixed-pitch font fitted to the cell.
inline constexpr const char* kFixedFontFamily = "Fixedsys";
inline constexpr double kFixedFontPoints = 9;

// A colour stored as a 24-bit number with red in the low byte (MapColorNeeded, MapColorWorked).
Rgb RgbOfColourNumber(long colour);

class TextCanvas {
  public:
    TextCanvas();

    // Erases everything and puts the position at the top-left corner.
    void Cls();
    void SetForeColor(Rgb c) { fore_ = c; }
    Rgb ForeColor() const { return fore_; }
    void SetUnderline(bool on) { font_.underline = on; }
    // Font "Fixedsys" 9, not bold, not underlined.
    void SetFixedFont();
    void MoveTo(int x, int y) {
        x_ = x;
        y_ = y;
    }
    int CurrentX() const { return x_; }
    int CurrentY() const { return y_; }
    int TextWidth(const std::string& text) const { return static_cast<int>(text.size()) * kCellWidth; }
    int TextHeight() const { return kCellHeight; }

    // Prints at the position in the current colour and font, transparently.
    void Print(const std::string& text, bool lineEnd);
    void PrintAt(int x, int y, const std::string& text, bool lineEnd) {
        MoveTo(x, y);
        Print(text, lineEnd);
    }

    const DisplayList& List() const { return list_; }

  private:
    DisplayList list_;
    FontSpec font_;
    Rgb fore_ = colors::Black;
    int x_ = 0, y_ = 0;
};

}  // namespace zob
