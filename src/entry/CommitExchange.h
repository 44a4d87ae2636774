// The exchange step of the commit: the running contest's parser, and after a refusal the part to
// correct selected; a call copied into a Sweepstakes exchange goes into the call field and through the
// dupe check.
#pragma once

#include "contests/ExchangeParsers.h"
#include "state/EntryContext.h"

namespace zob {

// Refuses digits typed after a complete call while the exchange holds a number too, where the contest
// says so; then runs the contest's parser and, after a refusal, selects the part to correct and focuses its
// field. True when the exchange is accepted (or the contest has no parser); false: stop, nothing is logged.
// After a WPX refusal ExchangeError stays True.
bool ParseExchangeForCommit(EntryContext& ctx, CallSplit& split);

// WPX's parser refuses without a message; this is the one the commit shows for it.
void ShowWPXNumberRefusal(Prompt& prompt);

// Sweepstakes' parser as the commit runs it, the copied call's dupe check included.
void ParseSSExchange(EntryContext& ctx);

}  // namespace zob
