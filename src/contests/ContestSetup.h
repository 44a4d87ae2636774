// The per-contest set-up of a load, before any record is read: the off-time threshold,
// the Super Check Partial selection, and the contest's multiplier table brought back to nothing
// worked with its aliases split into columns. One row per contest holds the rules.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

enum class SCPChoice { All, US, ByARRLSide };

struct ContestSetupRule {
    Int16 Contest;
    Int16 OffTimeThreshold;  // minutes; a longer gap is off time
    SCPChoice SCP;
    bool ModeOnTime;  // the contests scored by mode, both modes in one log: keeps OnTimeCW and OnTimePhone
    // Resets the contest's multiplier table; nullptr for contests with none here (3, 6, 7, 12, 13).
    void (*ResetMultTable)(ProgramState& st);
};

// The row of a contest; a code outside 1..13 gets the default row (15 minutes, "ALL", no table).
const ContestSetupRule& ContestSetupRuleFor(Int16 contestType);

// The set-up of a load for st.contest.ContestType from its row: the off-time threshold, the SCP
// selection and the multiplier table reset.
void SetupContestOnLoad(ProgramState& st);

// Fills alias columns 1..3 of rows 1..n of the table (n its row count) from n raw entries starting
// at entry `start` of MultNames, or, while the contest is the Pennsylvania QSO Party, from entries
// start.. of PAQPNames. The raw entries are only read: every load and every post-contest pass of a run
// splits the same entries.
template <typename Table>
void SplitMultAliases(ProgramState& st, Int16 start, Table& table);

// One raw entry split into up to three aliases; a column the entry does not reach is left alone.
void SplitAliasEntry(const std::string& raw, std::string* columns[3]);

template <typename Table>
void SplitMultAliases(ProgramState& st, Int16 start, Table& table) {
    static_assert(Table::RowLow == 1 && Table::ColLow <= 1 && Table::ColHigh >= 3);
    for (int row = 1; row <= Table::RowHigh; ++row) {
        int i = start + row - 1;
        std::string raw = st.contest.ContestType == PAQP ? st.ref.PAQPNames[i] : st.ref.MultNames[i];
        std::string* cols[3] = {&table(row, 1), &table(row, 2), &table(row, 3)};
        SplitAliasEntry(raw, cols);
    }
}

}  // namespace zob
