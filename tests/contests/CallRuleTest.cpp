// What a call may be, judged as every road into the record judges it.
#include "contests/CallRule.h"
#include "contests/Contest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "refdata/CountryFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/SCPList.h"
#include "support/DeliveredCty.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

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
        {"K1ABC/6/AM", CallFault::None},
        {"K1ABC/6/N", CallFault::None},   // a licence mark behind the area
        {"W1AB/VE3/T", CallFault::None},  // and behind a prefix
        {"VE3/K1ABC", CallFault::None},
        {"F/K1ABC/P", CallFault::None},
        {"OE1A/W1AB", CallFault::None},
        // Numbers and texts without a digit or letter.
        {"", CallFault::Empty},
        {"   ", CallFault::Empty},
        {"4000", CallFault::NoLetter},
        {"4000.1", CallFault::NoLetter},
        // The letter of a designator or licence mark is no letter of a call.
        {"12/P", CallFault::NoLetter},
        {"2/6/N", CallFault::NoLetter},
        {"1/2/P", CallFault::NoLetter},
        {"0/1/QRP", CallFault::NoLetter},
        {"12/MM/T", CallFault::NoLetter},
        {"P/12", CallFault::Form},  // a letter in front is a prefix's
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
        {"K1ABC/6/Q", CallFault::Area},  // no licence mark
        {"K5ABC599", CallFault::Form},
        {"JA4ABCJR", CallFault::Form},
        {"PA3ABCD1234", CallFault::Form},
        {"K1 ABC", CallFault::Blank},
        {"K1-ABC", CallFault::Character},
    };
    for (const CallCase& c : cases) EXPECT_EQ(JudgeCall(c.call), c.fault) << c.call;
}

TEST(CallRule, MessagesNameTheText) {
    const auto none = MakeProgramState();
    EXPECT_EQ(CallFaultMessage("W1AW", CallFault::None, none->ref), "");
    EXPECT_EQ(CallFaultMessage("12/p", CallFault::NoLetter, none->ref),
              "12/P is no callsign: a callsign holds at least one letter and one digit, and /P, /M, /QRP or /N "
              "after it is no part of the call.");
    EXPECT_NE(CallFaultMessage("w1aw/4ga", CallFault::Area, none->ref).find("W1AW/4GA"), std::string::npos);
    EXPECT_NE(CallFaultMessage("/k1abc", CallFault::LeadingSlash, none->ref).find("/K1ABC"), std::string::npos);
}

TEST(CallRule, DigitsAfterACallAreTheRunWhoseRemovalLeavesACall) {
    const struct {
        const char* call;
        std::size_t digits;
    } cases[] = {
        {"PA3ABC12", 2},   {"W1AW5", 1},  {"PA3ABCD1234", 4}, {"DL2XYZ/414", 2}, {"EA8ABC/13", 1},
        {"JA1AB/1100", 3}, {"W1AW/4", 0}, {"W1AW", 0},        {"4000", 0},       {"K1ABC/P/QR", 0},
        // Digits after a designator or licence mark, also where they would make a prefix's form.
        {"K1ABC/QRP14", 2}, {"K1ABC/QRP5", 1}, {"K1ABC/P05", 2}, {"K1ABC/QRPP05", 2}, {"K1ABC/T5", 1},
        {"K1ABC/PX5", 0},   {"K1ABC/5", 0},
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

// Stored as it stands, asked about, or refused: the reference files know a few calls of rare forms.
TEST(CallRule, ARareFormIsAskedAboutAKnownCallTakenAndWhatIsPlainlyNoCallRefused) {
    const std::set<std::string, std::less<>> known = {"DL17UBOOT", "PA30SPARC", "RAEM", "VI90ANZAC", "EF6"};
    const KnownCall isKnown = [&known](std::string_view s) { return known.contains(s); };
    const KnownCall knowsAll = [](std::string_view) { return true; };
    const struct {
        const char* call;
        CallStanding standing;
        CallFault fault;
        CallStanding knownToAll;  // where the reference files knew any text
    } cases[] = {
        {"W1AW", CallStanding::Call, CallFault::None, CallStanding::Call},
        {"K1ABC/P/QRP", CallStanding::Call, CallFault::None, CallStanding::Call},
        // Known calls of rare forms: as they stand, in any case, partial-call marks dropped.
        {"dl17uboot", CallStanding::Call, CallFault::Form, CallStanding::Call},
        {"PA30SPARC", CallStanding::Call, CallFault::Form, CallStanding::Call},
        {"RAEM", CallStanding::Call, CallFault::NoDigit, CallStanding::Call},
        {"VI90ANZAC?", CallStanding::Call, CallFault::Form, CallStanding::Call},
        {"EF6", CallStanding::Call, CallFault::Form, CallStanding::Call},
        // Letters and digits in a form the rule does not know: a suffix over four letters, a last digit,
        // an unknown designator.
        {"VK100ANZAC", CallStanding::Unusual, CallFault::Form, CallStanding::Call},
        {"TX9", CallStanding::Unusual, CallFault::Form, CallStanding::Call},
        {"JA4ABCJR", CallStanding::Unusual, CallFault::Form, CallStanding::Call},
        {"K1ABC/LGT", CallStanding::Unusual, CallFault::Area, CallStanding::Call},
        {"K1ABC/P/QR", CallStanding::Unusual, CallFault::Area, CallStanding::Call},
        {"W1AW/4GA", CallStanding::Unusual, CallFault::Area, CallStanding::Call},
        // Without a digit, or digits after a complete call: refused unless known.
        {"ABCD", CallStanding::NoCall, CallFault::NoDigit, CallStanding::Call},
        {"K5ABC599", CallStanding::NoCall, CallFault::Digits, CallStanding::Call},
        {"DL2XYZ/414", CallStanding::NoCall, CallFault::Digits, CallStanding::Call},
        {"PA3ABCD1234", CallStanding::NoCall, CallFault::Digits, CallStanding::Call},
        // Plainly no call, whatever the files hold.
        {"4000", CallStanding::NoCall, CallFault::NoLetter, CallStanding::NoCall},
        {"4000.1", CallStanding::NoCall, CallFault::NoLetter, CallStanding::NoCall},
        {"2/6/N", CallStanding::NoCall, CallFault::NoLetter, CallStanding::NoCall},
        {"12/p", CallStanding::NoCall, CallFault::NoLetter, CallStanding::NoCall},
        {"0/1/QRP", CallStanding::NoCall, CallFault::NoLetter, CallStanding::NoCall},
        {"", CallStanding::NoCall, CallFault::Empty, CallStanding::NoCall},
        {"K1 ABC", CallStanding::NoCall, CallFault::Blank, CallStanding::NoCall},
        {"VK100 ANZAC", CallStanding::NoCall, CallFault::Blank, CallStanding::NoCall},
        {"/K1ABC", CallStanding::NoCall, CallFault::LeadingSlash, CallStanding::NoCall},
        {"VK100ANZAC/", CallStanding::NoCall, CallFault::Slash, CallStanding::NoCall},
        {"K1ABC//P", CallStanding::NoCall, CallFault::Slash, CallStanding::NoCall},
        {"K1-ABC", CallStanding::NoCall, CallFault::Character, CallStanding::NoCall},
        {"VK100ANZAC!", CallStanding::NoCall, CallFault::Character, CallStanding::NoCall},
    };
    const KnownPlace everyPlace = [](std::string_view) { return WrittenPrefix{}; };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeCallToStore(c.call, isKnown, everyPlace), (CallJudgement{c.standing, c.fault}))
            << c.call;
        EXPECT_EQ(JudgeCallToStore(c.call, knowsAll, everyPlace).standing, c.knownToAll) << c.call;
    }
}

TEST(CallRule, TheQuestionAndTheDigitsMessageNameTheCall) {
    EXPECT_EQ(UnusualCallQuestion(" vk100anzac "),
              "VK100ANZAC is not the usual form of a callsign.  Log it as it stands?");
    const auto none = MakeProgramState();
    EXPECT_EQ(CallFaultMessage("k5abc599", CallFault::Digits, none->ref),
              "599 stands after the call K5ABC: a number is no part of a callsign.");
    EXPECT_EQ(CallFaultMessage("DL2XYZ/414", CallFault::Digits, none->ref),
              "14 stands after the call DL2XYZ/4: a number is no part of a callsign.");
    // Asked with No as the default: Enter on the box logs nothing.
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::No);
    EXPECT_FALSE(ConfirmUnusualCall(fake.prompt, "VK100ANZAC"));
    fake.prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(ConfirmUnusualCall(fake.prompt, "VK100ANZAC"));
    ASSERT_EQ(fake.prompt.shown.size(), 2u);
    EXPECT_EQ(fake.prompt.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fake.prompt.shown[0].defaultButton, MsgResult::No);
    EXPECT_EQ(fake.prompt.shown[0].title, kUnusualCallTitle);
}

// The calls the reference files know, looked up in them as loaded: the exact calls of a country file
// (not its prefixes) and the lines of a check-partial list (with or without their class marks).
TEST(CallRule, KnownCallsAreTheCountryFilesExactCallsAndTheCheckPartialLines) {
    auto st = MakeProgramState();
    ASSERT_TRUE(ParseCountryText(*st,
                                 "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
                                 "    R,U,=RAEM(18)[31],=R100ABCDE;\n"
                                 "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
                                 "    AX,VH,VI,VK,VZ,=VI90ANZAC(29)[58];\n"));
    ParseSCPText(*st, "# a version line\nDL17UBOOT\nKH6XYZABCD\nOH100ABCDEF\nW1AW\n");
    const struct {
        const char* call;
        CallStanding standing;
    } cases[] = {
        {"RAEM", CallStanding::Call},
        {"R100ABCDE", CallStanding::Call},
        {"VI90ANZAC", CallStanding::Call},
        {"DL17UBOOT", CallStanding::Call},
        {"KH6XYZABCD", CallStanding::Call},    // a US possession's line, stored behind its "+" mark
        {"VK100ANZAC", CallStanding::Unusual},
        {"DL17UBOOTS", CallStanding::Unusual},  // longer than a line
        {"OH100ABCDE", CallStanding::Unusual},  // the start of a line
        {"VI90ANZACS", CallStanding::Unusual},  // longer than an exact call
        {"UA", CallStanding::NoCall},           // the file's prefixes are no exact calls
        {"VK", CallStanding::NoCall},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "the list as parsed" : "through the index");
        for (const auto& c : cases) EXPECT_EQ(JudgeCallToStore(c.call, st->ref).standing, c.standing) << c.call;
        std::string call = "VK1AB";
        Int16 country = 0;
        FindCountry(*st, call, country, CountryAliases::All);  // builds the index
        ASSERT_TRUE(st->ref.PrefixIndex.BuiltFor(st->ref.PrefixList, st->ref.PrefixCount));
    }
}

// A prefix written in a call is taken as its place where the delivered cty.dat names a country for it:
// an alias, a country's own prefix, or an alias that begins it. Where none, digits after a designator
// are digits after the call, and anything else is asked about.
TEST(CallRule, AWrittenPrefixIsAPlaceWhereTheDeliveredCtyDatNamesItsCountry) {
    auto st = MakeProgramState();
    LOAD_DELIVERED_CTY(*st);
    const struct {
        const char* call;
        CallStanding standing;
        CallFault fault;
        const char* country;  // the primary prefix of the country looked up, for a call taken
    } cases[] = {
        {"K1ABC/T5", CallStanding::Call, CallFault::None, "T5"},     // Somalia
        {"K1ABC/P5", CallStanding::Call, CallFault::None, "P5"},     // DPR of Korea
        {"K1ABC/A5", CallStanding::Call, CallFault::None, "A5"},     // Bhutan
        {"K1ABC/M0", CallStanding::Call, CallFault::None, "G"},      // England by its alias M
        {"K1ABC/N5", CallStanding::Call, CallFault::None, "K"},      // the USA by its alias N
        {"K3NA/VK9N", CallStanding::Call, CallFault::None, "VK9N"},  // Norfolk Island's own prefix
        {"VK9N/K3NA", CallStanding::Call, CallFault::None, "VK9N"},
        {"W1AW/CE0Y", CallStanding::Call, CallFault::None, "CE0Y"},  // Easter Island's
        {"K1AB/VK9N/P", CallStanding::Call, CallFault::None, "VK9N"},
        {"K3NA/VK0H", CallStanding::Call, CallFault::None, "VK0H"},  // Heard Island's, not Antarctica's VK0
        {"K1ABC/TN", CallStanding::Call, CallFault::None, "TN"},     // Republic of the Congo's, no alias
        {"K1ABC/IS", CallStanding::Call, CallFault::None, "IS"},     // Sardinia's, not Italy's I
        // Prefixes the file holds in no form of a call's prefix: Eswatini's own 3DA, England's alias 23C.
        {"K1ABC/3DA", CallStanding::Call, CallFault::None, "3DA"},
        {"3DA/K1ABC", CallStanding::Call, CallFault::None, "3DA"},
        {"G1E/3DA", CallStanding::Call, CallFault::None, "3DA"},
        {"K1ABC/3DA/P", CallStanding::Call, CallFault::None, "3DA"},
        {"23C/A4A", CallStanding::Call, CallFault::None, "G"},
        // Only as the file holds it: 5N (Nigeria) begins the report 5NN, which is no place.
        {"K1ABC/5NN", CallStanding::Unusual, CallFault::Area, ""},
        {"3DA/QQQQ", CallStanding::Unusual, CallFault::Area, ""},  // a place, but no call beside it
        {"K1ABC/QRP14", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/QRP05", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/QRP5", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/P05", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/QRPP05", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/J05", CallStanding::NoCall, CallFault::Digits, ""},
        {"K1ABC/QQ5", CallStanding::Unusual, CallFault::Place, ""},
        {"K1ABC/Q", CallStanding::Unusual, CallFault::Place, ""},
        {"Q/K1ABC", CallStanding::Unusual, CallFault::Place, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeCallToStore(c.call, st->ref), (CallJudgement{c.standing, c.fault})) << c.call;
        if (c.standing != CallStanding::Call) continue;
        const Int16 country = CountryOfCall(*st, c.call, CountryAliases::All);
        EXPECT_EQ(country > 0 ? st->ref.Countries[country].Prefix.Trimmed() : "none", c.country) << c.call;
    }
}

// Digits typed straight behind a call are read off whatever prefix of the delivered cty.dat is written in
// front of it (also one of no prefix's form: Eswatini's own 3DA, Kuwait's alias NLD, England's alias 23C)
// or behind it with a designator after, and whatever designator stands behind: CQ WW's zone and WPX's
// serial, digits after the call where a contest takes no number there. A place written last keeps its
// digits.
TEST(CallRule, DigitsBehindACallAreReadOffWhateverPrefixStandsInFrontAndDesignatorBehind) {
    auto st = MakeProgramState();
    LOAD_DELIVERED_CTY(*st);
    const struct {
        const char* text;
        const char* call;     // what is left, taken as it stands
        const char* country;  // the primary prefix of its country
    } cases[] = {
        {"3DA/K1AB14", "3DA/K1AB", "3DA"},   {"NLD/K1ABC5", "NLD/K1ABC", "9K"}, {"23C/A4A05", "23C/A4A", "G"},
        {"3DA/K1ABC14", "3DA/K1ABC", "3DA"}, {"K1A/3DA/P5", "K1A/3DA/P", "3DA"},
        {"K1ABC/3DA/P14", "K1ABC/3DA/P", "3DA"},
        // P14 and P5 (the DPR of Korea) behind a place written in front are a designator and digits.
        {"F/K1AB/P14", "F/K1AB/P", "F"},    {"DL/K1AB/P5", "DL/K1AB/P", "DL"},  {"F/K1ABC/P14", "F/K1ABC/P", "F"},
        {"F/K1ABC/QRP14", "F/K1ABC/QRP", "F"}, {"VK/K1ABC14", "VK/K1ABC", "VK"}, {"K1ABC/P14", "K1ABC/P", "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text, call = c.call;
        const std::string digits = text.substr(call.size());
        EXPECT_EQ(DigitsAfterCall(text, st->ref), digits.size());
        EXPECT_EQ(JudgeCallToStore(text, st->ref), (CallJudgement{CallStanding::NoCall, CallFault::Digits}));
        EXPECT_EQ(CallFaultMessage(text, CallFault::Digits, st->ref),
                  digits + " stands after the call " + call + ": a number is no part of a callsign.");
        EXPECT_EQ(JudgeCallToStore(call, st->ref).standing, CallStanding::Call);
        EXPECT_EQ(st->ref.Countries[CountryOfCall(*st, call, CountryAliases::All)].Prefix.Trimmed(), c.country);
        for (const Int16 type : {CQWW, WPX})
            EXPECT_EQ(NumberDigitsAfterCall(text, ContestFor(type), st->ref), digits.size()) << type;
        for (const Int16 type : {ARRL10, GenericLog})
            EXPECT_EQ(NumberDigitsAfterCall(text, ContestFor(type), st->ref), 0u) << type;
        EXPECT_TRUE(RefusedForDigitsAfterCall(text, st->ref));
    }
    // Calls with a place and nothing behind them, and places written last with a digit of their own: no
    // digits read off.
    for (const char* place : {"K1ABC/P5", "K1ABC/M0", "K1ABC/T5", "G1E/3DA", "K1ABC/3DA", "3DA/K1ABC", "NLD/9K2AB"}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(JudgeCallToStore(place, st->ref), CallJudgement{});
        EXPECT_EQ(NumberDigitsAfterCall(place, ContestFor(CQWW), st->ref), 0u);
        EXPECT_FALSE(RefusedForDigitsAfterCall(place, st->ref));
    }
}

// Every call of the delivered MASTER.SCP and every exact call of cty.dat is stored as it stands.
TEST(CallRule, EveryCallOfTheDeliveredFilesIsTakenWithNoQuestion) {
    const std::string dir = "/usr/share/hamradio-files";
    if (!std::filesystem::exists(dir + "/MASTER.SCP") || !std::filesystem::exists(dir + "/cty.dat"))
        GTEST_SKIP() << "hamradio-files is not installed";
    auto st = MakeProgramState();
    st->log.AppDir = dir;
    FakePlatform fake;
    LoadCountryFile(*st, fake.prompt);
    LoadSCPFile(*st, fake.prompt);
    ASSERT_TRUE(fake.prompt.shown.empty());

    auto holdsLetterAndDigit = [](std::string_view s) {
        return s.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos &&
               s.find_first_of("0123456789") != std::string_view::npos;
    };
    // The other way round: a call of the usual form is taken by its form alone, no reference file loaded.
    const auto bare = MakeProgramState();
    std::vector<std::string> refused, slashTaken, formRefused;
    int judged = 0, rare = 0, slashed = 0;
    const std::string scp = test::ReadFileBytes(dir + "/MASTER.SCP");
    for (std::size_t pos = 0, end; pos < scp.size(); pos = end + 1) {
        end = std::min(scp.find('\n', pos), scp.size());
        std::string line = scp.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || !holdsLetterAndDigit(line)) continue;
        // A line with a stray "/" at its end is a typo of the file: refused though the file holds it.
        if (line.back() == '/') {
            ++slashed;
            if (JudgeCallToStore(line, st->ref).standing != CallStanding::NoCall) slashTaken.push_back(line);
            continue;
        }
        ++judged;
        const bool usual = JudgeCall(line) == CallFault::None;
        rare += !usual;
        if (JudgeCallToStore(line, st->ref).standing != CallStanding::Call) refused.push_back(line);
        if (usual && JudgeCallToStore(line, bare->ref).standing != CallStanding::Call) formRefused.push_back(line);
    }
    EXPECT_TRUE(formRefused.empty()) << formRefused.size() << " of the usual form refused without the files, the first "
                                     << formRefused.front();
    EXPECT_GT(judged, 80000);
    EXPECT_GE(rare, 2) << "DL17UBOOT and PA30SPARC have no usual form";
    EXPECT_TRUE(refused.empty()) << refused.size() << " refused, the first " << refused.front();
    EXPECT_GE(slashed, 1) << "K2UA/ and N2CU/";
    EXPECT_TRUE(slashTaken.empty()) << slashTaken.size() << " taken, the first " << slashTaken.front();

    // The exact calls ("=") of cty.dat, as the file writes them.
    const std::string cty = test::ReadFileBytes(dir + "/cty.dat");
    int exact = 0;
    for (std::size_t at = cty.find('='); at != std::string::npos; at = cty.find('=', at + 1)) {
        const std::size_t end = cty.find_first_of("([<{~,;\r\n", at + 1);
        const std::string call = cty.substr(at + 1, end - at - 1);
        ++exact;
        if (JudgeCallToStore(call, st->ref).standing != CallStanding::Call) refused.push_back(call);
    }
    EXPECT_GT(exact, 15000);
    EXPECT_TRUE(refused.empty()) << refused.size() << " refused, the first " << refused.front();
}


// No call of the delivered MASTER.SCP and no exact call of cty.dat is read as a shorter call with a zone
// or serial typed after it, so none is refused for a number in the exchange beside it (CQ WW's zone
// against the exchange's, the four contests' digits after the call): every station they hold is logged
// as it stands.
TEST(CallRule, NoCallOfTheDeliveredFilesIsSplitIntoACallAndANumber) {
    const std::string dir = "/usr/share/hamradio-files";
    if (!std::filesystem::exists(dir + "/MASTER.SCP") || !std::filesystem::exists(dir + "/cty.dat"))
        GTEST_SKIP() << "hamradio-files is not installed";
    auto st = MakeProgramState();
    st->log.AppDir = dir;
    FakePlatform fake;
    LoadCountryFile(*st, fake.prompt);
    LoadSCPFile(*st, fake.prompt);
    std::vector<std::string> calls;
    const std::string scp = test::ReadFileBytes(dir + "/MASTER.SCP");
    for (std::size_t pos = 0, end; pos < scp.size(); pos = end + 1) {
        end = std::min(scp.find('\n', pos), scp.size());
        std::string line = scp.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') calls.push_back(line);
    }
    const std::string cty = test::ReadFileBytes(dir + "/cty.dat");
    for (std::size_t at = cty.find('='); at != std::string::npos; at = cty.find('=', at + 1))
        calls.push_back(cty.substr(at + 1, cty.find_first_of("([<{~,;\r\n", at + 1) - at - 1));
    ASSERT_GT(calls.size(), 100000u);
    for (const Int16 type : {CQWW, WPX, ARRLDX, AllAsian, ARRL10}) {
        std::vector<std::string> split;
        for (const std::string& call : calls)
            if (JudgeCallToStore(call, st->ref).standing == CallStanding::Call &&
                (NumberDigitsAfterCall(call, ContestFor(type), st->ref) > 0 ||
                 (ContestFor(type).RefusesDigitsAfterCall() && RefusedForDigitsAfterCall(call, st->ref))))
                split.push_back(call);
        EXPECT_TRUE(split.empty()) << type << ": " << split.size() << " split, the first " << split.front();
    }
}

}  // namespace zob::test
