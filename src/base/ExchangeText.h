// Character sets and small text steps shared by the exchange parsers.
#pragma once

#include <string>
#include <string_view>

#include "base/TextRoutines.h"

namespace zob {

// The set of letters, the blank and digits, in the order whose positions the parsers speak of:
// letters 1-26, blank 27, digits 28-37 ("1".."9", "0").
inline constexpr std::string_view kLettersBlankDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 1234567890";

constexpr bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool HasDigit(std::string_view s) {
    for (const char c : s)
        if (IsDigit(c)) return true;
    return false;
}
constexpr bool HasLetter(std::string_view s) {
    for (const char c : s)
        if (IsLetter(c)) return true;
    return false;
}

// Without leading blanks (TrimBlanks, both ends, is core's).
std::string TrimLeadingBlanks(std::string_view s);
// Capitals of the Windows-1252 lower-case letters, accented ones included.
std::string UpperCase(std::string_view s);
// Only the characters of s that `keep` accepts, in order.
template <typename Pred>
std::string KeepOnly(std::string_view s, Pred keep) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (keep(c)) out += c;
    return out;
}
// s cut to its first n characters.
inline std::string Left(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, n));
}
// s padded with blanks on the right to n characters; a longer s stays whole.
std::string PadRight(std::string_view s, std::size_t n);
// A number as the system shows it: a leading blank where a minus sign would stand (" 12", "-3").
std::string NumberText(long v);
// v in decimal digits with "0"s in front up to n characters: 905 -> "0905".
std::string ZeroPadded(long v, std::size_t n);
// s padded with blanks on the left to n characters; a longer s stays whole.
std::string PadLeft(std::string_view s, std::size_t n);

}  // namespace zob
