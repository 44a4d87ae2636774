// Another station's Cabrillo log: the reader's edge cases and its rate sheet against a golden file.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "postcontest/CabrilloReader.h"
#include "postcontest/RateSheet.h"
#include "postcontest/SheetGolden.h"

namespace zob::test {
namespace {

struct CabrilloRun : SheetFixture {
    CabrilloReadResult Read(const std::string& text) {
        const std::string path = dir.File("rival.LOG");
        WriteFileBytes(path, text);
        s.log.LogFilePath = path;
        return PostReadFileCabrillo(s, p);
    }
    int Hour(int band, int hour) const { return p.QSOsPerBandHour(band, hour); }
};

const char* const kHead = "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: K1ZZ\r\n";

TEST(CabrilloReader, TokensAndBandsByFrequency) {
    const std::string work = CabrilloWorkText("  QSO:  14025 CW   2026-11-28 0000 K1ZZ 599 05 DL1ABC 599 14 extra more ");
    const auto t = CabrilloTokens(work, 12);
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[0], "QSO:");
    EXPECT_EQ(t[1], "14025");
    EXPECT_EQ(t[8], "DL1ABC");
    EXPECT_EQ(t[11], "extra");  // the twelfth token; the rest is not cut
    EXPECT_EQ(CabrilloTokens(work, 11).size(), 11u);
    struct Case {
        const char* freq;
        int band;
    };
    for (const Case& c : {Case{"1825", 6}, Case{"3525", 5}, Case{"7025", 4}, Case{"14025", 3}, Case{"21025", 2},
                          Case{"28025", 1}, Case{"29600", 1}, Case{"10100", 6}, Case{"18068", 6}, Case{"24890", 6},
                          Case{"50100", 6}, Case{"", 6}, Case{"7", 4}})
        EXPECT_EQ(CabrilloBand(c.freq), c.band) << c.freq;
}

TEST(CabrilloReader, WhatItReadsAndWhatItPassesOver) {
    struct Case {
        const char* what;
        std::string body;
        int qsos;
        long long junk, past;
    };
    const std::string longLine = "QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 " + std::string(5000, 'X') + " 599 14\r\n";
    static constexpr char kNul[] = "QSO: 14025 CW 2026-11-28 0001 K1ZZ 599 05 DL1\0AB 599 14\r\n";
    const std::string nul(kNul, sizeof kNul - 1);
    const Case cases[] = {
        {"END- within the first eight characters ends the log",
         "QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 DL1ABC 599 14\r\n  END-OF-LOG:\r\n"
         "QSO: 14025 CW 2026-11-28 0001 K1ZZ 599 05 DL2ABC 599 14\r\n",
         1, 0, 0},
        {"X-QSO: holds QSO: within eight characters",
         "X-QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 DL1ABC 599 14\r\n", 1, 0, 0},
        {"header and empty lines are passed over", "SOAPBOX: QSO: 14025 in the soapbox\r\n\r\nCLUB: X\r\n", 0, 0, 0},
        {"no QSO lines", "", 0, 0, 0},
        {"a third date lies past hour 48",
         "QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 DL1ABC 599 14\r\n"
         "QSO: 14025 CW 2026-11-29 0000 K1ZZ 599 05 DL2ABC 599 14\r\n"
         "QSO: 14025 CW 2026-11-30 0000 K1ZZ 599 05 DL3ABC 599 14\r\n",
         3, 0, 1},
        {"junk and over-long lines are counted", longLine + nul, 0, 2, 0},
    };
    for (const Case& c : cases) {
        CabrilloRun r;
        const CabrilloReadResult res = r.Read(kHead + c.body);
        EXPECT_TRUE(res.ok) << c.what;
        EXPECT_EQ(r.p.TotalQSOsText, std::to_string(c.qsos)) << c.what;
        EXPECT_EQ(res.junkLines, c.junk) << c.what;
        EXPECT_EQ(res.pastLastHour, c.past) << c.what;
        EXPECT_EQ(res.message.empty(), c.junk + c.past == 0) << c.what;
    }
    // The third date's QSO counts in the band total and the total, in no hour row.
    CabrilloRun r;
    r.Read(kHead + std::string(cases[4].body));
    EXPECT_EQ(r.Hour(3, 1), 1);
    EXPECT_EQ(r.Hour(3, 25), 1);
    const std::string sheet = PostBrkFileCabrillo(r.s, r.p);
    EXPECT_NE(sheet.find("\r\nTot    --    --     3 "), std::string::npos) << sheet;
}

// A log whose lines are not in the order of their dates: each line's hour comes from its own date,
// counted from the log's first day. Day-1 06:20 and 06:21 after a line of day 2 stand in hour 7 of the
// sheet, not past its 48 hours.
TEST(CabrilloReader, EachLinesDayComesFromItsOwnDate) {
    CabrilloRun r;
    const CabrilloReadResult res = r.Read(kHead + std::string("QSO: 14025 CW 2026-11-28 0600 K1ZZ 599 05 DL1ABC 599 14\r\n"
                                                             "QSO: 14025 CW 2026-11-29 1000 K1ZZ 599 05 DL2ABC 599 14\r\n"
                                                             "QSO: 14025 CW 2026-11-28 0620 K1ZZ 599 05 DL3ABC 599 14\r\n"
                                                             "QSO: 14025 CW 2026-11-28 0621 K1ZZ 599 05 DL4ABC 599 14\r\n"
                                                             "QSO: 21025 CW 2026-11-29 2359 K1ZZ 599 05 DL5ABC 599 14\r\n"));
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.pastLastHour, 0);
    EXPECT_EQ(res.message, "");
    EXPECT_EQ(r.Hour(3, 7), 3);   // day 1, 06:00 to 06:59
    EXPECT_EQ(r.Hour(3, 35), 1);  // day 2, 10:00
    EXPECT_EQ(r.Hour(2, 48), 1);  // day 2, 23:59
    EXPECT_EQ(r.p.TotalQSOsText, "5");
    // Lines of a later date first: the earliest date is still day 1.
    CabrilloRun later;
    const CabrilloReadResult res2 = later.Read(kHead + std::string("QSO: 14025 CW 2026-11-29 0100 K1ZZ 599 05 DL1ABC 599 14\r\n"
                                                                   "QSO: 14025 CW 2026-11-28 0100 K1ZZ 599 05 DL2ABC 599 14\r\n"));
    EXPECT_EQ(res2.pastLastHour, 0);
    EXPECT_EQ(later.Hour(3, 2), 1);
    EXPECT_EQ(later.Hour(3, 26), 1);
}

// The clock takes each QSO at its own date and time, whatever the order of the lines. Six QSOs on 20 m
// at 00:05, 00:10, 00:12, 00:40, 00:45 and 01:30, counted by hand with the 15-minute threshold: gaps of
// 5, 2 and 5 minutes are operating time (12 minutes, 6 QSOs in 0.2 h: 30 an hour); 28 minutes off in
// hour 1 (00:12 to 00:40) and, across the hour, 14 more there (00:45 to the hour's end) and 30 in hour 2
// (to 01:30): 42, 30, 1:12 in all. The hours after the last QSO line get none.
TEST(CabrilloReader, TheClockTakesTheQSOsInTheOrderOfTheirTimes) {
    const char* const times[] = {"0005", "0010", "0012", "0040", "0045", "0130"};
    auto line = [&](int i) {
        return std::string("QSO: 14025 CW 2026-11-28 ") + times[i] + " K1ZZ 599 05 DL" + std::to_string(i) + "ABC 599 14\r\n";
    };
    const struct {
        const char* what;
        std::vector<int> order;
    } orders[] = {{"in time order", {0, 1, 2, 3, 4, 5}},
                  {"in reverse order", {5, 4, 3, 2, 1, 0}},
                  {"shuffled", {3, 0, 5, 1, 4, 2}}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.what);
        std::string body = kHead;
        for (const int i : o.order) body += line(i);
        CabrilloRun r;
        ASSERT_TRUE(r.Read(body).ok);
        EXPECT_EQ(r.p.OffMinutesPerHour[1], 42);
        EXPECT_EQ(r.p.OffMinutesPerHour[2], 30);
        for (int h = 3; h <= 48; ++h) EXPECT_EQ(r.p.OffMinutesPerHour[h], 0) << h;
        EXPECT_FLOAT_EQ(r.s.score.OnTimeByBandMode[3], 12.0f);
        EXPECT_EQ(r.s.score.OnTimeMinutes, 12);
        const std::string sheet = PostBrkFileCabrillo(r.s, r.p);
        auto lineOf = [&sheet](const std::string& head) {
            const std::size_t at = sheet.find("\r\n" + head);
            return at == std::string::npos ? std::string() : sheet.substr(at + 2, sheet.find("\r\n", at + 2) - at - 2);
        };
        EXPECT_EQ(lineOf(" 0 ").substr(lineOf(" 0 ").size() - 4), "  42");
        EXPECT_EQ(lineOf(" 1 ").substr(lineOf(" 1 ").size() - 4), "  30");
        EXPECT_EQ(lineOf("Tot").substr(lineOf("Tot").size() - 5), " 1:12");
        auto words = [](const std::string& text) {
            std::istringstream in(text);
            std::vector<std::string> w;
            for (std::string t; in >> t;) w.push_back(t);
            return w;
        };
        // 10, 15, 20, 40, 80 and 160 m, then the overall figure.
        EXPECT_EQ(words(lineOf("Hrs")), (std::vector<std::string>{"Hrs", "--", "--", "0:12", "--", "--", "--", "0:12"}));
        EXPECT_EQ(words(lineOf("Q/H")), (std::vector<std::string>{"Q/H", "--", "--", "30", "--", "--", "--", "30"}));
    }
}

TEST(CabrilloReader, ReadErrorWritesNothing) {
    CabrilloRun r;
    r.s.log.LogFilePath = r.dir.File("missing.LOG");
    const CabrilloReadResult res = PostReadFileCabrillo(r.s, r.p);
    EXPECT_FALSE(res.ok);
    EXPECT_NE(res.message.find("missing.LOG"), std::string::npos);
}

TEST(CabrilloReader, RateSheetOfARivalOverTwoDates) {
    SheetFixture f;
    const std::string path = f.dir.File("rival-2days.LOG");
    WriteFileBytes(path, ReadFileBytes(FixturePath("postcontest/rival-2days.LOG")));
    f.s.log.LogFilePath = path;
    PostContest& d = f.Dialog(&DefaultPostWriters());
    ASSERT_TRUE(d.Form_Load());
    d.CmdOK_Click();
    ASSERT_TRUE(d.failures.empty());
    std::string got = f.Output("BRK");
    // The sheet names the file it read; the golden file was made in a folder of its own.
    const std::string line = "File: " + path;
    const std::size_t at = got.find(line);
    ASSERT_NE(at, std::string::npos);
    got.replace(at, line.size(), "File: rival-2days.LOG");
    ExpectGolden("rival-2days.BRK", got);
}

}  // namespace
}  // namespace zob::test
