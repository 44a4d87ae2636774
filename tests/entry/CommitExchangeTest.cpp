// The exchange step of the commit: the contest's parser, then what a refusal selects.
#include "entry/CommitExchange.h"
#include "contests/EntryContestRules.h"

#include "entry/EntryFixture.h"

namespace zob::test {

// Drives ParseExchangeForCommit with a chosen contest and typed call and exchange text, then
// checks the verdict, the selection and focus left in the view, the ExchangeError flag and the
// call and number handed back in CallSplit. Cases that expect a refusal queue the prompt's answer
// before the call. State, view and prompt carry over between the steps of one test, so later
// checks build on earlier ones.
class CommitExchangeStep : public EntryFixture {};

TEST_F(CommitExchangeStep, AStandardRefusalSelectsTheParsersRangeAndClearsTheError) {
    Contest(Sweepstakes);
    // The section typed below has to be in the multiplier table, or CT itself could be what is
    // refused.
    st->ref.SSMults(1, 1) = "CT";
    Type("Q1ABC", "123 X 72 CT");
    prompt.Answer(MsgResult::OK);
    CallSplit split;
    EXPECT_FALSE(ParseExchangeForCommit(ctx, split));
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 3, 1}));
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_FALSE(st->entry.ExchangeError);
}

TEST_F(CommitExchangeStep, CQWWSelectsTheWholeExchangeAndPassesTheZoneOn) {
    Contest(CQWW);
    Type("Q1ABC", " 599 14 ");
    prompt.Answer(MsgResult::OK);
    CallSplit split;
    EXPECT_FALSE(ParseExchangeForCommit(ctx, split));
    // Length 8 counts the blanks at both ends of " 599 14 ", so the text is selected as typed, not
    // trimmed.
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 0, 8}));
    EXPECT_FALSE(st->entry.ExchangeError);

    Type("Q1ABCD14", "");
    EXPECT_TRUE(ParseExchangeForCommit(ctx, split));
    EXPECT_EQ(split.CQWWCallsign, "Q1ABCD");
    EXPECT_EQ(split.CQWWZone, "14");
}

TEST_F(CommitExchangeStep, WPXReportsTheNumberAndSelectsTheBadDigitsOfTheCall) {
    Contest(WPX);
    CallSplit split;
    Type(" Q1A12345 ", "");
    prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(ParseExchangeForCommit(ctx, split));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Number must be between 1 and 9999.");
    EXPECT_EQ(prompt.shown[0].title, "Invalid Entry");
    EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Critical);
    // The offset counts from the trimmed call: in "Q1A12345" the digits 12345 start at 3 and run
    // for 5, and the leading blank is not counted.
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Call, 3, 5}));
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_TRUE(st->entry.ExchangeError) << "not cleared after a WPX refusal";

    // A bad exchange: the whole exchange field.
    split = {};
    Type("Q1ABC", "0");
    prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(ParseExchangeForCommit(ctx, split));
    // The rejected number is still handed back in the split, so a caller must go by the return
    // value.
    EXPECT_EQ(split.WPXNr, "0");
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 0, 1}));
    EXPECT_EQ(view.focus, EntryField::Exchange);

    // Emptied so that the "0" of the refusal cannot pass for this parse's result.
    split = {};
    Type("Q1ABC123", "");
    EXPECT_TRUE(ParseExchangeForCommit(ctx, split));
    EXPECT_EQ(split.WPXCallsign, "Q1ABC");
    EXPECT_EQ(split.WPXNr, "123");
    EXPECT_FALSE(st->entry.ExchangeError);
}

TEST_F(CommitExchangeStep, AllAsianRefusalSelectsTheWholeField) {
    Contest(AllAsian);
    Type("Q1ABC", "100");
    prompt.Answer(MsgResult::OK);
    CallSplit split;
    EXPECT_FALSE(ParseExchangeForCommit(ctx, split));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown[0].title, "Must Enter Received Age");
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 0, 3}));
}

TEST_F(CommitExchangeStep, TheGenericLogAndUnknownCodesAcceptAnything) {
    CallSplit split;
    // No prompt answer is queued, because none of these codes may raise a message.
    for (Int16 contest : {Int16(GenericLog), Int16(0), Int16(14), Int16(-1)}) {
        Contest(contest);
        Type("Q1ABC", "anything at all");
        EXPECT_TRUE(ParseExchangeForCommit(ctx, split)) << contest;
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_FALSE(view.selection.has_value());
    }
}

TEST_F(CommitExchangeStep, EveryContestHasItsRow) {
    // A row missing or out of place shows up as a code that differs from the one asked for.
    for (Int16 c = 1; c <= ContestCount; ++c) EXPECT_EQ(EntryRulesFor(c).contest, c);
    EXPECT_EQ(EntryRulesFor(GenericLog).parse, nullptr);
    EXPECT_EQ(EntryRulesFor(Sweepstakes).dupeScope, DupeScope::WholeContest);
}

}  // namespace zob::test
