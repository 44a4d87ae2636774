/*
 * Reads the number at the front of a text after taking out all blanks, and rounds numbers to whole
 * ones. Decimal text is copied piece by piece into a cleaned string that strtod can convert, while
 * "&H" and "&O" texts go to RadixNumber.
 */
#include "core/TextNumber.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zob {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The characters of the text with every blank and tab removed.
std::string WithoutBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) s.push_back(c);
    return s;
}

// Stops at the first character that is no digit of the radix, so "&O178" gives 15. The sum is kept
// as a double and does not wrap: "&HFFFF" is 65535.
double RadixNumber(const std::string& s, std::size_t from, int radix) {
    double v = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            break;
        if (d >= radix) break;
        v = v * radix + d;
    }
    return v;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    // Fast path for the common case: no blanks inside, plain decimal.
    std::string s = WithoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return RadixNumber(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o') return RadixNumber(s, 2, 8);
        // "&" followed by anything else starts no number.
        return 0;
    }
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            num.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point alone is not a number; ".5" and "5." are.
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        // strtod knows no "D" exponent, so either letter is replaced by "e".
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigits = false;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
            exp.push_back(s[j]);
            expDigits = true;
        }
        // Without digits the exponent is dropped and the mantissa still counts: "5E" and "5E+"
        // both give 5.
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

double RoundHalfEven(double value) {
    // Relies on the default floating-point rounding mode, which sends halves to the even
    // neighbour.
    return std::nearbyint(value);
}

}  // namespace zob
