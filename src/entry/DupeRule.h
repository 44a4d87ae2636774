// The dupe rule, one for the commit, the load and the post-contest pass. A QSO is a dupe when its call
// (without "." and "?") or the call's other form was logged before it on its band-mode, or anywhere in
// the log where the contest counts a station once. VOID entries count for nothing. In a contest that
// logs a station with "/" and then the same station again (the home contest's county line), the QSO
// right after such a station, with its call on its band-mode, is no dupe: a station logged with "/" is
// one that scored no points without being a dupe.
#pragma once

#include <string_view>

#include "state/DupeLedger.h"
#include "state/ProgramState.h"

namespace zob {

// A call of "VOID" in any letter case, blanks around it ignored: an entry the operator voided.
bool IsVoidCall(std::string_view call);

// An empty ledger for a log of the contest; `expectedQSOs` sizes it.
void StartDupeLedger(DupeLedger& ledger, Int16 contestType, int expectedQSOs = 0);

// The verdict of a QSO of `call` (as stored) and band-mode logged after those entered.
bool DupeVerdict(const DupeLedger& ledger, std::string_view call, Int16 bandMode);

// Enters the next QSO of the log with its points as the tallies count them; returns its verdict (false
// for a VOID entry).
bool EnterDupeLedger(DupeLedger& ledger, std::string_view call, Int16 bandMode, int points, bool isVoid);

// The open log's ledger (st.calls.Dupes) level with the log: every QSO 1..QSONr-1 entered, started anew
// for another contest or a shorter log.
void BringDupeLedgerLevel(ProgramState& st);

}  // namespace zob
