// What a call may be, judged as every road into the record judges it.
#include "contests/CallRule.h"

#include <gtest/gtest.h>

namespace zob::test {

struct CallCase {
    const char* call;
    CallFault fault;
};

TEST(CallRule, CallsOfEveryShapeAreTakenAndOtherTextsAreNot) {
    const CallCase cases[] = {
        // Home calls: a prefix with a letter, digits, one to four letters.
        {"W1AW", CallFault::None},
        {"k1x", CallFault::None},
        {"4U1ITU", CallFault::None},
        {"2E0ABC", CallFault::None},
        {"OL80GOLD", CallFault::None},
        {"PA3ABCD", CallFault::None},
        {" DL1.AB? ", CallFault::None},  // partial-call marks and blanks around are not stored
        // Areas and designators after the call, prefixes in front.
        {"W1AW/4", CallFault::None},
        {"K1ABC/KH6", CallFault::None},
        {"K1ABC/VE3", CallFault::None},
        {"K1ABC/4X", CallFault::None},
        {"K1ABC/P", CallFault::None},
        {"K1ABC/QRP", CallFault::None},
        {"K1ABC/P/QRP", CallFault::None},
        {"VE3/K1ABC", CallFault::None},
        {"F/K1ABC/P", CallFault::None},
        {"OE1A/W1AB", CallFault::None},
        // Numbers and texts without a digit or letter.
        {"", CallFault::Empty},
        {"   ", CallFault::Empty},
        {"4000", CallFault::NoLetter},
        {"4000.1", CallFault::NoLetter},
        {"ABCD", CallFault::NoDigit},
        {"R", CallFault::NoDigit},
        // Slashes.
        {"/K1ABC", CallFault::LeadingSlash},
        {"/OH2BH", CallFault::LeadingSlash},
        {"K1ABC/", CallFault::Slash},
        {"K1ABC//P", CallFault::Slash},
        // Exchange text joined to a call.
        {"W1AW/4GA", CallFault::Area},
        {"DL2XYZ/414", CallFault::Area},
        {"EA8ABC/13", CallFault::Area},
        {"JA1AB/1100", CallFault::Area},
        {"K1ABC/P/QR", CallFault::Area},
        {"K5ABC599", CallFault::Form},
        {"JA4ABCJR", CallFault::Form},
        {"PA3ABCD1234", CallFault::Form},
        {"K1 ABC", CallFault::Blank},
        {"K1-ABC", CallFault::Character},
    };
    for (const CallCase& c : cases) EXPECT_EQ(JudgeCall(c.call), c.fault) << c.call;
}

TEST(CallRule, MessagesNameTheText) {
    EXPECT_EQ(CallFaultMessage("W1AW", CallFault::None), "");
    EXPECT_NE(CallFaultMessage("w1aw/4ga", CallFault::Area).find("W1AW/4GA"), std::string::npos);
    EXPECT_NE(CallFaultMessage("/k1abc", CallFault::LeadingSlash).find("/K1ABC"), std::string::npos);
}

TEST(CallRule, DigitsAfterACallAreTheRunWhoseRemovalLeavesACall) {
    const struct {
        const char* call;
        std::size_t digits;
    } cases[] = {
        {"PA3ABC12", 2},   {"W1AW5", 1},  {"PA3ABCD1234", 4}, {"DL2XYZ/414", 2}, {"EA8ABC/13", 1},
        {"JA1AB/1100", 3}, {"W1AW/4", 0}, {"W1AW", 0},        {"4000", 0},       {"K1ABC/P/QR", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsAfterCall(c.call), c.digits) << c.call;
}

TEST(CallRule, ACallCutToTheRecordKeepsItsCountry) {
    const struct {
        const char* call;
        const char* cut;
    } cases[] = {
        {"K1ABC/P/QRP", "K1ABC/P"},  // the operating designator goes, not the call's characters
        {"WA1ABC/4/QRP", "WA1ABC/4"},  {"WA1ABCD/KH6", ""},  // cutting the area would name another country
        {"KH6/WA1ABCD", "KH6/WA1ABC"},                       // the country is the prefix in front
        {"K1ABC/P", "K1ABC/P"},                              // short enough: whole
    };
    for (const auto& c : cases) EXPECT_EQ(CallCutToFit(c.call, 10), c.cut) << c.call;
}

}  // namespace zob::test
