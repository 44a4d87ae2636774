// A repeating timer on the UI thread's event loop (the radio poll timers, the swap delay, the reopen
// of a lost port). The program uses Qt timers; tests a virtual clock (support/FakeTimers.h).
#pragma once

#include <functional>
#include <memory>

namespace zob {

class Timer {
  public:
    virtual ~Timer() = default;
    // A new interval takes effect from the next start; a running timer keeps running.
    virtual void SetInterval(int milliseconds) = 0;
    virtual int Interval() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;

    std::function<void()> onTick;
};

class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> CreateTimer() = 0;
};

}  // namespace zob
