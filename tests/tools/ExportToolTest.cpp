// tools/zob-export: the post-contest run without a window, on fixture logs whose totals are worked out
// by hand (tests/postcontest/PostFixture.h and PostTallyTest.cpp).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "logfile/OldLogConversion.h"
#include "settings/SettingsFile.h"
#include "state/BuildProfile.h"
#include "postcontest/GoldenFileCases.h"
#include "postcontest/PostFixture.h"
#include "postcontest/SheetGolden.h"

namespace zob::test {
namespace {

struct ExportRig {
    ExportRig() {
        WriteFileBytes(dataDir.File("zobwin126.dat"), ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat"));
        WriteFileBytes(dataDir.File("cty.dat"), ReadFileBytes(FixturePath("refdata/small_cty.dat")));
    }
    std::string Log(const std::string& name, const std::string& header, const std::vector<RawQso>& qsos, int length) {
        const std::string path = logs.File(name);
        WriteFileBytes(path, LogFileBytes(header, qsos, length));
        return path;
    }
    // Standard output as key=value pairs; `status` the exit status.
    std::map<std::string, std::string> Run(const std::string& args, int& status, std::string* raw = nullptr) {
        const char* tools = std::getenv("ZOB_TOOLS_DIR");
        const std::string cmd = "'" + std::string(tools ? tools : "") + "/zob-export' --data-dir '" +
                                dataDir.Path().string() + "' " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        const int w = pclose(p);
        status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
        if (raw) *raw = out;
        std::map<std::string, std::string> kv;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (const auto eq = line.find('='); eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
        return kv;
    }
    TempDir dataDir, logs;
};

TEST(ExportTool, TallyOfFixtureLogsEqualsTheHandWorkedValues) {
    ExportRig r;
    int status = -1;
    auto cq = r.Run("--tally '" + r.Log("cq.zob", HeaderBytes(1, "WW CW", '2'), CQWWLog(), 60) + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cq["qsos"], "7");  // the VOID entry is no QSO
    EXPECT_EQ(cq["points"], "13");
    EXPECT_EQ(cq["mults"], "7");
    EXPECT_EQ(cq["score"], "91");
    EXPECT_EQ(cq["ontime"], "15");
    EXPECT_EQ(cq["off_hour.1"], "47");
    EXPECT_EQ(cq["mults_band.3"], "4");
    EXPECT_EQ(cq["qsos_hour.2"], "4");
    // 20 m: 1 + 2 on CW and 1 on phone; 15 m: 3 x 3; the 0 points of 6 m print no line.
    EXPECT_EQ(cq["points_band.3"], "4");
    EXPECT_EQ(cq["points_band.2"], "9");
    EXPECT_EQ(cq.count("points_band.7"), 0u);
    // CQ WW's pass counts no CW and phone QSOs apart: the tally prints no such counts.
    EXPECT_EQ(cq.count("cwqsos"), 0u);
    EXPECT_EQ(cq.count("phoneqsos"), 0u);

    auto pa = r.Run("--tally '" +
                        r.Log("pa.zob", HeaderBytes(0, "PAQIN", ' '),
                              {Q(1600, 3, "W1A", "1", 0, "3"), Q(1601, 11, "W1B", "2", 0, "1"),
                               Q(1602, 3, "W1C", "2", 0, "2")},
                              26) +
                        "'",
                    status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pa["points"], "4.5");  // as the window shows them, not in tenths
    EXPECT_EQ(pa["score"], "9");
    // Both modes: 80 m CW counts 2 points a QSO; the hours' points too are whole points and halves.
    auto mixed = r.Run(
        "--tally '" + r.Log("mixed.zob", HeaderBytes(1, "PAQOS", '1'), PAQPMixedLog(), 60) + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mixed["qsos"], "15");
    EXPECT_EQ(mixed["points"], "21.5");
    EXPECT_EQ(mixed["mults"], "10");
    EXPECT_EQ(mixed["score"], "215");
    EXPECT_EQ(mixed["points_hour.1"], "21.5");
    // By band, both modes: 20 m 4 x 1.5 + 3 x 1, 40 m 3 x 1.5, 80 m 3 x 2 + 2 x 1.
    EXPECT_EQ(mixed["points_band.3"], "9");
    EXPECT_EQ(mixed["points_band.4"], "4.5");
    EXPECT_EQ(mixed["points_band.5"], "8");
    EXPECT_EQ(mixed.count("points_band.1"), 0u);

    const std::string gen = r.Log("gen.zob", HeaderBytes(1, "GEN  ", ' '),
                                  {Q(1200, 3, "K1A", "", 0, "2"), Q(1201, 11, "K1A", "", 0, "1"),
                                   Q(1202, 21, "VE3B", "", 0, "2")},
                                  60);
    auto cwt = r.Run("--tally --cwt y '" + gen + "'", status);
    EXPECT_EQ(status, 0);
    // The CWT claims each CW QSO once (20 m and 30 m) times the distinct calls, not points times calls.
    EXPECT_EQ(cwt["mults"], "2");
    EXPECT_EQ(cwt["score"], "4");
    EXPECT_EQ(cwt["us.3"], "1");
    EXPECT_EQ(cwt["ve.21"], "1");
    // The generic log counts them by the points digit: 2 for CW (20 m, 30 m), 1 for phone.
    EXPECT_EQ(cwt["cwqsos"], "2");
    EXPECT_EQ(cwt["phoneqsos"], "1");
    auto notCwt = r.Run("--tally --cwt n '" + gen + "'", status);
    EXPECT_EQ(notCwt["score"], "0");
    // W1AW, K1ABC and N2XX on 20 m CW: 3 x 3, where points times calls would be 18.
    auto three = r.Run("--tally --cwt y '" +
                           r.Log("gen3.zob", HeaderBytes(1, "GEN  ", ' '),
                                 {Q(1200, 3, "W1AW", "", 0, "2"), Q(1201, 3, "K1ABC", "", 0, "2"),
                                  Q(1202, 3, "N2XX", "", 0, "2")},
                                 60) +
                           "'",
                       status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(three["points"], "6");
    EXPECT_EQ(three["score"], "9");

    // Sweepstakes: the section's short form is the last two characters of the multiplier field.
    PostFixture ref;
    const std::string sf1 = ref.s.ref.SSShortForms[1], sf2 = ref.s.ref.SSShortForms[2];
    int rows = 0;
    for (int k = 1; k <= 83; ++k) rows += ref.s.ref.SSShortForms[k] == sf1 || ref.s.ref.SSShortForms[k] == sf2;
    auto ss = r.Run("--tally '" +
                        r.Log("ss.zob", HeaderBytes(1, "SS9CW", ' '),
                              {Q(2100, 3, "K1A", "A72" + sf1, 0, "2"), Q(2110, 3, "K1B", "B55" + sf1, 0, "2"),
                               Q(2130, 4, "W2C", "Q01" + sf2, 0, "2")},
                              60) +
                        "'",
                    status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ss["points"], "6");
    EXPECT_EQ(ss["mults"], std::to_string(rows));
    EXPECT_EQ(ss["score"], std::to_string(6 * rows));
}

TEST(ExportTool, AQuestionWithoutItsAnswerRefusesTheLog) {
    ExportRig r;
    int status = -1;
    std::string out;
    r.Run("--tally '" + r.Log("zob.zob", HeaderBytes(1, "ZOB  ", ' '), {Q(1600, 3, "W1A", "12", 0, "2")}, 60) + "'",
          status, &out);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("--in-state"), std::string::npos);
    auto kv = r.Run("--tally --in-state y '" + r.logs.File("zob.zob") + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kv["mults"], "1");
    r.Run("--tally '" + r.Log("x.zob", HeaderBytes(1, "XX CW", ' '), {}, 60) + "'", status);
    EXPECT_EQ(status, 1);
}

TEST(ExportTool, AnOldLogIsConvertedInACopyAndTheInputStaysAsItWas) {
    ExportRig r;
    RawQso q = Q(100, 3, "OE1X", "", 0, "1");
    const std::string path = r.Log("old.zob", HeaderBytes(0, "WPXCW", '0'), {q}, 26);
    const std::string before = ReadFileBytes(path);
    int status = -1;
    auto kv = r.Run("--tally '" + path + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kv["mults"], "1");  // the prefix the conversion gave the QSO
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(KeptLogName(path)));
}

TEST(ExportTool, SheetsEqualTheGoldenFilesAndARateSheetAloneEqualsOneAfterTheSummary) {
    ExportRig r;
    int status = -1;
    const std::string log = r.Log("cqww.zob", HeaderBytes(1, "WW CW", '2'), CQWWGolden(), 60);
    const std::string before = ReadFileBytes(log);
    r.Run("--summary --rate '" + log + "'", status);
    EXPECT_EQ(status, 0);
    const std::string brk = ReadFileBytes(r.logs.File("cqww.BRK"));
    ExpectGolden("cqww.BRK", brk);
    EXPECT_TRUE(std::filesystem::exists(r.logs.File("cqww.SUM")));
    EXPECT_FALSE(std::filesystem::exists(r.logs.File("cqww.ASC")));
    std::filesystem::remove(r.logs.File("cqww.BRK"));
    r.Run("--rate '" + log + "'", status);
    EXPECT_EQ(ReadFileBytes(r.logs.File("cqww.BRK")), brk);
    r.Run("--normal '" + log + "'", status);
    EXPECT_TRUE(std::filesystem::exists(r.logs.File("cqww.ASC")));
    EXPECT_TRUE(std::filesystem::exists(r.logs.File("cqww.20C")));
    EXPECT_EQ(ReadFileBytes(log), before);
    // Another station's Cabrillo log.
    const std::string rival = r.logs.File("rival-2days.LOG");
    WriteFileBytes(rival, ReadFileBytes(FixturePath("postcontest/rival-2days.LOG")));
    r.Run("--rate '" + rival + "'", status);
    EXPECT_EQ(status, 0);
    std::string sheet = ReadFileBytes(r.logs.File("rival-2days.BRK"));
    const std::string file = "File: " + rival;
    ASSERT_NE(sheet.find(file), std::string::npos);
    sheet.replace(sheet.find(file), file.size(), "File: rival-2days.LOG");
    ExpectGolden("rival-2days.BRK", sheet);
    // The comparison of two CQ WW logs.
    const std::string out = r.logs.File("cmp.txt");
    r.Run("--compare '" + rival + "' '" + FixturePath("postcontest/rival-cqww.LOG") + "' --band 20 -o '" + out + "'",
          status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(ReadFileBytes(out).find("Band = 20 meters"), std::string::npos);
}

// The golden Cabrillo and ADIF files once more, from zob-export: the profile and the sent exchange come
// from the settings file of --data-dir, the dialog's choices from the options; the settings file and the
// log are left as they were.
TEST(ExportTool, CabrilloAndAdifEqualTheGoldenFiles) {
    std::vector<FileCase> cases = CabrilloCases();
    for (FileCase& c : AdifCases()) cases.push_back(std::move(c));
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.golden);
        ExportRig r;
        auto state = MakeProgramState();
        FillGoldenProfile(*state);
        c.exchange(state->settings);
        const BuildProfile& build = BuildProfile::Current();
        const std::string settingsPath = SettingsPath(r.dataDir.Path().string() + "/", build);
        WriteFileBytes(settingsPath, SettingsText(*state, build));
        const std::string settings = ReadFileBytes(settingsPath);
        const std::string log = r.Log(c.log, HeaderBytes(c.length == 60 ? 1 : 0, c.header, c.digit), c.qsos, c.length);
        const std::string before = ReadFileBytes(log);
        int status = -1;
        std::string out;
        r.Run(std::string(c.args) + " --profile 2 '" + log + "'", status, &out);
        EXPECT_EQ(status, 0) << out;
        const std::string golden = c.golden;
        const std::string ext = golden.substr(golden.rfind('.'));
        const std::string made = r.logs.File(std::string(c.log).substr(0, std::string(c.log).rfind('.')) + ext);
        ASSERT_TRUE(std::filesystem::exists(made)) << out;
        ExpectGoldenFile(golden, ReadFileBytes(made));
        EXPECT_EQ(ReadFileBytes(settingsPath), settings);
        EXPECT_EQ(ReadFileBytes(log), before);
    }
}

// The headers name the profile that the settings file calls current, as the program's own reading of
// the file does; --profile N takes profile N instead.
TEST(ExportTool, TheProfileIsTheOneTheSettingsFileNames) {
    const FileCase c = CabrilloCases()[0];
    ExportRig r;
    auto state = MakeProgramState();
    FillGoldenProfile(*state);
    UserProfileRecord& field = state->settings.UserProfile[3];
    field.ProfileName = "Field Day";
    field.Callsign = "N8XX";
    field.Operators = "N8XX K8ZZ W8YY";
    state->settings.UserProfile[1].Callsign = "W8AA";  // without operators
    state->win.CurrentUserProfile = 3;
    c.exchange(state->settings);
    const BuildProfile& build = BuildProfile::Current();
    WriteFileBytes(SettingsPath(r.dataDir.Path().string() + "/", build), SettingsText(*state, build));
    const std::string log = r.Log(c.log, HeaderBytes(1, c.header, c.digit), c.qsos, c.length);
    const std::string made = r.logs.File(std::string(c.log).substr(0, std::string(c.log).rfind('.')) + ".LOG");
    struct Case {
        const char* option;
        const char* header;
    };
    for (const Case& k : {Case{"", "CALLSIGN: N8XX\r\n"}, Case{"--profile 2 ", "CALLSIGN: K8ZZ\r\n"},
                          Case{"--profile 1 ", "CALLSIGN: W8AA\r\n"}}) {
        SCOPED_TRACE(k.option);
        std::filesystem::remove(made);
        int status = -1;
        std::string out;
        r.Run(std::string(c.args) + " " + k.option + "'" + log + "'", status, &out);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(ReadFileBytes(made).find(std::string("\r\n") + k.header), std::string::npos) << ReadFileBytes(made);
    }
    EXPECT_NE(ReadFileBytes(made).find(std::string("\r\nOPERATORS:\r\n")), std::string::npos);
}

// zob-export writes the QSO whose band was edited from 80 to 40 m with the 40 m default frequency, in
// the Cabrillo file with the exact frequency and in the listing.
TEST(ExportTool, AnEditedBandIsWrittenWithTheBandsDefaultFrequency) {
    ExportRig r;
    auto state = MakeProgramState();
    FillGoldenProfile(*state);
    state->settings.ExchangeCQWWMult = "5";
    const BuildProfile& build = BuildProfile::Current();
    WriteFileBytes(SettingsPath(r.dataDir.Path().string() + "/", build), SettingsText(*state, build));
    const std::string log = r.Log("edited.zob", HeaderBytes(1, "WW SB", '2'), EditedBandLog(), 60);
    int status = -1;
    std::string out;
    r.Run("--cabrillo --exact-frequency --profile 2 --listing '" + log + "'", status, &out);
    EXPECT_EQ(status, 0) << out;
    const std::string cabrillo = ReadFileBytes(r.logs.File("edited.LOG"));
    EXPECT_NE(cabrillo.find("QSO:  7000 PH 2023-11-25 1200 K8ZZ"), std::string::npos) << cabrillo;
    EXPECT_NE(cabrillo.find("QSO: 14250 PH 2023-11-25 1201"), std::string::npos) << cabrillo;
    const std::string listing = ReadFileBytes(r.logs.File("edited.ASC"));
    EXPECT_NE(listing.find("11/25/23 40  SSB 7000  R2  1200"), std::string::npos) << listing;
    EXPECT_EQ(cabrillo.find("3790"), std::string::npos);
    EXPECT_EQ(listing.find("3790"), std::string::npos);
}

// Sweepstakes: NB, NS and PE share a row of the start-up data file, and older logs hold their joint
// short form MR. The Cabrillo file, the listing and the tally take NS and PE as logged and MR as NB.
TEST(ExportTool, TheMaritimeSectionsGoOutAsLogged) {
    ExportRig r;
    auto state = MakeProgramState();
    FillGoldenProfile(*state);
    for (const FileCase& c : CabrilloCases())
        if (std::string(c.header) == "SS9CW") c.exchange(state->settings);
    const BuildProfile& build = BuildProfile::Current();
    WriteFileBytes(SettingsPath(r.dataDir.Path().string() + "/", build), SettingsText(*state, build));
    // By hand: PE, NS, NB (MR twice) and CT are four sections; 5 QSOs of 2 points, score 10 x 4.
    const std::string log =
        r.Log("mar.zob", HeaderBytes(1, "SS9CW", ' '),
              {N(Q(2100, 4, "VE1ZJ", "U51PE", 980, "2", kNov25), 1), N(Q(2105, 4, "VE9AA", "Q55NS", 15, "2", kNov25), 2),
               N(Q(2110, 3, "VE1AB", "A11MR", 7, "2", kNov25), 3), N(Q(2115, 3, "VE9XY", "B22MR", 8, "2", kNov25), 4),
               N(Q(2120, 3, "W1AW", "A72CT", 9, "2", kNov25), 5)},
              60);
    int status = -1;
    std::string out;
    auto tally = r.Run("--tally --cabrillo --listing --profile 2 '" + log + "'", status, &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(tally["mults"], "4");
    EXPECT_EQ(tally["score"], "40");
    const std::string cabrillo = ReadFileBytes(r.logs.File("mar.LOG"));
    for (const char* line : {"QSO:  7000 CW 2023-11-25 2100 K8ZZ          1 A 72 OH  VE1ZJ       980 U 51 PE \r\n",
                             "QSO:  7000 CW 2023-11-25 2105 K8ZZ          2 A 72 OH  VE9AA        15 Q 55 NS \r\n",
                             "QSO: 14000 CW 2023-11-25 2110 K8ZZ          3 A 72 OH  VE1AB         7 A 11 NB \r\n",
                             "QSO: 14000 CW 2023-11-25 2115 K8ZZ          4 A 72 OH  VE9XY         8 B 22 NB \r\n"})
        EXPECT_NE(cabrillo.find(line), std::string::npos) << line << cabrillo;
    EXPECT_NE(cabrillo.find("CLAIMED-SCORE: 40\r\n"), std::string::npos) << cabrillo;
    const std::string listing = ReadFileBytes(r.logs.File("mar.ASC"));
    for (const char* section : {"980  U   VE1ZJ      51   PE ", "15  Q   VE9AA      55   NS ", "7  A   VE1AB      11   NB "})
        EXPECT_NE(listing.find(section), std::string::npos) << section << listing;
}

// A profile without a call gets no Cabrillo file, and none of the other files asked for with it: the
// run is refused with the message and exit status 1.
TEST(ExportTool, AProfileWithoutACallMakesNoFile) {
    const FileCase c = CabrilloCases()[0];
    ExportRig r;
    auto state = MakeProgramState();
    FillGoldenProfile(*state);
    c.exchange(state->settings);
    const BuildProfile& build = BuildProfile::Current();
    WriteFileBytes(SettingsPath(r.dataDir.Path().string() + "/", build), SettingsText(*state, build));
    const std::string log = r.Log(c.log, HeaderBytes(1, c.header, c.digit), c.qsos, c.length);
    int status = -1;
    std::string out;
    r.Run(std::string(c.args) + " --profile 1 --adif --normal '" + log + "'", status, &out);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("\"Callsign Used\""), std::string::npos) << out;
    EXPECT_NE(out.find("--profile N"), std::string::npos) << out;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(r.logs.Path()))
        files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{c.log});
}

}  // namespace
}  // namespace zob::test
