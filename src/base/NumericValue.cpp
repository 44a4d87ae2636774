/*
 * Reads numbers from the start of a text, rounds them to 16 bits and writes a Single back as text.
 * One parser serves the three reading functions and returns the value, the characters it took and
 * whether a number was found. NumericValue and TextAfterNumber strip blanks before parsing, while
 * NumericValueOfWholeText parses the text as given. Parsing and writing use from_chars and
 * to_chars, so the locale has no influence.
 */
#include "base/NumericValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zob {

namespace {

// When found is false, value stays 0, which is what NumericValue returns for a text without a
// number.
struct ParsedNumber {
    double value = 0;
    std::size_t length = 0;  // characters taken
    bool found = false;
};

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no digit in this base, so an 8 ends an octal number.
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

// "&H..." or "&O...": like the integer literals these texts come from, a 16-bit pattern first, then
// a 32-bit one.
ParsedNumber ParseRadixNumber(std::string_view s, int base) {
    ParsedNumber p;
    std::uint64_t v = 0;
    bool tooBig = false;
    // Starts behind the "&" and the base letter.
    std::size_t i = 2;
    for (; i < s.size(); ++i) {
        int d = DigitValue(s[i], base);
        if (d < 0) break;
        // Tested before multiplying: up to this limit, v * 16 + 15 still fits 64 bits. Past it the
        // remaining digits are still consumed, so that length covers the whole number.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4))
            tooBig = true;
        else
            v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        p.found = true;
    }
    p.length = i;
    // A bare "&H" is no number, and TextAfterNumber then returns it whole.
    if (!p.found) return p;
    // The size of the value picks the width, not the count of digits: &H8000 is -32768, &H10000 is
    // 65536 and &HFFFFFFFF is -1.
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

// The number at the start of s, which holds no blanks.
ParsedNumber ParseNumber(std::string_view s) {
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return ParseRadixNumber(s, 16);
        if (s[1] == 'O' || s[1] == 'o') return ParseRadixNumber(s, 8);
    }
    ParsedNumber p;
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept apart and applied at the end, because from_chars does not accept a leading
    // "+".
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < s.size() && IsDecimalDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDecimalDigit(s[i])) ++i, ++digits;
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (digits == 0) return p;
    std::string number(s.substr(mantissaStart, i - mantissaStart));
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // j looks ahead while i stays at the exponent letter until a digit is seen, so "5E+" is 5
        // with "E+" left over. The letter is always passed on as "E", since from_chars does not
        // know "D".
        std::size_t j = i + 1;
        std::string exponent = "E";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            exponent += s[j++];
        }
        if (j < s.size() && IsDecimalDigit(s[j])) {
            while (j < s.size() && IsDecimalDigit(s[j])) exponent += s[j++];
            number += exponent;
            i = j;
        }
    }
    // from_chars, unlike strtod, does not follow the locale's decimal point.
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    // from_chars leaves v unchanged when out of range, so the exponent's sign decides: "1E999"
    // becomes infinity, "1E-999" becomes 0.
    if (ec == std::errc::result_out_of_range)
        v = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    p.value = negative ? -v : v;
    p.length = i;
    p.found = true;
    return p;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string WithoutBlanks(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) packed += c;
    return packed;
}

}  // namespace

double NumericValue(std::string_view text) {
    return ParseNumber(WithoutBlanks(text)).value;
}

std::string TextAfterNumber(std::string_view text) {
    const std::string packed = WithoutBlanks(text);
    const ParsedNumber p = ParseNumber(packed);
    // length counts characters of the packed text, so the cut must be made there and not in the
    // original.
    return packed.substr(p.found ? p.length : 0);
}

std::optional<double> NumericValueOfWholeText(std::string_view text) {
    // Blanks are kept here: in "1 2" the parser stops after one character, the lengths differ and
    // the result is none.
    ParsedNumber p = ParseNumber(text);
    if (!p.found || p.length != text.size()) return std::nullopt;
    return p.value;
}

Int16 ToInt16(double value) {
    // NaN would pass both range checks below, and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    // The range is checked before the cast, which is undefined for a value that does not fit.
    // Infinities end at the limits too.
    if (r < std::numeric_limits<Int16>::min()) return std::numeric_limits<Int16>::min();
    if (r > std::numeric_limits<Int16>::max()) return std::numeric_limits<Int16>::max();
    return static_cast<Int16>(r);
}

bool FitsInt16(double value) {
    // Rounding comes first, so 32767.4 fits while 32767.5 becomes 32768 and does not.
    double r = std::nearbyint(value);
    return r >= std::numeric_limits<Int16>::min() && r <= std::numeric_limits<Int16>::max();  // NaN fails
}

std::string SingleText(Single value) {
    // The test for 0 also catches negative zero, which would otherwise come out as "-0".
    if (!std::isfinite(value) || value == 0) return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    // Only a leading zero goes: "0.25" becomes ".25", while "10.5" stays as it is.
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

}  // namespace zob
