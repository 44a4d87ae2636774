#include "entry/CommitExchange.h"

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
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
    ctx.prompt.ShowMsgBox("Number must be between 1 and 9999.", MsgButtons::OK, MsgIcon::Critical,
                          "Invalid Entry");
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

}  // namespace

bool ParseExchangeForCommit(EntryContext& ctx, CallSplit& split) {
    const EntryContestRules& rules = RunningContest(ctx.st).Entry();
    if (!rules.parse) return true;
    TakeExchangeTypedOverGuess(ctx, rules.exchangeFields);
    rules.parse(ctx, split);
    if (!ctx.st.entry.ExchangeError) {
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
