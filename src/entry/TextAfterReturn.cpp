#include "entry/TextAfterReturn.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "entry/ExchangePrefill.h"
#include "entry/TrialEntry.h"

namespace zob {

namespace {

// Whether the running contest's parser takes the exchange for the call; the verdict it leaves is put
// back, the real parse of the commit runs afterwards.
bool ContestTakesExchange(EntryContext& ctx, const std::string& call, const std::string& exchange) {
    const EntryContestRules& rules = RunningContest(ctx.st).Entry();
    if (!rules.parse) return true;
    EntryState& e = ctx.st.entry;
    const EntryState kept = e;
    TrialEntryView view(call, exchange);
    TrialPrompt prompt;
    EntryContext trial{ctx.st, view, prompt};
    CallSplit split;
    rules.parse(trial, split);
    const bool taken = !e.ExchangeError;
    e = kept;
    return taken;
}

}  // namespace

void NoteReturnToCall(ProgramState& st, const std::string& callField) {
    EntryState& e = st.entry;
    e.CallAtReturn = UpperCase(TrimBlanks(callField));
    e.CallAtReturnEntry = e.EntriesCleared;
}

bool SettleTextAfterReturn(EntryContext& ctx) {
    const EntryState& e = ctx.st.entry;
    if (e.CallAtReturnEntry != e.EntriesCleared || !RunningContest(ctx.st).BlanklessExchange()) return true;
    const std::string noted = e.CallAtReturn;
    const std::string field = ctx.view.FieldText(EntryField::Call);
    const std::string call = UpperCase(TrimBlanks(field));
    if (!IsCall(noted) || call.size() <= noted.size() || !call.starts_with(noted)) return true;
    const std::string behind = call.substr(noted.size());
    // What was typed in front of the program's guess is the exchange heard, not the guess.
    TakeExchangeTypedOverGuess(ctx, RunningContest(ctx.st).Entry().exchangeFields);
    const std::string exchange = UpperCase(TrimBlanks(ctx.view.FieldText(EntryField::Exchange)));
    // The exchanges of these contests are one word each: a power, a state, a serial, an age, a county.
    const std::string joined = WithoutSignalReports(exchange + " " + behind);
    if (joined.find(' ') == std::string::npos && ContestTakesExchange(ctx, noted, joined)) {
        ctx.view.SetFieldText(EntryField::Call, noted);
        ctx.view.SetFieldText(EntryField::Exchange, joined);
        return true;
    }
    if (IsCall(call)) return true;
    ctx.prompt.ShowMsgBox(behind + " stands after the call " + noted +
                              " in the call field: it is no part of the call, "
                              "and \"" +
                              TrimBlanks(exchange + " " + behind) +
                              "\" is no exchange of this contest.  Correct the call or the exchange.",
                          MsgButtons::OK, MsgIcon::Critical, "Text After Call");
    const std::size_t lead = field.find_first_not_of(' ');
    ctx.view.SelectInField(EntryField::Call, static_cast<int>(lead + noted.size()),
                           static_cast<int>(behind.size()));
    ctx.view.FocusField(EntryField::Call);
    return false;
}

}  // namespace zob
