// LoadLog: the one way a log becomes the program's current log - a new log after the contest choice,
// an existing log from the open dialog or the recent list, the working log taken over after a crash,
// or a silent reload of the open log. Its phases run in a fixed order; each is a function below.
#pragma once

#include <functional>
#include <string>

#include "base/Types.h"

namespace zob {

struct AppContext;
struct ProgramState;

void LoadLog(AppContext& app, Int16& RecentChoice);

// Phases, in the order LoadLog runs them.
// Contest choice and the new log's file with its header. False when the choice was cancelled or the
// file could not be made (no log is open then).
bool CreateNewLog(AppContext& app);
// Reads the records of LogFilePath into the log table of its record form and sets QSONr.
void ReadLogRecords(AppContext& app);
// Current band of the entry box and both radios after the last entry (a new log: the contest's), with
// radio 1 transmitting and logging; a silent reload keeps the radios' roles and bands as they are.
void SetBandAfterLoad(ProgramState& s);
// The main window laid out anew for the contest and placed, the tool windows placed, the View and
// Edit menus and the active bands set for the contest.
void SetUpWindowsAfterLoad(AppContext& app);
// Statistics, message window or voice panel, the main window shown with its caption, speed and focus.
void FinishMainWindowAfterLoad(AppContext& app);

// "Loading: " caption of the progress window for a path, shortened in the middle until it fits.
std::string LoadingCaption(const std::string& path, int maxWidth,
                           const std::function<int(const std::string&)>& width);
// The same with another lead word ("Processing: " during the rebuild).
std::string ShortenedPathCaption(const std::string& lead, const std::string& path, int maxWidth,
                                 const std::function<int(const std::string&)>& width);

}  // namespace zob
