#include "app/LogReload.h"

#include "app/LogLoader.h"
#include "logfile/QSOWrite.h"
#include "state/AppContext.h"

namespace zob {

bool ReloadLogSilently(AppContext& app) {
    ProgramState& s = app.state;
    if (UnwrittenQSOCount(s) > 0 && !WriteUnwrittenQSOs(app)) return false;
    // The speed in use, which the speed keys and the keyer chip change without moving the scroll bar.
    s.win.SavedCWScroll = s.keyer.CWSpeed;
    app.services.SaveSettings(s, app.platform, true);
    s.log.ReloadingLog = true;
    Int16 choice = 0;
    LoadLog(app, choice);
    return true;
}

}  // namespace zob
