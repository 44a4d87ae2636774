/*
 * Text helpers that build a new string and leave the caller's text unchanged. They count and
 * change single bytes, which are whole characters in Windows-1252 but not in UTF-8.
 */
#include "base/ExchangeText.h"

namespace zob {

std::string TrimLeadingBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        // 0xF7 is the division sign amid the accented letters; without the exception it would turn
        // into 0xD7, the multiplication sign.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<unsigned char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)  // s, oe, z with caron / ligature
            c = static_cast<unsigned char>(c - 0x10);
        else if (c == 0xFF)  // y diaeresis
            c = 0x9F;
        ch = static_cast<char>(c);
    }
    return out;
}

std::string PadRight(std::string_view s, std::size_t n) {
    std::string out(s);
    // The size test also keeps the unsigned subtraction from wrapping when the text is longer than
    // n.
    if (out.size() < n) out.append(n - out.size(), ' ');
    return out;
}

std::string PadLeft(std::string_view s, std::size_t n) {
    std::string out(s);
    if (out.size() < n) out.insert(0, n - out.size(), ' ');
    return out;
}

std::string NumberText(long v) {
    std::string s(v < 0 ? 0 : 1, ' ');
    s += std::to_string(v);
    return s;
}

std::string ZeroPadded(long v, std::size_t n) {
    std::string s = std::to_string(v);
    if (s.size() < n) s.insert(0, n - s.size(), '0');
    return s;
}

}  // namespace zob
