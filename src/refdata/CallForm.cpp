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

// A text of no call's form still names a place by its longest part holding a letter and a digit, else
// its longest part holding a letter ("VK1ANZAC/QQ": VK1ANZAC, "6/ABC": ABC), so that whatever the
// operator logs as an unusual call has a country to look up and a WPX prefix; none without a letter.
PlaceReading LongestPart(const std::vector<std::string_view>& parts) {
    std::string_view best;
    int bestRank = 0;
    for (std::string_view part : parts) {
        const int rank = HasLetter(part) ? (HasDigit(part) ? 2 : 1) : 0;
        if (rank > bestRank || (rank == bestRank && rank > 0 && part.size() > best.size())) {
            best = part;
            bestRank = rank;
        }
    }
    return bestRank > 0 ? Place(best, PlaceForm::Call) : PlaceReading{};
}

}  // namespace

std::string CallRulePrefix(std::string_view c) {
    for (std::size_t k = c.size(); k >= 2; --k)
        if (IsDigit(c[k - 1])) return std::string(c.substr(0, k));
    return std::string(c.substr(0, 2)) + "0";
}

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
    const std::string_view c = WithoutDesignatorsAndMarks(call);
    const std::vector<std::string_view> p = SlashParts(c);
    if (p.size() == 1) return c;
    if (p.size() >= 2 && IsCallPrefix(p[0]) && IsHomeCall(p[1])) return p[1];
    for (std::string_view part : p)
        if (IsHomeCall(part)) return part;
    return {};
}

PlaceReading ReadCallPlace(std::string_view call, const PrefixAliasTest& isPrefixAlias) {
    const std::string_view c = WithoutDesignatorsAndMarks(call);
    // A designator's or licence mark's letter is no letter of a call: "12/P" names no place.
    if (!c.empty() && !HasLetter(c)) return {};
    const std::vector<std::string_view> p = SlashParts(c);
    if (p.size() == 1) return Place(c, PlaceForm::Call);
    const std::string_view a = p[0], b = p[1];
    const bool two = p.size() == 2;
    auto alias = [&isPrefixAlias](std::string_view s) { return !s.empty() && isPrefixAlias(s); };
    // An area digit after any call, of a usual form or not ("VK1ANZAC/6" is VK6): the call rule's
    // prefix of the call with its digit replaced.
    if (two && HasLetter(a) && b.size() == 1 && IsDigit(b[0])) {
        std::string area = CallRulePrefix(a);
        area.back() = b[0];
        return Place(area, PlaceForm::Area);
    }
    // Words that name no place: the home call is the place.
    if (IsOneOf(a, {"A", "P", "J"}) && IsHomeCall(b)) return Place(b, PlaceForm::Call);
    // A prefix of the file, in front of the call or after it, is the place as written, also where it
    // has a call's form ("VK9X/W1AB" is VK9X as "W1AB/VK9X" is). Where both parts are prefixes, the
    // shorter is the place, the one after the call on a tie: "9A/UF0B" is Croatia, "KH7K/W7" the USA.
    const bool bIsPrefix = alias(b) || IsCallPrefix(b);
    if (alias(a) && HasLetter(b) && (!bIsPrefix || a.size() < b.size())) return Place(a, PlaceForm::Prefix);
    if (two && alias(b) && HasLetter(a)) return Place(b, PlaceForm::Prefix);
    if (two && TwoWholeCalls(a, b)) return Place(a, PlaceForm::FirstCall);
    // The forms: a prefix or a shorter designator in front, a prefix after.
    if (HasLetter(a) && IsHomeCall(b) &&
        (IsCallPrefix(a) || a.size() < b.size() || IsVP2Prefix(a)))
        return Place(a, PlaceForm::Prefix);
    if (two && IsHomeCall(a) && (IsCallPrefix(b) || (b.size() < a.size() && HasLetter(b) && HasDigit(b))))
        return Place(b, PlaceForm::Prefix);
    const std::string_view home = HomeCallPart(c);
    return home.empty() ? LongestPart(p) : Place(home, PlaceForm::Call);
}

}  // namespace zob
