// Operating time from the gaps between consecutive QSOs.
#pragma once

#include "state/ProgramState.h"

namespace zob {

// The band-mode of QSO n in the in-memory log of the record form in use: Log60 for a 60-byte log,
// else Log36 for Sprint, NAQP and the generic log, else Log26.
Int16 LoggedBandMode(const ProgramState& st, Int16 n);

// Adds the gap in front of QSO n (whose minute stamp is set) to the on-time of its band-mode and, in
// the contests scored by mode, to the CW and phone totals. Call once per QSO, in QSO order.
void AddOperatingTime(ProgramState& st, Int16 n);

}  // namespace zob
