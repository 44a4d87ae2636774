// QSO parties, NAQP, Sprint and Sweepstakes: one table per parser.
#include "contests/ExchangeParsers.h"

#include "contests/ContestSetup.h"
#include "entry/CommitExchange.h"
#include "entry/EntryFixture.h"
#include "refdata/DataFile.h"
#include "support/TestSupport.h"

namespace zob::test {

// Holds the run step for the party, NAQP and Sprint tables and is also the base of the Sweepstakes
// fixture further down. Entry state lasts through all rows of one test and starts afresh in the
// next.
class PartyParsers : public EntryFixture {
  protected:
    template <typename Run>
    void RunCase(const char* exchange, const Verdict& v, Run run, const char* call = "Q1ABC") {
        Type(call, exchange);
        // The answer must be queued before run(), because the parser asks while it is working.
        // Rows without a message queue none.
        if (v.message) prompt.Answer(MsgResult::OK);
        run();
    }
};

// --- QSO parties ---

struct PartyCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // Expected RcvQPNr after the row. A refused row names the number of the last accepted one, so
    // the order of the rows is part of the test.
    Int16 nr;
    const char* mult;
    // Unlike the number and the multiplier, the slash flag is set anew by each parse, refused or
    // not: the row after "5 CNTA/" is refused and already expects false.
    bool slash;
};

TEST_F(PartyParsers, HomeContestFromOutsideChecksTheCounty) {
    Contest(ZOB);
    st->contest.InState = false;
    // The first index is the county, the second one of up to three forms of its name. An exchange
    // may use any of the forms.
    st->ref.ZOBMults(1, 1) = "CNTA";
    st->ref.ZOBMults(1, 2) = "COUNTA";
    st->ref.ZOBMults(1, 3) = "CTA";
    st->ref.ZOBMults(2, 1) = "BUCK";  // columns 2 and 3 empty, like rows 3..58
    const char* kInvalid = "Multiplier is Invalid.";
    const char* kNoNumber = "Exchange must begin with a number";
    // The selection of a bad multiplier is counted back from the end of the typed text by the
    // length of the multiplier after its cut. "123 COUNTA" has 10 characters and the multiplier
    // becomes COUNT, so the start is 10 - 5 = 5. In "12345 CNTA" the number takes 1234 and the
    // left-over 5 joins the multiplier as 5CNTA, which again gives 5 and 5.
    const PartyCase cases[] = {
        {"number and first form", "123 CNTA", Accepted(), 123, "CNTA", false},
        {"third form", "123 CTA", Accepted(), 123, "CTA", false},
        {"without a blank", "123CNTA", Accepted(), 123, "CNTA", false},
        {"lower case and blanks", "  7 cnta ", Accepted(), 7, "CNTA", false},
        {"trailing slash is noted and dropped", "5 CNTA/", Accepted(), 5, "CNTA", true},
        {"cut to five before the check", "123 COUNTA", Refused(kInvalid, 5, 5), 5, "CNTA", false},
        {"unknown county selected at the end", "123 XX", Refused(kInvalid, 4, 2), 5, "CNTA", false},
        // An empty multiplier never matches the table's empty columns.
        {"number alone", "123", Refused(kInvalid, 3, 0), 5, "CNTA", false},
        {"county first", "CNTA 123", Refused(kNoNumber, 0, 0), 5, "CNTA", false},
        {"only four digits of number", "12345 CNTA", Refused(kInvalid, 5, 5), 5, "CNTA", false},
        {"empty", "", Refused(kNoNumber, 0, 0), 5, "CNTA", false},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseQSOPartyExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        // A refusal keeps the number and multiplier of the last accepted exchange.
        EXPECT_EQ(st->entry.RcvQPNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvQPMult, c.mult) << c.why;
        EXPECT_EQ(st->entry.TrailingSlashFlag, c.slash) << c.why;
    }
}

TEST_F(PartyParsers, HomeContestFromInsideAcceptsAnyMultiplier) {
    Contest(ZOB);
    // No county is put into the table in this test: from inside the state the multiplier is not
    // looked up, so "XX" must pass without one.
    st->contest.InState = true;
    // The multiplier may be missing here, and "5" then stores an empty one, which the outside case
    // refuses. The one condition left is that it is a single word: "AB CD" is refused with its
    // five characters selected, starting at 7 - 5 = 2.
    const PartyCase cases[] = {
        {"anything", "5 XX", Accepted(), 5, "XX", false},
        {"nothing", "5", Accepted(), 5, "", false},
        {"slash", "5 CNTA/", Accepted(), 5, "CNTA", true},
        {"two words are no multiplier", "5 AB CD", Refused("Multiplier is Invalid.", 2, 5), 5, "CNTA",
         false},
        {"still a number first", "XX 5", Refused("Exchange must begin with a number", 0, 0), 5, "CNTA",
         false},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseQSOPartyExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvQPNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvQPMult, c.mult) << c.why;
        EXPECT_EQ(st->entry.TrailingSlashFlag, c.slash) << c.why;
    }
}

TEST_F(PartyParsers, PennsylvaniaChecksItsTable) {
    Contest(PAQP);
    st->contest.InState = true;  // does not matter here
    // The entry sits in row 67, and the "ALG" row matches its third form, so a lookup that stops
    // one row or one column early fails the test.
    st->ref.PAQPMults(67, 1) = "ALLE";
    st->ref.PAQPMults(67, 2) = "ALLEG";
    st->ref.PAQPMults(67, 3) = "ALG";
    // The cut to five comes before the comparison: ALLEGHENY becomes ALLEG and matches the second
    // form, and it is the cut text that gets stored.
    const PartyCase cases[] = {
        {"last row, third form", "7 ALG", Accepted(), 7, "ALG", false},
        {"cut to five matches the second form", "7 ALLEGHENY", Accepted(), 7, "ALLEG", false},
        {"not in the table", "8 XYZ", Refused("Multiplier is Invalid.", 2, 3), 7, "ALLEG", false},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseQSOPartyExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvQPNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvQPMult, c.mult) << c.why;
    }
}

TEST_F(PartyParsers, NewEnglandHasNoNumberAndChecksTwoForms) {
    Contest(NEQP);
    st->ref.NEQPMults(1, 1) = "MEAND";
    st->ref.NEQPMults(1, 2) = "ANDRO";
    // Filled on purpose although it must not match: it shows that the lookup for this contest ends
    // after the second column.
    st->ref.NEQPMults(1, 3) = "AND";
    const char* kInvalid = "Multiplier is Invalid.";
    // The whole text is taken as the multiplier, with no number split off and no cut to five. That
    // is why "5 MEAND" fails as a unit with all 7 characters selected, and why the number stays 0
    // in every row.
    const PartyCase cases[] = {
        {"first form", "MEAND", Accepted(), 0, "MEAND", false},
        {"second form", "andro", Accepted(), 0, "ANDRO", false},
        {"third form does not count", "AND", Refused(kInvalid, 0, 3), 0, "ANDRO", false},
        {"a number is part of the text", "5 MEAND", Refused(kInvalid, 0, 7), 0, "ANDRO", false},
        {"not cut to five", "MEANDROS", Refused(kInvalid, 0, 8), 0, "ANDRO", false},
        {"empty", "", Refused(kInvalid, 0, 0), 0, "ANDRO", false},
    };
    // The slash column of the rows is not compared in this loop; it is there only because
    // PartyCase is shared with the home contest.
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseQSOPartyExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvQPNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvQPMult, c.mult) << c.why;
    }
}

// The Help's examples of the Pennsylvania and New England exchanges are taken as written, from the
// delivered county tables; a state is refused, as these parties are logged from outside their area.
TEST_F(PartyParsers, TheHelpsPartyExamplesAreTakenAndAStateIsRefused) {
    // The Help page itself is test input: editing an example there changes what is parsed here,
    // and renaming the contest in its table makes the search below fail.
    const std::string help = ReadFileBytes(std::string(ZOB_DATA_DIR) + "/help/contest-rules.html");
    struct Row {
        Int16 contest;
        const char* name;
        const char* state;
        Verdict refused;
    };
    const Row rows[] = {
        {PAQP, "Pennsylvania QSO Party", "12 OH", Refused("Multiplier is Invalid.", 3, 2)},
        {NEQP, "New England QSO Party", "MA", Refused("Multiplier is Invalid.", 0, 2)},
    };
    // Loads the delivered tables that the examples are checked against, so it has to come before
    // the first parse. If it fails, the ASSERT ends the test and spares a string of misleading
    // refusals.
    ASSERT_TRUE(ParseDataText(*st, ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Contest(row.contest);
        st->contest.InState = false;
        // Called after the contest and the side have been set, so that the setup sees both.
        SetupContestOnLoad(*st);
        const std::size_t at = help.find(std::string("<tr><td>") + row.name + "</td>");
        ASSERT_NE(at, std::string::npos);
        // Cut off at the end of this table row, so that examples belonging to the next contest are
        // not picked up.
        const std::string tr = help.substr(at, help.find("</tr>", at) - at);
        int examples = 0;
        for (std::size_t c = tr.find("<code>"); c != std::string::npos; c = tr.find("<code>", c + 1)) {
            // The 6 is the length of the opening tag. With the tag at 0 and a four-character
            // example the closing tag is found at 10, and 10 - 0 - 6 = 4 characters are taken.
            const std::string example = tr.substr(c + 6, tr.find("</code>", c) - c - 6);
            RunCase(example.c_str(), Accepted(), [&] { ParseQSOPartyExchange(ctx); });
            ExpectVerdict(Accepted(), st->entry, prompt, example);
            ++examples;
        }
        // Without this check a row that has lost its examples would pass, since the loop above
        // would simply not run.
        EXPECT_GT(examples, 0) << tr;
        RunCase(row.state, row.refused, [&] { ParseQSOPartyExchange(ctx); });
        ExpectVerdict(row.refused, st->entry, prompt, row.state);
    }
}

// The Help's county-line example, typed as it says from outside Marovia with the delivered county list:
// the first county with its slash, then the next county after the number the entry box kept.
TEST_F(PartyParsers, TheHelpsCountyLineExampleIsTaken) {
    const std::string help = ReadFileBytes(std::string(ZOB_DATA_DIR) + "/help/contest-rules.html");
    const std::size_t at = help.find("<h2>A station on a county line");
    ASSERT_NE(at, std::string::npos);
    // Only the first paragraph end after the heading counts, so both examples have to stand before
    // it.
    const std::string section = help.substr(at, help.find("</p>", at) - at);
    std::vector<std::string> examples;
    for (std::size_t c = section.find("<code>"); c != std::string::npos; c = section.find("<code>", c + 1)) {
        std::string example = section.substr(c + 6, section.find("</code>", c) - c - 6);
        // The second example begins with a blank, which the page writes as a six-character entity.
        // It is turned back into a real blank because the text is appended to the number below.
        if (example.starts_with("&nbsp;")) example.replace(0, 6, " ");
        examples.push_back(example);
    }
    // Exactly two are needed, as they are used by position: the first county with its slash, then
    // the second county.
    ASSERT_EQ(examples.size(), 2u) << section;
    ASSERT_TRUE(ParseDataText(*st, ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
    Contest(ZOB);
    st->contest.InState = false;
    SetupContestOnLoad(*st);
    RunCase(examples[0].c_str(), Accepted(), [&] { ParseQSOPartyExchange(ctx); });
    ExpectVerdict(Accepted(), st->entry, prompt, examples[0]);
    EXPECT_TRUE(st->entry.TrailingSlashFlag);
    const std::string number = examples[0].substr(0, examples[0].find(' '));
    // Rebuilds what the box holds for the second county. With "12 AAA/" and " BBB" as examples,
    // the number is the text before the first blank, and the result is "12 BBB".
    const std::string next = number + examples[1];
    RunCase(next.c_str(), Accepted(), [&] { ParseQSOPartyExchange(ctx); });
    ExpectVerdict(Accepted(), st->entry, prompt, next);
    // The second county carries no slash, so its parse must clear the flag that the first one set.
    EXPECT_FALSE(st->entry.TrailingSlashFlag);
}

// --- NAQP ---

struct NAQPCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // Expected name and multiplier after the row; refused rows repeat "BOB" and "123" from the
    // last accepted one.
    const char* name;
    const char* mult;
};

TEST_F(PartyParsers, NAQPTakesNameAndMultiplier) {
    Contest(NAQP);
    // The exchange must have exactly two words, and several blanks count as one separator. Too
    // few, too many and none each have a message of their own, and none of them selects anything.
    // The multiplier is not looked up, which is why "123" passes as one.
    const NAQPCase cases[] = {
        {"name and multiplier", "BOB MA", Accepted(), "BOB", "MA"},
        {"two blanks, lower case", " bob  ma ", Accepted(), "BOB", "MA"},
        {"name cut to ten", "ALEXANDERSON MA", Accepted(), "ALEXANDERS", "MA"},
        {"no table check", "BOB 123", Accepted(), "BOB", "123"},
        {"one word", "BOB", Refused("Incomplete Exchange", 0, 0), "BOB", "123"},
        {"three words", "BOB SMITH MA", Refused("Exchange Error", 0, 0), "BOB", "123"},
        {"empty", "", Refused("No Exchange", 0, 0), "BOB", "123"},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseNAQPExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvNAQPName, c.name) << c.why;
        EXPECT_EQ(st->entry.RcvNAQPMult, c.mult) << c.why;
    }
}

// --- Sprint ---

struct SprintCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // As in the other tables, the three expected fields of a refused row are those of the last
    // accepted row. "1234" with an empty name and "A" therefore stays to the end.
    Int16 nr;
    const char* name;
    const char* mult;
};

TEST_F(PartyParsers, SprintTakesNumberNameAndMultiplier) {
    Contest(Sprint);
    const char* kIncomplete = "Incomplete Exchange";
    // Without blanks the last two characters are split off as the multiplier, so "123BOBMA" gives
    // BOB and MA. Surplus words are selected from the one after the name up to the end of the
    // text: in "5 BOB J MA" that is position 6 with 4 characters. An incomplete exchange puts the
    // caret at the end of the text, position 5 for "12 AB".
    const SprintCase cases[] = {
        {"three words", "123 BOB MA", Accepted(), 123, "BOB", "MA"},
        {"no blanks: the last two are the multiplier", "123BOBMA", Accepted(), 123, "BOB", "MA"},
        {"no name", "1234 AB", Accepted(), 1234, "", "AB"},
        {"name cut to ten", "5 ALEXANDERSON MA", Accepted(), 5, "ALEXANDERS", "MA"},
        {"multiplier cut to five", "5 BOB ABCDEFG", Accepted(), 5, "BOB", "ABCDE"},
        // A QTH is one word: the rest is selected and nothing is taken.
        {"more words after the name", "5 BOB J MA", Refused("Exchange Error", 6, 4), 5, "BOB", "ABCDE"},
        {"the guess typed again", "9 JOE NC JOE NC", Refused("Exchange Error", 6, 9), 5, "BOB", "ABCDE"},
        {"one character after a full number", "1234   A", Accepted(), 1234, "", "A"},
        {"too short after the number", "12 AB", Refused(kIncomplete, 5, 0), 1234, "", "A"},
        // Dropped punctuation leaves only blanks after the number.
        {"only blanks after the number", "1234  . .", Refused(kIncomplete, 9, 0), 1234, "", "A"},
        {"name first", "BOB 123 MA", Refused("Exchange must begin with a number", 0, 1), 1234, "", "A"},
        {"empty", "", Refused("Exchange must begin with a number", 0, 1), 1234, "", "A"},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseSprintExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvSprintNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvSprintName, c.name) << c.why;
        EXPECT_EQ(st->entry.RcvSprintMult, c.mult) << c.why;
    }
}

// --- Sweepstakes ---

struct SSCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    Int16 nr;
    const char* prec;
    // Kept as text, not as a number, so a leading zero survives: "01" must come back as "01".
    const char* check;
    const char* section;
};

// Inherits RunCase and adds the contest and a small section table. GoogleTest constructs the
// fixture anew for each test, so a call or dupe left by one test cannot reach the next.
class SweepstakesParser : public PartyParsers {
  protected:
    SweepstakesParser() {
        Contest(Sweepstakes);
        // As in the county tables, the second index is a spelling of the same section. EMASS is
        // five characters long, the most that the parser takes for a section, and the check-letter
        // rows below rely on that.
        st->ref.SSMults(1, 1) = "CT";
        st->ref.SSMults(2, 1) = "EMA";
        st->ref.SSMults(2, 2) = "EMASS";
        st->ref.SSMults(83, 1) = "WWA";
    }
};

TEST_F(SweepstakesParser, TakesNumberPrecedenceCheckAndSection) {
    const char* kPrec = "Precedence Error -- Must be A, B, M, Q, S, or U";
    const char* kMultCheck = "Multiplier or Check Error";
    // The number and precedence are read from the front, the section and the check before it from
    // the end. In "123 A 7X CT" the X therefore joins the section as XCT, which is unknown and is
    // selected from 11 - 3 = 8. EMASS already has five characters, so the X in "123 A 7X EMASS" is
    // left in the check and reported there. At the front, "12345 A" gives 1234 and tries the 5 as
    // the precedence.
    const SSCase cases[] = {
        {"the usual order", "123 A 72 CT", Accepted(), 123, "A", "72", "CT"},
        {"no blanks", "5B65EMA", Accepted(), 5, "B", "65", "EMA"},
        {"lower case, blanks around", " 9 q 01 wwa ", Accepted(), 9, "Q", "01", "WWA"},
        {"second spelling", "77 U 99 EMASS", Accepted(), 77, "U", "99", "EMASS"},
        {"a slash too near the start is dropped", "1/2 A 72 CT", Accepted(), 12, "A", "72", "CT"},
        {"unknown precedence", "123 X 72 CT", Refused(kPrec, 3, 1), 12, "A", "72", "CT"},
        {"a fifth digit lands on the precedence", "12345 A 72 CT", Refused(kPrec, 4, 1), 12, "A", "72", "CT"},
        {"no section", "123 A 72", Refused(kMultCheck, 8, 0), 12, "A", "72", "CT"},
        {"one check digit and a short section", "123 A 7 CT", Refused(kMultCheck, 10, 0), 12, "A", "72",
         "CT"},
        {"one check digit", "123 A 7 EMA", Refused("Check error", 8, 3), 12, "A", "72", "CT"},
        // Letters in front of the section belong to it, up to five: only then is a check letter seen.
        {"a letter in the check joins a short section", "123 A 7X CT",
         Refused("Multiplier is Invalid.", 8, 3), 12, "A", "72", "CT"},
        {"a letter in the check", "123 A 7X EMASS", Refused("Check Error", 8, 1), 12, "A", "72", "CT"},
        {"a letter first in the check", "123 A X7 EMASS", Refused("Check Error", 7, 1), 12, "A", "72", "CT"},
        {"a digit second-last in the section", "123 A 72 C1T", Refused("Multiplier error", 11, 1), 12, "A",
         "72", "CT"},
        {"unknown section", "123 A 72 XX", Refused("Multiplier is Invalid.", 9, 2), 12, "A", "72", "CT"},
        {"number alone", "123", Refused("Incomplete Exchange", 3, 0), 12, "A", "72", "CT"},
        {"precedence first", "A 72 CT", Refused("Exchange must begin with a number", 0, 1), 12, "A", "72",
         "CT"},
        {"empty", "", Refused("Exchange must begin with a number", 0, 1), 12, "A", "72", "CT"},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ParseSSExchange(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvSSNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvSSPrec, c.prec) << c.why;
        EXPECT_EQ(st->entry.RcvSSCheck, c.check) << c.why;
        EXPECT_EQ(st->entry.RcvSSSection, c.section) << c.why;
        EXPECT_EQ(view.text[0], "Q1ABC") << c.why << ": no call between precedence and check";
    }
}

TEST_F(SweepstakesParser, ACallCopiedIntoTheExchangeReplacesTheCallAndIsCheckedForADupe) {
    // The last two numbers are the serial sent and the serial received, which the banner below
    // shows as "My #17" and "His #33".
    Log("Q1ABC", 4, 17, 33);  // worked on 40 m: a dupe on any band in Sweepstakes
    // Another band than the one logged, so the dupe is found only if the band plays no part in the
    // check.
    st->radio.CurBand = 5;
    st->calls.CurCall = "Q1ABD";
    // The call in the exchange differs from the typed one in its last letter. The dupe must be
    // found for the copied call; the one in the call field was never logged.
    Type("Q1ABD", "123 A Q1ABC 72 CT");
    ParseSSExchange(ctx);

    EXPECT_FALSE(st->entry.ExchangeError);
    EXPECT_EQ(view.text[0], "Q1ABC");
    EXPECT_EQ(st->calls.CurCall, "Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
    // Points at the only contact in the log; the count starts at 1.
    EXPECT_EQ(st->calls.DupeIndex, 1);
    EXPECT_EQ(view.callColour, kCallColourDupe);
    // The banner is dereferenced below, so the test has to stop here if there is none.
    ASSERT_TRUE(view.dupeBanner.has_value());
    EXPECT_NE(view.dupeBanner->find("His #33    My #17"), std::string::npos) << *view.dupeBanner;
    // A dupe is only signalled: the exchange is still accepted and its fields are stored.
    EXPECT_EQ(st->entry.RcvSSNr, 123);
    EXPECT_EQ(st->entry.RcvSSCheck, "72");
}

TEST_F(SweepstakesParser, ACopiedCallThatIsNoDupeOnlyReplacesTheCall) {
    // Nothing is logged in this test, so the dupe check that follows the replacement has nothing
    // to find. The slash is kept because it belongs to a call, while the one in "1/2" of the table
    // above is dropped.
    Type("Q1ABD", "5 B Q1ABC/3 65 EMA");
    ParseSSExchange(ctx);
    EXPECT_FALSE(st->entry.ExchangeError);
    EXPECT_EQ(view.text[0], "Q1ABC/3") << "a portable call inside the exchange keeps its slash";
    EXPECT_EQ(st->calls.CurCall, "Q1ABC/3");
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_EQ(view.callColour, kCallColourNormal);
    EXPECT_FALSE(view.dupeBanner.has_value());
}

// Only a text shaped like a call replaces the call: letters, digits and "/", a letter and a digit among
// them, and never two digits at its start. A check and section typed again after the first ones
// replace them: the last of each wins, and the earlier ones are no call.
TEST_F(SweepstakesParser, OnlyACallShapedTextReplacesTheCallAndTheLastCheckAndSectionWin) {
    // In "12AW4ABD72CT75EMA" the end gives section EMA and check 75, and the call W4ABD is found
    // in what lies between them and the precedence; the earlier 72 and CT are passed over. In "12
    // A 72XX 75 CT" the text in between starts with two digits, so the typed call stays.
    const struct {
        const char* why;
        const char* exchange;
        const char* call;
        const char* check;
        const char* section;
    } cases[] = {
        {"check and section heard again", "12 a 72 ct 75 ct", "W4ABC", "75", "CT"},
        {"twice again", "12 A 72 CT 73 EMA 75 CT", "W4ABC", "75", "CT"},
        {"again after a copied call", "12 A W4ABD 72 CT 75 EMA", "W4ABD", "75", "EMA"},
        {"no blanks", "12AW4ABD72CT75EMA", "W4ABD", "75", "EMA"},
        {"letters alone are no call", "12 A WABC 72 CT", "W4ABC", "72", "CT"},
        {"two digits first are no call", "12 A 72XX 75 CT", "W4ABC", "75", "CT"},
        {"a call may begin with a digit and a letter", "12 A 3DA0RU 72 CT", "3DA0RU", "72", "CT"},
        {"4X4AA", "12 A 4X4AA 72 CT", "4X4AA", "72", "CT"},
        {"2E0ABC", "12 A 2E0ABC 72 CT", "2E0ABC", "72", "CT"},
        {"portable", "12 A W4ABD/3 72 CT", "W4ABD/3", "72", "CT"},
    };
    for (const auto& c : cases) {
        // Set again for each row together with the call field, because an accepted copy changes
        // both. Otherwise the rows that expect W4ABC would meet the call of an earlier row.
        st->calls.CurCall = "W4ABC";
        Type("W4ABC", c.exchange);
        ParseSSExchange(ctx);
        EXPECT_FALSE(st->entry.ExchangeError) << c.why;
        EXPECT_EQ(view.text[0], c.call) << c.why;
        EXPECT_EQ(st->entry.RcvSSNr, 12) << c.why;
        EXPECT_EQ(st->entry.RcvSSCheck, c.check) << c.why;
        EXPECT_EQ(st->entry.RcvSSSection, c.section) << c.why;
    }
}

TEST_F(SweepstakesParser, ShortOrSameCallsAndRefusedExchangesLeaveTheCallAlone) {
    // Both exchanges are accepted. The first holds a text too short for a call, the second the
    // call that is already in the field.
    const struct {
        const char* why;
        const char* exchange;
    } cases[] = {
        {"three characters are no call", "123 A Q1A 72 CT"},
        {"the call as in the call field", "123 A Q1ABD 72 CT"},
    };
    for (const auto& c : cases) {
        st->calls.CurCall = "Q1ABD";
        // The blanks around the call make a rewrite visible. The comparison has to ignore them,
        // and the field must keep them, so even writing back the same call would fail the test.
        Type(" Q1ABD ", c.exchange);
        ParseSSExchange(ctx);
        EXPECT_FALSE(st->entry.ExchangeError) << c.why;
        EXPECT_EQ(view.text[0], " Q1ABD ") << c.why;
        EXPECT_EQ(st->calls.CurCall, "Q1ABD") << c.why;
    }
    // A refused exchange changes no call, even with a good one inside.
    Type("Q1ABD", "123 A Q1ABC 72 XX");
    // XX is no section in the table, so this parse opens a box and needs an answer, unlike the
    // rows above.
    prompt.Answer(MsgResult::OK);
    ParseSSExchange(ctx);
    EXPECT_TRUE(st->entry.ExchangeError);
    // The copied call Q1ABC is well formed, so only the refusal holds it back: the call field may
    // be replaced only once the whole exchange has been accepted.
    EXPECT_EQ(view.text[0], "Q1ABD");
}

}  // namespace zob::test
