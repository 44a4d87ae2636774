#include "platform/BoxKeyGuard.h"

#include <algorithm>

namespace zob {

void BoxKeyGuard::OnScreen(std::int64_t at) {
    if (!onScreen_) onScreen_ = at;
}

std::optional<std::int64_t> BoxKeyGuard::TakesKeysFrom() const {
    if (!onScreen_) return std::nullopt;
    const std::int64_t readable = *onScreen_ + kReadMs;
    return last_ ? std::max(readable, *last_ + kAloneMs) : readable;
}

bool BoxKeyGuard::TakesKeysAt(std::int64_t now) const {
    const std::optional<std::int64_t> from = TakesKeysFrom();
    return from && now >= *from;
}

BoxKeyGuard::Kind BoxKeyGuard::Press(std::int64_t typedAt, Key key) {
    const bool beforeExposure = !onScreen_ || typedAt < *onScreen_;
    // Only a key typed before the exposure starts a run: the key that brought the box is never in run_.
    const bool sameRun = run_ && typedAt - *run_ <= kRunGapMs;
    Kind kind = Kind::Typing;
    if (beforeExposure || sameRun) {
        run_ = typedAt;
    } else {
        run_.reset();  // typed at the box: the typing it broke into has ended
        kind = key == Key::Answer && TakesKeysAt(typedAt) ? Kind::Answer : Kind::Refused;
    }
    // Keys read out of their order count from the latest typed.
    last_ = last_ ? std::max(*last_, typedAt) : typedAt;
    return kind;
}

}  // namespace zob
