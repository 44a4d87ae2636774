// The values the post-contest group of a contest class (contests/Contest.h) answers with: what the
// post-contest dialog shows for a log of that contest and what one QSO of the load-and-tally pass reads
// and changes.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

class CountryByPrefix;

// How the dialog sets LogHasCW and LogHasPhone.
enum class PostModeFlags {
    BySuffix,   // the ContestID's last two characters "CW": CW only, anything else phone only
    Both,       // both modes
    ZOBInState  // both modes; the suffix "IN"/"OS" (or a question) tells whether the station is in-state
};

// What the header's CategoryDigit (or the third code character) tells the dialog.
enum class PostHeaderRule { None, ARRLSide, WPXLocation, SSYear, CWOSession, GenericCWT };

enum class PostOverlayList { NoneOnly, CQWW, WPX };

// The category lists the dialog enables and the items it chooses (empty: left at item 0).
struct PostCategoryDefaults {
    bool band = false;     // label 2 and ComboBand enabled
    bool overlay = false;  // label 1 and ComboOverlay enabled
    bool mode = false;     // label 3 and ComboMode enabled ("MIXED" chosen)
    std::string bandItem{}, modeItem{}, powerItem{}, stationItem{};
    bool modeAndStationDisabled = false;  // CW Open: fixed mode and station
};

// One row of the contest clock.
struct PostClockRow {
    int startOffset = 0;  // minutes from 0000 UTC of the first day to the first contest hour
    int highestHour = 48;
    int lengthHours = 48;  // for the off time after the last QSO
    bool hourOneOnly = false;  // no hour is computed: every QSO is in hour 1
};

// What the rules of one QSO read and change.
struct PostQSOContext {
    ProgramState& s;
    PostContestState& p;
    const CountryByPrefix& countries;
    std::unordered_set<std::string>& distinctCalls;  // CW Open and CWT calls, as stored in CWOCalls
};

// Whether a ContestType code names a contest of the registry (1..13); the post-contest dialog refuses
// a log of any other code rather than score it by the generic log's rules.
inline bool IsKnownContest(Int16 contestType) { return contestType >= 1 && contestType <= 13; }

// The continent class of a WPX prefix or a call counted in the nine tables at `index`: the fixed
// prefix lists first, the country file's continent when they do not decide. `country`, when known
// (0 for none), spares a second look-up of the text.
void CountContinentClass(ProgramState& s, PostContestState& p, const std::string& text, int index,
                         std::optional<Int16> country = std::nullopt);

}  // namespace zob
