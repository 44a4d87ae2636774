// The contest codes stored in a log header: one row per contest, from which a new log's ContestID and
// CategoryDigit are built and an existing log's contest is found again.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "state/LogRecord.h"
#include "base/Types.h"

namespace zob {

// What follows the three-letter code in ContestID.
enum class SuffixRule {
    Mode,     // "CW" for a CW log, "SB" for phone
    InState,  // "IN" station inside the party's area, "OS" outside
    None,     // two blanks
    CW,       // always "CW"
};

// What CategoryDigit holds.
enum class DigitRule {
    None,        // a blank
    ARRLSide,    // "1" own station in the USA or Canada, "2" outside
    Location,    // "2" USA, "3" Canada, "4".."9" the own continent, a blank when none is set
    CWOSession,  // "1" 1200 UTC, "2" 2000 UTC, "3" any other
};

struct ContestCodeRow {
    Int16 ContestType;
    const char* Code;  // 3 characters, blank-padded; its first two characters are the key readers compare
    SuffixRule Suffix;
    DigitRule Digit;
};

std::span<const ContestCodeRow> ContestCodeTable();
// The row of a contest, or nullptr for a code outside 1..13.
const ContestCodeRow* FindContestCodeRow(Int16 contestType);

// The contest options a header records. A plain struct so that the loader, the contest dialog and the
// tools can all fill it from whatever they hold.
struct ContestOptions {
    Int16 ContestType = 0;
    bool CW = false;  // the log is for CW (ModeAllowed element 2)
    bool InState = false;
    bool OwnIsW = false;
    bool OwnIsVE = false;
    std::string OwnContinent{};
    bool ARRLSideWVE = false;
    Int16 CWOSession = 0;  // 1200, 2000 or 0
};

struct ContestCode {
    FixedText<5> ContestID;
    FixedText<1> CategoryDigit;
};

// ContestID and CategoryDigit of a new log's header; both blank for a contest outside 1..13.
ContestCode BuildContestCode(const ContestOptions& o);
// The header of a new log: FormatFlag 1 (60-byte records), OldDOSMarker 0, the contest's code.
LogHeader NewLogHeader(const ContestOptions& o);
// The contest whose key (the first two characters of its code) starts ContestID, compared exactly;
// 0 when no contest matches.
Int16 FindContestType(const FixedText<5>& contestID);

// A header's code read back by its contest's rules: what BuildContestCode wrote. What the contest's
// rules do not write stays unset.
struct ContestCodeReading {
    Int16 ContestType = 0;               // 0: no contest matches
    bool CW = false;                     // the suffix is "CW"
    std::optional<bool> InState;         // SuffixRule::InState: "IN" or "OS"; unset for any other text
    std::optional<bool> ARRLSideWVE;     // DigitRule::ARRLSide: anything but "2" is the W/VE side
    std::optional<Int16> CWOSession;     // DigitRule::CWOSession: 1200, 2000, else 0
    bool Location = false;               // DigitRule::Location: the three below are read
    bool OwnIsW = false, OwnIsVE = false;
    std::optional<std::string> OwnContinent;  // "4".."9"; unset for any other digit
};
ContestCodeReading ReadContestCode(const FixedText<5>& contestID, const FixedText<1>& categoryDigit);

}  // namespace zob
