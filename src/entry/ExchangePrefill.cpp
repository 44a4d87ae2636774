#include "entry/ExchangePrefill.h"

#include "contests/Contest.h"
#include "logfile/LogCopy.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "entry/CallHints.h"
#include "refdata/InstaMatch.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

// The pre-fill the contest worked out: the exchange, and the needed-on line in LabelNeededOn.
void Apply(EntryBoxContext& c, const std::optional<Prefill>& p) {
    if (!p) return;
    ShowExchangeGuess(c, p->exchange);
    if (!p->neededLine) return;
    c.form.LabelNeededOn.caption = NeededOnText(c.st, p->neededMult, p->neededRow);
    if (p->showNeeded) c.form.LabelNeededOn.visible = true;
}

}  // namespace

void ShowExchangeGuess(EntryBoxContext& c, const std::string& guess) {
    c.view.SetFieldText(EntryField::Exchange, guess);
    c.view.SetCaretPosition(EntryField::Exchange, 0);
}

void FillExchangeFromLog(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const Int16 n = st.entry.PrevQSOIndex;
    if (n < 1 || n > MaxQSOs || n >= st.log.QSONr) return;
    Apply(c, RunningContest(st).PrefillFromLog(st, LoggedQSO(st, n)));
}

void FillExchangeFromInstaMatch(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const ReferenceTables& ref = st.ref;
    const std::string call = TrimBlanks(st.calls.CurCall);
    Int16 at = 0;
    FindOrInsertInstaMatchCall(st.ref, call, 1, at, "");
    if (at < 1 || at > ref.InstaMatchCount || TrimBlanks(ref.InstaMatchCalls(at, 1)) != call) return;
    Apply(c, RunningContest(st).PrefillFromInstaMatch(st, TrimBlanks(ref.InstaMatchCalls(at, 2))));
}

}  // namespace zob
