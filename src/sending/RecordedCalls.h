// Callmtch.dat, the calls that have a whole-call voice recording.
#pragma once

#include "state/ProgramState.h"

namespace zob {

inline constexpr const char* CallMatchFileName = "callmtch.dat";

// Reads the first 399 lines of callmtch.dat in st.log.AppDir into RecordedCalls 1..399, each without
// its leading and trailing blanks (an empty line takes an entry of its own). A missing or unreadable
// file is not reported; the entries stay as they were (empty at start).
void LoadCallMatchFile(ProgramState& st);

}  // namespace zob
