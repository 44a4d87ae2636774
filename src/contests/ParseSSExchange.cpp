/*
 * Turns the split SS exchange into entry fields, or into a refusal that selects the faulty text.
 * SplitSSExchange does the parsing and reports the first fault it meets; nothing is stored in the
 * received fields unless there is none. A call found inside the exchange is handed back separately
 * through the CallSplit.
 */
#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "contests/SSExchangeSplit.h"

namespace zob {

namespace {

// Tells the operator what is wrong and selects it. Selections count in the field's text as typed.
void Refuse(EntryContext& ctx, const SSExchangeSplit& s) {
    const int L0 = s.fieldLength;
    const int secLen = static_cast<int>(s.section.size());
    switch (s.fault) {
        case SSExchangeFault::None:
            break;
        case SSExchangeFault::NoNumber:
            RefuseExchange(ctx, "Exchange must begin with a number", 0, 1);
            break;
        case SSExchangeFault::NumberOnly:
            RefuseExchange(ctx, "Incomplete Exchange", L0, 0);
            break;
        case SSExchangeFault::Precedence:
            // The precedence directly follows the number, so the number's length is its position.
            RefuseExchange(ctx, "Precedence Error -- Must be A, B, M, Q, S, or U",
                           static_cast<int>(s.number.size()), 1);
            break;
        case SSExchangeFault::TooShort:
            RefuseExchange(ctx, "Multiplier or Check Error", L0, 0);
            break;
        case SSExchangeFault::DigitInSection:
            RefuseExchange(ctx, "Multiplier error", L0 - 1, 1);
            break;
        case SSExchangeFault::UnknownSection:
            RefuseExchange(ctx, "Multiplier is Invalid.", L0 - secLen, secLen);
            break;
        case SSExchangeFault::CheckTooShort:
            RefuseExchange(ctx, "Check error", L0 - secLen, secLen);
            break;
        case SSExchangeFault::LetterInCheck:
            // Counted back from the end: in "12AX7CT" the length 7, less 2 for the section, 1 for
            // the distance and 1 more, gives 3, the "X".
            RefuseExchange(ctx, "Check Error", L0 - secLen - s.checkLetterDistance - 1, 1);
            break;
    }
}

}  // namespace

void ParseSSExchange(EntryContext& ctx, CallSplit& split) {
    BeginExchangeParse(ctx);
    // Cleared before parsing, so a refused exchange cannot leave the previous contact's call
    // behind.
    split.SSCopiedCall.clear();
    // Not trimmed: the selections count the blanks around the text.
    const SSExchangeSplit s = SplitSSExchange(ctx.st.ref, ctx.view.FieldText(EntryField::Exchange));
    if (s.fault != SSExchangeFault::None) {
        Refuse(ctx, s);
        return;
    }
    EntryState& e = ctx.st.entry;
    e.RcvSSNr = ToInt16(NumericValue(s.number));
    e.RcvSSPrec = std::string(1, s.precedence);
    e.RcvSSCheck = s.check;
    e.RcvSSSection = s.section;

    // Shorter text between precedence and check is no call.
    if (s.call.size() >= 4 && s.call != TrimBlanks(ctx.view.FieldText(EntryField::Call)))
        split.SSCopiedCall = s.call;
}

}  // namespace zob
