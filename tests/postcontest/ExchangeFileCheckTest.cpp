// The Cabrillo and ADIF files read back by readers written from the two formats alone
// (tests/checkers/FileChecks.h): the golden files and every contest's file as the dialog writes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "checkers/FileChecks.h"
#include "postcontest/OutputFile.h"
#include "postcontest/PostFixture.h"

namespace zob::test {
namespace {

namespace fs = std::filesystem;

// Puts each problem on its own indented line, starting with a line break, so the result can follow
// the file name in a message. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += "\n  " + l;
    return t;
}

TEST(ExchangeFileCheck, EveryGoldenFileReadsBackWhole) {
    // Counted per format, because a loop over a folder passes without a single check when the
    // folder is empty or its files have other extensions.
    int cabrillo = 0, adif = 0;
    for (const auto& e : fs::directory_iterator(FixturePath("postcontest/golden"))) {
        const std::string name = e.path().filename().string();
        const std::string text = ReadFileBytes(e.path().string());
        // The comparison is case-sensitive: ".LOG" and ".adi" are read, and a file with another
        // extension, such as a README.md, is passed over without being counted.
        if (e.path().extension() == ".LOG") {
            const check::CabrilloLog log = check::ReadCabrillo(text);
            EXPECT_TRUE(log.problems.empty()) << name << Joined(log.problems);
            ++cabrillo;
        } else if (e.path().extension() == ".adi") {
            const check::AdifFile file = check::ReadAdif(text);
            EXPECT_TRUE(file.problems.empty()) << name << Joined(file.problems);
            EXPECT_NE(file.headerText.find("ADIF Export from"), std::string::npos) << name;
            ++adif;
        }
    }
    // These are the row counts of CabrilloCases() and AdifCases() in GoldenFileCases.h. A golden
    // file added or removed there has to change the number here too.
    EXPECT_EQ(cabrillo, 8);
    EXPECT_EQ(adif, 3);
}

// Each reader finds the fault that a robot would refuse: one damaged copy of a good file per row.
TEST(ExchangeFileCheck, ReadersFindEachFault) {
    const std::string good =
        "START-OF-LOG: 3.0\r\nCALLSIGN: K8ZZ\r\nCATEGORY-OPERATOR: SINGLE-OP\r\nCLAIMED-SCORE: 3\r\n"
        "CONTEST: CQ-WW-CW\r\nCREATED-BY: X\r\n"
        "QSO: 14000 CW 2024-02-29 2359 K8ZZ          599 5      K1AA          599    5\r\nEND-OF-LOG:\r\n";
    // The undamaged text has to read without a problem first. Otherwise the rows below would all
    // report a fault that is not theirs, and the loop would prove nothing.
    ASSERT_TRUE(check::ReadCabrillo(good).problems.empty()) << Joined(check::ReadCabrillo(good).problems);
    struct Case {
        const char* from;
        const char* to;
    };
    // A row makes one change and leaves the rest of the text intact. Some break the layout, such
    // as a QSO line after END-OF-LOG or a lone line feed; others keep the shape and break the
    // value: 2023-02-29 is no date because 2023 is no leap year, and 2360 has minute 60.
    const Case cabrillo[] = {
        {"START-OF-LOG: 3.0\r\n", "START-OF-LOG: 2.0\r\n"},
        {"END-OF-LOG:\r\n", ""},
        {"END-OF-LOG:\r\n", "END-OF-LOG:\r\nQSO: 14000 CW 2024-02-29 2359 K8ZZ 599 5 K1AA 599 5\r\n"},
        {"CREATED-BY: X\r\n", "CREATED-BY: X\r\nCOMMENT: hi\r\n"},
        {"SINGLE-OP", "SINGLE-OP-ASSISTED"},
        {"CLAIMED-SCORE: 3\r\n", "CLAIMED-SCORE: 3 points\r\n"},
        {"CONTEST: CQ-WW-CW\r\n", ""},
        {"      K1AA", "      K1 AA"},
        {" 5\r\nEND", "\r\nEND"},
        {"14000 CW", "1500  CW"},
        {"14000 CW", "14000 RY"},
        {"2024-02-29", "2023-02-29"},
        {"2359", "2360"},
        {"K1AA ", "5999 "},
        {"CALLSIGN: K8ZZ\r\n", "CALLSIGN: K8ZZ\n"},
    };
    for (const Case& c : cabrillo) {
        std::string bad = good;
        // Replaces the first occurrence only. If the good text is edited so that a row's text no
        // longer occurs, find gives npos and replace throws std::out_of_range, so the stale row
        // fails instead of passing unnoticed.
        bad.replace(bad.find(c.from), std::string(c.from).size(), c.to);
        EXPECT_FALSE(check::ReadCabrillo(bad).problems.empty()) << c.from << " -> " << c.to;
    }
    const std::string adif =
        "Export <eoh>\r\n<qso_date:8>20240229<time_on:4>2359<band:3>20m<mode:2>CW<call:4>K1AA<eor>\r\n";
    ASSERT_TRUE(check::ReadAdif(adif).problems.empty()) << Joined(check::ReadAdif(adif).problems);
    // The number in a tag is the length of its value. With <call:5>K1AA the fifth character is the
    // "<" of <eor>, and with <call:3> the last "A" is left over. In <time_on:5>12345 the length is
    // right, so the fault lies in the time itself, which has five digits.
    const Case adifCases[] = {
        {"<eoh>", "<eo>"},   {"<call:4>K1AA", "<call:5>K1AA"}, {"<call:4>", "<call:3>"}, {"<eor>", ""},
        {"20m", "21m"},      {"<mode:2>CW", "<mode:2>PH"},     {"20240229", "20230229"}, {"<time_on:4>2359", "<time_on:5>12345"},
        {"<call:4>K1AA", ""}, {"<band:3>", "<band>"},
    };
    for (const Case& c : adifCases) {
        std::string bad = adif;
        bad.replace(bad.find(c.from), std::string(c.from).size(), c.to);
        EXPECT_FALSE(check::ReadAdif(bad).problems.empty()) << c.from << " -> " << c.to;
    }
}

// Every contest's Cabrillo and ADIF files as the dialog's OK writes them, from a small log with a VOID
// entry: read back whole, one QSO line and record per QSO that is not VOID, the claimed score the
// pass's score, the worked call where the contest's columns put it.
TEST(ExchangeFileCheck, EveryContestsFilesReadBack) {
    struct Case {
        const char* id;
        char digit;
        int length;
        std::vector<RawQso> qsos;
    };
    // Builds the same three records for each contest, with m1 and m2 as the two multipliers in
    // that contest's own form, such as "A72EM" for Sweepstakes. The void entry stands between the
    // two good ones, so skipping it must not end the log or shift the record after it.
    auto qsos = [](const std::string& m1, const std::string& m2) {
        RawQso a = Q(1600, 3, "W1AW", m1, 5, "2", 1253), b = Q(1700, 10, "VE3XX", m2, 4, "1", 1253);
        a.myNr = 1, b.myNr = 2, a.name = "BOB", b.name = "ANN";
        return std::vector<RawQso>{a, Q(1605, 3, "void", "", 0, "0", 1253), b};
    };
    // The digit is the header's digit and is blank for the contests that carry none. The length is
    // the record size and also picks the header's format number further down: 60 gives 1, and 36
    // gives 0.
    const Case cases[] = {
        {"ARLCW", '2', 60, qsos("CT", "ON")},  {"ZOBIN", ' ', 60, qsos(" 12", "CUY")},
        {"WW CW", '2', 60, qsos("K", "VE")},   {"SP CW", ' ', 36, qsos("5", "12")},
        {"SS9CW", ' ', 60, qsos("A72EM", "B99CT")}, {"WPXCW", '2', 60, qsos("W1", "VE3")},
        {"AA CW", ' ', 60, qsos("W1", "VE3")}, {"PAQIN", ' ', 60, qsos("1", "ALL")},
        {"NA CW", ' ', 36, qsos("5", "12")},   {"TEN  ", ' ', 60, qsos("CT", "ON")},
        {"NEQIN", ' ', 60, qsos("1", "MA")},   {"GEN  ", ' ', 36, qsos("", "")},
        {"CWOCW", '1', 60, qsos("", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new fixture per row keeps settings, queued answers and score of one contest out of the
        // next.
        PostFixture f;
        UserProfileRecord& u = f.s.settings.UserProfile[1];
        u.Callsign = "K8ZZ";
        u.Name = "Joe";
        // The sent exchange of every contest is filled in, whichever one the row uses, because OK
        // with the Cabrillo box ticked refuses to run on an incomplete exchange.
        SettingsData& x = f.s.settings;
        x.ExchangeARRLMult = "100", x.ExchangeZOBMult = "CUY", x.ExchangeCQWWMult = "5", x.ExchangeSprintName = "JOE";
        x.ExchangeSprintMult = "OH", x.ExchangeSSPrec = "A", x.ExchangeSSCall = "K8ZZ", x.ExchangeSSCheck = "72";
        x.ExchangeSSSection = "OH", x.ExchangeAAMult = "45", x.ExchangePAQPMult = "ALL", x.ExchangeNAQPName = "JOE";
        x.ExchangeNAQPMult = "OH", x.ExchangeNEQPMult = "MA", x.ExchangeGeneric = "599 #", x.ExchangeCWOName = "BOB";
        const std::string log = f.WriteLog(HeaderBytes(c.length == 60 ? 1 : 0, c.id, c.digit), c.qsos, c.length);
        f.prompt.Answer(MsgResult::No);  // the generic log's CWT question
        // The real writers are passed in here, since the test reads the files from disk. A fixture
        // dialog without this argument merely records the order in which writers are called.
        PostContest& d = f.Dialog(&DefaultPostWriters());
        ASSERT_TRUE(d.Form_Load());
        d.CheckElectronicFiles.value = 1;
        d.CheckExport.value = 1;
        // Setting the value in code does not run the box's handler, so the click is made by hand,
        // as in the dialog.
        d.CheckExport_Click();
        d.CmdOK_Click();
        // The streamed text is evaluated only when the assertion fails, so front() is not reached
        // on an empty list.
        ASSERT_TRUE(d.failures.empty()) << d.failures.front();
        const std::string base = OutputBaseNameOf(log);
        const check::CabrilloLog cab = check::ReadCabrillo(ReadFileBytes(base + ".LOG"));
        EXPECT_TRUE(cab.problems.empty()) << Joined(cab.problems);
        // Three records went in and one is void, so two lines must come out. This has to be an
        // ASSERT, because the checks below index entries 0 and 1.
        ASSERT_EQ(cab.qsos.size(), 2u);
        ASSERT_EQ(cab.tags.count("CLAIMED-SCORE"), 1u);
        EXPECT_EQ(cab.tags.at("CLAIMED-SCORE").front(), std::to_string(f.s.score.Score));
        const std::string contest = cab.tags.at("CONTEST").front();
        // The result is a position counted from 1, hence call - 1 as the index. Zero means the
        // contest has no fixed column for the worked call, which is accepted for GENERIC alone; a
        // new contest that gives zero fails in the else branch.
        if (const int call = check::WorkedCallToken(contest)) {
            EXPECT_EQ(cab.qsos[0][call - 1], "W1AW") << contest;
            EXPECT_EQ(cab.qsos[1][call - 1], "VE3XX") << contest;
        } else {
            EXPECT_EQ(contest, "GENERIC");
        }
        const check::AdifFile adif = check::ReadAdif(ReadFileBytes(base + ".adi"));
        EXPECT_TRUE(adif.problems.empty()) << Joined(adif.problems);
        ASSERT_EQ(adif.records.size(), 2u);
        EXPECT_EQ(adif.records[0].fields.at("call"), "W1AW");
        // The second record was built with code 10, which must come out as the 15m band and, in
        // the next check, as SSB.
        EXPECT_EQ(adif.records[1].fields.at("band"), "15m");
        EXPECT_EQ(adif.records[1].fields.at("mode"), "SSB");
    }
}

}  // namespace
}  // namespace zob::test
