// The processor busy loop that the CW calibration measures: one pass is one double-precision division
// whose result is kept, so the compiler cannot drop it.
#pragma once

#include <cstdint>

namespace zob {

class BusyLoop {
  public:
    virtual ~BusyLoop() = default;
    // Runs count - 1 passes (none for a count of 1 or less).
    virtual void DelayLoop(std::int64_t count) = 0;
    // Runs count - 1 passes and returns the seconds they took on a steady clock. The program runs the
    // passes off the user-interface thread, which repaints meanwhile but takes no user input.
    virtual double TimePasses(std::int64_t count) = 0;
};

}  // namespace zob
