// The dupe check: is the station in the entry box already in the log, is the new QSO a dupe under
// the contest's rule, and on which band-modes was it worked before.
#pragma once

#include <string>

#include "refdata/WorkedCalls.h"
#include "state/EntryContext.h"

namespace zob {

// Checks Callsn against the log. Removes every "." and "?" from Callsn first (the caller's
// variable, normally CurCall, changes with it). Sets DupeFound, PrevWkdFound and, when a QSO
// qualifies, DupeIndex (otherwise DupeIndex keeps its value); sets the main window's WorkedThisBandMode,
// PrevQSOIndex and OtherFormFound, and in CheckedFor what they were found for. For a station in the
// log it shows the previous-QSO boxes, and asks once when the station is in the log only under its
// portable or home form.
void Dupecheck(EntryContext& ctx, std::string& Callsn);

}  // namespace zob
