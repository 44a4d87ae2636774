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
bool ContestTakesExchange(ProgramState& st, const std::string& call, const std::string& exchange) {
    const EntryContestRules& rules = RunningContest(st).Entry();
    if (!rules.parse) return true;
    EntryState& e = st.entry;
    const EntryState kept = e;
    TrialEntryView view(call, exchange);
    TrialPrompt prompt;
    EntryContext trial{st, view, prompt};
    CallSplit split;
    rules.parse(trial, split);
    const bool taken = !e.ExchangeError;
    e = kept;
    return taken;
}

// What the commit makes of the call field's text typed behind the noted call.
struct Settling {
    enum class Verdict {
        None,        // no text behind a noted call: the call field stands as it is
        Completion,  // the call with the text behind it is the call
        Exchange,    // the text behind it joins the exchange: `noted` with `joined`
        Refused,     // neither: the commit refuses the QSO
        NotedNoCall,  // the noted text is no call and the text behind it makes a rare form of one: the
                      // commit refuses the noted text as it refuses it alone, and asks nothing
    } verdict = Verdict::None;
    std::string noted, behind, exchange, joined;
    CallFault notedFault = CallFault::None;
};

Settling Settle(ProgramState& st, const std::string& callField, const std::string& exchangeField) {
    Settling s;
    const EntryState& e = st.entry;
    if (e.CallAtReturnEntry != e.EntriesCleared || !RunningContest(st).BlanklessExchange()) return s;
    const std::string call = UpperCase(TrimBlanks(callField));
    if (call.size() <= e.CallAtReturn.size() || !call.starts_with(e.CallAtReturn)) return s;
    const CallJudgement noted = JudgeCallToStore(e.CallAtReturn, st.ref);
    if (noted.standing == CallStanding::NoCall) {
        // No call yet: the operator may be completing it ("W", Space, "1AW"). Text that would only make
        // a rare form of one ("K1ABC/15", Space, "599 CT": K1ABC/15CT) is never asked about.
        if (JudgeCallToStore(call, st.ref).standing != CallStanding::Unusual) return s;
        s.verdict = Settling::Verdict::NotedNoCall;
        s.noted = e.CallAtReturn;
        s.behind = call.substr(s.noted.size());
        s.notedFault = noted.fault;
        return s;
    }
    s.noted = e.CallAtReturn;
    s.behind = call.substr(s.noted.size());
    // What was typed in front of the program's guess is the exchange heard, not the guess.
    std::string heard = exchangeField;
    if (e.ExchangeGuessEntry == e.EntriesCleared)
        if (const auto typed = ExchangeTypedOverGuess(exchangeField, e.ExchangeGuess,
                                                      RunningContest(st).Entry().exchangeFields))
            heard = *typed;
    s.exchange = UpperCase(TrimBlanks(heard));
    // The exchanges of these contests are one word each: a power, a state, a serial, an age, a county.
    s.joined = WithoutSignalReports(s.exchange + " " + s.behind);
    if (s.joined.find(' ') == std::string::npos && ContestTakesExchange(st, s.noted, s.joined))
        s.verdict = Settling::Verdict::Exchange;
    else  // a completion is a call of the usual form or one the reference files know
        s.verdict = JudgeCallToStore(call, st.ref).standing == CallStanding::Call ? Settling::Verdict::Completion
                                                                                  : Settling::Verdict::Refused;
    return s;
}

}  // namespace

void NoteReturnToCall(ProgramState& st, const std::string& callField) {
    EntryState& e = st.entry;
    e.CallAtReturn = UpperCase(TrimBlanks(callField));
    e.CallAtReturnEntry = e.EntriesCleared;
}

bool SettleTextAfterReturn(EntryContext& ctx) {
    const std::string field = ctx.view.FieldText(EntryField::Call);
    const Settling s = Settle(ctx.st, field, ctx.view.FieldText(EntryField::Exchange));
    if (s.verdict == Settling::Verdict::None) return true;
    const std::size_t lead = field.find_first_not_of(' ');
    if (s.verdict == Settling::Verdict::NotedNoCall) {
        ctx.prompt.ShowMsgBox(CallFaultMessageAtEnter(s.noted, s.notedFault, ctx.st.ref), MsgButtons::OK,
                              MsgIcon::Critical, kInvalidCallTitle);
        ctx.view.SelectInField(EntryField::Call, static_cast<int>(lead), static_cast<int>(s.noted.size() + s.behind.size()));
        ctx.view.FocusField(EntryField::Call);
        return false;
    }
    TakeExchangeTypedOverGuess(ctx, RunningContest(ctx.st).Entry().exchangeFields);
    switch (s.verdict) {
        case Settling::Verdict::None:
        case Settling::Verdict::NotedNoCall:
        case Settling::Verdict::Completion:
            return true;
        case Settling::Verdict::Exchange:
            ctx.view.SetFieldText(EntryField::Call, s.noted);
            ctx.view.SetFieldText(EntryField::Exchange, s.joined);
            return true;
        case Settling::Verdict::Refused:
            break;
    }
    ctx.prompt.ShowMsgBox(s.behind + " stands after the call " + s.noted +
                              " in the call field: it is no part of the call, "
                              "and \"" +
                              TrimBlanks(s.exchange + " " + s.behind) +
                              "\" is no exchange of this contest.  Correct the call or the exchange.",
                          MsgButtons::OK, MsgIcon::Critical, "Text After Call");
    ctx.view.SelectInField(EntryField::Call, static_cast<int>(lead + s.noted.size()),
                           static_cast<int>(s.behind.size()));
    ctx.view.FocusField(EntryField::Call);
    return false;
}

EnterReading ReadAsEnterDoes(ProgramState& st, const std::string& callField, const std::string& exchangeField) {
    const Settling s = Settle(st, callField, exchangeField);
    if (s.verdict == Settling::Verdict::Exchange || s.verdict == Settling::Verdict::Refused ||
        s.verdict == Settling::Verdict::NotedNoCall)
        return {s.noted, ""};
    const std::string call = TrimBlanks(callField);
    const std::size_t digits = NumberDigitsAfterCall(call, RunningContest(st), st.ref);
    if (digits == 0) return {callField, ""};
    return {call.substr(0, call.size() - digits), call.substr(call.size() - digits)};
}

std::string CallAsEnterJudgesIt(ProgramState& st, const std::string& callField, const std::string& exchangeField) {
    return ReadAsEnterDoes(st, callField, exchangeField).call;
}

}  // namespace zob
