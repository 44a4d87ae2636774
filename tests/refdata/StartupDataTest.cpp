// The delivered data/zobwin126.dat against the rules its readers rely on: counts, the home
// state in row 5, Sprint's non-multiplier in row 11, names that fit their cells, accepted forms that
// name one multiplier each, fillers that no exchange can match, and maps whose names do not overlap.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "contests/ContestSetup.h"
#include "refdata/DataFile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob {

namespace {

constexpr int Cell = 120;  // one Fixedsys 9 character, twips
constexpr int Line = 225;

class Delivered : public ::testing::Test {
  protected:
    void SetUp() override {
        st = MakeProgramState();
        st->log.AppDir = ZOB_DATA_DIR;
        FakePlatform fake;
        Platform p = fake.Get();
        LoadDataFile(*st, p);
        ASSERT_TRUE(fake.prompt.shown.empty());
    }
    void Setup(Int16 contest, bool inState = false) {
        st->contest.ContestType = contest;
        st->contest.InState = inState;
        SetupContestOnLoad(*st);
    }
    std::unique_ptr<ProgramState> st;
};

bool HasLetterOrDigit(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return false;
}

// Every accepted form names one row only: a form found in two rows would always count the first.
template <typename Table>
void ExpectFormsUnique(const Table& t, int rows, std::initializer_list<int> cols, const char* what) {
    std::map<std::string, int> seen;
    for (int i = 1; i <= rows; ++i)
        for (int c : cols) {
            const std::string& f = t(i, c);
            if (f == "@") continue;
            auto [it, fresh] = seen.emplace(f, i);
            EXPECT_TRUE(fresh || it->second == i)
                << what << ": \"" << f << "\" in rows " << it->second << " and " << i;
        }
}

struct Heading {
    std::string text;
    int x, y;
};

// The headings of the multiplier maps (home contest, Sprint, SS, NAQP, ARRL, 10 m); the band maps' (NAQP,
// ARRL, 10 m) "VE" and "NA" stand 200 twips further right than the call-area maps'.
std::vector<Heading> Headings(bool bandMap, bool withNA, int y3) {
    std::vector<Heading> h = {{"1", 240, 0},  {"2", 720, 0},    {"4", 1200, 0}, {"5", 1680, 0},
                              {"6", 2160, 0}, {"7", 2640, 0},   {"8", 3060, 0}, {"0", 3540, 0},
                              {"3", 720, y3}, {"9", 3060, 1125}};
    h.push_back({"VE", bandMap ? 4220 : 4020, 0});
    if (withNA) h.push_back({"NA", bandMap ? 5020 : 4820, 0});
    return h;
}

struct Ink {
    int x0, x1, y;
    std::string what;
};

// Checks that no character drawn on a map lands on another: each entry is "$" at X and its name from
// X + 120 (the worked and needed passes together), each heading its text at its place.
void ExpectLegibleMap(const std::vector<std::string>& names, const Arr<Int16, 1, 72>* x72,
                      const Arr<Int16, 1, 72>* y72, const std::vector<int>& xs, const std::vector<int>& ys,
                      const std::vector<Heading>& heads, int maxBottom, const char* map) {
    (void)x72;
    (void)y72;
    std::vector<Ink> ink;
    for (const auto& h : heads)
        ink.push_back({h.x, h.x + Cell * static_cast<int>(h.text.size()), h.y, "heading " + h.text});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        int len = static_cast<int>(names[i].size());
        EXPECT_GE(xs[i], 0) << map << " " << names[i];
        EXPECT_GE(ys[i], Line) << map << " " << names[i] << " stands on the heading line";
        EXPECT_LE(xs[i] + Cell * (len + 1), 5440)
            << map << " " << names[i] << " past the window's right edge";
        EXPECT_LE(ys[i] + Line, maxBottom) << map << " " << names[i] << " below the window";
        EXPECT_EQ(ys[i] % Line, 0) << map << " " << names[i] << " between text lines";
        ink.push_back({xs[i], xs[i] + Cell * (len + 1), ys[i], names[i]});
    }
    for (std::size_t a = 0; a < ink.size(); ++a)
        for (std::size_t b = a + 1; b < ink.size(); ++b)
            if (ink[a].y == ink[b].y && ink[a].x0 < ink[b].x1 && ink[b].x0 < ink[a].x1)
                ADD_FAILURE() << map << ": " << ink[a].what << " and " << ink[b].what << " overlap at y "
                              << ink[a].y;
}

}  // namespace

TEST_F(Delivered, EverySectionOnce) {
    std::string text = test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat");
    int count = 0;
    const DataSection* s = DataSections(count);
    for (int i = 0; i < count; ++i) {
        std::string line = std::string(s[i].Header) + "\r\n";
        auto first = text.find(line);
        EXPECT_NE(first, std::string::npos) << s[i].Header;
        EXPECT_EQ(text.find(line, first + 1), std::string::npos) << s[i].Header << " twice";
    }
}

TEST_F(Delivered, HomeContestInState) {
    Setup(ZOB, true);
    EXPECT_EQ(st->ref.ZOBMults(5, 1), "MV");
    for (int i = 1; i <= 58; ++i) {
        EXPECT_LE(st->ref.ZOBMults(i, 1).size(), 3u) << i;
        EXPECT_LE(st->ref.ZOBCounties(i, 1).size(), 5u) << i;  // county list cell
    }
    ExpectFormsUnique(st->ref.ZOBMults, 58, {1, 2, 3}, "home states");
    // A home county is looked for first: no county form may also be a state's.
    std::set<std::string> states;
    for (int i = 1; i <= 58; ++i)
        for (int c = 1; c <= 3; ++c) states.insert(st->ref.ZOBMults(i, c));
    for (int i = 1; i <= 58; ++i)
        for (int c = 1; c <= 3; ++c)
            if (st->ref.ZOBCounties(i, c) != "@") {
                EXPECT_EQ(states.count(st->ref.ZOBCounties(i, c)), 0u) << i;
            }
}

TEST_F(Delivered, HomeContestCountiesOutOfState) {
    Setup(ZOB, false);
    for (int i = 1; i <= 58; ++i) {
        EXPECT_EQ(st->ref.ZOBMults(i, 1).size(), 4u) << "grid cell of 6 keeps a gap: " << i;
        for (int c = 1; c <= 3; ++c) {
            const std::string& f = st->ref.ZOBMults(i, c);
            EXPECT_TRUE(f == "@" || (f.size() >= 4 && f.size() <= 5 && HasLetterOrDigit(f)))
                << "typed forms are cut to 5: " << f;
        }
    }
    ExpectFormsUnique(st->ref.ZOBMults, 58, {1, 2, 3}, "Marovia counties");
}

TEST_F(Delivered, Pennsylvania) {
    Setup(PAQP);
    for (int i = 1; i <= 67; ++i) {
        EXPECT_EQ(st->ref.PAQPMults(i, 1).size(), 3u) << i;
        for (int c = 2; c <= 3; ++c) EXPECT_LE(st->ref.PAQPMults(i, c).size(), 5u) << i;
    }
    ExpectFormsUnique(st->ref.PAQPMults, 67, {1, 2, 3}, "PA");
}

// A run reads the data file once and sets up a table for every log and every post-contest pass: the
// second and later set-ups of a contest, with any other contest's between them, give the forms the first
// gave. Column 4 of a table is its worked flag and is left out.
TEST_F(Delivered, EverySetupOfARunGivesTheSameForms) {
    struct Row {
        const char* what;
        Int16 contest;
        bool inState;
        std::function<std::vector<std::string>(const ReferenceTables&)> forms;
    };
    auto cells = [](const auto& t, int rows, std::initializer_list<int> cols) {
        std::vector<std::string> v;
        for (int i = 1; i <= rows; ++i)
            for (int c : cols) v.push_back(t(i, c));
        return v;
    };
    const Row rows[] = {
        {"home contest in state", ZOB, true,
         [&](const ReferenceTables& r) {
             auto v = cells(r.ZOBMults, 58, {1, 2, 3});
             for (const std::string& c : cells(r.ZOBCounties, 58, {1, 2, 3})) v.push_back(c);
             return v;
         }},
        {"home contest out of state", ZOB, false, [&](const ReferenceTables& r) { return cells(r.ZOBMults, 58, {1, 2, 3}); }},
        {"Pennsylvania", PAQP, false, [&](const ReferenceTables& r) { return cells(r.PAQPMults, 67, {1, 2, 3}); }},
        {"New England", NEQP, false, [&](const ReferenceTables& r) { return cells(r.NEQPMults, 67, {1, 2, 3}); }},
        {"Sweepstakes", Sweepstakes, false, [&](const ReferenceTables& r) { return cells(r.SSMults, 83, {1, 2, 3}); }},
        {"Sprint", Sprint, false, [&](const ReferenceTables& r) { return cells(r.SprintMults, 72, {1}); }},
        {"NAQP", NAQP, false, [&](const ReferenceTables& r) { return cells(r.NAQPMults, 72, {0}); }},
        {"ARRL DX", ARRLDX, false, [&](const ReferenceTables& r) { return cells(r.ARRLMults, 63, {0}); }},
        {"ARRL 10", ARRL10, false, [&](const ReferenceTables& r) { return cells(r.TenMults, 65, {0}); }},
    };
    std::vector<std::vector<std::string>> first;
    for (const Row& r : rows) {
        Setup(r.contest, r.inState);
        first.push_back(r.forms(st->ref));
    }
    for (int round = 2; round <= 3; ++round)
        for (std::size_t k = 0; k < std::size(rows); ++k) {
            Setup(rows[k].contest, rows[k].inState);
            EXPECT_EQ(rows[k].forms(st->ref), first[k]) << rows[k].what << ", set-up " << round;
        }
    // The forms of the Help's example are there after the last set-up as after the first.
    Setup(PAQP);
    EXPECT_EQ(st->ref.PAQPMults(2, 1), "ALL");
    EXPECT_EQ(st->ref.PAQPMults(2, 2), "ALLEG");
}

TEST_F(Delivered, NewEngland) {
    Setup(NEQP);
    for (int i = 1; i <= 67; ++i) {
        const std::string& e = st->ref.NEQPMults(i, 3);
        ASSERT_EQ(e.size(), 9u) << i;
        EXPECT_EQ(st->ref.NEQPMults(i, 1), e.substr(0, 5));
        EXPECT_EQ(st->ref.NEQPMults(i, 2), e.substr(6, 3));
    }
    ExpectFormsUnique(st->ref.NEQPMults, 67, {1, 2}, "NEQP");
}

TEST_F(Delivered, Sweepstakes) {
    Setup(Sweepstakes);
    // Today's 85 sections: the data file's 83 rows, of which one holds NB, NS and PE.
    ASSERT_EQ(st->ref.SSRowCount, 85);
    const int rows = st->ref.SSRowCount;
    std::set<std::string> shortForms;
    for (int i = 1; i <= rows; ++i) {
        EXPECT_LE(st->ref.SSMults(i, 1).size(), 3u) << i;
        EXPECT_EQ(st->ref.SSShortForms[i].size(), 2u) << i;
        EXPECT_TRUE(shortForms.insert(st->ref.SSShortForms[i]).second) << st->ref.SSShortForms[i];
    }
    ExpectFormsUnique(st->ref.SSMults, rows, {1, 2, 3}, "SS");
    // Today's sections are all accepted, each a row of its own.
    std::set<std::string> forms;
    for (int i = 1; i <= rows; ++i)
        for (int c = 1; c <= 3; ++c) forms.insert(st->ref.SSMults(i, c));
    for (const char* s :
         {"NB",  "NS",  "PE",  "NL",  "QC",  "ONE", "ONN", "ONS", "GH", "MB",  "SK",  "AB",  "BC", "TER",
          "EMA", "WMA", "NLI", "MDC", "WCF", "SFL", "NFL", "PR",  "VI", "PAC", "SJV", "EWA", "AK"})
        EXPECT_EQ(forms.count(s), 1u) << s;
    struct Row {
        const char* first;
        const char* second;  // "@": none
        const char* shortForm;
    };
    // NB keeps the joint row and its short form, which older logs hold; NL/NF and TER/NT are one section.
    for (const Row& r : {Row{"NB", "@", "MR"}, Row{"NS", "@", "NS"}, Row{"PE", "@", "PE"}, Row{"NL", "NF", "NL"},
                         Row{"TER", "NT", "TR"}}) {
        int row = 0;
        for (int i = 1; i <= rows; ++i)
            if (st->ref.SSMults(i, 1) == r.first) row = i;
        ASSERT_NE(row, 0) << r.first;
        EXPECT_EQ(st->ref.SSMults(row, 2), r.second) << r.first;
        EXPECT_EQ(st->ref.SSShortForms[row], r.shortForm) << r.first;
        EXPECT_EQ(st->ref.SSMults(row, 4), "N") << r.first;
    }
    // The set-up of the next log splits the same rows again.
    Setup(Sweepstakes);
    EXPECT_EQ(st->ref.SSRowCount, 85);
    EXPECT_EQ(st->ref.SSMults(84, 1), "NS");
    EXPECT_EQ(st->ref.SSMults(85, 1), "PE");
}

TEST_F(Delivered, SprintNAQPTenARRL) {
    EXPECT_EQ(st->ref.SprintMults(11, 1), "DX");
    std::set<std::string> sprint, naqp;
    for (int i = 1; i <= 72; ++i) {
        EXPECT_LE(st->ref.SprintMults(i, 1).size(), 3u);
        EXPECT_LE(st->ref.NAQPMults(i, 0).size(), 3u);
        EXPECT_TRUE(sprint.insert(st->ref.SprintMults(i, 1)).second) << st->ref.SprintMults(i, 1);
        EXPECT_TRUE(naqp.insert(st->ref.NAQPMults(i, 0)).second) << st->ref.NAQPMults(i, 0);
    }
    int tenFillers = 0, arrlFillers = 0;
    std::set<std::string> ten, arrl;
    for (int i = 1; i <= 65; ++i) {
        const std::string& t = st->ref.TenMults(i, 0);
        EXPECT_EQ(t.size(), 2u) << i;
        EXPECT_TRUE(ten.insert(t).second) << t;
        if (!HasLetterOrDigit(t)) {
            ++tenFillers;
            EXPECT_LT(st->ref.TenMapX[i], 0) << "a filler is not drawn in the window";
        }
    }
    for (int i = 1; i <= 63; ++i) {
        const std::string& a = st->ref.ARRLMults(i, 0);
        EXPECT_TRUE(arrl.insert(a).second) << a;
        if (!HasLetterOrDigit(a)) {
            ++arrlFillers;
            EXPECT_LT(st->ref.ARRLMapX[i], 0);
        }
    }
    EXPECT_EQ(tenFillers, 1);   // 50 states, DC and 13 Canadian: 64 of 65
    EXPECT_EQ(arrlFillers, 1);  // 48 states, DC and 13 Canadian: 62 of 63
    // US/VE window: the display positions are 1..63, each once.
    std::set<int> positions;
    for (int i = 1; i <= 63; ++i) positions.insert(st->ref.ARRLUSVEMultOrder(i, 2));
    EXPECT_EQ(positions.size(), 63u);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), 63);
}

TEST_F(Delivered, MapsAreLegible) {
    Setup(ZOB, true);
    std::vector<std::string> zob, sprint, naqp;
    std::vector<int> zx, zy, x72, y72;
    for (int i = 1; i <= 72; ++i) {
        x72.push_back(st->ref.ZOBMapX[i]);
        y72.push_back(st->ref.ZOBMapY[i]);
        if (i <= 58) {
            zob.push_back(st->ref.ZOBMults(i, 1));
            zx.push_back(st->ref.ZOBMapX[i]);
            zy.push_back(st->ref.ZOBMapY[i]);
        }
        // Sprint row 11 is never drawn while needed, and it never becomes worked.
        sprint.push_back(i == 11 ? "" : st->ref.SprintMults(i, 1));
        naqp.push_back(st->ref.NAQPMults(i, 0));
    }
    ExpectLegibleMap(zob, nullptr, nullptr, zx, zy, Headings(false, false, 900), 2475, "home contest");
    ExpectLegibleMap(sprint, nullptr, nullptr, x72, y72, Headings(false, true, 900), 2475, "Sprint");
    ExpectLegibleMap(naqp, nullptr, nullptr, x72, y72, Headings(true, true, 900), 2475, "NAQP");

    Setup(Sweepstakes);
    std::vector<std::string> ss;
    std::vector<int> sx, sy;
    for (int i = 1; i <= st->ref.SSRowCount; ++i) {
        ss.push_back(st->ref.SSMults(i, 1));
        sx.push_back(st->ref.SSMapX[i]);
        sy.push_back(st->ref.SSMapY[i]);
    }
    ExpectLegibleMap(ss, nullptr, nullptr, sx, sy, Headings(false, false, 1575), 2925, "SS");

    std::vector<std::string> ten, arrl;
    std::vector<int> tx, ty, ax, ay;
    for (int i = 1; i <= 65; ++i) {
        bool filler = !HasLetterOrDigit(st->ref.TenMults(i, 0));
        ten.push_back(filler ? "" : st->ref.TenMults(i, 0));
        tx.push_back(st->ref.TenMapX[i]);
        ty.push_back(st->ref.TenMapY[i]);
    }
    for (int i = 1; i <= 63; ++i) {
        bool filler = !HasLetterOrDigit(st->ref.ARRLMults(i, 0));
        arrl.push_back(filler ? "" : st->ref.ARRLMults(i, 0));
        ax.push_back(st->ref.ARRLMapX[i]);
        ay.push_back(st->ref.ARRLMapY[i]);
    }
    ExpectLegibleMap(ten, nullptr, nullptr, tx, ty, Headings(true, false, 900), 2475, "10 m");
    // The ARRL DX map window is 2700 twips high with its title bar.
    ExpectLegibleMap(arrl, nullptr, nullptr, ax, ay, Headings(true, false, 900), 2250, "ARRL DX");
}

TEST_F(Delivered, CWPatterns) {
    const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *";
    for (int i = 1; i <= 42; ++i) {
        const std::string& p = st->ref.CWCharacters[i];
        ASSERT_FALSE(p.empty()) << chars[i - 1];
        for (char c : p) EXPECT_TRUE(c == '0' || c == '1' || c == '2' || c == '3') << chars[i - 1];
    }
    EXPECT_EQ(st->ref.CWCharacters[1], "13");       // A
    EXPECT_EQ(st->ref.CWCharacters[17], "3313");    // Q
    EXPECT_EQ(st->ref.CWCharacters[27], "13333");   // 1
    EXPECT_EQ(st->ref.CWCharacters[36], "33333");   // 0
    EXPECT_EQ(st->ref.CWCharacters[37], "331133");  // ,
    EXPECT_EQ(st->ref.CWCharacters[38], "131313");  // .
    EXPECT_EQ(st->ref.CWCharacters[39], "31131");   // /
    EXPECT_EQ(st->ref.CWCharacters[40], "113311");  // ?
    EXPECT_EQ(st->ref.CWCharacters[41], "0");       // space
    EXPECT_EQ(st->ref.CWCharacters[42], "2");       // * short space
}

TEST_F(Delivered, BandFrequenciesInTheirBands) {
    // BandModeIndex -> band edges in kHz (the widest amateur allocations); 20 and 24 have no band.
    const std::pair<int, int> band[] = {{28000, 29700}, {21000, 21450}, {14000, 14350}, {7000, 7300},
                                        {3500, 4000},   {1800, 2000},   {50000, 54000}, {144000, 148000}};
    for (int i = 1; i <= 8; ++i) {
        for (int bm : {i, i + 8}) {
            EXPECT_GE(st->radio.Radio1BandFreq[bm], band[i - 1].first) << bm;
            EXPECT_LE(st->radio.Radio1BandFreq[bm], band[i - 1].second) << bm;
        }
    }
    const std::pair<int, int> warc[] = {{24890, 24990}, {18068, 18168}, {10100, 10150}};
    for (int i = 0; i < 3; ++i)
        for (int bm : {17 + i, 21 + i}) {
            EXPECT_GE(st->radio.Radio1BandFreq[bm], warc[i].first) << bm;
            EXPECT_LE(st->radio.Radio1BandFreq[bm], warc[i].second) << bm;
        }
    for (int i = 1; i <= 8; ++i)
        EXPECT_LT(st->radio.Radio1BandFreq[i], st->radio.Radio1BandFreq[i + 8]) << "CW below phone";
    EXPECT_EQ(st->radio.Radio1BandFreq[20], 0);
    EXPECT_EQ(st->radio.Radio1BandFreq[24], 0);
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(st->radio.Radio1BandFreq[i], st->radio.Radio2BandFreq[i]);
}

}  // namespace zob
