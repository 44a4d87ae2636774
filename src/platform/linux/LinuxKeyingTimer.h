// The keying thread's clock on Linux: CLOCK_MONOTONIC, sleeps to absolute deadlines with
// clock_nanosleep(TIMER_ABSTIME), waking a little before the deadline and spinning the rest: about
// 100 us under SCHED_FIFO, 200 us without it.
#pragma once

#include "platform/KeyingTimer.h"

namespace zob {

class LinuxKeyingTimer : public KeyingTimer {
  public:
    std::int64_t NowNs() override;
    void SleepUntilNs(std::int64_t deadline) override;
    void NapUntilNs(std::int64_t deadline) override;
    void SpinUntilNs(std::int64_t deadline) override;
    bool EnterKeyingThread() override;

  private:
    bool realTime_ = false;
};

// SCHED_FIFO for the calling thread when the system allows it (RLIMIT_RTPRIO or CAP_SYS_NICE).
bool RequestRealTime();

}  // namespace zob
