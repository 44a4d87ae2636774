/*
 * Turns the text of settings into numbers and numbers back into text. ParseNumber does the reading
 * and reports the value, how many characters it took and whether there was a number at all.
 * LeadingNumber removes blanks first and uses only the value, while NumberText passes the text as
 * it stands and insists that all of it was taken. RoundHalfEven and ToInt16 are separate steps, so
 * a caller that wants a rounded Int16 applies them in that order.
 */
#include "core/SettingsValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zob {

namespace {

struct ParsedNumber {
    double value = 0;
    std::size_t length = 0;  // characters taken
    bool found = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    return d >= 0 && d < base ? d : -1;
}

// Expects "&H" or "&O" in the first two characters and starts after them. With no valid digit
// following, found stays false and the value 0.
ParsedNumber ParseRadixNumber(std::string_view s, int base) {
    ParsedNumber p;
    std::uint64_t v = 0;
    std::size_t i = 2;
    bool tooBig = false;
    for (; i < s.size(); ++i) {
        int d = DigitValue(s[i], base);
        if (d < 0) break;
        // Up to this limit v * 16 + 15 still fits in 64 bits. Past it v stops growing and the
        // result becomes infinity, but digits are still taken so that length covers them.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4))
            tooBig = true;
        else
            v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        p.found = true;
    }
    p.length = i;
    // The size of the value picks the pattern, not the number of digits: &H8000 is -32768, &H10000
    // is 65536 and &HFFFFFFFF is -1.
    if (!p.found) return p;
    // Like the integer literals the file came from: a 16-bit pattern first, then a 32-bit one.
    if (tooBig)
        p.value = std::numeric_limits<double>::infinity();
    else if (v <= 0xFFFF)
        p.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    else if (v <= 0xFFFFFFFF)
        p.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    else
        p.value = static_cast<double>(v);
    return p;
}

ParsedNumber ParseNumber(std::string_view s) {
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return ParseRadixNumber(s, 16);
        if (s[1] == 'O' || s[1] == 'o') return ParseRadixNumber(s, 8);
    }
    ParsedNumber p;
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept apart because from_chars does not accept a leading "+".
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (digits == 0) return p;
    std::string number(s.substr(mantissaStart, i - mantissaStart));
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is gathered on the side and joined only when it has a digit. "5E" therefore
        // gives 5 with length 1, which LeadingNumber accepts and NumberText refuses. Writing "E"
        // also turns a "D" into what from_chars understands.
        std::size_t j = i + 1;
        std::string exponent = "E";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            exponent += s[j++];
        }
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
            number += exponent;
            i = j;
        }
    }
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    // from_chars leaves v untouched when the result does not fit, so the exponent's sign decides:
    // 1E400 becomes infinity, 1E-400 becomes 0.
    if (ec == std::errc::result_out_of_range)
        v = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    p.value = negative ? -v : v;
    p.length = i;
    p.found = true;
    return p;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t') packed += c;
    return ParseNumber(packed).value;
}

std::optional<double> NumberText(std::string_view text) {
    ParsedNumber p = ParseNumber(text);
    if (!p.found || p.length != text.size()) return std::nullopt;
    return p.value;
}

double RoundHalfEven(double value) {
    double lower = std::floor(value);
    double diff = value - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    // Exactly halfway, the even neighbour wins. For -2.5 lower is -3, which is odd, so the result
    // is -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<Int16> ToInt16(double value) {
    if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;  // NaN fails too
    // The cast cuts off the fraction, so 2.7 gives 2; round first where that matters.
    return static_cast<Int16>(value);
}

std::string SingleText(Single value) {
    // Infinity and NaN have no spelling in the file and are written as 0; negative zero loses its
    // sign here too.
    if (!std::isfinite(value) || value == 0) return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return std::string(text.substr(a, b - a));
}

}  // namespace zob
