// The keying thread's clock on Linux: CLOCK_MONOTONIC, sleeps to absolute deadlines with
// clock_nanosleep(TIMER_ABSTIME). Under SCHED_FIFO the sleep wakes on time; without it the thread
// sleeps to about 200 us before the deadline and spins the rest.
#pragma once

#include "platform/KeyingTimer.h"

namespace zob {

class LinuxKeyingTimer : public KeyingTimer {
  public:
    std::int64_t NowNs() override;
    void SleepUntilNs(std::int64_t deadline) override;
    bool EnterKeyingThread() override;

  private:
    bool realTime_ = false;
};

// SCHED_FIFO for the calling thread when the system allows it (RLIMIT_RTPRIO or CAP_SYS_NICE).
bool RequestRealTime();

}  // namespace zob
