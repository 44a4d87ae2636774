/*
 * Reads a decimal number from the front of a typed text and narrows numbers to 16 bits, giving a
 * result for every input.
 */
#include "core/NumericValue.h"

#include <cmath>
#include <limits>

namespace zob {

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    skipBlanks();
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    double value = 0;
    bool fraction = false;
    double scale = 1;
    for (;; ++i) {
        // Blanks are skipped before each character, so "1 . 5" reads as 1.5. A second point ends
        // the number: "1.2.3" is 1.2.
        skipBlanks();
        if (i >= text.size()) break;
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (fraction) {
                // For "1.25" the scale goes 0.1, then 0.01, and the value 1, 1.2, 1.25.
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    return sign * value;
}

Int16 ToInt16(double value) {
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    if (r < std::numeric_limits<Int16>::min()) return std::numeric_limits<Int16>::min();
    if (r > std::numeric_limits<Int16>::max()) return std::numeric_limits<Int16>::max();
    return static_cast<Int16>(r);
}

}  // namespace zob
