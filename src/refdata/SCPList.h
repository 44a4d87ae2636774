// The Super Check Partial list master.scp, read once at start with a class mark on every
// call ("*" USA and Canada, "+" the US possessions, Alaska and Hawaii). The whole file is kept.
#pragma once

#include <string_view>

#include "state/ProgramState.h"
#include "platform/Prompt.h"

namespace zob {

inline constexpr const char* SCPFileName = "master.scp";
inline constexpr const char* SCPErrorTitle = "Error Reading Super Check Partial File";
extern const char* const SCPErrorText;

// The class mark of a call line: '*', '+' or 0 for none.
char SCPClassMark(std::string_view line);

// The call of a loaded entry (SCPCalls): without its class mark and the blanks around it.
std::string_view SCPEntryCall(std::string_view entry);

// Whether master.scp holds `call` (capitals) as one of its lines, read as loaded (SCPCalls, each with
// its class mark). A scan of the list: asked only for a text that has not the usual form of a call.
bool SCPHoldsCall(const ReferenceTables& ref, std::string_view call);

// Reads master.scp from st.log.AppDir (any letter case). Missing or unreadable: the message,
// SCPLoaded False, SCPCount unchanged; the start goes on.
void LoadSCPFile(ProgramState& st, Prompt& prompt);

// The same on text in memory (tests and benchmarks).
void ParseSCPText(ProgramState& st, std::string_view text);

}  // namespace zob
