/*
 * Maintains the ascending list of worked prefixes, which is searched by halving and therefore must
 * be in order before FindOrInsertPrefix is called. SortPrefixList puts a list filled in another
 * way into that order. Entries start at 1, and WPXPrefixCount, not the vector's size, tells how
 * many are in use.
 */
#include "refdata/WorkedPrefixes.h"

#include <utility>

namespace zob {

void FindOrInsertPrefix(ProgramState& st, const std::string& prefix, Int16 mode, Int16& index,
                        PrefixScrollRange* scroll) {
    CallIndexData& c = st.calls;
    auto& list = c.WPXPrefixList;
    if (list.empty()) list.resize(1);  // element 0 is never used
    int lo = 1, hi = c.WPXPrefixCount, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        if (hi < lo) break;
        const std::string& e = list[static_cast<std::size_t>(mid)];
        if (prefix == e) {
            c.PrefixIsNew = false;
            index = static_cast<Int16>(mid);
            return;
        }
        if (prefix < e)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // The search ends with mid on the last smaller entry, or on 0 when there is none, so the place
    // is one further on.
    index = static_cast<Int16>(mid + 1);
    if (mode == 1) {
        c.PrefixIsNew = true;
        return;
    }
    st.score.NewMultFlag = true;
    // The list grows: a big WPX log has more prefixes than the old bound of 1600.
    std::size_t count = static_cast<std::size_t>(++c.WPXPrefixCount);
    if (list.size() < count + 1) list.resize(count + 1);
    // Moves from the end down so that no entry is overwritten: with 3 entries and mid 1, entry 3
    // goes to 4, then 2 to 3, and place 2 is free.
    for (std::size_t j = count; j >= static_cast<std::size_t>(mid + 2); --j) list[j] = std::move(list[j - 1]);
    list[static_cast<std::size_t>(mid + 1)] = prefix;
    st.win.PrefixScrollEnabled = false;
    if (scroll) scroll->SetPrefixScrollMax(c.WPXPrefixCount);
}

void SortPrefixList(CallIndexData& calls) {
    auto& l = calls.WPXPrefixList;
    int n = calls.WPXPrefixCount;
    if (l.size() < static_cast<std::size_t>(n) + 1) l.resize(static_cast<std::size_t>(n) + 1);
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        int last;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                if (l[i] > l[i + gap]) {
                    std::swap(l[i], l[i + gap]);
                    last = i;
                }
            }
            // No pair above the last swap was out of order, so the next pass ends a gap below it.
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace zob
