// The worked-prefix list of the WPX contest, ascending; it grows with the log.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

// The multiplier window's prefix scroll bar, as far as the list needs it: an insertion widens its
// range. The window implements it; tests record the calls.
class PrefixScrollRange {
  public:
    virtual ~PrefixScrollRange() = default;
    virtual void SetPrefixScrollMax(int maximum) = 0;
};

// Mode 1 looks up only (sets PrefixIsNew); any other value inserts when not found (sets NewMultFlag,
// clears PrefixScrollEnabled and sets the scroll bar's maximum to the new count). Index: the
// position found, or where the prefix is (or would be) inserted.
void FindOrInsertPrefix(ProgramState& st, const std::string& prefix, Int16 mode, Int16& index,
                        PrefixScrollRange* scroll);

// Shell sort of entries 1..WPXPrefixCount into ascending order.
void SortPrefixList(CallIndexData& calls);

}  // namespace zob
