// The Cabrillo and ADIF files of finished logs, through the dialog's OK with the program's writers,
// compared whole with golden files made by hand (tests/fixtures/postcontest/golden/README.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "postcontest/AdifFile.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/GoldenFileCases.h"
#include "postcontest/PostFixture.h"
#include "postcontest/SheetGolden.h"
#include "postcontest/SummarySheet.h"
#include "refdata/CountryFile.h"
#include "state/BuildProfile.h"
#include "state/FixedTables.h"
#include "support/DeliveredCty.h"

namespace zob::test {
namespace {

void ExpectGoldenAt(const std::string& path, const std::string& golden) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    ExpectGoldenFile(golden, ReadFileBytes(path));
}

// Runs the dialog on the case's log with the program's writers; returns the output base.
std::string RunCase(PostFixture& f, const FileCase& c, const std::string& logName = "test.zob") {
    FillGoldenProfile(f.s);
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
        ExpectGoldenAt(base + ".LOG", c.golden);
        EXPECT_FALSE(std::filesystem::exists(base + ".adi"));
    }
}

TEST(CabrilloFileTest, TheStoredExchangeKeepsWhatWasTyped) {
    PostFixture f;
    const FileCase c = CabrilloCases()[1];  // the home contest, sent county cut to 10 columns
    RunCase(f, c);
    EXPECT_EQ(f.s.settings.ExchangeZOBMult, "CUYAHOGACOUNTY");
}

// Neither the Cabrillo file (with or without the exact frequency) nor the listing puts the edited QSO
// on 80 m: it is written with the 40 m default, the other QSO with its own frequency.
TEST(CabrilloFileTest, AnEditedBandIsWrittenWithTheBandsDefaultFrequency) {
    for (const int exact : {1, 0}) {
        SCOPED_TRACE(exact);
        PostFixture f;
        FillGoldenProfile(f.s);
        f.s.settings.ExchangeCQWWMult = "5";
        const std::string log = f.WriteLog(HeaderBytes(1, "WW SB", '2'), EditedBandLog(), 60);
        FillBandNames(f.s);  // as the program's start does, for the listing's band column
        PostContest& d = f.Dialog(&DefaultPostWriters());
        ASSERT_TRUE(d.Form_Load());
        d.CheckElectronicFiles.value = 1;
        d.CheckExactFrequency.value = exact;
        d.CheckNormalFiles.value = 1;
        d.CmdOK_Click();
        ASSERT_TRUE(d.failures.empty()) << d.failures.front();
        const std::string base = OutputBaseNameOf(log);
        const std::string cabrillo = ReadFileBytes(base + ".LOG");
        EXPECT_NE(cabrillo.find("QSO:  7000 PH 2023-11-25 1200 K8ZZ"), std::string::npos) << cabrillo;
        EXPECT_NE(cabrillo.find(exact ? "QSO: 14250 PH 2023-11-25 1201" : "QSO: 14000 PH 2023-11-25 1201"),
                  std::string::npos)
            << cabrillo;
        EXPECT_EQ(cabrillo.find("3790"), std::string::npos) << cabrillo;
        const std::string listing = ReadFileBytes(base + ".ASC");
        EXPECT_NE(listing.find("11/25/23 40  SSB 7000  R2  1200"), std::string::npos) << listing;
        EXPECT_NE(listing.find("11/25/23 20  SSB 14250 R1  1201"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("3790"), std::string::npos) << listing;
    }
}

TEST(AdifFileTest, EachFileEqualsItsGoldenFile) {
    const std::vector<FileCase> cases = AdifCases();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].golden);
        PostFixture f;
        if (i == 1) f.prompt.Answer(MsgResult::No);
        const std::string base = RunCase(f, cases[i], cases[i].log);
        ExpectGoldenAt(base + ".adi", cases[i].golden);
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

// "Omit US calls" reads where each call works, as the country look-up does: M/K1ABC works from England
// and VK9X/W1AB is Christmas Island's station (a whole call before another), both kept (their letters
// K1 and W1AB look American); K1ABC/4 and K1ABC/P work from the USA and are left out.
TEST(AdifFileTest, OmittedUSCallsAreThoseWorkingFromTheUSA) {
    PostFixture f;
    f.s.settings.ExchangeCQWWMult = "5";
    f.WriteLog(HeaderBytes(1, "WW CW", '2'),
               {Q(1, 3, "M/K1ABC", "G", 14, "3"), Q(2, 3, "VK9X/W1AB", "VK9X", 29, "3"),
                Q(3, 3, "K1ABC/4", "K", 5, "1"), Q(4, 3, "K1ABC/P", "K", 5, "1"), Q(5, 3, "DL1ABC", "DL", 14, "3")},
               60);
    ASSERT_TRUE(f.LoadAndRun().Unloaded());
    const PostQSOList qsos = CollectPostQSOs(f.s, f.p.Stamp.DateCodeDecade);
    const std::string adif = AdifBytes(f.s, qsos, true, false);
    std::vector<std::string> calls;
    for (std::size_t at = adif.find("<call:"); at != std::string::npos; at = adif.find("<call:", at + 1)) {
        const std::size_t open = adif.find('>', at);
        calls.push_back(adif.substr(open + 1, std::stoul(adif.substr(at + 6, open - at - 6))));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"M/K1ABC", "VK9X/W1AB", "DL1ABC"}));
}

// "Omit W/Ks" leaves out the calls that work from the 48 states, read as the look-up reads them on the
// delivered cty.dat: a prefix in front or after names the place (England, the British Virgin Islands,
// Hawaii), KG4 with two letters is Guantanamo Bay and with three the USA, an area digit keeps the USA.
TEST(AdifFileTest, OmitWKLeavesOutTheCallsThatWorkFromTheUSA) {
    PostFixture f;
    LOAD_DELIVERED_CTY(f.s);
    const struct {
        const char* call;
        bool us;
    } rows[] = {{"K1ABC", true},       {"M/K1ABC", false},  {"K1ABC/VP2V", false}, {"W6XYZ/KH6", false},
                {"KG4AA", false},      {"KG4ABC", true},    {"K1ABC/6", true},     {"KH6/K1ABC", false},
                {"VE3/K1ABC", false},  {"K1ABC/P", true},   {"DL1ABC/W6", true},   {"JA1ABC", false}};
    std::vector<RawQso> qsos;
    for (const auto& r : rows) qsos.push_back(Q(1200, 3, r.call, "", 5, "3"));
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), qsos, 60);
    ASSERT_TRUE(f.Dialog().Form_Load());
    f.dialog->CmdOK_Click();
    const std::string adif = AdifBytes(f.s, CollectPostQSOs(f.s, f.p.Stamp.DateCodeDecade), true, false);
    for (const auto& r : rows) {
        const std::string field = "<call:" + std::to_string(std::string(r.call).size()) + ">" + r.call + "<";
        EXPECT_EQ(adif.find(field) == std::string::npos, r.us) << r.call;
    }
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
    const PostQSOList list = CollectPostQSOs(f.s, 2020);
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
    FillGoldenProfile(f.s);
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

// A call typed in lower case into a profile (as older profiles may hold it) is written upper case in the
// CALLSIGN line, in every QSO line (in the QSO line's width), in the OPERATORS line and in the summary.
TEST(PostDatesTest, ALowerCaseProfileCallIsWrittenUpperCase) {
    PostFixture f;
    FillGoldenProfile(f.s);
    f.s.settings.UserProfile[2].Callsign = "dl7new";
    f.s.settings.UserProfile[2].Operators = "dl7new k2abc";
    f.s.settings.ExchangeCQWWMult = "5";
    f.WriteLog(HeaderBytes(1, "WW CW", '2'),
               {Q(1, 3, "K1A", "K", 5, "1", 1323), Q(2, 3, "K1B", "K", 5, "1", 1323)}, 60);
    ASSERT_TRUE(f.Dialog().Form_Load());
    f.dialog->CmdOK_Click();
    const std::string bytes = CabrilloBytes(f.s, f.p, CollectPostQSOs(f.s, f.p.Stamp.DateCodeDecade));
    EXPECT_NE(bytes.find("\r\nCALLSIGN: DL7NEW\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nOPERATORS: DL7NEW K2ABC\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("dl7new"), std::string::npos) << bytes;
    EXPECT_NE(PostSummary(f.s, f.p).find("Callsign Used : DL7NEW\r\n"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\nQSO: "); at != std::string::npos;
         at = bytes.find("\r\nQSO: ", at + 1)) {
        const std::string line = bytes.substr(at + 2, bytes.find("\r\n", at + 2) - at - 2);
        EXPECT_NE(line.find(" DL7NEW      "), std::string::npos) << line;  // the call in its columns
        ++lines;
    }
    EXPECT_EQ(lines, 2u);
}

TEST(PostDatesTest, TheOlderBuildNamesItselfAndReadsTheNineties) {
    PostFixture f;
    FillGoldenProfile(f.s);
    f.s.settings.ExchangeCQWWMult = "5";
    const BuildProfile& older = BuildProfile::Older();
    f.stamp = {older.CabrilloCreatedBy, older.DateCodeDecade};
    const std::string log = f.WriteLog(HeaderBytes(1, "WW CW", '2'), {Q(1, 3, "K1A", "K", 5, "1", 11253)}, 60);
    ASSERT_TRUE(f.Dialog().Form_Load());
    f.dialog->CmdOK_Click();
    const PostQSOList qsos = CollectPostQSOs(f.s, f.p.Stamp.DateCodeDecade);
    const std::string bytes = CabrilloBytes(f.s, f.p, qsos);
    EXPECT_NE(bytes.find("\r\nCREATED-BY: ZOBWIN VER. 12.7\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(" CW 1993-11-25 0001 "), std::string::npos);
    const std::string adif = AdifBytes(f.s, qsos, false, false);
    EXPECT_NE(adif.find("<qso_date:8>19931125<time_on:4>0001"), std::string::npos);
    // The sheets read the same decade as the files.
    EXPECT_EQ(ContestDateText(f.s, f.p), "11/25/93");
}

// A stored time past 2359, with minutes past 59 or below 0 is no time: such a QSO takes the date and
// time of the QSO before it (those before the first whole QSO take its), as an undated QSO takes the
// date, in both files; the message at the end lists them. The log's file name goes into the ADIF file
// in printable ASCII without "<", and every length counts the bytes that follow it.
TEST(PostDatesTest, TimesThatAreNoTimeOfDayAreMendedAndListed) {
    PostFixture f;
    FillGoldenProfile(f.s);
    f.s.settings.ExchangeCQWWMult = "5";
    const std::string log =
        f.WriteLog(HeaderBytes(1, "WW CW", '2'),
                   {Q(2400, 3, "K1A", "K", 5, "1", 1253), Q(1000, 3, "K1B", "K", 5, "1", 1253),
                    Q(12345, 3, "K1C", "K", 5, "1", 1263), Q(1275, 3, "K1D", "K", 5, "1", 1263),
                    Q(-5, 3, "K1E", "K", 5, "1", 1263), Q(2359, 3, "K1F", "K", 5, "1", 1323),
                    Q(0, 3, "K1G", "K", 5, "1", 1263)},
                   60, "Test <eor> \xE9\x01.zob");
    PostContest& d = f.Dialog(&DefaultPostWriters());
    ASSERT_TRUE(d.Form_Load());
    d.CheckElectronicFiles.value = 1;
    d.CheckExport.value = 1;
    d.CheckExport_Click();
    f.prompt.Answer(MsgResult::OK);  // the Cabrillo file's notice
    f.prompt.Answer(MsgResult::OK);  // the ADIF file's notice
    d.CmdOK_Click();
    EXPECT_TRUE(d.failures.empty()) << d.failures.front();
    const std::string notice =
        "These QSOs have no valid date and were given the date of the QSO before them: 6.\r\n"
        "These QSOs have no valid time and were given the date and time of the QSO before them: 1, 3, 4, 5.";
    ASSERT_EQ(f.prompt.shown.size(), 2u);
    for (const ShownBox& b : f.prompt.shown) EXPECT_EQ(b.text, notice);

    const std::vector<std::string> moments = {"2023-01-25 1000", "2023-01-25 1000", "2023-01-25 1000",
                                              "2023-01-25 1000", "2023-01-25 1000", "2023-01-25 2359",
                                              "2023-01-26 0000"};
    const std::string base = OutputBaseNameOf(log);
    const std::string cabrillo = ReadFileBytes(base + ".LOG");
    std::vector<std::string> got;
    for (std::size_t at = cabrillo.find("\r\nQSO: "); at != std::string::npos; at = cabrillo.find("\r\nQSO: ", at + 1))
        got.push_back(cabrillo.substr(at + 2 + 14, 15));
    EXPECT_EQ(got, moments) << cabrillo;

    const std::string adif = ReadFileBytes(base + ".adi");
    EXPECT_EQ(adif.rfind("ADIF Export from Test _eor> __.zob <eoh>\r\n", 0), 0u) << adif;
    got.clear();
    for (std::size_t at = adif.find("<qso_date:8>"); at != std::string::npos; at = adif.find("<qso_date:8>", at + 1)) {
        const std::string date = adif.substr(at + 12, 8);
        ASSERT_EQ(adif.compare(at + 20, 11, "<time_on:4>"), 0) << adif.substr(at, 40);
        got.push_back(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " +
                      adif.substr(at + 31, 4));
        EXPECT_EQ(adif.find("<notes:17>Test _eor> __.zob<eor>", at), adif.find("<eor>", at) - 27);
    }
    EXPECT_EQ(got, moments) << adif;
}

TEST(PostDatesTest, TimesOfDay) {
    for (Int16 t : {0, 59, 100, 1259, 2359}) EXPECT_TRUE(IsTimeOfDay(t)) << t;
    for (Int16 t : {-1, -100, 60, 99, 1275, 2360, 2400, 9999, 12345}) EXPECT_FALSE(IsTimeOfDay(t)) << t;
}

}  // namespace
}  // namespace zob::test
