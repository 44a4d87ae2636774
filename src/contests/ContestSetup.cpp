/*
 * Brings the program state into its starting condition for one contest when a log is loaded.
 * SetupContestOnLoad finds the contest's row in a constant table by its code, copies the off-time
 * threshold and call selection from it, and calls the row's reset function if it has one. The
 * reset functions work on the tables in st.ref, marking multipliers as needed with "N". Where a
 * table's aliases come from raw entries, SplitAliasEntry cuts them into columns 1 to 3.
 */
#include "contests/ContestSetup.h"

#include "contests/SSSections.h"

#include <array>

namespace zob {

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
std::string TrimLeft(std::string s) {
    std::size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return s.substr(a);
}

// std::string rather than char pointers: assigning a literal trips a false -Wrestrict of GCC 12.
const std::string NoAlias = "@";  // an alias cell that no typed exchange can equal
const std::string Needed = "N";

void ResetZOB(ProgramState& st) {
    auto& ref = st.ref;
    for (int i = 1; i <= 58; ++i) {
        // Columns 2 and 3 are filled before the split because SplitAliasEntry leaves a column
        // untouched when the entry has no alias for it. Without this, such a cell would keep the
        // text of an earlier load. Column 1 needs no default, since the split writes it each time.
        ref.ZOBMults(i, 2) = ref.ZOBMults(i, 3) = NoAlias;
        ref.ZOBCounties(i, 2) = ref.ZOBCounties(i, 3) = NoAlias;
        ref.ZOBMults(i, 4) = Needed;
    }
    if (st.contest.InState) {
        SplitMultAliases(st, 1, ref.ZOBMults);      // states and provinces
        SplitMultAliases(st, 59, ref.ZOBCounties);  // the home state's counties
    } else {
        // Outside the state the counties go into ZOBMults itself: row 1 takes raw entry 59, row 2
        // entry 60, and so on.
        SplitMultAliases(st, 59, ref.ZOBMults);  // counties
    }
}

void ResetPAQP(ProgramState& st) {
    auto& t = st.ref.PAQPMults;
    for (int i = 1; i <= 67; ++i) {
        t(i, 2) = t(i, 3) = NoAlias;
        t(i, 4) = Needed;
    }
    SplitMultAliases(st, 1, t);
}

// The data file's rows, then the sections that share one of them in rows of their own.
void ResetSS(ProgramState& st) {
    ReferenceTables& ref = st.ref;
    auto& t = ref.SSMults;
    for (int i = 1; i <= SSDataRows; ++i) {
        t(i, 2) = t(i, 3) = NoAlias;
        std::string* cols[3] = {&t(i, 1), &t(i, 2), &t(i, 3)};
        // Row 1 reads MultNames[117], directly after the entries up to 116.
        SplitAliasEntry(ref.MultNames[116 + i], cols);
    }
    SplitSharedSSRows(ref);
    // Runs after the shared rows are split and up to SSRowCount, not SSDataRows, so that rows
    // added beyond the data rows are marked too.
    for (int i = 1; i <= ref.SSRowCount; ++i) t(i, 4) = Needed;
}

void ResetSprint(ProgramState& st) {
    for (int i = 1; i <= 72; ++i) st.ref.SprintMults(i, 2) = Needed;
}

void ResetNEQP(ProgramState& st) {
    auto& t = st.ref.NEQPMults;
    for (int i = 1; i <= 67; ++i) {
        const std::string& entry = t(i, 3);
        t(i, 1) = entry.substr(0, 5);
        // Columns 1 and 2 are cut from column 3, which is only read, so a repeated load gives the
        // same result. "ABCDE/XYZ" gives "ABCDE" and "XYZ"; an entry of three characters or fewer
        // is copied whole.
        t(i, 2) = entry.size() > 3 ? entry.substr(entry.size() - 3) : entry;
        t(i, 4) = Needed;
    }
}

template <typename Table>
void ResetPerBand(Table& t, int lastColumn) {
    // Takes the row range from the table type, so row numbers need not start at 1. The caller must
    // pass a lastColumn that the table has.
    for (int i = Table::RowLow; i <= Table::RowHigh; ++i)
        for (int c = 1; c <= lastColumn; ++c) t(i, c) = Needed;
}

void ResetARRL(ProgramState& st) {
    ResetPerBand(st.ref.ARRLMults, 14);
}
void ResetNAQP(ProgramState& st) {
    ResetPerBand(st.ref.NAQPMults, 14);
}
void ResetTen(ProgramState& st) {
    ResetPerBand(st.ref.TenMults, 2);
}

// One row per contest, in ContestType order.
// clang-format off
const std::array<ContestSetupRule, 13> Rules = {{
    //  contest      off-time  SCP selection          mode on-time  multiplier table
    {ARRLDX,        15,       SCPChoice::ByARRLSide, false,        ResetARRL},
    {ZOB,           15,       SCPChoice::All,        true,         ResetZOB},
    {CQWW,          15,       SCPChoice::All,        false,        nullptr},
    {Sprint,        15,       SCPChoice::US,         false,        ResetSprint},
    {Sweepstakes,   30,       SCPChoice::US,         false,        ResetSS},
    {WPX,           60,       SCPChoice::All,        false,        nullptr},
    {AllAsian,      15,       SCPChoice::All,        false,        nullptr},
    {PAQP,          15,       SCPChoice::US,         true,         ResetPAQP},
    {NAQP,          30,       SCPChoice::US,         false,        ResetNAQP},
    {ARRL10,        15,       SCPChoice::All,        true,         ResetTen},
    {NEQP,          15,       SCPChoice::US,         true,         ResetNEQP},
    {GenericLog,    15,       SCPChoice::All,        true,         nullptr},
    {CWOpen,        15,       SCPChoice::All,        false,        nullptr},
}};
// clang-format on

const ContestSetupRule DefaultRule = {0, 15, SCPChoice::All, false, nullptr};

}  // namespace

const ContestSetupRule& ContestSetupRuleFor(Int16 contestType) {
    // Code 1 reads Rules[0] and code 13 reads Rules[12]. The row's Contest field is not compared,
    // so a row out of order would silently apply another contest's rules.
    if (contestType >= 1 && contestType <= static_cast<Int16>(Rules.size())) return Rules[contestType - 1];
    return DefaultRule;
}

void SplitAliasEntry(const std::string& rawEntry, std::string* columns[3]) {
    std::string w = TrimLeft(TrimRight(rawEntry));
    // The closing slash gives the last alias an end like the others. " CT / CONN " becomes "CT /
    // CONN/", which puts "CT" in column 1 and "CONN" in column 2 and leaves column 3 alone. An
    // empty entry becomes "/" and sets column 1 to empty; a fourth alias is dropped.
    if (w.empty() || w.back() != '/') w.push_back('/');
    for (int k = 0; k < 3; ++k) {
        std::size_t p = w.find('/');
        *columns[k] = TrimRight(w.substr(0, p));
        // Stops at the closing slash. Going on would write an empty string over the next column
        // and wipe out its NoAlias.
        if (p == w.size() - 1) break;
        w = TrimLeft(w.substr(p + 1));
    }
}

// ContestType, InState and ARRLSideWVE must already be set in st.contest, because the row lookup,
// the resets and the selection read them.
void SetupContestOnLoad(ProgramState& st) {
    const ContestSetupRule& rule = ContestSetupRuleFor(st.contest.ContestType);
    st.contest.OffTimeThreshold = rule.OffTimeThreshold;
    switch (rule.SCP) {
        case SCPChoice::All:
            st.settings.SCPSelection = "ALL";
            break;
        case SCPChoice::US:
            st.settings.SCPSelection = "US";
            break;
        // A station in the USA or Canada wants the DX calls offered, a DX station the US/VE ones.
        case SCPChoice::ByARRLSide:
            st.settings.SCPSelection = st.contest.ARRLSideWVE ? "DX" : "US";
            break;
    }
    if (rule.ResetMultTable) rule.ResetMultTable(st);
}

}  // namespace zob
