// The rate sheet (.BRK): QSOs per band and contest hour, the totals and the rates per band, and the
// appendix of QSOs per multiplier or the WPX continent table. Another station's Cabrillo log gets a
// reduced sheet of its own.
#pragma once

#include <string>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

// The .BRK bytes of a contest log, the appendix included; every contest but the generic log.
std::string PostBrkFile(ProgramState& s, PostContestState& p);

// The appendix alone, as the rate sheet ends: QSOs per multiplier (home contest, Sweepstakes) or the
// continent table (WPX); nothing for the other contests.
std::string PostMultBreakdown(ProgramState& s, PostContestState& p);

// The .BRK bytes of another station's Cabrillo log read by PostReadFileCabrillo.
std::string PostBrkFileCabrillo(ProgramState& s, PostContestState& p);

}  // namespace zob
