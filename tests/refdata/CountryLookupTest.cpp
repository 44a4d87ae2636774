// The country file and the country look-up, on a small fixture and, where
// Debian's hamradio-files is installed, on the real cty.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "refdata/CountryFile.h"
#include "state/ProgramState.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob {

namespace {

const char* const HamradioFiles = "/usr/share/hamradio-files";

std::unique_ptr<ProgramState> LoadFixture(const std::string& name = "small_cty.dat") {
    auto st = MakeProgramState();
    EXPECT_TRUE(ParseCountryText(*st, test::ReadFileBytes(test::FixturePath("refdata/" + name))));
    return st;
}

Int16 Find(ProgramState& st, std::string call, CountryAliases aliases = CountryAliases::All) {
    Int16 c = -1;
    FindCountry(st, call, c, aliases);
    return c;
}

}  // namespace

TEST(CountryFile, AfghanistanLineInTheUsualLayout) {
    auto st = LoadFixture();
    const CountryRec& a = st->ref.Countries[1];
    EXPECT_EQ(a.Name.Trimmed(), "Afghanistan");
    EXPECT_EQ(a.CQZone, "21");
    EXPECT_EQ(a.Continent, "AS");
    EXPECT_FLOAT_EQ(a.Latitude, 33.0f);
    EXPECT_FLOAT_EQ(a.Longitude, 65.0f);  // east positive; the file gives west positive
    EXPECT_EQ(a.Prefix, "YA");
    EXPECT_EQ(a.Heading, "");
}

TEST(CountryFile, OneDigitZoneKeepsItsBlank) {
    auto st = LoadFixture();
    EXPECT_EQ(st->ref.Countries[4].CQZone.Str(), " 5");
}

TEST(CountryFile, AliasEntriesCarryTheirCountryAsANumber) {
    auto st = LoadFixture();
    const auto& l = st->ref.PrefixList;
    ASSERT_GE(st->ref.PrefixCount, 3);
    EXPECT_EQ(l[1], (PrefixEntry{"YA", 1}));
    EXPECT_EQ(l[2], (PrefixEntry{"T6", 1}));
    EXPECT_EQ(l[3], (PrefixEntry{"=T6X(19)[77]", 1}));  // the comment line between was skipped
    EXPECT_EQ(l[4], (PrefixEntry{"AL", 2}));
    EXPECT_EQ(st->ref.CountryCount, 8);
}

TEST(CountryFile, LastAliasWithoutEndMarkIsStoredWhole) {
    auto st = LoadFixture();
    bool found = false;
    for (Int32 i = 1; i <= st->ref.PrefixCount; ++i)
        if (st->ref.PrefixList[i].Alias == "VY1(1)") found = st->ref.PrefixList[i].CountryIndex == 4;
    EXPECT_TRUE(found);
}

TEST(CountryFile, TwoCommasInARowStoreAnEmptyAlias) {
    auto st = LoadFixture();
    int empties = 0;
    for (Int32 i = 1; i <= st->ref.PrefixCount; ++i)
        if (st->ref.PrefixList[i].Alias.empty()) {
            ++empties;
            EXPECT_EQ(st->ref.PrefixList[i].CountryIndex, 7);
        }
    EXPECT_EQ(empties, 1);
}

TEST(CountryFile, FourSpecialCountries) {
    auto st = LoadFixture();
    EXPECT_EQ(st->ref.CountryIndexKL, 2);
    EXPECT_EQ(st->ref.CountryIndexKH6, 3);
    EXPECT_EQ(st->ref.CountryIndexVE, 4);
    EXPECT_EQ(st->ref.CountryIndexK, 5);
}

TEST(CountryFile, AliasTextCannotNameAnotherCountry) {
    // The old list stored "alias*index" and read the index back from the text after the first "*":
    // an alias holding "*" could then select another country. Now the number is stored.
    auto st = MakeProgramState();
    ASSERT_TRUE(ParseCountryText(*st,
                                 "First:  01:  01:  NA:  0.0:  0.0:  0.0:  F1:\n"
                                 "    F1;\n"
                                 "Second: 02:  02:  NA:  0.0:  0.0:  0.0:  S2:\n"
                                 "    Q*1X;\n"));
    EXPECT_EQ(st->ref.PrefixList[2], (PrefixEntry{"Q*1X", 2}));
    EXPECT_EQ(Find(*st, "Q*1XABC"), 2);
}

TEST(CountryFile, MissingFileShowsTheMessageAndTheStartGoesOn) {
    test::TempDir dir;
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string() + "/";
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    LoadCountryFile(*st, fake.prompt);
    ASSERT_EQ(fake.prompt.shown.size(), 1u);
    EXPECT_EQ(fake.prompt.shown[0].title, "Error Reading Initiation Files");
    EXPECT_EQ(fake.prompt.shown[0].text,
              "Can't find or read country file cty.dat.  This is not a fatal error unless you are using "
              "a contest that requires it.  Make sure it is in the same drive/directory used to start "
              "program.");
    EXPECT_EQ(fake.prompt.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(fake.prompt.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(st->ref.PrefixCount, 0);
    EXPECT_EQ(st->ref.CountryCount, 0);
    EXPECT_EQ(Find(*st, "K1ABC"), 0);
}

TEST(CountryFile, FoundInAnyLetterCase) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("CTY.DAT"),
                         test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat")));
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string() + "/";
    FakePlatform fake;
    LoadCountryFile(*st, fake.prompt);
    EXPECT_TRUE(fake.prompt.shown.empty());
    EXPECT_EQ(st->ref.CountryCount, 8);
}

TEST(CountryFile, ShortFieldStopsTheLoadAndNoAliasCanBeFound) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("cty.dat"),
                         "Afghanistan:  21:  40:  AS:  33.00:  -65.00:  -4.5:  YA:\n"
                         "    YA;\n"
                         "Broken:5:40:AS:33.00:-65.00:-4.5:BR:\n"
                         "    BR;\n");
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string();
    FakePlatform fake;
    fake.prompt.Answer(MsgResult::OK);
    LoadCountryFile(*st, fake.prompt);
    EXPECT_EQ(fake.prompt.shown.size(), 1u);
    EXPECT_EQ(st->ref.CountryCount, 2);  // the countries read before the fault stay
    EXPECT_EQ(st->ref.Countries[1].Prefix, "YA");
    EXPECT_EQ(st->ref.PrefixCount, 0);
    EXPECT_EQ(Find(*st, "YA1A"), 0);
}

TEST(CountryFile, MoreThan350CountriesIsAFault) {
    std::string text;
    for (int i = 0; i < 351; ++i)
        text += "C" + std::to_string(i) + ":  01:  01:  NA:  0:  0:  0:  X" + std::to_string(i) + ":\n";
    auto st = MakeProgramState();
    EXPECT_FALSE(ParseCountryText(*st, text));
    EXPECT_EQ(st->ref.CountryCount, 350);
    EXPECT_EQ(st->ref.PrefixCount, 0);
}

TEST(CountryFile, AliasesPastTheOldBoundOf10000AllLoad) {
    std::string text = "Many:  05:  08:  NA:  0:  0:  0:  M:\n";
    for (int i = 0; i < 12000; ++i) text += "    =M" + std::to_string(i) + ",\n";
    text += "    M;\n";
    auto st = MakeProgramState();
    ASSERT_TRUE(ParseCountryText(*st, text));
    EXPECT_EQ(st->ref.PrefixCount, 12001);
    EXPECT_EQ(Find(*st, "M11999"), 1);
    EXPECT_EQ(Find(*st, "MX"), 1);
}

// --- the marks of an alias ---

// Each mark counts only before the one that cuts the text ahead of it: "[" ends the text, "(" ends
// the match and gives the zone, "=" makes the rest an exact call.
TEST(ParseAlias, MarksInEveryOrder) {
    struct Case {
        const char* alias;
        const char* match;
        Int16 zone;
        bool exact;
    };
    const Case cases[] = {
        {"K", "K", 0, false},         {"", "", 0, false},          {"=", "", 0, true},
        {"=T6X(19)[77]", "T6X", 19, true}, {"VE8(1)", "VE8", 1, false}, {"K[3](4)", "K", 0, false},
        {"K(4[3])", "K", 4, false},   {"K(5)=W", "K", 5, false},   {"A=B=C", "B=C", 0, true},
        {"[=A]", "", 0, false},       {"=A[", "A", 0, true},       {"A=(3)", "", 3, true},
        {"(3)=A", "", 3, false},      {"=K(5", "K", 5, true},      {"A=[B", "", 0, true},
        {"A(", "A", 0, false},        {"K(05)", "K", 5, false},    {"K( 5)", "K", 5, false},
        {"K(1.)", "K", 1, false},     {"K(40)", "K", 40, false},
    };
    for (const Case& c : cases) {
        const ParsedAlias a = ParseAlias(c.alias);
        EXPECT_EQ(a.Match, c.match) << c.alias;
        EXPECT_EQ(a.CQZone, c.zone) << c.alias;
        EXPECT_EQ(a.Exact, c.exact) << c.alias;
    }
}

// --- FindCountry ---

TEST(FindCountry, ExactAliasWinsOverAShorterPrefixOfAnotherCountry) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "KH6XX"), 5);   // =KH6XX of the USA beats KH6 of Hawaii
    EXPECT_EQ(Find(*st, "KH6XXA"), 3);  // a longer call does not match the exact alias
}

TEST(FindCountry, LongerPrefixWins) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "KH6ABC"), 3);
    EXPECT_EQ(Find(*st, "K1ABC"), 5);
    EXPECT_EQ(Find(*st, "KL7ABC"), 2);
}

TEST(FindCountry, EarlierAliasOfTheSameLengthWins) {
    auto st = MakeProgramState();
    ASSERT_TRUE(ParseCountryText(*st,
                                 "One:  01:  01:  NA:  0:  0:  0:  O:\n    QQ;\n"
                                 "Two:  02:  02:  NA:  0:  0:  0:  T:\n    QQ,QQ1;\n"));
    EXPECT_EQ(Find(*st, "QQ2A"), 1);
    EXPECT_EQ(Find(*st, "QQ1A"), 2);
    EXPECT_EQ(Find(*st, "QQ"), 1);  // whole-call match: the first in list order
}

TEST(FindCountry, ZoneMarkSetsLastCQZone) {
    auto st = LoadFixture();
    std::string call = "T6X";
    Int16 c = 0;
    FindCountry(*st, call, c, CountryAliases::All);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(st->calls.LastCQZone, 19);
    EXPECT_EQ(Find(*st, "VE8ABC"), 4);
    EXPECT_EQ(st->calls.LastCQZone, 1);
    EXPECT_EQ(Find(*st, "VE3ABC"), 4);
    EXPECT_EQ(st->calls.LastCQZone, 0);  // no mark: the country's own zone applies
}

TEST(FindCountry, StarCountriesSkippedForDXCCOnly) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "4U1VIC"), 6);
    EXPECT_EQ(Find(*st, "4U1VXX"), 6);
    EXPECT_EQ(Find(*st, "4U1VIC", CountryAliases::DXCCOnly), 7);  // Austria's 4U is then the longest alias
    EXPECT_EQ(Find(*st, "4U1VXX", CountryAliases::DXCCOnly), 7);
}

TEST(FindCountry, PortableCallRetriedWithItsPlace) {
    auto st = LoadFixture();
    const struct {
        const char* call;
        const char* place;  // the caller's variable afterwards
        Int16 country;
    } rows[] = {
        {"YA/K1ABC", "YA", 1},        // the prefix in front as written, no "0" added
        {"K1ABC/YA", "YA", 1},        // the same after the call
        {"K1ABC/P", "K1ABC", 5},      // a designator is no place: the home call
        {"K1ABC/P/QRP", "K1ABC", 5},  {"KH6ABC/6", "KH6", 3},  // an area digit: the home prefix's
        {"6/K1ABC", "K1ABC", 5},      // no call's form: its home call
        {"Q/K1ABC", "Q", 0},          // a prefix cty.dat does not know names no country
    };
    for (const auto& r : rows) {
        std::string call = r.call;
        Int16 c = -1;
        FindCountry(*st, call, c, CountryAliases::All);
        EXPECT_EQ(c, r.country) << r.call;
        EXPECT_EQ(call, r.place) << r.call;
    }
}

TEST(FindCountry, KG4Rule) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "KG4AA"), 8);
    EXPECT_EQ(st->calls.LastCQZone, 8);
    EXPECT_EQ(Find(*st, "KG4ABC"), st->ref.CountryIndexK);
    EXPECT_EQ(st->calls.LastCQZone, 5);
    // Portable, the rule reads the place: the home call after a designator, "KG4" with an area digit.
    EXPECT_EQ(Find(*st, "KG4AA/P"), 8);
    EXPECT_EQ(st->calls.LastCQZone, 8);
    std::string call = "KG4AA/4";
    Int16 c = 0;
    FindCountry(*st, call, c, CountryAliases::All);
    EXPECT_EQ(call, "KG4");
    EXPECT_EQ(c, st->ref.CountryIndexK);
    EXPECT_EQ(st->calls.LastCQZone, 5);
}

TEST(FindCountry, NoCountry) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "ZZ9ZZ"), 0);
    EXPECT_EQ(st->calls.LastCQZone, 0);
}

TEST(FindCountry, EmptyCallMatchesAnEmptyAlias) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, ""), 7);
}

TEST(FindCountry, IndexRebuiltWhenTheListGrows) {
    auto st = LoadFixture();
    EXPECT_EQ(Find(*st, "ZZ9ZZ"), 0);
    st->ref.PrefixList.push_back({"ZZ", 1});
    st->ref.PrefixCount += 1;
    EXPECT_EQ(Find(*st, "ZZ9ZZ"), 1);
}

// The zone comes from the look-up that gave the country: the alias's mark, else for the USA (whose
// areas the fixture does not mark) the zone of the area the look-up matched, else the country's zone.
// Canada's aliases carry marks in the fixture, so its own zone stands where an alias has none.
TEST(CountryAndZoneOfCall, TheZoneOfTheLookUpThatGivesTheCountry) {
    auto st = LoadFixture();
    const struct {
        const char* call;
        Int16 country;
        Int16 zone;
    } rows[] = {
        {"K4XYZ/KH6", 3, 31},     // Hawaii's zone, not the home call's area 4
        {"KH6/K4XYZ", 3, 31},     // the prefix in front
        {"K1ABC/6", 5, 3},        // an area digit: K6
        {"W6XYZ", 5, 3},          {"K1ABC", 5, 5},
        {"W6XYZ/P", 5, 3},        {"W6XYZ/M", 5, 3},
        {"W6XYZ/QRP", 5, 3},      // a power designator is no place
        {"K1ABC/6/QRPP", 5, 3},   {"K4XYZ/KH6/QRP", 3, 31},
        {"W6XYZ/AM", 5, 3},       // aeronautical mobile: the home country
        {"VE3ABC", 4, 5},         // Canada's aliases are marked: its own zone, no call-area rule
        {"VE8ABC", 4, 1},         {"K1ABC/VE8", 4, 1},
        {"T6X", 1, 19},           // an exact call's mark
        {"YA/K1ABC", 1, 21},      {"KG4AA", 8, 8},
        {"KG4ABC", 5, 5},         {"ZZ9ZZ", 0, 0},
    };
    for (const auto& r : rows) {
        const CountryZone got = CountryAndZoneOfCall(*st, r.call, CountryAliases::All);
        EXPECT_EQ(got.country, r.country) << r.call;
        EXPECT_EQ(got.zone, r.zone) << r.call;
    }
    // No country file at all: a US or Canadian call still gets its area's zone.
    auto none = MakeProgramState();
    EXPECT_EQ(CountryAndZoneOfCall(*none, "W6XYZ", CountryAliases::All).zone, 3);
    EXPECT_EQ(CountryAndZoneOfCall(*none, "G4ABC", CountryAliases::All).zone, 0);
}

// The index must give the linear scan's answer for every call, in both contest modes.
void ExpectIndexMatchesLinear(ProgramState& st, const std::vector<std::string>& calls) {
    for (CountryAliases aliases : {CountryAliases::All, CountryAliases::DXCCOnly}) {
        for (const auto& call : calls) {
            std::string a = call, b = call;
            Int16 ca = -1, cb = -1;
            FindCountry(st, a, ca, aliases);
            Int16 za = st.calls.LastCQZone;
            FindCountryLinear(st, b, cb, aliases);
            Int16 zb = st.calls.LastCQZone;
            ASSERT_EQ(ca, cb) << call << " aliases " << static_cast<int>(aliases);
            ASSERT_EQ(za, zb) << call;
            ASSERT_EQ(a, b) << call;
        }
    }
}

TEST(FindCountry, IndexMatchesLinearScanOnFixture) {
    auto st = LoadFixture();
    ExpectIndexMatchesLinear(*st, {"",      "K",      "KH6",     "KH6XX", "KH6XXA", "T6X",      "T6",
                                   "T6XY",  "4U1VIC", "4U1V",    "4U",    "4UX",    "YA/K1ABC", "K1ABC/7",
                                   "KG4AA", "KG4ABC", "KG4AA/P", "VE8",   "VY1AB",  "OE1A",     "Q"});
}

// --- with the real files ---

class RealCountryFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(HamradioFiles) + "/cty.dat"))
            GTEST_SKIP() << "hamradio-files is not installed";
        st = MakeProgramState();
        st->log.AppDir = HamradioFiles;
        FakePlatform fake;
        LoadCountryFile(*st, fake.prompt);
        ASSERT_TRUE(fake.prompt.shown.empty());
    }
    // The call's country (by its primary prefix, without a "*") and zone, as the hints and Enter take them.
    void ExpectCountryAndZone(const char* call, const char* primaryPrefix, int zone) {
        const CountryZone got = CountryAndZoneOfCall(*st, call, CountryAliases::All);
        ASSERT_GT(got.country, 0) << call;
        std::string prefix = st->ref.Countries[got.country].Prefix.Trimmed();
        if (!prefix.empty() && prefix[0] == '*') prefix = prefix.substr(1);
        EXPECT_EQ(prefix, primaryPrefix) << call;
        EXPECT_EQ(got.zone, zone) << call;
    }
    std::unique_ptr<ProgramState> st;
};

TEST_F(RealCountryFile, EveryCountryAndAliasLoads) {
    // Count the aliases of the file independently: every comma- or semicolon-separated item of the
    // lines that are not country lines.
    std::string text = test::ReadFileBytes(std::string(HamradioFiles) + "/cty.dat");
    Int32 countries = 0, aliases = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        if (line.back() == ':') {
            ++countries;
            continue;
        }
        for (char ch : line)
            if (ch == ',' || ch == ';') ++aliases;
    }
    EXPECT_EQ(st->ref.CountryCount, countries);
    EXPECT_EQ(st->ref.CountryCount, 346);
    EXPECT_EQ(st->ref.PrefixCount, aliases);
    EXPECT_GT(st->ref.PrefixCount, 27000);
    EXPECT_GT(st->ref.CountryIndexK, 0);
    EXPECT_GT(st->ref.CountryIndexVE, 0);
    EXPECT_GT(st->ref.CountryIndexKH6, 0);
    EXPECT_GT(st->ref.CountryIndexKL, 0);
}

struct Expected {
    const char* call;
    const char* prefix;  // the country's primary prefix
    int zone;            // LastCQZone when above 0, else the country's zone
    const char* continent;
};

TEST_F(RealCountryFile, CommonCallsFindTheExpectedCountry) {
    const Expected cases[] = {
        {"K1ABC", "K", 5, "NA"},      {"W6XYZ", "K", 3, "NA"},     {"N0AX", "K", 4, "NA"},
        {"AA7A", "K", 3, "NA"},       {"KH6ABC", "KH6", 31, "OC"}, {"KL7ABC", "KL", 1, "NA"},
        {"VE3ABC", "VE", 4, "NA"},    {"VE7ABC", "VE", 3, "NA"},   {"VY2ZM", "VE", 5, "NA"},
        {"VO1ABC", "VE", 5, "NA"},    {"G4ABC", "G", 14, "EU"},    {"DL1ABC", "DL", 14, "EU"},
        {"F5ABC", "F", 14, "EU"},     {"JA1ABC", "JA", 25, "AS"},  {"VK2ABC", "VK", 30, "OC"},
        {"ZL1ABC", "ZL", 32, "OC"},   {"PY2ABC", "PY", 11, "SA"},  {"LU1ABC", "LU", 13, "SA"},
        {"ZS6ABC", "ZS", 38, "AF"},   {"UA3ABC", "UA", 16, "EU"},  {"UA9ABC", "UA9", 17, "AS"},
        {"EA8ABC", "EA8", 33, "AF"},  {"KP4ABC", "KP4", 8, "NA"},  {"XE1ABC", "XE", 6, "NA"},
        {"4U1ITU", "4U1I", 14, "EU"}, {"9A1A", "9A", 15, "EU"},    {"OH2BH", "OH", 15, "EU"},
        {"CT3ABC", "CT3", 33, "AF"},  {"BY1ABC", "BY", 24, "AS"},  {"VU2ABC", "VU", 22, "AS"},
    };
    for (const auto& e : cases) {
        std::string call = e.call;
        Int16 c = 0;
        FindCountry(*st, call, c, CountryAliases::All);
        ASSERT_GT(c, 0) << e.call;
        const CountryRec& r = st->ref.Countries[c];
        std::string prefix = r.Prefix.Trimmed();
        if (!prefix.empty() && prefix[0] == '*') prefix = prefix.substr(1);
        EXPECT_EQ(prefix, e.prefix) << e.call;
        int zone = st->calls.LastCQZone > 0 ? st->calls.LastCQZone : std::stoi(r.CQZone.Trimmed());
        EXPECT_EQ(zone, e.zone) << e.call;
        EXPECT_EQ(r.Continent.Str(), e.continent) << e.call;
    }
}

// Every form of a call against the zones of cty.dat, looked up by hand in the file: the alias that
// gives the country gives the zone.
TEST_F(RealCountryFile, EveryFormOfACallGetsTheZoneOfItsCountrysAlias) {
    const struct {
        const char* call;
        const char* prefix;  // the country's primary prefix
        int zone;
    } rows[] = {
        {"K4XYZ/KH6", "KH6", 31},  // Hawaii: 31, no mark on KH6
        {"KH6/K4XYZ", "KH6", 31},  {"DL1ABC/KH6", "KH6", 31},
        {"K1ABC/6", "K", 3},       // K6(3)
        {"W6/K1ABC", "K", 3},      // W6(3)
        {"K7ABC", "K", 3},         // K7(3)
        {"K1ABC/P", "K", 5},       // K1: no mark, the country's 05
        {"K1ABC/M", "K", 5},       {"K1ABC/QRP", "K", 5},
        {"W6XYZ/QRP", "K", 3},     {"VE3ABC/VE8", "VE", 1},  // VE8(1)
        {"K1ABC/AM", "K", 5},      // aeronautical mobile: not Spain's AM
        {"W6XYZ/6/AM", "K", 3},    {"K1ABC/QRPP", "K", 5},
        {"VY2ZM", "VE", 5},        // VY2: no mark, Canada's 05
        {"DL1ABC/KL7", "KL", 1},   {"JA1ABC/3", "JA", 25},
        {"UA0ABC/P", "UA9", 18},   // a designator is no place: the home call's UA0A(18)
        {"UA0ABC", "UA9", 18},     // UA0A(18)
        {"G4ABC/P", "G", 14},
        // An area digit after a call of no usual form: VK6(29), not the VK of the call (30); K6(3).
        {"VK1ANZAC/6", "VK", 29},  {"K1ABCDE/6", "K", 3},
        // A licence mark behind the place leaves the place: K6(3), VE3(4); after a call it is no "N"
        // of the USA.
        {"K1ABC/6/N", "K", 3},     {"K1ABC/VE3/N", "VE", 4}, {"W1AB/VE3/T", "VE", 4},
        {"VK1ANZAC/N", "VK", 30},
    };
    for (const auto& r : rows) {
        ExpectCountryAndZone(r.call, r.prefix, r.zone);
    }
}

// A prefix in front of a call or after it counts the country cty.dat gives that prefix as written,
// looked up by hand in the file (the alias, else the country whose own prefix it is, else the longest
// alias it begins with): never the country of the prefix with a "0" added, which the WPX rule counts
// ("VK0" is Antarctica, "OH0" Aland).
const struct PlaceRow {
    const char* call;
    const char* prefix;  // the country's primary prefix
    int zone;
} kPlaceRows[] = {
    {"VK/K1ABC", "VK", 30},   {"VI/K1ABC", "VK", 30},   {"AX/K1ABC", "VK", 30},   {"K1ABC/VK", "VK", 30},
    {"HB/DL1ABC", "HB", 14},  {"HE/DL1ABC", "HB", 14},  {"OH/DL1ABC", "OH", 15},  {"OF/DL1ABC", "OH", 15},
    {"OG/DL1ABC", "OH", 15},  {"OI/DL1ABC", "OH", 15},  {"OJ/DL1ABC", "OH", 15},  {"IS/DL1ABC", "IS", 15},
    {"IM/DL1ABC", "I", 15},   {"CE/K1ABC", "CE", 12},   {"CA/K1ABC", "CE", 12},   {"CD/K1ABC", "CE", 12},
    {"XQ/K1ABC", "CE", 12},   {"XR/K1ABC", "CE", 12},   {"HK/K1ABC", "HK", 9},    {"HJ/K1ABC", "HK", 9},
    {"YV/K1ABC", "YV", 9},    {"YW/K1ABC", "YV", 9},    {"YY/K1ABC", "YV", 9},    {"KH/K1ABC", "K", 5},
    {"NH/K1ABC", "K", 5},     {"WH/K1ABC", "K", 5},     {"RA/DL1ABC", "UA", 16},  {"UA/DL1ABC", "UA", 16},
    {"R/DL1ABC", "UA", 16},   {"U/DL1ABC", "UA", 16},   {"RC/DL1ABC", "UA", 16},  {"RZ/DL1ABC", "UA", 16},
    {"UB/DL1ABC", "UA", 16},  {"UI/DL1ABC", "UA", 16},  {"K1ABC/RA", "UA", 16},   {"DL1ABC/OH", "OH", 15},
    // M and MM in front are England and Scotland, not operating words; after the call they are.
    {"M/K1ABC", "G", 14},     {"MM/K1ABC", "GM", 14},   {"K1ABC/M", "K", 5},      {"K1ABC/MM", "K", 5},
    // Two whole calls: the one in front is the place.
    {"VK9X/W1AB", "VK9X", 29},
    // A prefix with its digit names the country cty.dat gives it.
    {"VK0/K1ABC", "CE9", 39}, {"OH0/DL1ABC", "OH0", 15}, {"IS0/DL1ABC", "IS", 15}, {"K1ABC/6", "K", 3},
    // After the call also where it ends in a letter and so has a call's form: the file's VP2V, VK9X, a
    // country's own prefix (VK9N, CE0Y), or the longest of its prefixes that begins it (C6 for C6A).
    {"K1ABC/C6A", "C6", 8},   {"W1ABC/VP2V", "VP2V", 8}, {"K1ABC/VP2E", "VP2E", 8}, {"W1AB/VK9X", "VK9X", 29},
    {"K1ABC/VK9N", "VK9N", 32}, {"N1ABC/CE0Y", "CE0Y", 12},
    // A prefix written in a call is a prefix: not the exact calls =EF6 (Spain) and =WH7K (Hawaii), and
    // not the rule for KG4 calls of three letters.
    {"EF6/K1ABC", "EA6", 14}, {"WH7K/K1ABC", "KH7K", 31}, {"KG4/K1ABC", "KG4", 8},
    // The words A, P and J in front and the licence marks N and T after the call name no place.
    {"A/DL1ABC", "DL", 14},   {"P/DL1ABC", "DL", 14},   {"DL1ABC/T", "DL", 14},   {"KH6ABC/N", "KH6", 31},
};

TEST_F(RealCountryFile, APrefixCountsTheCountryItNamesAsWritten) {
    for (const PlaceRow& r : kPlaceRows) {
        ExpectCountryAndZone(r.call, r.prefix, r.zone);
    }
}

// A country's own prefix that no alias equals names its country, in front of a call or after it,
// before a shorter alias of another country (VK0 Antarctica, R European Russia, 4U Italy, I Italy)
// and where no alias begins it (TN). The zones are the countries' own, looked up by hand in the file.
TEST_F(RealCountryFile, ACountrysOwnPrefixCountsItsCountry) {
    const PlaceRow rows[] = {
        {"K3NA/VK9N", "VK9N", 32},   {"VK9N/K3NA", "VK9N", 32}, {"W1AW/CE0Y", "CE0Y", 12},
        {"K1AB/VK9N/P", "VK9N", 32}, {"K3NA/VK0H", "VK0H", 39}, {"R1FJ/DL1ABC", "R1FJ", 40},
        {"4U1I/DL1ABC", "4U1I", 14}, {"K1ABC/TN", "TN", 36},    {"K1ABC/IS", "IS", 15},
    };
    for (const PlaceRow& r : rows) {
        ExpectCountryAndZone(r.call, r.prefix, r.zone);
    }
}

// Every alias of one or two letters, in front of a call and after it, counts the country whose line
// it stands under (the file names each such alias once); after the call the operating designators
// (M, MM, AM) are the station's way of working, its home country.
TEST_F(RealCountryFile, EveryOneOrTwoLetterAliasGivesItsCountryBeforeAndAfterACall) {
    int checked = 0;
    for (Int32 i = 1; i <= st->ref.PrefixCount; ++i) {
        const PrefixEntry& e = st->ref.PrefixList[static_cast<std::size_t>(i)];
        const std::string& a = e.Alias;
        if (a.empty() || a.size() > 2 || !std::all_of(a.begin(), a.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            continue;
        ++checked;
        EXPECT_EQ(Find(*st, a + "/K1ABC"), e.CountryIndex) << a << "/K1ABC";
        const bool designator = a == "M" || a == "MM" || a == "AM" || a == "A" || a == "P";
        EXPECT_EQ(Find(*st, "K1ABC/" + a), designator ? st->ref.CountryIndexK : e.CountryIndex) << "K1ABC/" << a;
    }
    EXPECT_GT(checked, 400);
}

TEST_F(RealCountryFile, IndexMatchesLinearScanOnMasterSCPCalls) {
    std::string scp = test::ReadFileBytes(std::string(HamradioFiles) + "/MASTER.SCP");
    std::vector<std::string> calls;
    std::size_t pos = 0;
    while (pos < scp.size()) {
        std::size_t end = scp.find('\n', pos);
        if (end == std::string::npos) end = scp.size();
        std::string line = scp.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        calls.push_back(line);
    }
    // The linear scan is slow (it is the reference): a spread of calls across the file, every call
    // with a "/" among the first ones, and a spread of the aliases themselves and one character longer.
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < calls.size(); i += 400) sample.push_back(calls[i]);
    for (std::size_t i = 0, slashes = 0; i < calls.size() && slashes < 40; ++i)
        if (calls[i].find('/') != std::string::npos) {
            sample.push_back(calls[i]);
            ++slashes;
        }
    for (Int32 i = 1; i <= st->ref.PrefixCount; i += 250) {
        ParsedAlias a = ParseAlias(st->ref.PrefixList[i].Alias);
        sample.emplace_back(a.Match);
        sample.push_back(std::string(a.Match) + "X");
    }
    // Every country's own prefix written after a call, the "*" ones too, which ARRL DX skips.
    for (Int16 c = 1; c <= st->ref.CountryCount; ++c) {
        std::string own = st->ref.Countries[c].Prefix.Trimmed();
        if (!own.empty() && own[0] == '*') own.erase(0, 1);
        sample.push_back("K3NA/" + own);
    }
    ExpectIndexMatchesLinear(*st, sample);
}

}  // namespace zob
