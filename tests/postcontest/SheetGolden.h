// Golden files of the post-contest sheets: a comparison that names the first differing line and
// column, and the fixture logs the sheets are made from.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "postcontest/PostFixture.h"
#include "state/FixedTables.h"

namespace zob::test {

// Empty when equal; else the first differing line and column with both lines.
inline std::string FirstDifference(const std::string& want, const std::string& got) {
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    if (i == want.size() && i == got.size()) return "";
    const std::size_t lineStart = want.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t from = lineStart == std::string::npos || i == 0 ? 0 : lineStart + 1;
    const long line = 1 + std::count(want.begin(), want.begin() + static_cast<long>(from), '\n');
    auto lineAt = [from](const std::string& t) {
        const std::size_t end = t.find('\n', from);
        return from > t.size() ? std::string("<end of file>") : t.substr(from, end == std::string::npos ? end : end - from);
    };
    return "line " + std::to_string(line) + ", column " + std::to_string(i - from + 1) + "\n  want: [" + lineAt(want) +
           "]\n  got:  [" + lineAt(got) + "]";
}

// Compares `got` with tests/fixtures/postcontest/golden/<name>. ZOB_WRITE_GOLDEN=1 writes a missing
// golden file instead (to be read line by line against the file's rules before it is kept).
inline void ExpectGoldenFile(const std::string& name, const std::string& got) {
    const std::string path = FixturePath("postcontest/golden/" + name);
    std::string want;
    try {
        want = ReadFileBytes(path);
    } catch (const std::exception&) {
        if (std::getenv("ZOB_WRITE_GOLDEN")) {
            WriteFileBytes(path, got);
            return;
        }
        ADD_FAILURE() << "no golden file " << path;
        return;
    }
    const std::string diff = FirstDifference(want, got);
    EXPECT_TRUE(diff.empty()) << name << ": " << diff;
}

// A sheet: tests/fixtures/postcontest/golden/sheets/<name>.
inline void ExpectGolden(const std::string& name, const std::string& got) { ExpectGoldenFile("sheets/" + name, got); }

// Date codes: 28 and 29 November 2026.
inline constexpr Int16 kNov28 = 11286, kNov29 = 11296;

inline RawQso D(Int16 date, Int16 time, Int16 bm, const std::string& call, const std::string& mult, Int16 hisNr,
                const std::string& pts, Int16 myNr = 0, const std::string& name = "") {
    RawQso q = Q(time, bm, call, mult, hisNr, pts, date);
    q.myNr = myNr;
    q.name = name;
    return q;
}

// CQ WW CW from the USA, two dates: countries and zones on three bands, a "*" country, zone 41.
inline std::vector<RawQso> CQWWGolden() {
    return {D(kNov28, 0, 3, "K1AA", "K", 5, "1"),       D(kNov28, 2, 3, "VE3AA", "VE", 4, "2"),
            D(kNov28, 4, 3, "OE1X", "OE", 15, "3"),     D(kNov28, 6, 3, "YA1X", "YA", 21, "3"),
            D(kNov28, 8, 3, "KL7X", "KL", 1, "3"),      D(kNov28, 10, 3, "KH6X", "KH6", 31, "3"),
            D(kNov28, 30, 2, "OE2X", "OE", 15, "3"),    D(kNov28, 32, 2, "YA2X", "YA", 21, "3"),
            D(kNov28, 34, 2, "4U1VIC", "4U1V", 15, "3"), D(kNov28, 36, 2, "KG4AA", "KG4", 8, "3"),
            D(kNov28, 100, 4, "OE3X", "OE", 15, "3"),   D(kNov28, 102, 4, "YA3X", "YA", 21, "3"),
            D(kNov28, 104, 4, "KL7Y", "KL", 1, "3"),    D(kNov28, 106, 4, "K2AA", "K", 4, "0"),
            D(kNov28, 200, 4, "KH6Y", "KH6", 41, "3"),  D(kNov29, 10, 3, "VE3BB", "VE", 5, "2")};
}

// PA QSO Party from outside the state, both modes: 20 m CW 4 x 1.5 and phone 3 x 1, 40 m CW 3 x 1.5,
// 80 m CW 3 x 2 and phone 2 x 1; 21.5 points, a county of its own for each of the first ten QSOs.
inline std::vector<RawQso> PAQPMixedLog() {
    std::vector<RawQso> q;
    struct Run {
        Int16 bm;
        int qsos;
        const char* points;
    };
    int n = 0;
    for (const Run& r : {Run{3, 4, "3"}, Run{11, 3, "1"}, Run{4, 3, "3"}, Run{5, 3, "2"}, Run{13, 2, "1"}})
        for (int k = 0; k < r.qsos; ++k, ++n)
            q.push_back(D(kNov28, static_cast<Int16>(1600 + 2 * n), r.bm, "W" + std::to_string(n) + "XX",
                          " " + std::to_string(n < 10 ? n + 1 : 1), static_cast<Int16>(n + 1), r.points,
                          static_cast<Int16>(n + 1)));
    return q;
}

struct SheetFixture : PostFixture {
    SheetFixture() {
        FillBandNames(s);
        s.win.CurrentUserProfile = 1;
        UserProfileRecord& u = s.settings.UserProfile[1];
        u.Callsign = "N8ZZ";
        u.Operators = "N8ZZ";
        u.Name = "Pat Operator";
        u.Address = "1 Main St";
        u.City = "Akron OH 44301";
        u.Country = "USA";
        u.Club = "Marovia Contest Club";
        u.Rig = "Transceiver 100 W";
        u.Ant = "Dipole";
        SettingsData& set = s.settings;
        set.ExchangeARRLMult = "OH";
        set.ExchangeZOBMult = "SUMM";
        set.ExchangeCQWWMult = "05";
        set.ExchangeSprintName = "PAT";
        set.ExchangeSprintMult = "OH";
        set.ExchangeSSPrec = "A";
        set.ExchangeSSCall = "N8ZZ";
        set.ExchangeSSCheck = "75";
        set.ExchangeSSSection = "OH";
        set.ExchangeAAMult = "45";
        set.ExchangePAQPMult = "OH";
        set.ExchangeNAQPName = "PAT";
        set.ExchangeNAQPMult = "OH";
        set.ExchangeNEQPMult = "OH";
        set.ExchangeGeneric = "599 #";
        set.ExchangeCWOName = "PAT";
    }
    // Loads the log into the dialog with the real writers, ticks the normal files and runs OK.
    void Run(const std::string& header, const std::vector<RawQso>& qsos, int length, const std::string& name) {
        WriteLog(header, qsos, length, name);
        PostContest& d = Dialog(&DefaultPostWriters());
        ASSERT_TRUE(d.Form_Load());
        d.CheckNormalFiles.value = 1;
        d.CmdOK_Click();
        ASSERT_TRUE(d.failures.empty()) << d.failures.front();
    }
    std::string Output(const std::string& ext) const { return ReadFileBytes(p.OutputBaseName + "." + ext); }
};

}  // namespace zob::test
