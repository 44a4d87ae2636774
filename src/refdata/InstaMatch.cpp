/*
 * Keeps the InstaMatch call table in order by binary search and insertion, and sorts the
 * partial-check rows with a Shell sort. Both tables count from 1 and carry a call in column 1 with
 * its text in column 2, so the two columns must move together.
 */
#include "refdata/InstaMatch.h"

#include <utility>

namespace zob {

void FindOrInsertInstaMatchCall(ReferenceTables& ref, const std::string& call, Int16 mode, Int16& index,
                                const std::string& info) {
    auto& t = ref.InstaMatchCalls;
    int lo = 1, hi = ref.InstaMatchCount, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;  // lo + hi >= 0: division rounds down
        if (hi < lo) break;
        const std::string& row = t(mid, 1);
        if (row == call) {
            index = static_cast<Int16>(mid);
            return;
        }
        if (call > row)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // When the search fails, mid has come to rest on the last row below the call, or on 0: an
    // empty table gives lo 1, hi 0, mid 0, and so row 1.
    int at = mid + 1;
    index = static_cast<Int16>(at);
    if (mode == 1) return;
    int count = ++ref.InstaMatchCount;
    for (int j = count; j > at; --j) {
        t(j, 1) = std::move(t(j - 1, 1));
        t(j, 2) = std::move(t(j - 1, 2));
    }
    t(at, 1) = call;
    t(at, 2) = info;
}

void SortPartialMatches(ReferenceTables& ref, Int16 count) {
    auto& m = ref.PartialMatches;
    for (int gap = count / 2; gap >= 1; gap /= 2) {
        int limit = count - gap;
        int last;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                if (m(i, 1) > m(i + gap, 1)) {
                    std::swap(m(i, 1), m(i + gap, 1));
                    std::swap(m(i, 2), m(i + gap, 2));
                    last = i;
                }
            }
            // Pairs above the last swap are already in order, so the next pass can stop a gap
            // earlier.
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace zob
