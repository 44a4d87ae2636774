// The dupe sheets and the listing's multiplier marks on small logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "postcontest/ListingSheets.h"
#include "postcontest/SheetGolden.h"

namespace zob::test {
namespace {

// The pass over a log, with no file written.
struct Pass : SheetFixture {
    // Runs the whole pass: the log is written first, because the form reads it on load, and the OK
    // click then fills the state that Sheets() reads. A failed ASSERT_TRUE leaves only Load, so
    // the calling test goes on and its own checks fail too.
    void Load(const std::string& header, const std::vector<RawQso>& qsos, int length) {
        WriteLog(header, qsos, length);
        PostContest& d = Dialog();
        ASSERT_TRUE(d.Form_Load());
        d.CmdOK_Click();
    }
    // Call it after Load. The map keys sheets by extension and iterates in byte order, which the
    // golden test below relies on.
    std::map<std::string, std::string> Sheets() {
        std::map<std::string, std::string> m;
        for (auto& [ext, bytes] : PostDupeFiles(s)) m[ext] = bytes;
        return m;
    }
};

// Entry i gets i as its second field, so entries differ even where the call repeats; country K,
// zone 5 and the received "1" are the same for each.
std::vector<RawQso> Calls(const std::vector<std::string>& calls, Int16 bm) {
    std::vector<RawQso> q;
    for (std::size_t i = 0; i < calls.size(); ++i)
        q.push_back(D(kNov28, static_cast<Int16>(i), bm, calls[i], "K", 5, "1"));
    return q;
}

// The calls go in backwards, so the expected text also proves the sorting. Each call fills ten
// columns; seven make a full line with no empty line after it, and the eighth starts a new one.
TEST(DupeSheets, OneSheetPerWorkedBandModeSevenCallsALine) {
    Pass p7, p8;
    p7.Load(HeaderBytes(1, "WW CW", '2'), Calls({"K7", "K6", "K5", "K4", "K3", "K2", "K1"}, 3), 60);
    const auto seven = p7.Sheets();
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_EQ(seven.at("20C"), "K1        K2        K3        K4        K5        K6        K7        \r\n");
    p8.Load(HeaderBytes(1, "WW CW", '2'), Calls({"K7", "K6", "K5", "K4", "K3", "K2", "K1", "K0"}, 3), 60);
    EXPECT_EQ(p8.Sheets().at("20C"),
              "K0        K1        K2        K3        K4        K5        K6        \r\nK7        \r\n");
}

// A dupe stays on the sheet, so W1AW stands twice, while the void entry is left out even in lower
// case.
TEST(DupeSheets, VoidDupesAndBandModesOutsideTheSheets) {
    Pass p;
    std::vector<RawQso> q = Calls({"W1AW", "void", "K1AA", "W1AW"}, 3);
    q.push_back(D(kNov28, 10, 20, "N1XX", "K", 5, "1"));  // outside 1..16: on no sheet
    q.push_back(D(kNov28, 11, 7, "N2XX", "K", 5, "1"));
    p.Load(HeaderBytes(1, "WW CW", '2'), q, 60);
    const auto sheets = p.Sheets();
    EXPECT_EQ(sheets.at("20C"), "K1AA      W1AW      W1AW      \r\n");
    EXPECT_EQ(sheets.at("6mC"), "N2XX      \r\n");
    // Sweepstakes: one sheet of every entry, the VOID one too.
    Pass ss;
    ss.Load(HeaderBytes(1, "SS9CW", '1'), Calls({"W1AW", "void", "K1AA"}, 3), 60);
    const auto dup = ss.Sheets();
    ASSERT_EQ(dup.size(), 1u);
    // Lower-case "void" comes after W1AW because the order goes by character codes, where capitals
    // precede small letters.
    EXPECT_EQ(dup.at("DUP"), "K1AA      W1AW      void      \r\n");
}

// Whole sheets against golden files: exactly the listed sheets, each equal to its file.
TEST(DupeSheets, GoldenSheets) {
    const std::vector<std::string> eight = {"K7", "K6", "K5", "K4", "K3", "K2", "K1", "K0"};
    std::vector<RawQso> mixed = Calls({"W1AW", "VOID", "K1AA", "W1AW"}, 3);
    mixed.push_back(D(kNov28, 10, 20, "N1XX", "K", 5, "1"));  // outside 1..16
    mixed.push_back(D(kNov28, 11, 7, "N2XX", "K", 5, "1"));
    // Phone is the CW number plus 8: 12 is 4 + 8, 40 m phone, hence "40S"; the 6 below is 160 m
    // CW, hence "16C".
    mixed.push_back(D(kNov28, 12, 12, "N3XX", "K", 5, "1"));
    mixed.push_back(D(kNov28, 13, 6, "N4XX", "K", 5, "1"));
    mixed.push_back(D(kNov28, 14, 6, "  N5XX", "K", 5, "1"));  // stored with leading blanks
    const struct {
        std::string name, id;
        char digit;
        std::vector<RawQso> qsos;
        std::vector<std::string> exts;
    } cases[] = {
        {"dupes7", "WW CW", '2', Calls({eight.begin(), eight.end() - 1}, 3), {"20C"}},
        {"dupes8", "WW CW", '2', Calls(eight, 3), {"20C"}},
        {"dupes-mixed", "WW CW", '2', mixed, {"6mC", "16C", "20C", "40S"}},
        {"dupes-ss", "SS9CW", '1', Calls({"W1AW", "VOID", "K1AA", "W1AW"}, 3), {"DUP"}},
    };
    for (const auto& c : cases) {
        Pass p;
        p.Load(HeaderBytes(1, c.id, c.digit), c.qsos, 60);
        const auto sheets = p.Sheets();
        std::vector<std::string> exts;
        for (const auto& [ext, bytes] : sheets) exts.push_back(ext);
        // The map yields 16C, 20C, 40S, 6mC, so the expected list is sorted the same way before
        // comparing; a missing or extra sheet then fails here.
        std::vector<std::string> want = c.exts;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(exts, want) << c.name;
        for (const auto& [ext, bytes] : sheets) ExpectGolden(c.name + "." + ext, bytes);
    }
}

TEST(DupeSheets, WPXPrefixSheetAndContestsWithoutSheets) {
    for (int n : {15, 16}) {
        Pass p;
        std::vector<RawQso> q;
        for (int i = 0; i < n; ++i)
            q.push_back(D(kNov28, static_cast<Int16>(i), 3, "K" + std::to_string(i) + "A", "K" + std::to_string(i), 5, "1"));
        p.Load(HeaderBytes(1, "WP CW", '2'), q, 60);
        // The returned listing is dropped: the call is made for its effect on the state, and so
        // comes before Sheets().
        PostAscFile(p.s, p.p);
        const std::string pfx = p.Sheets().at("PFX");
        const std::size_t first = pfx.find("\r\n");
        // Fifteen prefixes of five columns fill 75, and the line end makes 77. A sixteenth adds a
        // line of 5 + 2 = 7 bytes.
        EXPECT_EQ(first, 75u) << n;
        EXPECT_EQ(pfx.size(), n == 15 ? 77u : 77u + 7u) << n;
        ExpectGolden("wpx" + std::to_string(n) + ".PFX", pfx);
    }
    for (const char* id : {"NECW ", "GENCW"}) {
        Pass p;
        // The scripted answer must be in place before Load runs the pass.
        if (std::string(id) == "GENCW") p.prompt.Answer(MsgResult::No);
        p.Load(HeaderBytes(1, id, '1'), Calls({"W1AW"}, 3), 60);
        EXPECT_TRUE(p.Sheets().empty()) << id;
    }
}

TEST(Listing, CQWWCountryPerBandZoneTextsAndTenLineBlocks) {
    Pass p;
    std::vector<RawQso> q = {D(kNov28, 0, 3, "OE1X", "OE", 7, "3"), D(kNov28, 1, 11, "OE2X", "OE", 7, "3"),
                             D(kNov28, 2, 3, "OE3X", "OE", 41, "3")};
    // These bring the log to 25 QSOs, on 40 m so that they leave the 20 m marks alone.
    for (int i = 0; i < 22; ++i) q.push_back(D(kNov28, static_cast<Int16>(3 + i), 4, "K" + std::to_string(i), "K", 5, "1"));
    p.Load(HeaderBytes(1, "WW CW", '2'), q, 60);
    const std::string asc = PostAscFile(p.s, p.p);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = asc.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(asc.substr(at, end - at));
    // 25 QSO lines and two blank ones, at index 10 and 21, after each full ten; the last five get
    // none after them.
    ASSERT_EQ(lines.size(), 25u + 2u);
    // The country on 20 m CW, then 20 m phone (one band): shown once; zone 7 as "07"; zone 41 blank.
    EXPECT_NE(lines[0].find("OE    07 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("            3"), std::string::npos) << lines[1];
    // Zone 41 is still printed as received, after the 599; only the multiplier columns stay blank.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 22), "599   41             3") << lines[2];
    EXPECT_TRUE(lines[10].empty());
    EXPECT_TRUE(lines[21].empty());
    EXPECT_FALSE(lines.back().empty());
}

}  // namespace
}  // namespace zob::test
