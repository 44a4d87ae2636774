// Timers on a virtual clock: Advance(ms) fires every due tick in time order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Timer.h"

namespace zob {

class VirtualTimers : public TimerFactory {
  public:
    class VTimer : public Timer {
      public:
        explicit VTimer(VirtualTimers& hub) : hub_(hub) {}
        ~VTimer() override { hub_.Forget(this); }
        void SetInterval(int ms) override {
            interval_ = ms;
            // A running timer begins a whole new period from now; a stopped one just keeps the
            // value for Start.
            if (active_) due_ = hub_.now + interval_;
        }
        int Interval() const override { return interval_; }
        void Start() override {
            active_ = true;
            due_ = hub_.now + std::max(interval_, 1);
        }
        void Stop() override { active_ = false; }
        bool IsActive() const override { return active_; }

      private:
        friend class VirtualTimers;
        VirtualTimers& hub_;
        int interval_ = 0;
        bool active_ = false;
        std::int64_t due_ = 0;
    };

    std::unique_ptr<Timer> CreateTimer() override {
        auto t = std::make_unique<VTimer>(*this);
        // The list holds plain pointers and each timer removes itself on destruction, so this
        // factory must outlive its timers.
        timers_.push_back(t.get());
        return t;
    }

    // Runs the clock forward, firing ticks as they fall due.
    void Advance(std::int64_t ms) {
        const std::int64_t end = now + ms;
        for (;;) {
            // The search starts over after each tick, since a handler may start, stop, create or
            // destroy timers. On equal due times the timer created first wins.
            VTimer* next = nullptr;
            for (VTimer* t : timers_)
                if (t->active_ && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
            if (!next) break;
            now = next->due_;
            // Set before the handler runs, so a Stop, Start or SetInterval made there has the last
            // word. The 1 ms minimum keeps a zero interval from looping forever. With interval 40
            // started at 0, Advance(100) ticks at 40 and 80 and leaves 120 due.
            next->due_ = now + std::max(next->interval_, 1);
            if (next->onTick) next->onTick();
        }
        now = end;
    }

    std::int64_t now = 0;

  private:
    void Forget(VTimer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }
    std::vector<VTimer*> timers_;
};

}  // namespace zob
