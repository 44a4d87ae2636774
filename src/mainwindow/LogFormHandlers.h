// What the main window's menus, close box and controls do. The window passes each user action to one
// of these; they work on the program state and the window's model, and ask the operator through the
// platform's prompt.
#pragma once

#include <functional>
#include <string>

#include "base/Types.h"

namespace zob {

struct AppContext;

// The main window laid out anew for the state of this moment, in place and where it stands: what
// unloading it and showing it again does, without destroying a window under its own handler.
void ReloadMainWindow(AppContext& app);

// The window's size changed or it was minimised or restored: tool windows follow, the bottom row
// stays on the lower edge.
void LogFormResize(AppContext& app);

// The CW speed scroll bar took a new value.
// The CW speed bar's change: label, CWSpeed and DotLength, and the focus to the call field while the
// main window is active.
void ScrollCWPC_Change(AppContext& app, int value);
// The program sets the bar: the change handling runs only when the value differs.
void SetScrollCWPC(AppContext& app, int value);
// A character key on the bar: the focus goes to the call field (the key is not swallowed).
void ScrollCWPC_KeyPress(AppContext& app);

// File menu.
void mnuFileNewLog_Click(AppContext& app);
// Save As of a log in the working file. True when the log now lives in a named file.
bool mnuFileSave_Click(AppContext& app);
void mnuFileExit_Click(AppContext& app);
// File/Post-Contest (and, with `cabrilloInput`, "Produce Rate Sheet"): saves or drops a log still in
// the working file, asks for the file to process, runs `showDialog` (the post-contest dialog, modal,
// on LogFilePath) and then closes the open log.
void mnuFilePostContest_Click(AppContext& app, bool cabrilloInput, const std::function<void()>& showDialog);
// The close box: true when the window may close (the program then ends), false to keep it open.
bool Form_QueryUnload(AppContext& app);

// SIGTERM, SIGINT or SIGHUP (a logout, a closed terminal, kill): the program ends as File/Exit ends
// it, asking nothing. QSOs not yet on the disk get their write, the settings are saved, the exit hooks
// run and the program ends with status 0. A log still in the working file stays there, to be offered
// at the next start.
void EndOnSignal(AppContext& app);

// An error escaped a handler (`what` names it): the operation it was doing is abandoned, the operator
// is told in one message, and QSOs not yet on the disk get their write. The program keeps running.
void HandlerFailed(AppContext& app, const std::string& what);

}  // namespace zob
