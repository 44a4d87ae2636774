#include "platform/BoxKeyGuard.h"

#include <algorithm>

namespace zob {

void BoxKeyGuard::Readable(std::int64_t at) {
    if (!readable_) readable_ = at;
}

std::optional<std::int64_t> BoxKeyGuard::TakesKeysFrom() const {
    if (!readable_) return std::nullopt;
    return std::max(*readable_ + kReadMs, quietFrom_);
}

bool BoxKeyGuard::TakesKeysAt(std::int64_t now) const {
    if (taking_) return true;
    const std::optional<std::int64_t> from = TakesKeysFrom();
    return from && now >= *from;
}

bool BoxKeyGuard::Press(std::int64_t typedAt) {
    if (TakesKeysAt(typedAt)) {
        taking_ = true;
        return true;
    }
    typed_.push_back(typedAt);
    quietFrom_ = std::max(quietFrom_, typedAt + kQuietMs);
    return false;
}

BoxKeyGuard::Kind BoxKeyGuard::KindOf(std::size_t n, std::int64_t now) const {
    for (std::size_t i = 0; i <= n && i < typed_.size(); ++i) {
        const std::int64_t t = typed_[i];
        const bool seen = readable_ && t >= *readable_;
        const std::optional<std::int64_t> before = i > 0 ? std::optional(typed_[i - 1]) : last_;
        if (!seen || (before && t - *before <= kStreamGapMs)) continue;  // not typed at the box
        // On the screen, after a pause: a run of keys goes on with the typing; a key alone is typed at
        // the box, and so is every key after it.
        if (i + 1 < typed_.size()) {
            if (typed_[i + 1] - t <= kStreamGapMs) continue;
            return Kind::AtTheBox;
        }
        return now >= KnownFrom(i) ? Kind::AtTheBox : Kind::Undecided;
    }
    return Kind::Typing;
}

}  // namespace zob
