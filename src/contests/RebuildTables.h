// Small helpers of the load rebuild's per-contest rules.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "state/ProgramState.h"

namespace zob {

// The country table searched by a stored prefix: the first country whose trimmed prefix, without a
// leading "*", equals the text. Built once per rebuild.
class CountryByPrefix {
  public:
    explicit CountryByPrefix(const ReferenceTables& ref);
    // 0 when no country has that prefix.
    Int16 Find(std::string_view prefix) const;

  private:
    std::unordered_map<std::string, Int16> first_;
};

// Adds to a 16-bit counter, held at the ends of its range instead of wrapping round: a long log must
// not turn a tally negative.
void AddHeld(Int16& counter, long long amount);

}  // namespace zob
