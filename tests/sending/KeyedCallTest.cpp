// The call field as CW keys it: digits typed behind a complete call are WPX's serial and CQ WW's zone,
// not part of the call; elsewhere the field is keyed as it stands.
#include <gtest/gtest.h>

#include "sending/KeyedCall.h"
#include "state/ProgramState.h"

namespace zob::test {
namespace {

TEST(KeyedCall, DigitsBehindACompleteCallAreTheExchangeWhereTheContestTakesThemThere) {
    const struct {
        Int16 contest;
        const char* field;
        const char* keyed;
    } rows[] = {
        {CQWW, "UA3BB16", "UA3BB"},   {CQWW, " ua3bb16 ", "ua3bb"}, {CQWW, "UA3BB", "UA3BB"},
        {CQWW, "UA3", "UA3"},         // a call still being typed keeps its digits
        {CQWW, "W1AW/4", "W1AW/4"},   {CQWW, "DL2XYZ/414", "DL2XYZ/4"},
        {WPX, "PA3ABC12", "PA3ABC"},  {NAQP, "K1ABC12", "K1ABC12"},  // NAQP takes no number there
        // Enter splits off no zone where what it leaves is no call: W1AW12 is none, so its digits are
        // refused, and what was typed is keyed.
        {CQWW, "W1AW1234", "W1AW1234"}, {WPX, "W1AW1234", "W1AW"},
        {CQWW, "UA3B?16", "UA3B?"},   // a letter not yet copied stays in the call
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        auto st = MakeProgramState();
        st->contest.ContestType = r.contest;
        EXPECT_EQ(CallAsKeyed(*st, r.field), r.keyed);
    }
}

}  // namespace
}  // namespace zob::test
