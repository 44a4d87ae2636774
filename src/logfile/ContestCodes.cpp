#include "logfile/ContestCodes.h"

#include <array>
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
    return "  ";
}

std::string_view LocationDigit(const ContestOptions& o) {
    if (o.OwnIsW) return "2";
    if (o.OwnIsVE) return "3";
    static constexpr std::string_view kContinents[] = {"AF", "AS", "EU", "NA", "OC", "SA"};
    static constexpr std::string_view kDigits[] = {"4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 6; ++i)
        if (o.OwnContinent == kContinents[i]) return kDigits[i];
    return " ";
}

std::string_view Digit(DigitRule rule, const ContestOptions& o) {
    switch (rule) {
        case DigitRule::ARRLSide:
            return o.ARRLSideWVE ? "1" : "2";
        case DigitRule::Location:
            return LocationDigit(o);
        case DigitRule::CWOSession:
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

const ContestCodeRow* FindContestCodeRow(Int16 contestType) {
    for (const auto& row : kContestCodes)
        if (row.ContestType == contestType) return &row;
    return nullptr;
}

ContestCode BuildContestCode(const ContestOptions& o) {
    ContestCode c;
    const ContestCodeRow* row = FindContestCodeRow(o.ContestType);
    if (!row) return c;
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
    for (const auto& row : kContestCodes)
        if (std::string_view(row.Code).substr(0, 2) == key) return row.ContestType;
    return 0;
}

}  // namespace zob
