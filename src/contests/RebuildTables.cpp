/*
 * Provides the prefix index and the capped counter used when tallies are rebuilt.
 */
#include "contests/RebuildTables.h"

#include <algorithm>
#include <limits>

namespace zob {

CountryByPrefix::CountryByPrefix(const ReferenceTables& ref) {
    const int count = std::min<int>(ref.CountryCount, MaxCountries);
    for (int c = 1; c <= count; ++c) {
        std::string p = ref.Countries[c].Prefix.Trimmed();
        // "*AB" and "AB" share the key "AB", and emplace leaves the earlier country in place.
        if (!p.empty() && p[0] == '*') p.erase(0, 1);
        first_.emplace(std::move(p), static_cast<Int16>(c));  // keeps the first country of a prefix
    }
}

Int16 CountryByPrefix::Find(std::string_view prefix) const {
    auto it = first_.find(std::string(prefix));
    return it == first_.end() ? Int16{0} : it->second;
}

void AddHeld(Int16& counter, long long amount) {
    // The sum is formed in a wider type before it is limited: 32767 plus 1 stays 32767.
    long long v = static_cast<long long>(counter) + amount;
    if (v > std::numeric_limits<Int16>::max()) v = std::numeric_limits<Int16>::max();
    if (v < std::numeric_limits<Int16>::min()) v = std::numeric_limits<Int16>::min();
    counter = static_cast<Int16>(v);
}

}  // namespace zob
