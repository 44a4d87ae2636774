// The Edit menu's log commands: the log browser at the end of the log, and the kills of the last QSO
// and of every QSO. Every change goes to the file first and the log is then read again from it.
#pragma once

namespace zob {

struct AppContext;

void mnuEditLog_Click(AppContext& app);
// Edit/CW Messages: the message editor, modal.
void mnuEditCW_Click(AppContext& app);
// Edits the last QSO in the edit dialog; a stored change reloads the log.
void mnuEditLastEntry_Click(AppContext& app);
void mnuEditKillLastEntry_Click(AppContext& app);
void mnuEditKillALLEntries_Click(AppContext& app);

inline constexpr const char* kKilledFileName = "KilledFile.zob";

}  // namespace zob
