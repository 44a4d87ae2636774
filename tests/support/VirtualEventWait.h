// The event-letting wait on a virtual clock: each step moves the fake clock on and runs the test's
// tick, which plays the events due then (bytes from a fake port, a key). No test sleeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/EventWait.h"
#include "support/FakePlatform.h"

namespace zob {

class VirtualEventWait : public EventWait {
  public:
    explicit VirtualEventWait(FakeClock& clock, int stepMs = 1) : clock_(clock), stepMs_(stepMs) {}

    bool Await(int ms, const std::function<bool()>& done) override {
        waits.push_back(ms);
        if (done()) return true;
        const std::int64_t end = clock_.monotonicMs + std::max(ms, 0);
        while (clock_.monotonicMs < end) {
            clock_.monotonicMs = std::min(end, clock_.monotonicMs + stepMs_);
            if (onTick) onTick(clock_.monotonicMs);
            if (done()) return true;
        }
        return done();
    }

    // Runs at every step with the clock's new time.
    std::function<void(std::int64_t nowMs)> onTick;
    std::vector<int> waits;  // the length of every wait asked for

  private:
    FakeClock& clock_;
    int stepMs_;
};

}  // namespace zob
