// The sorted InstaMatch call table and the sort of the partial-check matches.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

// Mode 1 looks up only; any other value inserts when not found. Index: the row found, or where the
// call is (or would be) inserted. Info goes into column 2 of a newly inserted row only. The table's
// capacity is the caller's (the call-list loader stops before it fills).
void FindOrInsertInstaMatchCall(ReferenceTables& ref, const std::string& call, Int16 mode, Int16& index,
                                const std::string& info);

// Sorts rows 1..count of PartialMatches by call (column 1), each row keeping its information text.
void SortPartialMatches(ReferenceTables& ref, Int16 count);

}  // namespace zob
