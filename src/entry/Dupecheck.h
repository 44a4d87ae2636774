// The dupe check: is the station in the entry box already in the log, is the new QSO a dupe under
// the contest's rule, and on which band-modes was it worked before.
#pragma once

#include <string>
#include <unordered_set>

#include "refdata/WorkedCalls.h"
#include "state/EntryContext.h"

namespace zob {

// Checks Callsn against the log. Removes every "." and "?" from Callsn first (the caller's
// variable, normally CurCall, changes with it). Sets DupeFound, PrevWkdFound and, when a QSO
// qualifies, DupeIndex (otherwise DupeIndex keeps its value); sets the main window's WorkedThisBandMode,
// PrevQSOIndex and OtherFormFound. For a station in the log it shows the previous-QSO boxes, and
// asks once when the station is in the log only under its portable or home form.
void Dupecheck(EntryContext& ctx, std::string& Callsn);

// The dupe check of each QSO of a stored log replayed in log order: whether Dupecheck found it a dupe
// when it was logged, against the QSOs before it (its call or the call's other form, on its band-mode or
// anywhere in the log as the contest's rule says). The load and the post-contest pass tell a dupe so,
// not by its points, and count no multiplier for it, as the commit counts none.
class DupeReplay {
  public:
    explicit DupeReplay(Int16 contestType);
    // Whether the QSO of this call (as stored) and band-mode is a dupe of those entered before; then
    // enters it. Leave out VOID entries.
    bool Enter(const std::string& call, Int16 bandMode);

  private:
    std::string Key(const std::string& call, Int16 bandMode) const;

    bool wholeContest_;
    std::unordered_set<std::string> worked_;
    PortableCallRows portable_;
    Int16 portableCount_ = 0;
};

}  // namespace zob
