// The loader's rebuild pass: one walk over the log read into memory that rebuilds every table the
// program keeps about it - QSOs per band-mode, the dupe keys and the worked-call index, the "/"
// calls, the CW Open call list, the multiplier tables, points and tallies, minute stamps, contest
// day and operating time - and then the totals, the score and the texts of the score labels.
// The per-contest rules are those of entry/LoadRebuildRules.h.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

class ProgressWindow;

// Entries 1 .. QSONr - 1, on the state that ResetLogState and the per-contest set-up left. The
// progress window, when given, shows "Processing: " and the number of each entry.
void RebuildLog(ProgramState& s, ProgressWindow* progress);

// The totals after the pass: the WPX prefix list sorted, TotalMults, Score (and the generic log's
// country counts), and the captions of the score and multiplier labels.
void ComputeTotals(ProgramState& s, std::string& scoreLabel, std::string& multsLabel);

}  // namespace zob
