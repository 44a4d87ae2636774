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

}  // namespace zob
