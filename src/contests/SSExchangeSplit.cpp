#include "contests/SSExchangeSplit.h"

#include "base/ExchangeText.h"
#include "contests/SSSections.h"

namespace zob {

namespace {

// In the call character set everything that is not a letter counts as a digit: "0".."9" and "/".
constexpr bool CountsAsDigit(char c) {
    return IsDigit(c) || c == '/';
}

bool IsPrecedence(char c) {
    return c == 'A' || c == 'B' || c == 'Q' || c == 'M' || c == 'S' || c == 'U';
}

bool IsSection(const ReferenceTables& ref, const std::string& section) {
    return SSRowOfSpelling(ref, section) != 0;
}

std::string KeepCallCharacters(const std::string& upper) {
    const int L0 = static_cast<int>(upper.size());
    std::string out;
    for (int k = 1; k <= L0; ++k) {
        char c = upper[k - 1];
        if (IsLetter(c) || IsDigit(c) || (c == '/' && k >= 3 && k < L0 - 4)) out += c;
    }
    return out;
}

// A copied call: letters, digits and "/", at least one letter and one digit, and not two digits at
// its start (no call begins so: "72CT" is a check and section typed again, 3DA0RU and 4X4AA are calls).
bool ShapedLikeACall(const std::string& text) {
    bool letter = false, digit = false;
    for (char c : text) {
        letter = letter || IsLetter(c);
        digit = digit || IsDigit(c);
    }
    const bool twoDigitsFirst = text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1]);
    return letter && digit && !twoDigitsFirst;
}

// The length of a check and section at the end of the text (two digits or "/", then the letters of a
// section), 0 when it does not end so.
std::size_t CheckAndSectionAtEnd(const ReferenceTables& ref, const std::string& text) {
    std::size_t letters = 0;
    while (letters < 5 && letters < text.size() && IsLetter(text[text.size() - 1 - letters])) ++letters;
    if (letters == 0 || text.size() < letters + 2) return 0;
    const std::size_t start = text.size() - letters - 2;
    if (!CountsAsDigit(text[start]) || !CountsAsDigit(text[start + 1])) return 0;
    return IsSection(ref, text.substr(start + 2)) ? letters + 2 : 0;
}

}  // namespace

SSExchangeSplit SplitSSExchange(const ReferenceTables& ref, const std::string& exchangeField) {
    SSExchangeSplit s;
    const std::string upper = UpperCase(exchangeField);
    s.fieldLength = static_cast<int>(upper.size());
    const std::string text = KeepCallCharacters(upper);
    auto fail = [&s](SSExchangeFault f) {
        s.fault = f;
        return s;
    };

    std::size_t nrLen = 0;
    while (nrLen < 4 && nrLen < text.size() && CountsAsDigit(text[nrLen])) ++nrLen;
    if (nrLen == 0) return fail(SSExchangeFault::NoNumber);
    s.number = text.substr(0, nrLen);
    if (nrLen == text.size()) return fail(SSExchangeFault::NumberOnly);
    // A fifth digit of the number lands on the precedence and is refused there.
    s.precedence = text[nrLen];
    if (!IsPrecedence(s.precedence)) return fail(SSExchangeFault::Precedence);
    std::string rest = text.substr(nrLen + 1);
    if (rest.size() < 4) return fail(SSExchangeFault::TooShort);

    // Section: up to five characters read backwards; a digit may only be the very last.
    for (std::size_t k = 0; k < 5 && k < rest.size(); ++k) {
        char c = rest[rest.size() - 1 - k];
        if (IsLetter(c) || k == 0)
            s.section.insert(s.section.begin(), c);
        else if (k == 1)
            return fail(SSExchangeFault::DigitInSection);
        else
            break;
    }
    if (!IsSection(ref, s.section)) return fail(SSExchangeFault::UnknownSection);
    rest.resize(rest.size() - s.section.size());

    // Check: the two characters in front of the section, read backwards.
    if (rest.size() < 2) return fail(SSExchangeFault::CheckTooShort);
    for (int d = 0; d < 2; ++d) {
        if (!CountsAsDigit(rest[rest.size() - 1 - d])) {
            s.checkLetterDistance = d;
            return fail(SSExchangeFault::LetterInCheck);
        }
    }
    s.check = rest.substr(rest.size() - 2);
    // A check and section typed again after the first ones replace them: the last of each wins, and
    // the earlier ones are no part of a copied call.
    std::string call = rest.substr(0, rest.size() - 2);
    while (const std::size_t n = CheckAndSectionAtEnd(ref, call)) call.resize(call.size() - n);
    if (ShapedLikeACall(call)) s.call = call;
    return s;
}

}  // namespace zob
