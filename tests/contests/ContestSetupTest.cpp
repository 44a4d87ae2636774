// Per-contest set-up on load.
#include <gtest/gtest.h>

#include "contests/ContestSetup.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Checks how SetupContestOnLoad prepares the program state for the chosen contest and how
// SplitAliasEntry cuts a slash-separated entry into three columns. The set-up tests build a fresh
// state, pick the contest type, fill the reference rows they look at, run the set-up and read
// settings and tables back. Several call it again on the same state, with the same or another
// contest, because tables and settings outlive one call: marks must be reset while the source
// entries stay usable. In the tables "@" stands for a column without an alias and "Y" or "N" for a
// worked or needed multiplier.
struct SplitCase {
    const char* raw;
    const char* c1;
    const char* c2;
    const char* c3;
    const char* why;
};

}  // namespace

class SplitCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCases, SplitsIntoColumns) {
    const auto& c = GetParam();
    // Starting from "@" keeps an untouched column apart from one written with empty text: "CT"
    // leaves column 2 at "@", while "AB//CD" puts "" there.
    std::string a = "@", b = "@", d = "@";
    std::string* cols[3] = {&a, &b, &d};
    SplitAliasEntry(c.raw, cols);
    EXPECT_EQ(a, c.c1) << c.why;
    EXPECT_EQ(b, c.c2) << c.why;
    EXPECT_EQ(d, c.c3) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    AliasEntries, SplitCases,
    ::testing::Values(SplitCase{"CT", "CT", "@", "@", "one alias leaves columns 2 and 3"},
                      SplitCase{"EMA/MA/", "EMA", "MA", "@", "two aliases with a closing slash"},
                      SplitCase{"  ADA / ADAM  ", "ADA", "ADAM", "@",
                                "blanks around aliases and slash dropped"},
                      SplitCase{"AB//CD", "AB", "", "CD", "two slashes in a row: an empty alias between"},
                      SplitCase{"", "", "@", "@", "an empty entry fills column 1 with empty text"},
                      SplitCase{"A/B/C/D", "A", "B", "C", "more than three: the first three"}));

TEST(ContestSetup, OffTimeThresholdPerContest) {
    auto st = MakeProgramState();
    // One state runs through the whole list, so the threshold has to be written on every set-up:
    // contest 7 expects 15 right after contest 6 left 60. Numbers 0 and 14, just outside 1 to 13,
    // get the default 15.
    const std::pair<Int16, Int16> expect[] = {{1, 15},  {2, 15},  {3, 15},  {4, 15}, {5, 30},
                                              {6, 60},  {7, 15},  {8, 15},  {9, 30}, {10, 15},
                                              {11, 15}, {12, 15}, {13, 15}, {0, 15}, {14, 15}};
    for (auto [contest, minutes] : expect) {
        st->contest.ContestType = contest;
        SetupContestOnLoad(*st);
        EXPECT_EQ(st->contest.OffTimeThreshold, minutes) << contest;
    }
}

TEST(ContestSetup, SCPSelectionPerContest) {
    auto st = MakeProgramState();
    // ARRLDX is checked separately below, since its selection also depends on the station's side.
    // The number 99 shows that an unknown contest falls back to "ALL".
    const std::pair<Int16, const char*> expect[] = {
        {2, "ALL"}, {3, "ALL"},  {4, "US"},  {5, "US"},   {6, "ALL"},  {7, "ALL"}, {8, "US"},
        {9, "US"},  {10, "ALL"}, {11, "US"}, {12, "ALL"}, {13, "ALL"}, {99, "ALL"}};
    for (auto [contest, sel] : expect) {
        st->contest.ContestType = contest;
        SetupContestOnLoad(*st);
        EXPECT_EQ(st->settings.SCPSelection, sel) << contest;
    }
    st->contest.ContestType = ARRLDX;
    st->contest.ARRLSideWVE = false;  // DX station: offered US calls
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->settings.SCPSelection, "US");
    st->contest.ARRLSideWVE = true;  // W/VE station: offered DX calls
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->settings.SCPSelection, "DX");
}

TEST(ContestSetup, HomeContestInAndOutOfState) {
    auto st = MakeProgramState();
    for (int i = 1; i <= 58; ++i) {
        // Entries 1 to 58 carry two aliases each and 59 to 116 one county each, so the text found
        // in a table tells which half it came from.
        st->ref.MultNames[i] = "S" + std::to_string(i) + "/ST" + std::to_string(i);
        st->ref.MultNames[58 + i] = "C" + std::to_string(i);
    }
    st->contest.ContestType = ZOB;
    st->contest.InState = false;
    // A worked mark from before the set-up, so that the "N" below proves a reset.
    st->ref.ZOBMults(3, 4) = "Y";
    SetupContestOnLoad(*st);
    // Out of state the multipliers come from the second half: row 3 reads entry 58 + 3 = 61, "C3".
    EXPECT_EQ(st->ref.ZOBMults(3, 1), "C3");
    EXPECT_EQ(st->ref.ZOBMults(3, 2), "@");
    EXPECT_EQ(st->ref.ZOBMults(3, 4), "N");
    st->contest.InState = true;
    SetupContestOnLoad(*st);
    // In state the same table is refilled from the first half, entry 3 "S3/ST3", and the counties
    // go to ZOBCounties, whose row 58 reads entry 116.
    EXPECT_EQ(st->ref.ZOBMults(3, 1), "S3");
    EXPECT_EQ(st->ref.ZOBMults(3, 2), "ST3");
    EXPECT_EQ(st->ref.ZOBMults(3, 3), "@");
    EXPECT_EQ(st->ref.ZOBCounties(58, 1), "C58");
    EXPECT_EQ(st->ref.ZOBCounties(58, 2), "@");
}

// The entries as read stay whole: a second set-up in the same run splits "AAA/ADAMS/" again, not the
// "AAA" the first one left in column 1.
TEST(ContestSetup, PennsylvaniaSplitsItsEntriesAsReadOnEverySetup) {
    auto st = MakeProgramState();
    st->contest.ContestType = PAQP;
    for (int i = 1; i <= 67; ++i) st->ref.PAQPNames[i] = "AAA/ADAMS/";
    for (int setup = 1; setup <= 2; ++setup) {
        // Marked again in each round, so the second set-up also has a mark to clear.
        st->ref.PAQPMults(2, 4) = "Y";
        SetupContestOnLoad(*st);
        EXPECT_EQ(st->ref.PAQPMults(2, 1), "AAA") << setup;
        EXPECT_EQ(st->ref.PAQPMults(2, 2), "ADAMS") << setup;
        EXPECT_EQ(st->ref.PAQPMults(2, 3), "@") << setup;
        EXPECT_EQ(st->ref.PAQPMults(2, 4), "N") << setup;
        EXPECT_EQ(st->ref.PAQPNames[2], "AAA/ADAMS/") << setup;
    }
}

TEST(ContestSetup, NewEnglandFormsFromTheEntry) {
    auto st = MakeProgramState();
    st->contest.ContestType = NEQP;
    // The entry as read stands in column 3; the set-up cuts it at the blank into columns 1 and 2.
    st->ref.NEQPMults(1, 3) = "FAICT FAI";
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->ref.NEQPMults(1, 1), "FAICT");
    EXPECT_EQ(st->ref.NEQPMults(1, 2), "FAI");
    EXPECT_EQ(st->ref.NEQPMults(1, 4), "N");
}

TEST(ContestSetup, ReloadResetsOnlyTheCurrentContest) {
    auto st = MakeProgramState();
    // Marks in two contests' tables: loading NAQP may clear only its own, and the Sprint mark has
    // to last until Sprint itself is loaded.
    st->ref.SprintMults(4, 2) = "Y";
    st->ref.NAQPMults(4, 3) = "Y";
    st->contest.ContestType = NAQP;
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->ref.NAQPMults(4, 3), "N");
    EXPECT_EQ(st->ref.NAQPMults(72, 14), "N");
    EXPECT_EQ(st->ref.SprintMults(4, 2), "Y");
    st->contest.ContestType = Sprint;
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->ref.SprintMults(4, 2), "N");
}

TEST(ContestSetup, PerBandTablesAllNeeded) {
    auto st = MakeProgramState();
    st->contest.ContestType = ARRLDX;
    // Column 0 holds the name, so the reset has to start at column 1 or the multiplier's text
    // would be lost.
    st->ref.ARRLMults(1, 0) = "CT";
    SetupContestOnLoad(*st);
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(st->ref.ARRLMults(63, c), "N");
    EXPECT_EQ(st->ref.ARRLMults(1, 0), "CT");
    st->contest.ContestType = ARRL10;
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->ref.TenMults(65, 1), "N");
    EXPECT_EQ(st->ref.TenMults(65, 2), "N");
    st->contest.ContestType = Sweepstakes;
    // The Sweepstakes entries start after the first 116, so entry 117 feeds row 1.
    st->ref.MultNames[117] = "EMA";
    SetupContestOnLoad(*st);
    EXPECT_EQ(st->ref.SSMults(1, 1), "EMA");
    EXPECT_EQ(st->ref.SSMults(1, 4), "N");
}

// A row stands for several sections when its spellings are two letters each, none of them the row's
// short form or another row's: the first stays, each further one gets a row after the data file's,
// printed on the same line four cells further right. Rows are split while there is room.
TEST(ContestSetup, SweepstakesSplitsARowOfSeveralSections) {
    auto st = MakeProgramState();
    st->contest.ContestType = Sweepstakes;
    ReferenceTables& ref = st->ref;
    // Filler rows have a single spelling, which leaves nothing to split off, so only the rows
    // listed below can ask for extra room.
    for (int i = 1; i <= SSDataRows; ++i) {
        ref.MultNames[116 + i] = "S" + std::to_string(i);
        ref.SSShortForms[i] = "Z" + std::to_string(i % 10);
    }
    struct Row {
        int row;
        const char* names;
        const char* shortForm;
        const char* after;  // column 1 after the set-up
    };
    // There is room for two further rows, 84 and 85. Row 1 takes both, which is why row 7 stays
    // whole although its spellings qualify.
    const Row rows[] = {
        {1, "AA/BB/CC", "MR", "AA"},  // three sections: BB and CC move
        {2, "NL/NF", "NL", "NL"},     // the short form is a spelling: one section
        {3, "TER/NT", "TR", "TER"},   // three letters: one section
        {4, "DD/EE", "EE", "DD"},     // one of them the short form
        {5, "FF/KK", "F5", "FF"},     // KK is row 6's short form
        {6, "GG", "KK", "GG"},
        {7, "HH/JJ", "HJ", "HH"},     // no room left after row 1: stays one row
    };
    for (const Row& r : rows) {
        ref.MultNames[116 + r.row] = r.names;
        ref.SSShortForms[r.row] = r.shortForm;
    }
    ref.SSMapX[1] = 3900;
    ref.SSMapY[1] = 225;
    // The second round must end with the same 85 rows: split-off rows are rebuilt in place and not
    // added on top of the earlier ones.
    for (int round = 1; round <= 2; ++round) {
        SetupContestOnLoad(*st);
        // Stops the test on a wrong count, since the checks of rows 84 and 85 rest on it.
        ASSERT_EQ(ref.SSRowCount, 85) << round;
        for (const Row& r : rows) EXPECT_EQ(ref.SSMults(r.row, 1), r.after) << r.names;
        // The moved spellings leave row 1, so BB and CC each stand in one row only.
        EXPECT_EQ(ref.SSMults(1, 2), "@");
        EXPECT_EQ(ref.SSMults(1, 3), "@");
        EXPECT_EQ(ref.SSMults(2, 2), "NF");
        EXPECT_EQ(ref.SSMults(5, 2), "KK");
        EXPECT_EQ(ref.SSMults(7, 2), "JJ");
        const struct {
            int row;
            const char* name;
            int x;
        } moved[] = {{84, "BB", 4380}, {85, "CC", 4860}};
        // Four cells are 480 units in x, counted from row 1: BB at 3900 + 480 = 4380, CC at 3900 +
        // 960 = 4860. The y value is copied unchanged.
        for (const auto& m : moved) {
            EXPECT_EQ(ref.SSMults(m.row, 1), m.name);
            EXPECT_EQ(ref.SSMults(m.row, 2), "@");
            EXPECT_EQ(ref.SSMults(m.row, 4), "N");
            // A split-off section takes its own two letters as short form, not the "MR" of the row
            // it came from.
            EXPECT_EQ(ref.SSShortForms[m.row], m.name);
            EXPECT_EQ(ref.SSMapX[m.row], m.x);
            EXPECT_EQ(ref.SSMapY[m.row], 225);
        }
        ref.SSMults(84, 4) = "Y";  // worked in the first log: needed again in the next
    }
}

}  // namespace zob
