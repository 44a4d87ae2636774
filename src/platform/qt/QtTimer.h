// Timers on Qt's event loop.
#pragma once

#include "platform/Timer.h"

namespace zob {

class QtTimers : public TimerFactory {
  public:
    std::unique_ptr<Timer> CreateTimer() override;
};

}  // namespace zob
