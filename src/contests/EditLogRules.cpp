/*
 * Sets the state and geometry of edit boxes and turns their texts into numbers, table rows and
 * captions. The two Layout functions build on Hide, Show and Place and change just what differs
 * from the form they are given. The range checks all go through WholeValue, so they judge the
 * rounded value.
 */
#include "contests/EditLogRules.h"

#include <cmath>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"

namespace zob::edit_form {

void Hide(EditBox& b) {
    b.visible = false;
    b.enabled = false;
}

void Show(EditBox& b) {
    b.visible = true;
    b.enabled = true;
}

void Place(EditBox& b, int left, int top, int width, int tabIndex) {
    b.left = left;
    b.top = top;
    b.width = width;
    b.tabIndex = tabIndex;
}

std::string PadTo(std::string s, std::size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
double WholeValue(std::string_view text) { return std::nearbyint(NumericValue(text)); }

bool InRange(std::string_view text, double low, double high) {
    const double v = WholeValue(text);
    return v >= low && v <= high;
}

int StoredRow(const std::string& mult, int rows) {
    const double row = WholeValue(mult);
    // The range is checked before the cast, because converting a double too large for int is
    // undefined.
    return row >= 1 && row <= rows ? static_cast<int>(row) : 0;
}

std::string JoinedBoxes(std::initializer_list<const EditBox*> boxes) {
    std::string joined;
    for (const EditBox* b : boxes) {
        const std::string t = TrimBlanks(b->caption);
        if (t.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += t;
    }
    return joined;
}

std::string CaptionAt(const std::vector<std::pair<std::string, int>>& words,
                      const std::function<int(const std::string&)>& width) {
    std::string text;
    for (const auto& [word, place] : words) {
        // This blank is added even when the text already reaches past the place, so words never
        // touch. With places counted in characters, "Call" at 0 and "Nr" at 10 get six blanks
        // between them.
        if (!text.empty()) text += ' ';
        while (width(text) < place) text += ' ';
        text += word;
    }
    return text;
}

void LayoutNameAndMult(EditForm& f, bool numberEditable) {
    f.Width = 6700;
    f.Label2.caption = "Callsign           My #        His #          Name         Mult   Points";
    Hide(f.Text8);
    Show(f.Text10);
    Show(f.Text12);
    // True does not enable the box; it only leaves it as it was.
    if (!numberEditable) f.Text7.enabled = false;
    Place(f.Text10, 3740, kRow2, 1300, 8);
    Place(f.Text11, 4350, kRow2, 360, 9);
    Place(f.Text12, 5250, kRow2, 600, 10);  // a four-character NAQP country (VP2V) whole
    Place(f.Text9, 5950, kRow2, 375, 11);
}

void LayoutStateProv(EditForm& f) {
    f.Label2.caption = kStateProvCaption;
    Hide(f.Text7);
}

}  // namespace zob::edit_form
