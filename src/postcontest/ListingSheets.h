// The log listing (.ASC) and the dupe sheets (one per band-mode, the Sweepstakes ".DUP" and the WPX
// prefix sheet ".PFX").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

// The .ASC bytes. The contest's multiplier tables and the worked-prefix list are worked out anew as
// the lines are made: afterwards they hold what the whole log worked.
std::string PostAscFile(ProgramState& s, PostContestState& p);

// The dupe sheets of the contest: each file's extension (without its dot) and bytes.
std::vector<std::pair<std::string, std::string>> PostDupeFiles(const ProgramState& s);

// Sorts the calls in ascending byte order.
void SortCalls(std::vector<FixedText<10>>& calls);

}  // namespace zob
