#include "entry/CommitExchange.h"

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "entry/DupeBanner.h"
#include "entry/Dupecheck.h"
#include "entry/ExchangePrefill.h"

namespace zob {

namespace {

void SelectWholeExchange(EntryContext& ctx) {
    ctx.view.SelectInField(EntryField::Exchange, 0, ExchangeFieldLength(ctx));
    ctx.view.FocusField(EntryField::Exchange);
}

void ReportWPXRefusal(EntryContext& ctx, const CallSplit& split) {
    ShowWPXNumberRefusal(ctx.prompt);
    int n = ToInt16(NumericValue(split.WPXNr));
    int callLength = static_cast<int>(TrimBlanks(ctx.view.FieldText(EntryField::Call)).size());
    if (n > 0 && n <= callLength) {
        // The bad serial was typed at the end of the call: select those digits there.
        ctx.view.SelectInField(EntryField::Call, callLength - n, n);
        ctx.view.FocusField(EntryField::Call);
    } else {
        SelectWholeExchange(ctx);
    }
}

// A Sweepstakes call copied into the exchange replaces the call and is checked for a dupe.
void TakeCopiedCall(EntryContext& ctx, const CallSplit& split) {
    if (split.SSCopiedCall.empty()) return;
    ctx.st.calls.CurCall = split.SSCopiedCall;
    ctx.view.SetFieldText(EntryField::Call, split.SSCopiedCall);
    Dupecheck(ctx, ctx.st.calls.CurCall);
    if (ctx.st.calls.DupeFound) {
        ctx.view.SetCallFieldColour(kCallColourDupe);
        DupeLabelShow(ctx);
    }
}

// The "Digits After Call" box saying `text`, then the last `digits` of the call (`callSize` characters
// after the field's leading blanks) selected in the call field, which gets the keyboard.
void RefuseWithDigitsSelected(EntryContext& ctx, const std::string& text, const std::string& field,
                              std::size_t callSize, std::size_t digits) {
    ctx.prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, "Digits After Call");
    const std::size_t lead = field.find_first_not_of(' ');
    ctx.view.SelectInField(EntryField::Call, static_cast<int>(lead + callSize - digits), static_cast<int>(digits));
    ctx.view.FocusField(EntryField::Call);
}

// Digits after a complete call while the exchange holds a number too (Contest::RefusesDigitsAfterCall):
// the QSO is refused with those digits selected in the call field, the entry kept for the operator to
// mend. True when refused.
bool RefuseDigitsAfterCall(EntryContext& ctx) {
    if (!RunningContest(ctx.st).RefusesDigitsAfterCall()) return false;
    const std::string field = ctx.view.FieldText(EntryField::Call);
    const std::string call = UpperCase(TrimBlanks(field));
    // The contest's serial typed behind the call, as the commit read it, else any digits behind a call
    // that the reference files do not know whole (F6GPT/33, VE2GT/150 are stations of MASTER.SCP).
    std::size_t digits = NumberDigitsAfterCall(call, RunningContest(ctx.st), ctx.st.ref);
    if (digits == 0 && RefusedForDigitsAfterCall(call, ctx.st.ref))
        digits = DigitsAfterCall(call, ctx.st.ref);
    const bool numberInExchange =
        ctx.view.FieldText(EntryField::Exchange).find_first_of("0123456789") != std::string::npos;
    if (digits == 0 || !numberInExchange) return false;
    RefuseWithDigitsSelected(ctx, "The call field holds digits after the call (" + call +
                                      "), and the exchange holds a number too.  Correct the call or the exchange.",
                             field, call.size(), digits);
    return true;
}

// The contest's number typed straight after the call while the exchange holds something else (a CQ WW
// zone after the call and another in the exchange): one would be dropped without a word, so the QSO is
// refused with the digits selected in the call field. True when refused.
bool RefuseNumberAfterCallUnlikeExchange(EntryContext& ctx) {
    const Contest& contest = RunningContest(ctx.st);
    const std::string field = ctx.view.FieldText(EntryField::Call);
    const std::string call = UpperCase(TrimBlanks(field));
    const std::size_t digits = NumberDigitsAfterCall(call, contest, ctx.st.ref);
    if (digits == 0) return false;
    // The guess the hints wrote for the call (the country's zone) is no number the operator typed.
    const EntryState& e = ctx.st.entry;
    const std::string exchangeField = ctx.view.FieldText(EntryField::Exchange);
    if (e.ExchangeGuessEntry == e.EntriesCleared && exchangeField == e.ExchangeGuess) return false;
    const std::string exchange = TrimBlanks(exchangeField);
    const std::string number = call.substr(call.size() - digits);
    if (!contest.NumberAfterCallDisagrees(number, exchange)) return false;
    RefuseWithDigitsSelected(ctx, "The call field holds " + number + " after the call (" + call +
                                      "), and the exchange holds " + exchange + ".  Correct the call or the exchange.",
                             field, call.size(), digits);
    return true;
}

}  // namespace

void ShowWPXNumberRefusal(Prompt& prompt) {
    prompt.ShowMsgBox("Number must be between 1 and 9999.", MsgButtons::OK, MsgIcon::Critical, "Invalid Entry");
}

bool ParseExchangeForCommit(EntryContext& ctx, CallSplit& split) {
    if (RefuseDigitsAfterCall(ctx)) return false;
    const EntryContestRules& rules = RunningContest(ctx.st).Entry();
    if (!rules.parse) return true;
    TakeExchangeTypedOverGuess(ctx, rules.exchangeFields);
    if (RefuseNumberAfterCallUnlikeExchange(ctx)) return false;
    rules.parse(ctx, split);
    if (!ctx.st.entry.ExchangeError) {
        const std::string refused =
            RunningContest(ctx.st).RefusedAtEnter(ctx.st, UpperCase(TrimBlanks(ctx.view.FieldText(EntryField::Call))));
        if (!refused.empty()) {
            ctx.prompt.ShowMsgBox(refused, MsgButtons::OK, MsgIcon::Critical, "Invalid Entry");
            SelectWholeExchange(ctx);
            return false;
        }
        TakeCopiedCall(ctx, split);
        return true;
    }
    switch (rules.refusal) {
        case RefusalRule::Standard:
            ctx.view.SelectInField(EntryField::Exchange, ctx.st.entry.ErrorSelStart,
                                   ctx.st.entry.ErrorSelLength);
            ctx.view.FocusField(EntryField::Exchange);
            ctx.st.entry.ExchangeError = false;
            break;
        case RefusalRule::WholeExchange:
            SelectWholeExchange(ctx);
            ctx.st.entry.ExchangeError = false;
            break;
        case RefusalRule::WPXNumber:
            // ExchangeError stays set here; every parser clears it on entry.
            ReportWPXRefusal(ctx, split);
            break;
    }
    return false;
}

void ParseSSExchange(EntryContext& ctx) {
    CallSplit split;
    ParseSSExchange(ctx, split);
    TakeCopiedCall(ctx, split);
}

}  // namespace zob
