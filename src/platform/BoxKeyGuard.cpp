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
    if (taking_) return true;
    const std::optional<std::int64_t> from = TakesKeysFrom();
    return from && now >= *from;
}

BoxKeyGuard::Kind BoxKeyGuard::Press(std::int64_t typedAt) {
    if (taking_) return Kind::Answer;
    const bool unseen = !onScreen_ || typedAt < *onScreen_;
    if (!unseen && !(run_ && typedAt - *run_ <= kRunGapMs)) {
        run_.reset();  // typed at the box: the typing it broke into has ended
        if (TakesKeysAt(typedAt)) {
            taking_ = true;
            return Kind::Answer;
        }
    } else {
        run_ = typedAt;
    }
    // Keys read out of their order count from the latest typed.
    last_ = last_ ? std::max(*last_, typedAt) : typedAt;
    return run_ ? Kind::Typing : Kind::Refused;
}

}  // namespace zob
