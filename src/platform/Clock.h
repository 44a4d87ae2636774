// The clock: the local date and time read in one go, and a monotonic time for waits and rates.
#pragma once

#include <cstdint>

namespace zob {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The computer's local date and time, read once so that date and time belong to one moment.
    virtual LocalDateTime Now() = 0;
    // Milliseconds on a clock that never jumps.
    virtual std::int64_t MonotonicMs() = 0;
    // Nanoseconds on the same clock, for the CW timing.
    virtual std::int64_t MonotonicNs() = 0;
};

}  // namespace zob
