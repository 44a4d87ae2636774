/*
 * Keeps both vectors equally long: an insertion first cuts or pads them to the caller's count,
 * then appends the key and slips its place into the rank order.
 */
#include "state/WorkedCallKeys.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zob {

const std::string& WorkedCallKeys::Empty() {
    static const std::string empty;
    return empty;
}

void WorkedCallKeys::KeepFirst(std::size_t count) {
    std::vector<std::string> kept;
    kept.reserve(count);
    // Each place occurs once in order_, so no key is moved from twice; ranks beyond those held
    // become empty.
    for (std::size_t r = 0; r < count; ++r) kept.push_back(r < order_.size() ? std::move(keys_[order_[r]]) : std::string());
    keys_ = std::move(kept);
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), std::uint16_t{0});
}

void WorkedCallKeys::Insert(int rank, int count, std::string key) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    if (order_.size() != n) KeepFirst(n);
    const auto at = static_cast<std::size_t>(std::clamp(rank, 1, count + 1) - 1);
    keys_.push_back(std::move(key));
    // With places 0,1,2, a key added at rank 1 gives 3,0,1,2.
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint16_t>(keys_.size() - 1));
}

void WorkedCallKeys::Clear() {
    keys_.clear();
    order_.clear();
}

}  // namespace zob
