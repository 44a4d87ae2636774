#include "refdata/CallForm.h"

#include <algorithm>
#include <initializer_list>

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

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), s) != words.end();
}

// VP2M, VP2E and VP2V (Montserrat, Anguilla, the British Virgin Islands) have a call's form but stand
// in front of a call as prefixes.
bool IsVP2Prefix(std::string_view a) {
    return IsOneOf(a, {"VP2M", "VP2E", "VP2V"});
}

// Two whole calls of equal length ("VK9X/W1AB"): the first is read as the place.
bool TwoWholeCalls(std::string_view a, std::string_view b) {
    return a.size() == b.size() && IsHomeCall(a) && IsHomeCall(b) && !IsVP2Prefix(a);
}

PlaceReading Place(std::string_view text, PlaceForm form) {
    return PlaceReading{std::string(text), form};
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

PlaceReading ReadCallPlace(std::string_view call, const PrefixAliasTest& isPrefixAlias) {
    const std::string_view c = WithoutOperatingDesignators(call);
    const std::vector<std::string_view> p = SlashParts(c);
    if (p.size() == 1) return Place(c, PlaceForm::Call);
    const std::string_view a = p[0], b = p[1];
    const bool two = p.size() == 2;
    auto alias = [&isPrefixAlias](std::string_view s) { return !s.empty() && isPrefixAlias(s); };
    if (two && IsHomeCall(a) && b.size() == 1 && IsDigit(b[0])) {
        std::string area(HomePrefix(a));
        area.back() = b[0];
        return Place(area, PlaceForm::Area);
    }
    // Words that name no place: the home call is the place.
    if (IsOneOf(a, {"A", "P", "J"}) && IsHomeCall(b)) return Place(b, PlaceForm::Call);
    if (two && IsHomeCall(a) && IsOneOf(b, {"J", "N", "T"})) return Place(a, PlaceForm::Call);
    // A prefix of the file, in front of the call or after it. Where both parts are prefixes, the
    // shorter is the place, the one after the call on a tie: "9A/UF0B" is Croatia, "KH7K/W7" the USA.
    const bool bIsPrefix = alias(b) || IsCallPrefix(b);
    if (alias(a) && HasLetter(b) && (!bIsPrefix || a.size() < b.size()))
        return Place(a, TwoWholeCalls(a, b) ? PlaceForm::FirstCall : PlaceForm::Prefix);
    if (two && alias(b) && HasLetter(a)) return Place(b, PlaceForm::Prefix);
    if (two && TwoWholeCalls(a, b)) return Place(a, PlaceForm::FirstCall);
    // The forms: a prefix or a shorter designator in front, a prefix after.
    if (HasLetter(a) && IsHomeCall(b) &&
        (IsCallPrefix(a) || a.size() < b.size() || IsVP2Prefix(a)))
        return Place(a, PlaceForm::Prefix);
    if (two && IsHomeCall(a) && (IsCallPrefix(b) || (b.size() < a.size() && HasLetter(b) && HasDigit(b))))
        return Place(b, PlaceForm::Prefix);
    const std::string_view home = HomeCallPart(c);
    return home.empty() ? PlaceReading{} : Place(home, PlaceForm::Call);
}

}  // namespace zob
