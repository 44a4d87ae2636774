// The dupe rule on its own: which entered QSOs make the next one a dupe.
#include <gtest/gtest.h>

#include "entry/DupeRule.h"

namespace zob::test {
namespace {

// Blanks around the word and its case are ignored, but a blank inside it or any further character
// makes it an ordinary call.
TEST(DupeRule, AVoidedEntryIsTheWordVoidAloneInAnyCase) {
    for (const char* call : {"VOID", "void", "  VoId  "}) EXPECT_TRUE(IsVoidCall(call)) << call;
    for (const char* call : {"", "VOI", "VOIDS", "V OID", "K1VOID"}) EXPECT_FALSE(IsVoidCall(call)) << call;
}

// One row: the QSOs in `before` are entered in order, then `call` on `bandMode` is judged, and
// `dupe` is the verdict expected. The points matter as well as the call, since in the home contest
// an entry of 0 points that is no dupe lets the same station follow at once.
struct LedgerCase {
    const char* why;
    Int16 contest;
    struct Entry {
        const char* call;
        Int16 bandMode;
        int points;
        bool isVoid;
    };
    std::vector<Entry> before;
    const char* call;
    Int16 bandMode;
    bool dupe;
};

// The ZOB rows turn on why the last entry scored 0. After K8MOB with 3 points, a second K8MOB with
// 0 is itself a dupe, so a third is one too. After K8MOB with 0 alone, the second is let through;
// being no dupe and again 0 points, it lets the third through as well. The exemption needs the
// same call and band-mode as the entry directly before.
const LedgerCase kLedger[] = {
    {"the same call on the same band-mode", CQWW, {{"K1ABC", 3, 1, false}}, "K1ABC", 3, true},
    {"on another band-mode", CQWW, {{"K1ABC", 3, 1, false}}, "K1ABC", 4, false},
    {"anywhere where a station counts once", Sweepstakes, {{"K1ABC", 3, 2, false}}, "K1ABC", 12, true},
    {"record padding and a typed dot are no part of the call",
     CQWW,
     {{"K1ABC     ", 3, 1, false}},
     " K1.ABC",
     3,
     true},
    {"the home call of a portable call logged", CQWW, {{"K1ABC/P", 3, 1, false}}, "K1ABC", 3, true},
    {"the portable call of a home call logged", CQWW, {{"DL1ABC", 3, 1, false}}, "JA/DL1ABC", 3, true},
    {"a voided entry counts for nothing", CQWW, {{"VOID", 3, 0, true}}, "VOID", 3, false},
    {"a damaged band-mode counts as 2 m phone", CQWW, {{"K1ABC", 99, 1, false}}, "K1ABC", 16, true},
    {"the home contest: the station right after its \"/\" QSO",
     ZOB,
     {{"K8MOB", 3, 0, false}},
     "K8MOB",
     3,
     false},
    {"... but not when that QSO was a dupe itself",
     ZOB,
     {{"K8MOB", 3, 3, false}, {"K8MOB", 3, 0, false}},
     "K8MOB",
     3,
     true},
    {"... nor after another station",
     ZOB,
     {{"K8MOB", 3, 0, false}, {"W1ABC", 3, 3, false}},
     "K8MOB",
     3,
     true},
    {"... nor on another contest's rule", CQWW, {{"K8MOB", 3, 0, false}}, "K8MOB", 3, true},
    {"... and again after its second \"/\" QSO, at a three-county corner",
     ZOB,
     {{"K8MOB", 3, 0, false}, {"K8MOB", 3, 0, false}},
     "K8MOB",
     3,
     false},
    {"... nor for the station worked before another station's \"/\" QSO",
     ZOB,
     {{"K8MOB", 3, 3, false}, {"W1ABC", 3, 0, false}},
     "K8MOB",
     3,
     true},
    {"... nor on another band-mode than its \"/\" QSO's",
     ZOB,
     {{"K8MOB", 4, 3, false}, {"K8MOB", 3, 0, false}},
     "K8MOB",
     4,
     true},
    {"NAQP counts a station once per band-mode", NAQP, {{"K1ABC", 3, 1, false}}, "K1ABC", 4, false},
    {"10 m CW is no damaged band-mode", GenericLog, {{"K1ABC", 1, 2, false}}, "K1ABC", 16, false},
};

TEST(DupeRule, TheNextQSOIsADupeAfterTheseEntries) {
    for (const LedgerCase& c : kLedger) {
        // A new ledger for each row, so no call or contest rule carries over from the row before.
        DupeLedger l;
        StartDupeLedger(l, c.contest);
        for (const auto& e : c.before) EnterDupeLedger(l, e.call, e.bandMode, e.points, e.isVoid);
        // The verdict is asked before the QSO is entered; afterwards the call would find itself in
        // the ledger. Entering it must then return the same answer.
        EXPECT_EQ(DupeVerdict(l, c.call, c.bandMode), c.dupe) << c.why;
        // Entered, it keeps the verdict it was given, by its number.
        EXPECT_EQ(EnterDupeLedger(l, c.call, c.bandMode, 1, IsVoidCall(c.call)), c.dupe) << c.why;
        // The list is one longer than the number of QSOs entered, so that a QSO's number, counted
        // from 1, is its index. With one earlier entry the size is 3 and the new QSO's verdict is
        // the last element.
        ASSERT_EQ(l.dupe.size(), c.before.size() + 2) << c.why;
        EXPECT_EQ(l.dupe.back(), c.dupe) << c.why;
    }
}

// Grown past its first size, the table still finds every call it holds.
TEST(DupeRule, ALedgerStartedSmallHoldsAFullLog) {
    DupeLedger l;
    StartDupeLedger(l, CQWW);
    // Each call is different, so the table has to hold MaxQSOs separate keys.
    for (int n = 0; n < MaxQSOs; ++n) EnterDupeLedger(l, "K" + std::to_string(n), 3, 1, false);
    // Steps of 997 sample the whole range, from K0, the first entered, to near the end.
    for (int n = 0; n < MaxQSOs; n += 997) EXPECT_TRUE(DupeVerdict(l, "K" + std::to_string(n), 3)) << n;
    // The first number not entered: a table that answered yes to everything would fail here.
    EXPECT_FALSE(DupeVerdict(l, "K" + std::to_string(MaxQSOs), 3));
}

}  // namespace
}  // namespace zob::test
