// The busy loop on this processor, timed on the steady clock.
#pragma once

#include "platform/BusyLoop.h"

namespace zob {

class LinuxBusyLoop : public BusyLoop {
  public:
    void DelayLoop(std::int64_t count) override;
    double TimePasses(std::int64_t count) override;
};

}  // namespace zob
