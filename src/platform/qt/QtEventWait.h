#pragma once

#include "platform/EventWait.h"

namespace zob {

// Waits on Qt's event loop of the calling thread: every event is handled while it waits, and the
// condition is checked after each one.
class QtEventWait : public EventWait {
  public:
    bool WaitUntil(int ms, const std::function<bool()>& done) override;
};

}  // namespace zob
