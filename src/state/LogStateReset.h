// Closes the windows that show a log and returns the log, its tallies and its indexes to the empty
// state, so that a new log can be created, another opened, or the open one reloaded.
#pragma once

namespace zob {

struct ProgramState;
struct LogWindows;

// Windows may be null at start, before any window exists: then only the variables are set.
void ResetLogState(ProgramState& s, LogWindows* windows);

}  // namespace zob
