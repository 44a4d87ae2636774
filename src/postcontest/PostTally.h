// The load-and-tally pass of the post-contest run: reads every QSO of the chosen log again and, in one
// walk in file order, works out the multipliers anew and fills the tallies the writers print, the
// per-hour tables and the operating time; then the totals, the score and the three total texts.
// The log file is only read.
#pragma once

#include <string>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

class ProgressWindow;

struct PostTallyResult {
    bool ok = true;
    std::string message;  // why the pass refused, or a warning when ok (QSOs beyond the table)
};

// The log file LogFilePath of contest ContestType, on the state that ResetLogState and the dialog's
// table reset left. The progress window, when given, shows "Processing: " and each QSO number and is
// hidden again on every way out.
PostTallyResult PostReadLogFile(ProgramState& s, PostContestState& p, ProgressWindow* progress);

// Every tally of the pass it fills back to nothing (the Cabrillo reader starts the same way).
void ClearTallies(ProgramState& s, PostContestState& p);

// The pass over QSOs 1 .. QSONr - 1 already in the log table, and the totals (for tests and tools
// that build the table themselves).
void PostTallyQSOs(ProgramState& s, PostContestState& p, ProgressWindow* progress);

}  // namespace zob
