/*
 * Turns the open log's contest code into the contest's window forms, with Untouched and None for a
 * code that has no contest.
 */
#include "contests/MultWindowRules.h"

#include "contests/Contest.h"
#include "logfile/ContestCodes.h"

namespace zob {

const Contest* ContestWithWindows(const ContestData& c) {
    // The row check comes first, so ContestFor is asked only for listed codes.
    return FindContestCodeRow(c.ContestType) ? &ContestFor(c.ContestType) : nullptr;
}

MultLoadForm MultLoadFormOf(const ContestData& c) {
    const Contest* k = ContestWithWindows(c);
    return k ? k->MultLoad(c) : MultLoadForm::Untouched;
}

CountryLineForm CountryLinesOf(const ContestData& c) {
    const Contest* k = ContestWithWindows(c);
    return k ? k->CountryLines() : CountryLineForm::None;
}

}  // namespace zob
