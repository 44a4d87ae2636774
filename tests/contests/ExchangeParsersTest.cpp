// ARRL DX, ARRL 10 m, WPX, CQ WW, CW Open and the All Asian age check: one table per parser.
#include "contests/ExchangeParsers.h"

#include "entry/EntryFixture.h"

namespace zob::test {

// The call and exchange fields and the parsed entry live in EntryFixture, and GoogleTest builds a
// new fixture object for each TEST_F. State therefore carries over from row to row inside one
// table, but not from one test to the next. Several tables below depend on that order.
class ExchangeParsers : public EntryFixture {
  protected:
    // Runs the parser on the typed text, answering the refusal box when one is expected.
    template <typename Run>
    void RunCase(const char* exchange, const Verdict& v, Run run, const char* call = "Q1ABC") {
        // Both the typed text and the box's answer must be in place before the parser runs,
        // because the box is shown while it is running. The presence of a message decides, not its
        // length: the "W1" row of the 10 m table expects a box with an empty text and still queues
        // an answer.
        Type(call, exchange);
        if (v.message) prompt.Answer(MsgResult::OK);
        run();
    }
};

// --- ARRL DX ---

struct ARRLCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // Shows whether the parser rewrote the field. Only the short forms of 1000 are replaced; an
    // accepted power such as "0100" and a refused text such as " 100W " stay exactly as typed,
    // blanks included.
    const char* fieldAfter;  // exchange field after the parse
};

TEST_F(ExchangeParsers, ARRLFromTheUSAndCanadaTakesThePower) {
    Contest(ARRLDX);
    // The side decides what ARRLParse expects: true makes it read a power, false in the next test
    // a state or province.
    st->contest.ARRLSideWVE = true;
    // Two limits work together. The whole number must fit the record, and its first four digits
    // must lie between 1 and 1500. So "15000" fits, is read as 1500 and passes, while "150000" is
    // refused although its first four digits are the same. The numbers of a refusal are the start
    // and length of the selection in the typed text: "100 100" gives 0 and 7, counting the blank
    // that the parser drops.
    const ARRLCase cases[] = {
        {"KW stands for 1000", "KW", Accepted(), "1000"},
        {"k in lower case with blanks", " k ", Accepted(), "1000"},
        {"0 stands for 1000", "0", Accepted(), "1000"},
        {"blanks inside are dropped", "K W", Accepted(), "1000"},
        {"a power as typed", "1000", Accepted(), "1000"},
        {"leading zero: value 100", "0100", Accepted(), "0100"},
        {"five digits read as the first four", "15000", Accepted(), "15000"},
        {"1500 is the top", "1500", Accepted(), "1500"},
        {"a number the record cannot hold", "100100", Refused("Power must be between 1 and 1500.", 0, 6),
         "100100"},
        {"the same with the blank dropped", "100 100", Refused("Power must be between 1 and 1500.", 0, 7),
         "100 100"},
        {"six digits whose first four pass", "150000", Refused("Power must be between 1 and 1500.", 0, 6),
         "150000"},
        {"letters in a power, whole field", "100W", Refused("Enter a power between 1 and 1500.", 0, 4),
         "100W"},
        {"the whole field counts its blanks", " 100W ", Refused("Enter a power between 1 and 1500.", 0, 6),
         " 100W "},
        {"above 1500", "1501", Refused("Power must be between 1 and 1500.", 0, 4), "1501"},
        {"00 is no abbreviation of 1000", "00", Refused("Power must be between 1 and 1500.", 0, 2), "00"},
        {"only punctuation", "//", Refused("Power must be between 1 and 1500.", 0, 2), "//"},
        {"empty", "", Refused("No Exchange", 0, 0), ""},
        {"blanks only", "   ", Refused("No Exchange", 0, 0), "   "},
    };
    for (const auto& c : cases) {
        // The lambda lets one RunCase serve parsers with different parameters. It captures ctx by
        // reference, so every row works on the same entry and view.
        RunCase(c.exchange, c.verdict, [&] { ARRLParse(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(view.text[1], c.fieldAfter) << c.why;
    }
}

TEST_F(ExchangeParsers, ARRLFromDXTakesTheStateOrProvince) {
    Contest(ARRLDX);
    st->contest.ARRLSideWVE = false;
    // Rows are numbered from 1 and the abbreviation sits in column 0. The unused rows matter: "//"
    // is filtered down to an empty text, which must not be taken as equal to an empty row.
    st->ref.ARRLMults(1, 0) = "MA";
    st->ref.ARRLMults(2, 0) = "ON";  // rows 3..63 stay empty
    const char* kTableMsg =
        "W/VE Multiplier is Invalid.  Use only the abbreviations in the Multiplier table.";
    // The lookup ignores case and blanks, yet the field keeps what was typed: "on" matches ON and
    // stays "on". A digit is caught before the table is consulted, hence the different message and
    // the whole-field selection for "M1", while a failed lookup selects nothing.
    const ARRLCase cases[] = {
        {"in the table", "MA", Accepted(), "MA"},
        {"blank dropped", "M A", Accepted(), "M A"},
        {"lower case", "on", Accepted(), "on"},
        {"not in the table, nothing selected", "MASS", Refused(kTableMsg, 0, 0), "MASS"},
        {"a digit in it, whole field", "M1", Refused("Enter a valid State or Province abbreviation.", 0, 2),
         "M1"},
        {"nothing left after the filter never matches an unused row", "//", Refused(kTableMsg, 0, 0), "//"},
        {"empty", "", Refused("No Exchange", 0, 0), ""},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { ARRLParse(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(view.text[1], c.fieldAfter) << c.why;
    }
}

// ARRLReceivedPower works on the text alone, so no contest or side is set up here. It drops
// whatever is not a digit and reads the rest as one number: "1/00" gives 100, and "1.5" gives 15
// because the point vanishes.
TEST_F(ExchangeParsers, ARRLStoresThePowerItsDigitsGive) {
    for (const auto& [typed, power] :
         {std::pair{"100", 100}, {" 1 0 0 ", 100}, {"1/00", 100}, {"1.5", 15}, {"1000", 1000}})
        EXPECT_EQ(ARRLReceivedPower(typed), power) << typed;
}

// --- ARRL 10 m ---

struct TenCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // Expected RcvTenNr after the row, also when the row is refused. A refused row repeats what
    // the last accepted row stored, so moving or inserting rows changes the values expected
    // further down.
    Int16 nr;
    // An accepted exchange fills one of the two fields and empties the other: "123" leaves the
    // multiplier empty, and "ma" sets the number back to 0.
    const char* mult;
};

TEST_F(ExchangeParsers, TenTakesASerialOrAMultiplier) {
    Contest(ARRL10);
    st->ref.TenMults(1, 0) = "MA";
    st->ref.TenMults(2, 0) = "ON";
    // Four digits cannot exceed 9999, so after the cut to four only zero falls outside this range.
    // The other refusals with this text come from the whole number being larger than 32767.
    const char* kNr = "Number must be between 1 and 9999.";
    // The size of the whole number is judged before the cut. "32767" still fits 16 bits and is
    // stored as 3276; "32768" has the same first four digits but is refused, and the 3276 expected
    // in its row is left over from the row before.
    const TenCase cases[] = {
        {"serial", "123", Accepted(), 123, ""},
        {"blanks inside a serial", "1 2 3", Accepted(), 123, ""},
        {"five digits read as the first four", "10000", Accepted(), 1000, ""},
        {"the largest whole number taken: a 16-bit one, stored as its first four digits", "32767", Accepted(),
         3276, ""},
        {"one more is past the 16-bit range and refused, not stored as 3276", "32768",
         Refused(kNr, 0, 5, "Invalid Serial Number"), 3276, ""},
        {"nor six digits whose first four pass", "1 0 0 0 0 0", Refused(kNr, 0, 11, "Invalid Serial Number"),
         3276, ""},
        {"multiplier", "ma", Accepted(), 0, "MA"},
        {"zero is out of range", "0", Refused(kNr, 0, 1, "Invalid Serial Number"), 0, "MA"},
        {"the whole field counts its blanks", " 0000 ", Refused(kNr, 0, 6, "Invalid Serial Number"), 0, "MA"},
        {"letters and digits mixed: only the title", "W1", Refused("", 0, 0), 0, "MA"},
        {"unknown multiplier", "XX", Refused("W/VE Multiplier is Invalid.", 0, 0), 0, "MA"},
        {"empty", "", Refused("No Exchange", 0, 0), 0, "MA"},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { TenParse(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        // A refusal keeps the fields of the last accepted exchange ("ma").
        EXPECT_EQ(st->entry.RcvTenNr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvTenMult, c.mult) << c.why;
    }
}

// --- WPX ---

struct WPXCase {
    const char* why;
    const char* call;
    const char* exchange;
    // A plain flag is enough here, where other tables carry a Verdict: WPXParse shows no box, so
    // there is no text to compare.
    bool accepted;
    const char* callsign;  // WPXCallsign when accepted
    const char* nr;        // WPXNr after the parse (passed in as "0")
};

// With an empty exchange the digits at the end of the call become the serial, provided at least
// three characters of call remain in front of them. "Q1A12" splits into Q1A and 12, but in "QA123"
// the run of digits starts at the third character, so nothing is split off.
TEST_F(ExchangeParsers, WPXTakesTheSerialFromTheExchangeOrTheEndOfTheCall) {
    Contest(WPX);
    const WPXCase cases[] = {
        {"serial in the exchange", "Q1ABC", "123", true, "Q1ABC", "123"},
        {"blanks around both fields", " Q1ABC ", " 9999 ", true, "Q1ABC", "9999"},
        {"serial typed after the call", "Q1ABC123", "", true, "Q1ABC", "123"},
        {"three characters of call in front", "Q1A12", "", true, "Q1A", "12"},
        {"zero in the exchange", "Q1ABC", "0", false, "", "0"},
        {"above 9999 in the exchange", "Q1ABC", "10000", false, "", "0"},
        {"zero after the call: its digit count comes back", "Q1ABC0", "", false, "", "1"},
        {"five digits after the call", "Q1A12345", "", false, "", "5"},
        {"a portable call", "Q1AW/3", "", false, "", "0"},
        {"the run reaches into the first three characters", "QA123", "", false, "", "0"},
        {"the same with two digits", "QA12", "", false, "", "0"},
        {"no digit at the end", "Q1ABC", "", false, "", "0"},
        {"shorter than four characters", "Q12", "", false, "", "0"},
        {"empty call", "", "", false, "", "0"},
    };
    for (const auto& c : cases) {
        Type(c.call, c.exchange);
        // Both strings are new in each row, so nothing carries over as it does with the entry
        // fields. After a refusal nr is not a serial: "Q1A12345" leaves "5", the number of digits
        // found. A caller has to look at ExchangeError before using it.
        std::string callsign, nr = "0";
        WPXParse(ctx, callsign, nr);
        EXPECT_EQ(st->entry.ExchangeError, !c.accepted) << c.why;
        EXPECT_EQ(nr, c.nr) << c.why;
        // The callsign is compared only for accepted rows; what a refusal leaves in it is not
        // pinned down by this test.
        if (c.accepted) {
            EXPECT_EQ(callsign, c.callsign) << c.why;
        }
        EXPECT_TRUE(prompt.shown.empty()) << c.why << ": the commit reports a WPX refusal";
    }
}

// --- CQ WW ---

struct CQWWCase {
    const char* why;
    const char* call;
    const char* exchange;
    bool accepted;
    const char* callsign;
    const char* zone;
};

// The end of the call is tried first and the exchange second. Digits are split from the call only
// if it has at least four characters, holds no slash, and what remains still contains a digit:
// "Q1A5" gives Q1A and zone 5, whereas "ABC14" would leave ABC and is kept whole. From the
// exchange the first word is judged, so "5 DL" gives 5 and "599 14" fails on 599.
TEST_F(ExchangeParsers, CQWWTakesTheZoneFromTheExchangeOrTheEndOfTheCall) {
    Contest(CQWW);
    const CQWWCase cases[] = {
        {"zone in the exchange", "Q1ABC", "14", true, "Q1ABC", "14"},
        {"blanks around the zone", "Q1ABC", " 14 ", true, "Q1ABC", "14"},
        {"zone and more words", "Q1ABC", "5 DL", true, "Q1ABC", "5"},
        {"a report before the zone gives no zone", "Q1ABC", "599 14", false, "", ""},
        {"two zone digits after the call", "Q1ABCD14", "", true, "Q1ABCD", "14"},
        {"the zone after the call wins over the exchange", "Q1ABCD14", "3", true, "Q1ABCD", "14"},
        {"one zone digit after a letter", "Q1AB5", "", true, "Q1AB", "5"},
        {"four characters: one digit after a letter", "Q1A5", "", true, "Q1A", "5"},
        {"four characters ending in two digits: nothing taken", "QA15", "20", true, "QA15", "20"},
        {"three characters: nothing taken", "Q15", "7", true, "Q15", "7"},
        {"a portable call: nothing taken", "Q1AB/5", "14", true, "Q1AB/5", "14"},
        {"portable call without zone", "Q1AB/5", "", false, "", ""},
        {"40 is the top", "Q1ABC", "40", true, "Q1ABC", "40"},
        {"41", "Q1ABC", "41", false, "", ""},
        {"0", "Q1ABC", "0", false, "", ""},
        {"empty", "Q1ABC", "", false, "", ""},
        // A one-character call has nothing before its digit: no zone from the call.
        {"one-digit call, no exchange", "5", "", false, "", ""},
        {"one-digit call keeps its digit", "5", "14", true, "5", "14"},
        // Two digits that are the whole call would leave no call.
        {"two-digit call keeps its digits", "15", "3", true, "15", "3"},
        // Nor would letters alone: no call is left without a digit.
        {"a letter and a digit: nothing taken", "A5", "", false, "", ""},
        {"letters and two digits: nothing taken", "ABC14", "", false, "", ""},
    };
    for (const auto& c : cases) {
        Type(c.call, c.exchange);
        // Only refused rows queue an answer, since an accepted row must not open a box at all,
        // which is checked below.
        if (!c.accepted) prompt.Answer(MsgResult::OK);
        // The marker text makes a write to callsign visible. A refusal must leave the caller's
        // string untouched, and an empty start value could not tell that apart from a cleared one.
        std::string callsign = "unchanged", zone = "0";
        CQWWParse(ctx, callsign, zone);
        SCOPED_TRACE(c.why);
        EXPECT_EQ(st->entry.ExchangeError, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(callsign, c.callsign);
            EXPECT_EQ(zone, c.zone);
            EXPECT_TRUE(prompt.shown.empty());
        } else {
            // ASSERT stops the test here, so shown[0] is not read from an empty list. It ends the
            // whole test and not just this row.
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, "Enter zone between 1 and 40.");
            EXPECT_EQ(prompt.shown[0].title, "Invalid Zone");
            EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(callsign, "unchanged");
        }
        // Each refused row expects exactly one box, so the list has to be emptied before the next
        // row.
        prompt.shown.clear();
    }
}

// A zone that holds letters is refused, the letters named and the zone selected: "15A" may be 15 or
// 5 with a slip, and the letter was dropped without a word. Words after the zone ("5 DL") stay free.
TEST_F(ExchangeParsers, CQWWRefusesAZoneHoldingLetters) {
    Contest(CQWW);
    const struct {
        const char* exchange;
        const char* text;
        // Positions count in the raw field but leave out the blanks around the zone: " 15a "
        // selects 3 characters from position 1. This differs from the power refusals, which select
        // the whole field.
        int selStart, selLength;
    } rows[] = {
        {"15A", "The zone 15A holds the letter A, which no zone has.  Enter zone between 1 and 40.", 0, 3},
        {" 15a ", "The zone 15a holds the letter A, which no zone has.  Enter zone between 1 and 40.", 1, 3},
        {"5nn 14", "The zone 5nn holds the letters NN, which no zone has.  Enter zone between 1 and 40.", 0, 3},
        {"O5", "The zone O5 holds the letter O, which no zone has.  Enter zone between 1 and 40.", 0, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.exchange);
        Type("Q1ABC", r.exchange);
        prompt.Answer(MsgResult::OK);
        std::string callsign = "unchanged", zone = "0";
        CQWWParse(ctx, callsign, zone);
        EXPECT_TRUE(st->entry.ExchangeError);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, r.text);
        EXPECT_EQ(prompt.shown[0].title, "Invalid Zone");
        EXPECT_EQ(st->entry.ErrorSelStart, r.selStart);
        EXPECT_EQ(st->entry.ErrorSelLength, r.selLength);
        EXPECT_EQ(callsign, "unchanged");
        prompt.shown.clear();
    }
    // The zone typed after the call is the zone: the exchange's words are not looked at.
    Type("Q1ABCD14", "5A");
    // "5A" alone would be refused, as in the rows above. No answer is queued, because the zone 14
    // from the call settles the matter before a box could be needed.
    std::string callsign, zone;
    CQWWParse(ctx, callsign, zone);
    EXPECT_FALSE(st->entry.ExchangeError);
    EXPECT_EQ(zone, "14");
}

// --- CW Open ---

struct CWOCase {
    const char* why;
    const char* exchange;
    Verdict verdict;
    // Expected RcvCWONr after the row. The refused rows at the end all expect 9, the number stored
    // by the last accepted one.
    Int16 nr;
    const char* name;
};

TEST_F(ExchangeParsers, CWOpenTakesNumberAndName) {
    Contest(CWOpen);
    // Up to four digits are gathered for the number, even across blanks, so "1 2 JOE" gives 12; a
    // fifth digit is dropped and does not reach the name. Of the words that follow, the last is
    // the name. An incomplete exchange puts the caret behind the typed text, which is position 1
    // for "5" and 3 for "5 .", while a missing number asks for the first character, even in an
    // empty field.
    const CWOCase cases[] = {
        {"number and name", "5 BOB", Accepted(), 5, "BOB"},
        {"without a blank", "5BOB", Accepted(), 5, "BOB"},
        {"two words: the second is the name", "5 BOB SMITH", Accepted(), 5, "SMITH"},
        {"only four characters of number", "12345 BOB", Accepted(), 1234, "BOB"},
        {"blanks inside the number", "1 2 JOE", Accepted(), 12, "JOE"},
        {"lower case", "7 joe", Accepted(), 7, "JOE"},
        {"name cut to ten", "9 ALEXANDERSON", Accepted(), 9, "ALEXANDERS"},
        {"name first", "BOB 5", Refused("Exchange must begin with a number", 0, 1), 9, "ALEXANDERS"},
        {"number alone: caret after the text", "5", Refused("Incomplete Exchange", 1, 0), 9, "ALEXANDERS"},
        {"punctuation after the number", "5 .", Refused("Incomplete Exchange", 3, 0), 9, "ALEXANDERS"},
        {"empty", "", Refused("Exchange must begin with a number", 0, 1), 9, "ALEXANDERS"},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { CWOParse(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
        EXPECT_EQ(st->entry.RcvCWONr, c.nr) << c.why;
        EXPECT_EQ(st->entry.RcvCWOName, c.name) << c.why;
    }
}

// --- All Asian ---

TEST_F(ExchangeParsers, AllAsianAgeIsZeroToNinetyNine) {
    Contest(AllAsian);
    const char* kMsg = "Enter two-digit age between 00 and 99.";
    const char* kTitle = "Must Enter Received Age";
    // One digit is enough in spite of the wording of the message, as the row with "0" shows. A
    // refusal selects the whole typed text, the minus sign included, so "-1" has length 2.
    const struct {
        const char* why;
        const char* exchange;
        Verdict verdict;
    } cases[] = {
        {"zero", "0", Accepted()},
        {"00", "00", Accepted()},
        {"99", "99", Accepted()},
        {"empty", "", Refused(kMsg, 0, 0, kTitle)},
        {"negative", "-1", Refused(kMsg, 0, 2, kTitle)},
        {"100", "100", Refused(kMsg, 0, 3, kTitle)},
    };
    for (const auto& c : cases) {
        RunCase(c.exchange, c.verdict, [&] { AllAsianAgeCheck(ctx); });
        ExpectVerdict(c.verdict, st->entry, prompt, c.why);
    }
}

}  // namespace zob::test
