/*
 * Trims, tests and formats short texts. The functions are independent of each other and keep no
 * state.
 */
#include "base/TextRoutines.h"

#include <cmath>
#include <cstdio>

namespace zob {

std::string TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

bool HasNoLetters(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    // A text that is empty or all blanks gives n = 0 and so counts as having no letters.
    std::size_t n = first == std::string::npos ? 0 : text.find_last_not_of(' ') - first + 1;
    for (std::size_t i = 0; i < n && i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') return false;
    return true;
}

std::string FormatRate(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

std::string MinutesToHM(float minutes) {
    // nearbyint rounds a half to the even neighbour under the default rounding mode.
    long m = static_cast<long>(std::nearbyint(static_cast<double>(minutes)));
    // Splits the already rounded total: 119.7 becomes 120 and shows as "2:00", not "1:60".
    long h = m / 60;
    long mm = m - h * 60;
    if (mm < 0) mm = -mm;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", h, mm);
    std::string s = buf;
    // Compared after rounding, so 0.4 minutes also shows as "--".
    return s == "0:00" ? "--" : s;
}

}  // namespace zob
