// Logs of every contest, in every record form the contest can have, written byte by byte and opened
// through File/Open: the loader's rebuild must give the totals, multipliers, score texts and
// operating time that the records stand for.
#include <gtest/gtest.h>

#include "app/LogLoader.h"
#include "postcontest/PostTally.h"
#include "state/PostContestState.h"
#include "state/LogStateReset.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"

namespace zob {
namespace {

using test::AppFixture;
using test::RawQso;

struct OpenFixture : AppFixture {
    OpenFixture() {
        services.realLoad = true;
        services.SetWindows(&windows);
        test::LoadReferenceTables(*state);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }
    // File/Open of the log at path, after the log state was cleared as File/Open clears it; true when
    // it was opened.
    bool Open(const std::string& path) {
        ResetLogState(*state, &windows);
        state->log.OpenLogRequest = true;
        state->log.NewLogRequest = false;
        state->log.LogState = NoLog;
        fake.prompt.AnswerFile(path);
        Int16 none = 0;
        LoadLog(app, none);
        const bool opened = !state->log.LogChoiceCancelled;
        state->log.OpenLogRequest = false;
        state->log.LogChoiceCancelled = false;
        return opened;
    }
};

// A QSO five minutes after the one before it.
std::vector<RawQso> Spaced(std::vector<RawQso> qsos) {
    Int16 t = 1200;
    Int16 n = 1;
    for (RawQso& q : qsos) {
        q.time = t;
        q.myNr = n++;
        t = static_cast<Int16>(t + 5);
    }
    return qsos;
}

RawQso Q(const char* call, Int16 bm, const char* mult, const char* points, Int16 hisNr = 0) {
    RawQso q;
    q.call = call;
    q.bandMode = bm;
    q.mult = mult;
    q.points = points;
    q.hisNr = hisNr;
    return q;
}

struct ContestLog {
    const char* name;
    const char* contestID;
    char digit;
    std::vector<int> forms;  // record lengths this contest's logs come in
    std::vector<RawQso> qsos;
    Int32 qsoPoints;
    Int16 totalMults;
    const char* scoreLabel;
    const char* multsLabel;
    Int16 contestDay;
};

const std::vector<ContestLog>& ContestLogs() {
    static const std::vector<ContestLog> logs = {
        // W/VE side: countries per band-mode; the USA and Canada count no country, as their QSOs
        // counted none when logged; a prefix of no country counts nothing, "*4U1V" is found as "4U1V".
        {"ARRLDXFromUSA", "ARLCW", '1', {26, 60},
         {Q("OE1A", 3, "OE", "3"), Q("OE2A", 3, "OE", "3"), Q("OE1A", 2, "OE", "3"), Q("YA1A", 3, "YA", "3"),
          Q("XX1A", 3, "ZZ", "3"), Q("4U1VIC", 3, "4U1V", "3"), Q("VE3A", 3, "VE", "0")},
         18, 4, "Score: 72", "Mults:   4", 1},
        // DX side: states per band-mode; 2 m phone (16) has no column and counts nothing.
        {"ARRLDXFromDX", "ARLCW", '2', {26, 60},
         {Q("K1A", 3, "MA", "3"), Q("K1B", 3, "MA", "3"), Q("K1A", 2, "MA", "3"), Q("W2A", 16, "NY", "3")},
         12, 2, "Score: 24", "Mults:   2", 1},
        // Outside Marovia: counties by row number; row 59 does not exist. First QSO before 1600: day 2.
        {"ZOBOutside", "ZOBOS", ' ', {26, 60},
         {Q("K1A", 3, " 12", "3"), Q("K1A", 11, " 12", "2"), Q("K1B", 3, " 7", "3"), Q("K1C", 3, "59", "3")},
         11, 2, "Score: 22", "Mults:   2", 2},
        // Countries and zones per band-mode; an unknown prefix counts no country, zone 0 for none.
        {"CQWWEurope", "WW CW", '6', {26, 60},
         {Q("K1A", 3, "K", "3", 5), Q("K6A", 3, "K", "3", 4), Q("OE1A", 3, "OE", "1", 15),
          Q("XX1A", 3, "ZZZ", "3", 0), Q("YA1A", 3, "YA", "3", 21), Q("K1A", 2, "K", "3", 5)},
         16, 9, "Score: 144", "Mults:   9", 1},
        // Row 11 never counts, 73 is no row.
        {"Sprint", "SP CW", ' ', {36, 60},
         {Q("K1A", 3, " 5", "1"), Q("K1B", 3, " 5", "1"), Q("K1C", 3, " 11", "1"), Q("K1D", 4, " 72", "1"),
          Q("K1E", 4, "73", "1")},
         5, 2, "Score: 10", "Mults:   2", 1},
        // Sections by their short form in the last two characters; first QSO before 2100: day 2.
        {"Sweepstakes", "SS9CW", ' ', {26, 60},
         {Q("K1A", 3, "A73CT", "2"), Q("K1B", 3, "B65EM", "2"), Q("K1C", 2, "Q01CT", "2"),
          Q("K1D", 3, "U99XX", "2")},
         8, 2, "Score: 16", "Mults:   2", 2},
        {"WPXFromUSA", "WPXCW", '2', {26, 60},
         {Q("DL1A", 3, "DL1", "3"), Q("K1A", 3, "K1", "1"), Q("DL1B", 2, "DL1", "3"), Q("JA1A", 6, "JA1", "6"),
          Q("K1B", 3, "K1", "1")},
         14, 3, "Score: 42", "Mults:   3", 1},
        // Prefixes per band-mode.
        {"AllAsian", "AA CW", ' ', {26, 60},
         {Q("JA1A", 3, "JA1", "1"), Q("JA1B", 3, "JA1", "1"), Q("JA1A", 2, "JA1", "1"), Q("UA9A", 6, "UA9", "3")},
         6, 3, "Score: 18", "Mults:   3", 1},
        // Tenths of a point: "3" is 1.5; 55 tenths times 2 multipliers is 11.
        {"PAQPInside", "PAQIN", ' ', {26, 60},
         {Q("K3A", 3, " 12", "3"), Q("K3B", 11, " 12", "1"), Q("K3C", 5, " 40", "2"), Q("K3D", 3, " 0", "0"),
          Q("K3E", 11, "99", "1")},
         55, 2, "Score: 11", "Mults:   2", 2},
        // Per band-mode; band-mode 17 has no column.
        {"NAQP", "NA CW", ' ', {36, 60},
         {Q("K1A", 3, " 3", "1"), Q("K1B", 2, " 3", "1"), Q("K1C", 3, " 3", "1"), Q("K1D", 17, " 4", "1")},
         4, 2, "Score: 8", "Mults:   2", 1},
        // US/VE names per mode, DX countries on 10 m CW (1) and phone (9); an unknown prefix counts nothing.
        {"TenMeter", "TEN  ", ' ', {26, 60},
         {Q("K1A", 1, "MA", "4"), Q("K1B", 9, "MA", "2"), Q("K1C", 1, "MA", "4"), Q("OE1A", 1, "OE", "4"),
          Q("OE2A", 9, "OE", "2"), Q("XX1A", 1, "ZZ", "4")},
         20, 4, "Score: 80", "Mults:   4", 1},
        // First QSO before 2000: day 2.
        {"NEQPOutside", "NEQOS", ' ', {26, 60},
         {Q("W1A", 3, " 1", "2"), Q("W1B", 11, " 1", "1"), Q("W1C", 3, " 67", "2"), Q("W1D", 3, "68", "2")},
         7, 2, "Score: 14", "Mults:   2", 2},
        // No multipliers: countries of the calls on CW and on phone.
        {"Generic", "GEN  ", ' ', {36, 60},
         {Q("K1ABC", 3, "", "2"), Q("OE1XYZ", 11, "", "1"), Q("K1XYZ", 11, "", "1"), Q("ZZ9ZZ", 3, "", "2")},
         6, 0, " CW Cties: 1", "SSB Cties: 2", 1},
        // Distinct calls; a voided entry counts nothing.
        {"CWOpen", "CWOCW", '2', {26, 60},
         {Q("K1ABC", 3, "", "1"), Q("K1ABC", 2, "", "1"), Q("VOID", 3, "", "1"), Q("W1AW", 3, "", "1")},
         3, 2, "Score: 6", "Mults:   2", 1},
    };
    return logs;
}

struct FormCase {
    ContestLog log;
    int length;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.log.name << c.length;
}

std::vector<FormCase> FormCases() {
    std::vector<FormCase> out;
    for (const ContestLog& c : ContestLogs())
        for (int length : c.forms) out.push_back({c, length});
    return out;
}

class OpenedLog : public ::testing::TestWithParam<FormCase> {};

TEST_P(OpenedLog, RebuildsTotalsScoreAndOperatingTime) {
    const FormCase& c = GetParam();
    OpenFixture f;
    const Int16 flag = c.length == 60 ? 1 : 0;
    const std::vector<RawQso> qsos = Spaced(c.log.qsos);
    const std::string path =
        f.Write("log.ZOB", test::LogFileBytes(test::HeaderBytes(flag, c.log.contestID, c.log.digit), qsos, c.length));
    ASSERT_TRUE(f.Open(path)) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown.back().text);

    const ProgramState& s = *f.state;
    EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.front().text;
    EXPECT_EQ(s.log.NewFormat, c.length == 60);
    EXPECT_EQ(s.log.QSONr, static_cast<Int16>(qsos.size() + 1));
    EXPECT_EQ(s.score.QSOPoints, c.log.qsoPoints);
    EXPECT_EQ(s.score.TotalMults, c.log.totalMults);
    EXPECT_EQ(f.logForm.model.ScoreLabel.caption, c.log.scoreLabel);
    EXPECT_EQ(f.logForm.model.MultsLabel.caption, c.log.multsLabel);
    EXPECT_EQ(s.contest.ContestDay, c.log.contestDay);
    // Five minutes between neighbours, a voided entry taking the stamp of the one before it.
    EXPECT_EQ(s.score.OnTimeMinutes, 5 * static_cast<int>(qsos.size() - 1));
    EXPECT_EQ(s.calls.WorkedCallCount, static_cast<Int16>(qsos.size()));
    EXPECT_EQ(s.radio.CurBand, qsos.back().bandMode);
    EXPECT_EQ(s.log.LogState, LogInNamedFile);
    EXPECT_EQ(s.settings.RecentFiles[1], path);
    // The progress window named the rebuild and counted up to the last entry.
    EXPECT_EQ(f.bkgdForm.label1, "Processing: " + path);
    EXPECT_EQ(f.bkgdForm.lastNumber, static_cast<int>(qsos.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryContestAndForm, OpenedLog, ::testing::ValuesIn(FormCases()),
                         [](const auto& info) {
                             return std::string(info.param.log.name) + std::to_string(info.param.length);
                         });

// The post-contest pass counts the QSOs as the load does: the CW and phone counts that the summary prints
// are the ones the statistics window shows, and so are the QSOs per band-mode. A dupe scores nothing and
// counts in neither mode (a phone dupe would otherwise add CW points in the window). Each mixed-mode
// contest's log below holds one QSO and its dupe on CW and on phone: one CW and one phone QSO by hand;
// every contest's log of the table above gives the load's counts to the pass.
TEST(OpenedLogAndPass, CountTheSameQSOsInEveryContest) {
    struct Case {
        const char* name;
        const char* contestID;
        char digit;
        std::vector<RawQso> qsos;
        int cw, phone;  // by hand; -1: whatever the load counts
    };
    std::vector<Case> cases = {
        {"PAQPOutside", "PAQOS", ' ',
         {Q("K3GK", 3, "1", "2"), Q("K3GK", 3, "2", "0"), Q("K3NC", 11, "3", "1"), Q("K3NC", 11, "3", "0")}, 1, 1},
        {"ZOBOutside", "ZOBOS", ' ',
         {Q("K1A", 3, " 12", "3"), Q("K1A", 3, " 12", "0"), Q("K1B", 11, " 7", "2"), Q("K1B", 11, " 7", "0")}, 1, 1},
        {"NEQPOutside", "NEQOS", ' ',
         {Q("W1A", 3, " 1", "2"), Q("W1A", 3, " 1", "0"), Q("W1B", 11, " 2", "1"), Q("W1B", 11, " 2", "0")}, 1, 1},
        {"TenMeter", "TEN  ", ' ',
         {Q("K1A", 1, "MA", "4"), Q("K1A", 1, "MA", "0"), Q("K1B", 9, "MA", "2"), Q("K1B", 9, "MA", "0")}, 1, 1},
        {"Generic", "GEN  ", ' ',
         {Q("K1ABC", 3, "", "2"), Q("K1ABC", 3, "", "0"), Q("OE1XYZ", 11, "", "1"), Q("OE1XYZ", 11, "", "0")}, 1, 1},
    };
    for (const ContestLog& c : ContestLogs()) cases.push_back({c.name, c.contestID, c.digit, c.qsos, -1, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFixture f;
        const std::string path = f.Write(
            "log.ZOB", test::LogFileBytes(test::HeaderBytes(1, c.contestID, c.digit), Spaced(c.qsos), 60));
        ASSERT_TRUE(f.Open(path));
        ProgramState& s = *f.state;
        const ScoreData load = s.score;
        if (c.cw >= 0) {
            EXPECT_EQ(load.CWQSOCount, c.cw);
            EXPECT_EQ(load.SSBQSOCount, c.phone);
        }
        PostContestState p;
        PostTallyQSOs(s, p, nullptr);
        EXPECT_EQ(p.PostCWQSOCount, load.CWQSOCount);
        EXPECT_EQ(p.PostPhoneQSOCount, load.SSBQSOCount);
        // The pass counts a contest's WARC QSOs under 6 m CW for its sheets (band-mode 7): the same QSOs.
        int passed = 0, loaded = 0;
        for (int bm = 1; bm <= BandModeCount; ++bm) {
            passed += s.score.QSOsPerBandMode[bm];
            loaded += load.QSOsPerBandMode[bm];
            if (bm <= 16 && bm != 7) {
                EXPECT_EQ(s.score.QSOsPerBandMode[bm], load.QSOsPerBandMode[bm]) << "band-mode " << bm;
            }
        }
        EXPECT_EQ(passed, loaded);
    }
}

}  // namespace
}  // namespace zob
