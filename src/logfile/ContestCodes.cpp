/*
 * Translates between a contest's options and the five-character ID plus one digit kept in a log
 * header. One table drives both directions: its row names the rules that write the suffix and the
 * digit, and reading applies the same rules in reverse. A change to a rule's text or digits must
 * therefore be made on both sides, or existing logs read back differently.
 */
#include "logfile/ContestCodes.h"

#include <array>
#include <iterator>
#include <string_view>

#include "state/ProgramState.h"

namespace zob {

namespace {

// The key of a contest is the first two characters of its code ("ZO" for the home contest).
constexpr std::array<ContestCodeRow, ContestCount> kContestCodes{{
    {ARRLDX, "ARL", SuffixRule::Mode, DigitRule::ARRLSide},
    {ZOB, "ZOB", SuffixRule::InState, DigitRule::None},
    {CQWW, "WW ", SuffixRule::Mode, DigitRule::Location},
    {Sprint, "SP ", SuffixRule::Mode, DigitRule::None},
    {Sweepstakes, "SS9", SuffixRule::Mode, DigitRule::None},  // "9": the current section list
    {WPX, "WPX", SuffixRule::Mode, DigitRule::Location},
    {AllAsian, "AA ", SuffixRule::Mode, DigitRule::None},
    {PAQP, "PAQ", SuffixRule::InState, DigitRule::None},
    {NAQP, "NA ", SuffixRule::Mode, DigitRule::None},
    {ARRL10, "TEN", SuffixRule::None, DigitRule::None},
    {NEQP, "NEQ", SuffixRule::InState, DigitRule::None},
    {GenericLog, "GEN", SuffixRule::None, DigitRule::None},
    {CWOpen, "CWO", SuffixRule::CW, DigitRule::CWOSession},
}};

std::string_view Suffix(SuffixRule rule, const ContestOptions& o) {
    switch (rule) {
        case SuffixRule::Mode:
            return o.CW ? "CW" : "SB";
        case SuffixRule::InState:
            return o.InState ? "IN" : "OS";
        case SuffixRule::CW:
            return "CW";
        case SuffixRule::None:
            break;
    }
    // Two blanks keep the ID at five characters when the contest writes no suffix.
    return "  ";
}

// The location digit: "2" USA, "3" Canada, then the continents from "4" in this order.
constexpr std::string_view kContinents[] = {"AF", "AS", "EU", "NA", "OC", "SA"};
// Position i here belongs to kContinents[i], so both lists must keep the same order and length:
// "EU" at index 2 is written as "6", and "6" is found at index 2 again.
constexpr std::string_view kContinentDigits = "456789";

// The country tests come first, so a station in the USA gets "2" even when its continent is set to
// "NA".
std::string_view LocationDigit(const ContestOptions& o) {
    if (o.OwnIsW) return "2";
    if (o.OwnIsVE) return "3";
    for (std::size_t i = 0; i < std::size(kContinents); ++i)
        if (o.OwnContinent == kContinents[i]) return kContinentDigits.substr(i, 1);
    return " ";
}

std::string_view Digit(DigitRule rule, const ContestOptions& o) {
    switch (rule) {
        case DigitRule::ARRLSide:
            return o.ARRLSideWVE ? "1" : "2";
        case DigitRule::Location:
            return LocationDigit(o);
        case DigitRule::CWOSession:
            // Every session other than 1200 and 2000, including an unset 0, is written as "3".
            return o.CWOSession == 1200 ? "1" : o.CWOSession == 2000 ? "2" : "3";
        case DigitRule::None:
            break;
    }
    return " ";
}

}  // namespace

std::span<const ContestCodeRow> ContestCodeTable() {
    return kContestCodes;
}

// The pointer leads into the constant table, so it stays valid for the whole run.
const ContestCodeRow* FindContestCodeRow(Int16 contestType) {
    for (const auto& row : kContestCodes)
        if (row.ContestType == contestType) return &row;
    return nullptr;
}

ContestCode BuildContestCode(const ContestOptions& o) {
    ContestCode c;
    const ContestCodeRow* row = FindContestCodeRow(o.ContestType);
    if (!row) return c;
    // CQWW in CW from Europe gives "WW " and "CW", so "WW CW" with the digit "6". The blank in the
    // code must stay, since the reader takes the suffix by position.
    c.ContestID = std::string(row->Code) + std::string(Suffix(row->Suffix, o));
    c.CategoryDigit = Digit(row->Digit, o);
    return c;
}

LogHeader NewLogHeader(const ContestOptions& o) {
    const ContestCode c = BuildContestCode(o);
    LogHeader h;
    h.FormatFlag = 1;
    h.OldDOSMarker = 0;
    h.ContestID = c.ContestID;
    h.CategoryDigit = c.CategoryDigit;
    return h;
}

Int16 FindContestType(const FixedText<5>& contestID) {
    const std::string_view key = contestID.View().substr(0, 2);
    // The first match wins, which works because no two rows share their first two characters; a
    // new row must keep that true. The third character is ignored, so any ID starting with "SS" is
    // Sweepstakes.
    for (const auto& row : kContestCodes)
        if (std::string_view(row.Code).substr(0, 2) == key) return row.ContestType;
    return 0;
}

ContestCodeReading ReadContestCode(const FixedText<5>& contestID, const FixedText<1>& categoryDigit) {
    ContestCodeReading r;
    r.ContestType = FindContestType(contestID);
    const std::string suffix = contestID.Str().substr(3, 2);
    // This is set before the contest is looked up, so it is filled even when no contest matches.
    r.CW = suffix == "CW";
    const ContestCodeRow* row = FindContestCodeRow(r.ContestType);
    if (!row) return r;
    if (row->Suffix == SuffixRule::InState && (suffix == "IN" || suffix == "OS")) r.InState = suffix == "IN";
    const char d = categoryDigit[0];
    switch (row->Digit) {
        case DigitRule::ARRLSide:
            r.ARRLSideWVE = d != '2';
            break;
        case DigitRule::CWOSession:
            // "3" and any unknown digit read back as 0, so a session other than 1200 or 2000 does
            // not keep its value.
            r.CWOSession = d == '1' ? 1200 : d == '2' ? 2000 : 0;
            break;
        case DigitRule::Location: {
            r.Location = true;
            r.OwnIsW = d == '2';
            r.OwnIsVE = d == '3';
            const std::size_t at = kContinentDigits.find(d);
            // Digits "2" and "3" and a blank are not in the list, so the continent stays unset for
            // them.
            if (d != '\0' && at != std::string_view::npos) r.OwnContinent = std::string(kContinents[at]);
            break;
        }
        case DigitRule::None:
            break;
    }
    return r;
}

}  // namespace zob
