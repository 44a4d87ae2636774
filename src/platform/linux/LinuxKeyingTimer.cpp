/*
 * Waits for a deadline in two stages, a kernel sleep that ends short of it and then a busy loop on
 * the same clock. EnterKeyingThread must run on the thread that will wait: it changes the calling
 * thread's policy, and its result picks how long the loop spins.
 */
#include "platform/linux/LinuxKeyingTimer.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <cerrno>

namespace zob {

namespace {

constexpr std::int64_t kSpinNs = 200'000;
constexpr std::int64_t kSpinRealTimeNs = 100'000;

timespec ToTimespec(std::int64_t ns) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return ts;
}

}  // namespace

std::int64_t LinuxKeyingTimer::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void LinuxKeyingTimer::SleepUntilNs(std::int64_t deadline) {
    // Even under SCHED_FIFO a wake-up can come late on a loaded machine: the last stretch is spun.
    NapUntilNs(deadline - (realTime_ ? kSpinRealTimeNs : kSpinNs));
    SpinUntilNs(deadline);
}

void LinuxKeyingTimer::NapUntilNs(std::int64_t deadline) {
    // A wait shorter than the spin margin arrives here already past and goes straight to the spin.
    if (deadline <= NowNs()) return;
    const timespec ts = ToTimespec(deadline);
    // The deadline is absolute, so a sleep cut short by a signal resumes with the same ts and adds
    // no drift.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

void LinuxKeyingTimer::SpinUntilNs(std::int64_t deadline) {
    while (NowNs() < deadline) {
    }
}

bool RequestRealTime() {
    sched_param p{};
    p.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
}

bool LinuxKeyingTimer::EnterKeyingThread() {
    realTime_ = RequestRealTime();
    return realTime_;
}

}  // namespace zob
