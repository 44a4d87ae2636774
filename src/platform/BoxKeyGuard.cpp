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

BoxKeyGuard::Verdict BoxKeyGuard::Press(std::int64_t typedAt) {
    if (TakesKeysAt(typedAt)) {
        taking_ = true;
        return Verdict::Answer;
    }
    // The stream ends at the first pause; a key after it, however quick, is typed at the box.
    streaming_ = streaming_ && last_ && typedAt - *last_ <= kStreamGapMs;
    last_ = typedAt;
    quietFrom_ = std::max(quietFrom_, typedAt + kQuietMs);
    return streaming_ ? Verdict::ForWindowUnder : Verdict::Refused;
}

}  // namespace zob
