// The "Last: " line: the QSO just logged, in fixed columns, so the operator can check it at a glance.
#pragma once

#include <string>

#include "base/Types.h"
#include "state/EntryContext.h"

namespace zob {

// The line for the QSO in the work record QSO60. Exchange is the exchange as the commit parsed it;
// SectionIndex the row of the received section in SSMults (Sweepstakes only).
std::string BuildLastQSOLine(const ProgramState& st, const std::string& Exchange, Int16 SectionIndex);

// Builds the line, prints it on the main window and keeps it in PrevQSOText.
void ShowLastQSOLine(EntryContext& ctx, const std::string& Exchange, Int16 SectionIndex);

}  // namespace zob
