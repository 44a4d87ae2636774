// The comparison of two CQ WW Cabrillo logs: the lines it lists, its limits and refusals, and the
// output file replaced only whole.
#include <gtest/gtest.h>

#include "postcontest/CabrilloReader.h"
#include "postcontest/CompareLogs.h"
#include "postcontest/PostFixture.h"

namespace zob::test {
namespace {

std::string Cabrillo(const std::vector<std::string>& qsoLines, const std::string& contest = "CQ-WW-CW") {
    std::string t = "START-OF-LOG: 3.0\r\nCONTEST: " + contest + "\r\nCALLSIGN: K1ZZ\r\n";
    for (const std::string& l : qsoLines) t += l + "\r\n";
    return t + "END-OF-LOG:\r\n";
}

std::string Qso(const std::string& freq, const std::string& call, const std::string& zone) {
    return "QSO: " + freq + " CW 2026-11-28 0000 K1ZZ 599 05 " + call + " 599 " + zone;
}

struct CompareRig {
    CompareRig() { LoadReferenceTables(s); }
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        WriteFileBytes(path, text);
        return path;
    }
    // Reads Log 1 and chooses Log 2; both must be accepted.
    void Choose(const std::string& base, const std::string& other) {
        prompt.AnswerFile(base);
        window.cmdReadLog1_Click();
        prompt.AnswerFile(other);
        window.cmdSelectLog2_Click();
        ASSERT_EQ(window.BaseLogPath, base);
        ASSERT_EQ(window.ComparisonLogPath, other);
    }
    std::string Compare(const std::string& out) {
        prompt.AnswerFile(out);
        window.cmdCompare_Click();
        return window.writtenFile.empty() ? std::string() : ReadFileBytes(out);
    }
    std::unique_ptr<ProgramState> state = MakeProgramState();
    ProgramState& s = *state;
    ScriptedPrompt prompt;
    TempDir dir;
    CompareLogs window{s, prompt};
};

const std::vector<std::string> kBase = {Qso("7025", "K1AA", "5"), Qso("7026", "OE1X", "15"),
                                        Qso("14025", "YA1X", "21"), Qso("7027", "KL7X", "1")};

TEST(CompareLogs, ListsTheNewZonesAndCountriesOfTheBand) {
    CompareRig r;
    const std::string base = r.File("base.LOG", Cabrillo(kBase));
    const std::string other = r.File(
        "other.LOG", Cabrillo({Qso("7025", "K2AA", "5"),     // nothing new
                               Qso("7030", "W1XX", "4"),     // a new zone only
                               Qso("7031", "YA2X", "5"),     // a new country only (YA only on 20 in the base)
                               Qso("7032", "ZZ1ZZ", "5"),    // a call of no known country
                               Qso("7033", "K3AA", "0"),     // zone 0, 41 and text are zone "00"
                               Qso("7034", "K4AA", "41"), Qso("7035", "K5AA", "AB"),
                               Qso("14030", "VE3X", "4"),    // another band
                               "QSO: 7040 CW 2026-11-28 0001 K1ZZ 599 05"}));  // no call: passed over, counted
    r.Choose(base, other);
    r.prompt.Answer(MsgResult::OK);  // the line without a call
    const std::string out = r.Compare(r.dir.File("cmp.txt"));
    const std::string want =
        "               Comparison of two CQWW Logs\r\n\r\n"
        "Base Log = " + base + "\r\nComparison Log = " + other + "\r\nBand = 40 meters\r\n\r\n"
        "Here are the zones and countries that are in the Comparison Log but not the Base Log.\r\n"
        "An asterisk (*) indicates a new zone.\r\n\r\n"
        "7030   CW  2026-11-28  0000  W1XX           *4   United States  \r\n"
        "7031   CW  2026-11-28  0000  YA2X            5   YA     Afghanistan    \r\n"
        "7032   CW  2026-11-28  0000  ZZ1ZZ           5   *??     Unknown\r\n"
        "7033   CW  2026-11-28  0000  K3AA           *00  United States  \r\n"
        "7034   CW  2026-11-28  0000  K4AA           *00  United States  \r\n"
        "7035   CW  2026-11-28  0000  K5AA           *00  United States  \r\n";
    EXPECT_EQ(out, want);
    ASSERT_EQ(r.prompt.shown.size(), 1u);
    EXPECT_NE(r.prompt.shown[0].text.find("1 line of"), std::string::npos) << r.prompt.shown[0].text;
    // Another band needs no second read of Log 1: the base tables stay.
    r.window.bandIndex = 2;
    r.prompt.Answer(MsgResult::OK);
    const std::string out20 = r.Compare(r.dir.File("cmp20.txt"));
    EXPECT_NE(out20.find("Band = 20 meters"), std::string::npos);
    EXPECT_NE(out20.find("VE3X           *4   VE     Canada"), std::string::npos) << out20;
}

// A zone token is checked by the value of the two characters kept: "41E-1" is 4.1 as a token but 41 as
// kept, which no zone row holds. Such zones are zone "00" in both logs.
TEST(CompareLogs, ZoneTokensWhoseKeptCharactersAreNoZoneAreZoneZero) {
    CompareRig r;
    const std::string base =
        r.File("base.LOG", Cabrillo({Qso("7025", "K1AA", "41E-1"), Qso("7026", "K2AA", "99E-1"),
                                     Qso("14025", "K3AA", "99.5"), Qso("7027", "K4AA", "4.6")}));
    const std::string other =
        r.File("other.LOG", Cabrillo({Qso("7030", "W1XX", "0"), Qso("7031", "W2XX", "99E-1"),
                                      Qso("7032", "W3XX", "4"), Qso("7033", "W4XX", "5.5E1")}));
    r.Choose(base, other);
    const std::string out = r.Compare(r.dir.File("cmp.txt"));
    EXPECT_TRUE(r.window.lines.empty()) << out;
    EXPECT_TRUE(r.prompt.shown.empty());
    CabrilloQSORecord q;
    for (const char* token : {"41E-1", "99E-1", "0", "41", "AB", "-5", "5.5E1"}) {
        ASSERT_TRUE(ReadCompareQSO(r.s, CabrilloWorkText(Qso("7030", "W1XX", token)), q));
        EXPECT_EQ(q.Zone.Str(), "00") << token;
        EXPECT_EQ(CompareZone(q), 0) << token;
    }
    ASSERT_TRUE(ReadCompareQSO(r.s, CabrilloWorkText(Qso("7030", "W1XX", "40")), q));
    EXPECT_EQ(CompareZone(q), 40);
}

TEST(CompareLogs, ThreeHundredLinesAtMostWithOneMessage) {
    CompareRig r;
    std::vector<std::string> lines;
    for (int i = 0; i < 301; ++i) lines.push_back(Qso("7025", "ZZ" + std::to_string(i), "7"));
    r.Choose(r.File("base.LOG", Cabrillo(kBase)), r.File("other.LOG", Cabrillo(lines)));
    r.prompt.Answer(MsgResult::OK);
    r.Compare(r.dir.File("cmp.txt"));
    EXPECT_EQ(r.window.lines.size(), 300u);
    ASSERT_EQ(r.prompt.shown.size(), 1u);
    EXPECT_EQ(r.prompt.shown[0].text, "Output file is limited to 300 QSOs.");
}

TEST(CompareLogs, RefusalsAndTheOutputFile) {
    CompareRig r;
    // Every refusal below is a message box.
    for (int i = 0; i < 6; ++i) r.prompt.Answer(MsgResult::OK);
    // Compare before Log 1.
    r.window.cmdCompare_Click();
    ASSERT_EQ(r.prompt.shown.size(), 1u);
    EXPECT_EQ(r.prompt.shown.back().text, "First you must read in a valid Cabrillo CQ WW file for Log 1.");
    EXPECT_TRUE(r.prompt.fileDialogs.empty());
    // A WPX log, a log whose CQ-WW line comes after line 20, a file that is no Cabrillo log.
    std::string late = "START-OF-LOG: 3.0\r\n";
    for (int i = 0; i < 20; ++i) late += "X-LINE: " + std::to_string(i) + "\r\n";
    late += "CONTEST: CQ-WW-CW\r\n";
    struct Case {
        std::string text;
        const char* message;
    };
    for (const Case& c : {Case{Cabrillo(kBase, "CQ-WPX-CW"), "Selected Log file isn't a CQ-WW Cabrillo File"},
                          Case{late, "Selected Log file isn't a CQ-WW Cabrillo File"},
                          Case{"QSO: 7025\r\n", "Selected Log file isn't a Cabrillo File"}}) {
        r.prompt.AnswerFile(r.File("x.LOG", c.text));
        r.window.cmdReadLog1_Click();
        EXPECT_EQ(r.prompt.shown.back().text, c.message);
        EXPECT_EQ(r.window.BaseLogPath, "NOFILE");
    }
    const std::string base = r.File("base.LOG", Cabrillo(kBase));
    const std::string other = r.File("other.LOG", Cabrillo({Qso("7030", "W1XX", "4")}));
    r.Choose(base, other);
    // The extension: ".txt" in any case, nothing else; never one of the two logs.
    r.Compare(r.dir.File("cmp.csv"));
    EXPECT_EQ(r.prompt.shown.back().text, "Output file must have the extension .txt");
    EXPECT_FALSE(r.Compare(r.dir.File("cmp.TxT")).empty());
    const std::string inputAsOutput = r.File("log.txt", Cabrillo(kBase));
    r.Choose(inputAsOutput, other);
    r.Compare(inputAsOutput);
    EXPECT_EQ(r.prompt.shown.back().text, "The comparison file cannot be one of the two logs being compared.");
    EXPECT_EQ(ReadFileBytes(inputAsOutput), Cabrillo(kBase));
    // An existing output: Cancel (the default) keeps it, OK replaces it whole.
    r.Choose(base, other);
    const std::string out = r.File("old.txt", "old comparison");
    r.prompt.Answer(MsgResult::Cancel);
    r.Compare(out);
    EXPECT_EQ(r.prompt.shown.back().buttons, MsgButtons::OKCancel);
    EXPECT_EQ(r.prompt.shown.back().defaultButton, MsgResult::Cancel);
    EXPECT_EQ(ReadFileBytes(out), "old comparison");
    r.prompt.Answer(MsgResult::OK);
    EXPECT_NE(r.Compare(out).find("W1XX"), std::string::npos);
    EXPECT_TRUE(r.prompt.AllAnswersUsed());
}

}  // namespace
}  // namespace zob::test
