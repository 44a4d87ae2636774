#include "refdata/WPXPrefix.h"

#include <array>
#include <string>

#include "refdata/CallDesignators.h"
#include "refdata/CallForm.h"

namespace zob {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Licence-class marks after a call, no prefix either; the operating designators are taken off first.
constexpr std::array<std::string_view, 3> SuffixWords = {"J", "N", "T"};
constexpr std::array<std::string_view, 5> WordsBefore = {"A", "P", "J", "M", "MM"};

template <std::size_t N>
bool IsOneOf(std::string_view s, const std::array<std::string_view, N>& words) {
    for (auto w : words)
        if (s == w) return true;
    return false;
}

// The prefix of a call as it stands: the call up to its last digit (position 1 never counts); no
// digit: two characters and "0".
std::string CallRule(std::string_view c) {
    for (std::size_t k = c.size(); k >= 2; --k)
        if (IsDigit(c[k - 1])) return std::string(c.substr(0, k));
    return std::string(c.substr(0, 2)) + "0";
}

// The prefix that a designator P, the part of call C before or after its "/", gives.
std::string DesignatorRule(std::string_view p, std::string_view c) {
    if (p.empty()) return CallRule(c);
    if (p.size() == 1) {
        if (IsDigit(p[0])) {
            // An area digit: the prefix of the call in front of "/digit", its digit replaced.
            std::string r = CallRule(c.substr(0, c.size() >= 2 ? c.size() - 2 : 0));
            if (!r.empty()) r.back() = p[0];
            return r;
        }
        return std::string(p) + "0";
    }
    if (IsDigit(p[p.size() - 1]) || IsDigit(p[p.size() - 2])) return std::string(p);
    return std::string(p) + "0";
}

}  // namespace

std::string GetWPXPrefix(std::string_view call) {
    // "K1ABC/QRP" counts K1, "K1ABC/6/AM" K6.
    const std::string_view c = WithoutOperatingDesignators(call);
    std::string p;
    std::size_t slash = c.find('/');
    if (slash == std::string_view::npos) {
        p = CallRule(c);
    } else {
        std::string_view before = c.substr(0, slash);
        std::string_view after = c.substr(slash + 1);
        if (before.size() < after.size()) {
            if (IsOneOf(before, WordsBefore))
                p = CallRule(after);
            else
                p = DesignatorRule(before, c);
        } else if (before.size() == after.size() &&
                   (before == "VP2M" || before == "VP2E" || before == "VP2V")) {
            p = std::string(before);
        } else if (IsOneOf(after, SuffixWords)) {
            p = CallRule(c);
        } else {
            p = DesignatorRule(after, c);
        }
    }
    // A text of no call's form, taken after the question about it ("6/K1ABC", "K1ABC/P/Q"), would give a
    // prefix holding a "/": it counts the prefix of its home call, or none.
    if (p.find('/') != std::string::npos) {
        const std::string_view home = HomeCallPart(c);
        p = home.empty() ? std::string() : CallRule(home);
    }
    if (p == "C6A") p = "C6";
    return p;
}

}  // namespace zob
