#include "app/LogReload.h"

#include "app/LogLoader.h"
#include "logfile/QSOWrite.h"
#include "state/LogFormModel.h"
#include "state/AppContext.h"

namespace zob {

bool ReloadLogSilently(AppContext& app) {
    ProgramState& s = app.state;
    if (UnwrittenQSOCount(s) > 0 && !WriteUnwrittenQSOs(app)) return false;
    s.win.SavedCWScroll = static_cast<Int16>(app.windows.LogForm.Model().ScrollCWPC.value);
    app.services.SaveSettings(s, app.platform, true);
    s.log.ReloadingLog = true;
    Int16 choice = 0;
    LoadLog(app, choice);
    return true;
}

}  // namespace zob
