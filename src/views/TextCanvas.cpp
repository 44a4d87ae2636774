/*
 * Records printed text in a display list at a running position, in the font and colour set at that
 * moment.
 */
#include "views/TextCanvas.h"

namespace zob {

Rgb RgbOfColourNumber(long colour) {
    return Rgb{static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
               static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

TextCanvas::TextCanvas() {
    SetFixedFont();
}

void TextCanvas::Cls() {
    list_.Clear();
    x_ = y_ = 0;
}

void TextCanvas::SetFixedFont() {
    font_ = FontSpec{kFixedFontFamily, kFixedFontPoints, false, false, false};
}

void TextCanvas::Print(const std::string& text, bool lineEnd) {
    // An empty text adds no item, yet with lineEnd it still leaves a blank line.
    if (!text.empty()) list_.Text(x_, y_, text, font_, fore_);
    if (lineEnd) {
        x_ = 0;
        y_ += kCellHeight;
    } else {
        x_ += TextWidth(text);
    }
}

}  // namespace zob
