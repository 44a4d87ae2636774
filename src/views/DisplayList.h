// What a painted window draws, as plain data: text runs, rectangles and lines at twip positions, in
// the order they were drawn. The painters (log page, multiplier maps, zone and county grids) fill one;
// one Qt widget (views/qt/DisplayListView) replays it, and tests read it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zob {

// A colour as red, green and blue.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb DarkBlue{0, 0, 128};
inline constexpr Rgb DarkGreen{0, 128, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Gray{192, 192, 192};
}  // namespace colors

struct FontSpec {
    std::string family = "DejaVu Sans";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The width in twips of a text in a font, as the window that replays the list draws it.
using TextMeasure = std::function<int(const std::string& text, const FontSpec& font)>;

// Text whose cell's top-left corner is at (x, y); the text is Windows-1252.
struct TextRun {
    int x = 0, y = 0;
    std::string text;
    FontSpec font;
    Rgb color;
    bool operator==(const TextRun&) const = default;
};

// A rectangle: filled with `fill` when filled, outlined in `border` when outlined.
struct RectItem {
    int x = 0, y = 0, width = 0, height = 0;
    bool filled = true;
    Rgb fill;
    bool outlined = false;
    Rgb border;
    bool operator==(const RectItem&) const = default;
};

// A line from (x1, y1) to (x2, y2), `widthPx` screen pixels wide.
struct LineItem {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color;
    int widthPx = 1;
    bool operator==(const LineItem&) const = default;
};

using DisplayItem = std::variant<TextRun, RectItem, LineItem>;

class DisplayList {
  public:
    // Empties the list: the canvas shows only its background.
    void Clear() { items_.clear(); }
    void SetBackground(Rgb c) { background_ = c; }
    Rgb Background() const { return background_; }

    void Text(int x, int y, std::string text, const FontSpec& font, Rgb color) {
        items_.emplace_back(TextRun{x, y, std::move(text), font, color});
    }
    void FillRect(int x, int y, int width, int height, Rgb fill) {
        items_.emplace_back(RectItem{x, y, width, height, true, fill, false, {}});
    }
    void FrameRect(int x, int y, int width, int height, Rgb border) {
        items_.emplace_back(RectItem{x, y, width, height, false, {}, true, border});
    }
    void Line(int x1, int y1, int x2, int y2, Rgb color, int widthPx = 1) {
        items_.emplace_back(LineItem{x1, y1, x2, y2, color, widthPx});
    }

    const std::vector<DisplayItem>& Items() const { return items_; }
    bool operator==(const DisplayList&) const = default;
    bool Empty() const { return items_.empty(); }

    // The text runs in drawing order, for readers that only look at the text.
    std::vector<const TextRun*> Texts() const {
        std::vector<const TextRun*> out;
        for (const auto& item : items_)
            if (const auto* t = std::get_if<TextRun>(&item)) out.push_back(t);
        return out;
    }

  private:
    std::vector<DisplayItem> items_;
    Rgb background_ = colors::White;
};

}  // namespace zob
