// When a key was typed, on the program's monotonic clock (milliseconds). The window system stamps each
// key with its own time as it is typed; the program may read it much later (busy, or the key held while
// a box came up). The two clocks are put side by side by the key read soonest after it was typed.
#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace zob {

// Milliseconds on the program's monotonic clock now.
std::int64_t MonotonicNowMs();

// When KEY was typed; when it has no time of the window system's (made by the program), now.
std::int64_t TypedAtMs(const QKeyEvent& key);

// A key press read from the window system: it is the last key typed so far (ZobApplication).
void NoteKeyTyped(const QKeyEvent& key);

// When the last key noted was typed; none before the first.
std::optional<std::int64_t> LastKeyTypedMs();

}  // namespace zob
