#include "platform/qt/KeyTimes.h"

#include <QKeyEvent>

#include <algorithm>
#include <chrono>

namespace zob {

namespace {

// The window system's time of a key plus this is when it was typed on the monotonic clock: the least
// delay seen between a key's time and its reading. Its clock is 32 bits of milliseconds and may start
// again at 0; a key read with a delay far off the one kept sets it anew.
std::optional<std::int64_t> offset;
std::optional<std::int64_t> lastTyped;
constexpr std::int64_t kClockJumpMs = 60'000;

}  // namespace

std::int64_t MonotonicNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t TypedAtMs(const QKeyEvent& key) {
    const std::int64_t now = MonotonicNowMs();
    const auto stamp = static_cast<std::int64_t>(key.timestamp());
    if (stamp == 0) return now;
    const std::int64_t delay = now - stamp;
    if (!offset || delay < *offset || delay - *offset > kClockJumpMs) offset = delay;
    return std::min(now, stamp + *offset);
}

void NoteKeyTyped(const QKeyEvent& key) {
    const std::int64_t at = TypedAtMs(key);
    lastTyped = lastTyped ? std::max(*lastTyped, at) : at;
}

std::optional<std::int64_t> LastKeyTypedMs() { return lastTyped; }

}  // namespace zob
