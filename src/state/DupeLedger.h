// The dupe verdicts of the open log's QSOs, in log order: what the commit, the load and the
// post-contest pass each decide by one rule (entry/DupeRule.h). The commit keeps the open log's ledger
// level with the log; the load builds it anew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"

namespace zob {

struct DupeLedger {
    // A call of at most ten characters, blank-padded, with its band-mode (0 where the contest counts a
    // station once in the whole contest): never all zero, so an all-zero slot is empty.
    struct Key {
        std::uint64_t lo = 0, hi = 0;
        bool operator==(const Key&) const = default;
    };

    Int16 contestType = 0;
    bool wholeContest = false;
    bool repeatsStation = false;  // a station logged with "/" is logged again at once (the home contest)
    int count = 0;                // QSOs 1..count are entered
    std::vector<Key> table;       // open addressing over the entered keys
    int used = 0;
    std::vector<bool> dupe;  // the verdict of QSO i at [i]; [0] unused
    // Calls logged with "/" and their home calls, rows 1..portableCount in log order, kept as the
    // commit keeps the open log's list (NotePortableCall).
    Arr2<std::string, 1, 80, 0, 2> portable;
    Int16 portableCount = 0;
    // The latest entered QSO that was not VOID, and whether it was a station logged with "/" (no dupe,
    // no points): the next QSO with its call on its band-mode is that station again, no dupe.
    Key last;
    bool lastRepeatable = false;
};

}  // namespace zob
