// The present places of the current contest's windows, for a settings save that records them.
#pragma once

#include "state/LogWindows.h"
#include "settings/SettingsFile.h"

namespace zob {

class WindowPlaces : public WindowGeometrySource {
  public:
    explicit WindowPlaces(LogWindows& windows) : windows_(windows) {}
    WindowGeometry Geometry(SavedWindow window) override;

  private:
    LogWindows& windows_;
};

// The contest whose saved places the windows were last put at (a log's load), 0 before any. Only that
// contest's records may be taken from the windows: a post-contest pass makes its log's contest the
// current one without putting a window anywhere, and the windows read then (never shown, or at another
// contest's places) would overwrite that contest's records.
void NoteWindowsPlacedFor(int contest);
int WindowsPlacedFor();

}  // namespace zob
