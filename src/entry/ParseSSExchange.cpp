#include "core/NumericValue.h"
#include "entry/DupeBanner.h"
#include "entry/Dupecheck.h"
#include "entry/ExchangeParsers.h"
#include "entry/ExchangeText.h"

namespace zob {

namespace {

constexpr bool CountsAsDigit(char c) {
    return IsDigit(c) || c == '/';
}

bool IsPrecedence(char c) {
    return c == 'A' || c == 'B' || c == 'Q' || c == 'M' || c == 'S' || c == 'U';
}

bool IsSection(const ReferenceTables& ref, const std::string& section) {
    for (int row = 1; row <= 83; ++row)
        for (int col = 1; col <= 3; ++col)
            if (ref.SSMults(row, col) == section) return true;
    return false;
}

// Letters and digits; a "/" only where it can stand inside a call (not in the first two or the
// last five characters of the field).
std::string KeepCallCharacters(const std::string& upper) {
    const int L0 = static_cast<int>(upper.size());
    std::string out;
    for (int k = 1; k <= L0; ++k) {
        char c = upper[k - 1];
        if (IsLetter(c) || IsDigit(c) || (c == '/' && k >= 3 && k < L0 - 4)) out += c;
    }
    return out;
}

// The copied call differs from the call field: it replaces the call and is checked for a dupe.
void TakeCopiedCall(EntryContext& ctx, const std::string& call) {
    ctx.st.calls.CurCall = call;
    ctx.view.SetFieldText(EntryField::Call, call);
    Dupecheck(ctx, ctx.st.calls.CurCall);
    if (ctx.st.calls.DupeFound) {
        ctx.view.SetCallFieldColour(kCallColourDupe);
        DupeLabelShow(ctx);
    }
}

}  // namespace

void ParseSSExchange(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    // Not trimmed: the selections count the blanks around the text.
    std::string upper = UpperCase(ctx.view.FieldText(EntryField::Exchange));
    const int L0 = static_cast<int>(upper.size());
    std::string text = KeepCallCharacters(upper);
    const std::size_t L = text.size();

    // Number: digits (and "/") among the first four characters, up to the first letter.
    std::size_t nrLen = 0;
    while (nrLen < 4 && nrLen < L && CountsAsDigit(text[nrLen])) ++nrLen;
    if (nrLen == 0) {
        RefuseExchange(ctx, "Exchange must begin with a number", 0, 1);
        return;
    }
    if (nrLen == L) {
        RefuseExchange(ctx, "Incomplete Exchange", L0, 0);
        return;
    }
    // A fifth digit of the number lands here and is refused.
    const char prec = text[nrLen];
    if (!IsPrecedence(prec)) {
        RefuseExchange(ctx, "Precedence Error -- Must be A, B, M, Q, S, or U", static_cast<int>(nrLen), 1);
        return;
    }
    std::string rest = text.substr(nrLen + 1);
    if (rest.size() < 4) {
        RefuseExchange(ctx, "Multiplier or Check Error", L0, 0);
        return;
    }

    // Section: up to five characters read backwards from the end; a digit may only be the last.
    std::string section;
    for (std::size_t k = 0; k < 5 && k < rest.size(); ++k) {
        char c = rest[rest.size() - 1 - k];
        if (IsLetter(c) || k == 0) {
            section.insert(section.begin(), c);
        } else if (k == 1) {
            RefuseExchange(ctx, "Multiplier error", L0 - 1, 1);
            return;
        } else {
            break;
        }
    }
    const int secLen = static_cast<int>(section.size());
    if (!IsSection(ctx.st.ref, section)) {
        RefuseExchange(ctx, "Multiplier is Invalid.", L0 - secLen, secLen);
        return;
    }
    rest.resize(rest.size() - section.size());

    // Check: the two characters in front of the section, read backwards.
    if (rest.size() < 2) {
        RefuseExchange(ctx, "Check error", L0 - secLen, secLen);
        return;
    }
    for (int d = 0; d < 2; ++d) {
        if (!CountsAsDigit(rest[rest.size() - 1 - d])) {
            RefuseExchange(ctx, "Check Error", L0 - secLen - d - 1, 1);
            return;
        }
    }
    std::string check = rest.substr(rest.size() - 2);
    std::string copiedCall = rest.substr(0, rest.size() - 2);

    ctx.st.entry.RcvSSNr = ToInt16(NumericValue(text.substr(0, nrLen)));
    ctx.st.entry.RcvSSPrec = std::string(1, prec);
    ctx.st.entry.RcvSSCheck = check;
    ctx.st.entry.RcvSSSection = section;

    // Shorter text between precedence and check is no call.
    if (copiedCall.size() >= 4 && copiedCall != TrimBlanks(ctx.view.FieldText(EntryField::Call)))
        TakeCopiedCall(ctx, copiedCall);
}

}  // namespace zob
