#include "entry/CommitEntry.h"

#include "core/AppContext.h"

namespace zob {

bool CommitEntry(AppContext&, EntrySeams&, Int16, Int16) {
    return false;
}

}  // namespace zob
