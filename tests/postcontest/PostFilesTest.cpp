// The Cabrillo and ADIF files of finished logs, through the dialog's OK with the program's writers,
// compared whole with golden files made by hand (tests/fixtures/postcontest/golden/README.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "postcontest/AdifFile.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/PostFixture.h"

namespace zob::test {
namespace {

// The first line and column where the two texts differ, for the failure message.
std::string FirstDifference(const std::string& want, const std::string& got) {
    int line = 1, col = 1;
    std::size_t i = 0;
    for (; i < want.size() && i < got.size() && want[i] == got[i]; ++i) {
        if (want[i] == '\n') ++line, col = 1;
        else ++col;
    }
    auto rest = [i](const std::string& t) {
        const std::size_t from = t.rfind('\n', i == 0 ? 0 : i - 1);
        const std::size_t start = from == std::string::npos ? 0 : from + 1;
        return t.substr(start, t.find('\r', start) - start);
    };
    return "first difference at line " + std::to_string(line) + ", column " + std::to_string(col) + "\n  want: " +
           rest(want) + "\n  got:  " + rest(got);
}

void ExpectGolden(const std::string& path, const std::string& golden) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string want = ReadFileBytes(FixturePath("postcontest/golden/" + golden));
    const std::string got = ReadFileBytes(path);
    EXPECT_TRUE(want == got) << golden << ": " << FirstDifference(want, got);
}

void FillProfile(ProgramState& s) {
    UserProfileRecord& u = s.settings.UserProfile[2];
    u.ProfileName = "Home";
    u.Callsign = " K8ZZ ";
    u.Operators = "K8ZZ N8XX";
    u.Location = "OH";
    u.Name = "Joe Smith";
    u.Address = "1 Main St";
    u.City = "Akron OH 44301";
    u.Country = "USA";
    u.Club = "Mad River Radio Club";
    u.Email = "k8zz@example.com";
    s.win.CurrentUserProfile = 2;
}

struct FileCase {
    const char* golden;
    const char* header;  // ContestID
    char digit;
    int length;
    std::vector<RawQso> qsos;
    std::function<void(SettingsData&)> exchange;
    std::function<void(PostContest&)> choose;  // the dialog's boxes and lists
    Int32 score;
};

RawQso N(RawQso q, Int16 myNr, const std::string& name = "", const std::string& freq = "14025") {
    q.myNr = myNr;
    q.name = name;
    q.freq = freq;
    return q;
}

constexpr Int16 kJan25 = 1253, kNov25 = 11253;

std::vector<FileCase> CabrilloCases() {
    auto cabrillo = [](PostContest& d) { d.CheckElectronicFiles.value = 1; };
    return {
        {"cqww-cw.LOG", "WW CW", '2', 60,
         {N(Q(0, 4, "K1AA", "K", 5, "1", kJan25), 1, "", "7025.3"), N(Q(5, 3, "VE3AA", "VE", 4, "2", kJan25), 2, "", "0"),
          N(Q(10, 3, " void ", "", 0, "0", kJan25), 3), N(Q(100, 2, "OE1X", "OE", 15, "3", kJan25), 4, "", "21025")},
         [](SettingsData& x) { x.ExchangeCQWWMult = "5"; },
         [&](PostContest& d) {
             cabrillo(d);
             d.CheckExactFrequency.value = 1;
             d.ComboClass.Choose("SINGLE-OP-ASSISTED");
             d.ComboOverlay.Choose("CLASSIC");
         },
         36},
        {"zob-in.LOG", "ZOBIN", ' ', 60,
         {N(Q(1600, 8, "W1A", " 12", 7, "3", kJan25), 1, "", "144200"),
          N(Q(1610, 15, "K1B", " 1", 3, "2", kJan25), 2, "", "50125.5")},
         [](SettingsData& x) { x.ExchangeZOBMult = "CUYAHOGA COUNTY"; },
         [&](PostContest& d) {
             cabrillo(d);
             d.CheckExactFrequency.value = 1;
             d.ComboClass.Choose("CHECKLOG");
         },
         10},
        {"ss-cw.LOG", "SS9CW", ' ', 60,
         {N(Q(2100, 3, "W1AW", "A72EM", 5, "2", kNov25), 1), N(Q(2105, 4, "K2X", "B99CT", 17, "2", kNov25), 2)},
         [](SettingsData& x) {
             x.ExchangeSSPrec = "A";
             x.ExchangeSSCall = "K8ZZ";
             x.ExchangeSSCheck = "72";
             x.ExchangeSSSection = "OH";
         },
         cabrillo, 8},
        {"sprint-cw.LOG", "SP CW", ' ', 36,
         {N(Q(0, 3, "W1AW", "5", 10, "1", kJan25), 1, "BOB"), N(Q(1, 4, "K6XX", "12", 11, "1", kJan25), 2, "AL")},
         [](SettingsData& x) {
             x.ExchangeSprintName = "JOE";
             x.ExchangeSprintMult = "OH";
         },
         cabrillo, 4},
        {"arrldx-dx.LOG", "ARLCW", '2', 60,
         {N(Q(0, 3, "W1AW", "CT", 0, "3", kJan25), 1), N(Q(1, 2, "VE3AA", "ON", 0, "3", kJan25), 2)},
         [](SettingsData& x) { x.ExchangeARRLMult = "100"; }, cabrillo, 12},
        {"generic.LOG", "GEN  ", ' ', 60,
         {N(Q(1200, 3, "W1AW", "CT", 0, "2", kJan25), 12, "BOB"), N(Q(1201, 18, "DL1AB", "", 0, "1", kJan25), 13, "HANS")},
         [](SettingsData& x) { x.ExchangeGeneric = "599 #"; },
         [&](PostContest& d) {
             cabrillo(d);
             d.CheckRST.value = 1;
         },
         0},
        {"cwopen.LOG", "CWOCW", '1', 60,
         {N(Q(1200, 3, "W1AW", "", 5, "1", kJan25), 1, "ANN"), N(Q(1201, 4, "K1ZZ", "", 9, "1", kJan25), 2, "JIM")},
         [](SettingsData& x) { x.ExchangeCWOName = "BOB"; }, cabrillo, 4},
        {"empty.LOG", "WW CW", '2', 60, {}, [](SettingsData& x) { x.ExchangeCQWWMult = "5"; }, cabrillo, 0},
    };
}

// Runs the dialog on the case's log with the program's writers; returns the output base.
std::string RunCase(PostFixture& f, const FileCase& c, const std::string& logName = "test.zob") {
    FillProfile(f.s);
    c.exchange(f.s.settings);
    const std::string log = f.WriteLog(HeaderBytes(c.length == 60 ? 1 : 0, c.header, c.digit), c.qsos, c.length, logName);
    PostContest& d = f.Dialog(&DefaultPostWriters());
    if (!d.Form_Load()) return "";
    c.choose(d);
    d.CmdOK_Click();
    EXPECT_TRUE(d.failures.empty()) << d.failures.front();
    return OutputBaseNameOf(log);
}

TEST(CabrilloFileTest, EachContestsFileEqualsItsGoldenFile) {
    for (const FileCase& c : CabrilloCases()) {
        SCOPED_TRACE(c.golden);
        PostFixture f;
        if (std::string(c.header) == "GEN  ") f.prompt.Answer(MsgResult::No);  // not a CWT
        const std::string base = RunCase(f, c);
        ASSERT_FALSE(base.empty());
        EXPECT_EQ(f.s.score.Score, c.score);
        ExpectGolden(base + ".LOG", c.golden);
        EXPECT_FALSE(std::filesystem::exists(base + ".adi"));
    }
}

TEST(CabrilloFileTest, TheStoredExchangeKeepsWhatWasTyped) {
    PostFixture f;
    const FileCase c = CabrilloCases()[1];  // the home contest, sent county cut to 10 columns
    RunCase(f, c);
    EXPECT_EQ(f.s.settings.ExchangeZOBMult, "CUYAHOGA COUNTY");
}

TEST(AdifFileTest, EachFileEqualsItsGoldenFile) {
    auto adif = [](bool omit) {
        return [omit](PostContest& d) {
            d.CheckExport.value = 1;
            d.CheckExport_Click();
            d.CheckW.value = d.CheckJA.value = omit ? 1 : 0;
        };
    };
    std::vector<RawQso> calls;
    Int16 nr = 1;
    for (const char* call : {"JD1ABC", "J", "JA1XX", "JS3YY", "W1AW", "K1ZZ", "AA1K", "KH6XX", "KL7XX", "KP4XX",
                             "AL7XX", "VE3XX"})
        calls.push_back(N(Q(1200, 3, call, "K", 5, "1", kJan25), nr++));
    const FileCase cases[] = {
        {"cqww-omit.adi", "WW CW", '2', 60, calls, [](SettingsData&) {}, adif(true), 0},
        {"generic.adi", "GEN  ", ' ', 60,
         {N(Q(1200, 3, "W1AW", "CT", 0, "2", kJan25), 12, "BOB"), N(Q(1201, 18, "DL1AB", "", 0, "1", kJan25), 13, "HANS")},
         [](SettingsData&) {}, adif(false), 0},
        {"empty.adi", "WW CW", '2', 60, {}, [](SettingsData&) {}, adif(false), 0},
    };
    const char* logNames[] = {"omit.zob", "generic.zob", "empty.zob"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].golden);
        PostFixture f;
        if (i == 1) f.prompt.Answer(MsgResult::No);
        const std::string base = RunCase(f, cases[i], logNames[i]);
        ExpectGolden(base + ".adi", cases[i].golden);
        EXPECT_FALSE(std::filesystem::exists(base + ".LOG"));
    }
}

TEST(AdifFileTest, USCallsByPrefix) {
    struct Case {
        const char* prefix;
        bool us;
    };
    const Case cases[] = {{"W1", true}, {"K1", true}, {"N0", true}, {"AA1", true}, {"AG4", true}, {"AI6", true},
                          {"AK0", true}, {"AH6", false}, {"KH6", false}, {"KL7", false}, {"KP4", false},
                          {"NP3", false}, {"WL7", false}, {"AL7", false}, {"VE3", false}, {"K", false},
                          {"", false}, {"KG4", true}, {"A1", false}};
    for (const Case& c : cases) EXPECT_EQ(IsUSCall(c.prefix), c.us) << c.prefix;
}

}  // namespace
}  // namespace zob::test

namespace zob::test {
namespace {

TEST(PostDatesTest, CodesReadByRecordFormAndBuild) {
    struct Case {
        Int16 code;
        bool sixty;
        int decade;
        const char* date;  // "" for none
    };
    const Case cases[] = {
        {1253, true, 2020, "2023-01-25"},   {11253, true, 2020, "2023-11-25"}, {21253, true, 2020, "2003-01-25"},
        {-21253, true, 2020, "2013-01-25"}, {-21253, false, 2020, ""},        {21253, false, 2020, "2003-01-25"},
        {1253, true, 1990, "1993-01-25"},   {11253, false, 1990, "1993-11-25"}, {21253, true, 1990, "2003-01-25"},
        {13253, true, 2020, ""},            {1323, true, 2020, ""},           {2303, true, 2020, ""},
        {0, true, 2020, ""},                {22293, true, 2020, ""} /* 2003 has no 29 February */};
    for (const Case& c : cases) {
        const auto d = DecodeDateCode(c.code, DateCodeReading{c.sixty, c.decade});
        EXPECT_EQ(d ? DateText(*d, true) : "", c.date) << c.code;
    }
}

TEST(PostDatesTest, UndatedAndOffTableQSOsAreMendedAndListed) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WW CW", '2'),
               {Q(1, 3, "K1A", "K", 5, "1", 1323), Q(2, 0, "K1B", "K", 5, "1", 1253), Q(3, 3, "void", "", 0, "0", 9999),
                Q(4, 20, "K1C", "K", 5, "1", 13253), Q(5, 3, "K1D", "K", 5, "1", 1263), Q(6, 24, "K1E", "K", 5, "1", 0)},
               60);
    f.LoadAndRun();
    const PostQSOList list = CollectPostQSOs(f.s, false);
    ASSERT_EQ(list.qsos.size(), 5u);
    const char* dates[] = {"2023-01-25", "2023-01-25", "2023-01-25", "2023-01-26", "2023-01-26"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(DateText(list.qsos[i].date, true), dates[i]) << i;
    EXPECT_EQ(list.undated, (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(list.offTable, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(list.qsos[1].slot, 7);
    EXPECT_TRUE(list.qsos[1].cw);
    EXPECT_EQ(PostQSONotice(list),
              "These QSOs have no valid date and were given the date of the QSO before them: 1, 4, 6.\r\n"
              "These QSOs have no known band and mode and were written as 6 m CW: 2, 4, 6.");
}

TEST(PostDatesTest, ALogWithoutAnyValidDateGetsNoFile) {
    PostFixture f;
    FillProfile(f.s);
    f.s.settings.ExchangeCQWWMult = "5";
    const std::string log =
        f.WriteLog(HeaderBytes(1, "WW CW", '2'), {Q(1, 3, "K1A", "K", 5, "1", 1323), Q(2, 3, "K1B", "K", 5, "1", 0)}, 60);
    PostContest& d = f.Dialog(&DefaultPostWriters());
    ASSERT_TRUE(d.Form_Load());
    d.CheckElectronicFiles.value = 1;
    d.CheckExport.value = 1;
    f.prompt.Answer(MsgResult::OK);  // the files not made
    d.CmdOK_Click();
    const std::string base = OutputBaseNameOf(log);
    EXPECT_FALSE(std::filesystem::exists(base + ".LOG"));
    EXPECT_FALSE(std::filesystem::exists(base + ".adi"));
    ASSERT_EQ(d.failures.size(), 2u);
    EXPECT_NE(d.failures[0].find("no QSO of the log has a valid date"), std::string::npos);
    ASSERT_FALSE(f.prompt.shown.empty());
    EXPECT_NE(f.prompt.shown.back().text.find(base + ".adi"), std::string::npos);
}

TEST(PostDatesTest, TheOlderBuildNamesItselfAndReadsTheNineties) {
    PostFixture f;
    FillProfile(f.s);
    f.s.settings.ExchangeCQWWMult = "5";
    const std::string log = f.WriteLog(HeaderBytes(1, "WW CW", '2'), {Q(1, 3, "K1A", "K", 5, "1", 11253)}, 60);
    ASSERT_TRUE(f.Dialog().Form_Load());
    f.dialog->CmdOK_Click();
    const std::string bytes = CabrilloBytes(f.s, f.p, CollectPostQSOs(f.s, true), true);
    EXPECT_NE(bytes.find("\r\nCREATED-BY: ZOBWIN VER. 12.7\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(" CW 1993-11-25 0001 "), std::string::npos);
    const std::string adif = AdifBytes(f.s, CollectPostQSOs(f.s, true), false, false);
    EXPECT_NE(adif.find("<qso_date:8>19931125<time_on:4>0001"), std::string::npos);
}

TEST(PostDatesTest, AdifLengthsCountTheBytesThatFollow) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), {Q(12345, 3, "K1A", "K", 5, "1", 1253)}, 60);
    f.LoadAndRun();
    const std::string adif = AdifBytes(f.s, CollectPostQSOs(f.s, false), false, false);
    EXPECT_NE(adif.find("<time_on:5>12345<band:3>20m"), std::string::npos) << adif;
}

}  // namespace
}  // namespace zob::test
