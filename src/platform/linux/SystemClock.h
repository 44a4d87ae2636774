/*
 * A Clock on the system's local time and its monotonic counter.
 */
#pragma once

#include "platform/Clock.h"

namespace zob {

class SystemClock : public Clock {
public:
    LocalDateTime Now() override;
    std::int64_t MonotonicMs() override;
    std::int64_t MonotonicNs() override;
};

}  // namespace zob
