#include "entry/SSExchangeCall.h"

#include <string_view>

#include "core/TextFile.h"

namespace zob {

namespace {

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
// In the call character set, everything that is not a letter counts as a digit: "0".."9" and "/".
bool IsDigitClass(char c) {
    return (c >= '0' && c <= '9') || c == '/';
}

bool IsSection(const ReferenceTables& ref, const std::string& s) {
    for (int i = 1; i <= 83; ++i)
        if (ref.SSMults(i, 1) == s || ref.SSMults(i, 2) == s || ref.SSMults(i, 3) == s) return true;
    return false;
}

}  // namespace

std::string FindCallInSSExchange(const ReferenceTables& ref, const std::string& exchangeField,
                                 const std::string& callField) {
    // 1-2. Upper case; only the call character set; "/" only at positions 3 .. length - 5.
    std::string upper = exchangeField;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    const int len = static_cast<int>(upper.size());
    std::string x;
    for (int k = 1; k <= len; ++k) {
        char c = upper[k - 1];
        if (c == '/') {
            if (k >= 3 && k <= len - 5) x.push_back(c);
        } else if (IsLetter(c) || (c >= '0' && c <= '9')) {
            x.push_back(c);
        }
    }
    // 3. Serial number: up to 4 leading digits; it must not be everything.
    if (x.empty() || IsLetter(x[0])) return "";
    std::size_t n = 0;
    while (n < x.size() && n < 4 && IsDigitClass(x[n])) ++n;
    if (n == x.size()) return "";
    x = x.substr(n);
    // 4. Precedence.
    if (std::string_view("ABQMSU").find(x[0]) == std::string_view::npos) return "";
    x = x.substr(1);
    if (x.size() < 4) return "";
    // 5. Section, backwards from the end, at most 5 characters.
    std::string section;
    for (int k = 0; k <= 4 && k < static_cast<int>(x.size()); ++k) {
        char c = x[x.size() - 1 - k];
        if (IsLetter(c)) {
            section.insert(section.begin(), c);
        } else if (k == 0) {
            section.insert(section.begin(), c);
        } else if (k == 1) {
            return "";
        } else {
            break;
        }
    }
    if (!IsSection(ref, section)) return "";
    x = x.substr(0, x.size() - section.size());
    // 6. Check: two digits.
    if (x.size() < 2 || !IsDigitClass(x[x.size() - 1]) || !IsDigitClass(x[x.size() - 2])) return "";
    x = x.substr(0, x.size() - 2);
    // 7. The call.
    std::string c(TrimBlanks(callField));
    if (x != c && x.size() > 3) return x;
    return "";
}

}  // namespace zob
