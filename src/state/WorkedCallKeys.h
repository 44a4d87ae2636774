// The worked-call index's keys by rank, sorted: one key per logged QSO.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zob {

// Keys by rank, 1 to the count the index keeps beside them. A key stays where it was added and the
// ranks are a list of 16-bit places into the keys: an insertion near the front of a full log moves
// 18 KB instead of 9000 strings.
class WorkedCallKeys {
  public:
    // The key at `rank`; an empty text for a rank that holds none.
    const std::string& operator[](int rank) const {
        const auto r = static_cast<std::size_t>(rank - 1);
        return rank >= 1 && r < order_.size() ? keys_[order_[r]] : Empty();
    }

    // Puts `key` at `rank` (1 to count + 1), after the first `count` keys are kept and the rest, if the
    // count was cut back, dropped.
    void Insert(int rank, int count, std::string key);
    void Clear();

  private:
    static const std::string& Empty();
    // Keeps the keys of ranks 1..count, in rank order.
    void KeepFirst(std::size_t count);

    std::vector<std::string> keys_;
    std::vector<std::uint16_t> order_;  // by rank, the key's place in keys_
};

}  // namespace zob
