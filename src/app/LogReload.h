// The silent reload of the open log after an edit, a kill or the browser's Update Log: the log is read
// again from its file and everything is rebuilt from it.
#pragma once

namespace zob {

struct AppContext;

// QSOs not yet on the disk get their write first; while any still wait the reload is refused (a reload
// reads the file and would drop them) and false is returned with nothing changed. Otherwise the CW speed
// is kept for the reload, the settings are saved with the window places, and the log is loaded again.
bool ReloadLogSilently(AppContext& app);

}  // namespace zob
