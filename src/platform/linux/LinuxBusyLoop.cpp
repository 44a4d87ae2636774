#include "platform/linux/LinuxBusyLoop.h"

#include <chrono>

namespace zob {

void LinuxBusyLoop::DelayLoop(std::int64_t count) {
    // volatile operands and result: every pass divides, whatever the optimiser sees.
    volatile double five = 5.0, six = 6.0, result = 0;
    for (std::int64_t i = 1; i < count; ++i) result = five / six;
    (void)result;
}

double LinuxBusyLoop::TimePasses(std::int64_t count) {
    const auto start = std::chrono::steady_clock::now();
    DelayLoop(count);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zob
