// The Cabrillo entry of each contest: one row per contest with its CONTEST name, which header lines it
// writes, whether its calls take 13 columns, and its sent and received QSO columns.
#pragma once

#include <string>

#include "state/LogRecord.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

// What one QSO's exchange columns read.
struct CabrilloQSO {
    const ProgramState& s;
    const PostContestState& p;
    const LogEntry60& e;
    std::string rst;  // "599 " or "59  " as the row chooses; empty for a generic log without reports
};

struct CabrilloRow {
    Int16 contest;
    const char* name;    // CONTEST, before the mode word
    bool modeWord;       // CONTEST ends in "CW" or "SSB" by LogHasCW
    bool location;       // a LOCATION line
    bool categoryMode;   // a CATEGORY-MODE line
    bool wideCalls;      // both calls in 13 columns
    bool rstOfQSOMode;   // the report follows the QSO's own mode, not the log's
    std::string (*sent)(const CabrilloQSO&);
    std::string (*received)(const CabrilloQSO&);
};

// The row of a contest; an unknown code gets the generic log's.
const CabrilloRow& CabrilloRowFor(Int16 contestType);

// Sent values are cut to their columns on a copy: the settings keep what the operator typed.
// The signal report of the report column: always 4 characters.
inline std::string RSTField(bool cw) { return cw ? "599 " : "59  "; }

}  // namespace zob
