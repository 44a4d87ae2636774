// The time base of the keying thread: a monotonic clock in nanoseconds and a sleep until an absolute
// deadline on it, or a spin to it. The program sleeps and spins on the system clock; tests jump a virtual
// clock to the deadline.
#pragma once

#include <cstdint>

namespace zob {

class KeyingTimer {
  public:
    virtual ~KeyingTimer() = default;
    virtual std::int64_t NowNs() = 0;
    // Returns at the deadline (never before it); a deadline already passed returns at once.
    virtual void SleepUntilNs(std::int64_t deadline) = 0;
    // Returns when the system wakes the thread after the deadline, however late: no processor time is
    // spent to come on time. A deadline already passed returns at once.
    virtual void NapUntilNs(std::int64_t deadline) = 0;
    // Returns at the deadline without giving the processor up meanwhile: no wake-up to come late.
    virtual void SpinUntilNs(std::int64_t deadline) = 0;
    // Called on the keying thread when it starts: asks for real-time scheduling. True when granted.
    virtual bool EnterKeyingThread() = 0;
};

}  // namespace zob
