#include "refdata/CallForm.h"

#include <algorithm>

#include "base/ExchangeText.h"
#include "refdata/CallDesignators.h"

namespace zob {

namespace {

constexpr std::size_t kMaxPrefix = 3, kMaxSuffix = 4, kMaxAreaPrefix = 4;

bool AllLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), IsLetter);
}

// The home call's prefix with its digits: "K1" of "K1ABC", "OL80" of "OL80GOLD".
std::string_view HomePrefix(std::string_view home) {
    std::size_t end = home.size();
    while (end > 0 && IsLetter(home[end - 1])) --end;
    return home.substr(0, end);
}

}  // namespace

bool IsHomeCall(std::string_view s) {
    std::size_t end = s.size(), suffix = end;
    while (suffix > 0 && IsLetter(s[suffix - 1])) --suffix;
    if (suffix == end || end - suffix > kMaxSuffix) return false;
    std::size_t digits = suffix;
    while (digits > 0 && IsDigit(s[digits - 1])) --digits;
    if (digits == suffix) return false;
    const std::string_view prefix = s.substr(0, digits);
    return !prefix.empty() && prefix.size() <= kMaxPrefix && HasLetter(prefix);
}

bool IsCallPrefix(std::string_view s) {
    if (s.empty() || s.size() > kMaxAreaPrefix || !HasLetter(s)) return false;
    if (AllLetters(s)) return s.size() <= 2;
    if (s.size() == 2 && IsDigit(s[0]) && IsLetter(s[1])) return true;
    return IsDigit(s.back());
}

std::vector<std::string_view> SlashParts(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = s.find('/', start)) != std::string_view::npos; start = slash + 1)
        parts.push_back(s.substr(start, slash - start));
    parts.push_back(s.substr(start));
    return parts;
}

std::string_view HomeCallPart(std::string_view call) {
    const std::string_view c = WithoutOperatingDesignators(call);
    const std::vector<std::string_view> p = SlashParts(c);
    if (p.size() == 1) return c;
    if (p.size() >= 2 && IsCallPrefix(p[0]) && IsHomeCall(p[1])) return p[1];
    for (std::string_view part : p)
        if (IsHomeCall(part)) return part;
    return {};
}

std::string CallPlace(std::string_view call) {
    const std::string_view c = WithoutOperatingDesignators(call);
    const std::vector<std::string_view> p = SlashParts(c);
    if (p.size() == 1) return std::string(c);
    // A prefix in front: "VK/K1ABC", "F/K1ABC/P".
    if (IsCallPrefix(p[0]) && IsHomeCall(p[1])) return std::string(p[0]);
    if (IsHomeCall(p[0]) && p.size() == 2) {
        const std::string_view after = p[1];
        if (after.size() == 1 && IsDigit(after[0])) {
            std::string area(HomePrefix(p[0]));
            area.back() = after[0];
            return area;
        }
        if (IsCallPrefix(after)) return std::string(after);
    }
    return std::string(HomeCallPart(c));
}

}  // namespace zob
