// The calibration's busy loop run on a worker thread while the user-interface thread repaints but
// takes no user input.
#pragma once

#include "platform/linux/LinuxBusyLoop.h"

namespace zob {

class QtBusyLoop : public LinuxBusyLoop {
  public:
    double TimePasses(std::int64_t count) override;
};

}  // namespace zob
