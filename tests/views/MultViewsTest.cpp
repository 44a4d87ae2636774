// The multiplier painters, read from the display lists they write: country and zone lines, band
// maps, the load's call-area maps and county grids, the county list and worked-prefix pages.
#include <gtest/gtest.h>

#include "base/TextRoutines.h"
#include "contests/ContestSetup.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"
#include "views/MultViews.h"

namespace zob {
namespace {

const Rgb kRed = colors::Red, kDarkBlue = colors::DarkBlue, kBlue = colors::Blue, kBlack = colors::Black;

// The views object is built from the members declared above it, and members are initialised in
// declaration order, so it has to stay last. Tests call a painter on it and then read the display
// list of the window concerned.
struct MultViewsTest : ::testing::Test {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    ViewMultModel viewMult;
    PaintedWindow mvcty{"MVCTY", "MV Counties "};
    ZnCtyModel znCty;
    PaintedWindow usve{"ViewARRLUSVEMults", "ARRL -- US/VE Mults by Band"};
    MultViews views{*st, viewMult, mvcty, znCty, usve};

    void SetUp() override {
        FillBandNames(*st);
        ASSERT_TRUE(ParseDataText(*st, test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
        ASSERT_TRUE(ParseCountryText(*st, test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"))));
        // Map colours are plain numbers with red in the low byte, so 0 paints names still needed
        // in black and 255 paints worked ones in red.
        st->ref.MapColorNeeded = 0;
        st->ref.MapColorWorked = 255;
        st->radio.CurBand = 3;  // 20 m CW
        // A cell of 120 by 225 underlies the positions expected in the tests: one cell to the
        // right adds 120 to x, and one line down adds 225 to y.
        st->win.CharWidth = 120;
        st->win.CharHeight = 225;
    }

    const DisplayList& List() const { return viewMult.List(); }
    // The runs at a position, in drawing order.
    std::vector<const TextRun*> At(const DisplayList& l, int x, int y) const {
        std::vector<const TextRun*> out;
        for (const TextRun* t : l.Texts())
            if (t->x == x && t->y == y) out.push_back(t);
        return out;
    }
    // Gives null both when nothing stands at the position and when several runs do, so a result
    // that is not null also shows that nothing was printed over it. Use At where an overprint is
    // expected.
    const TextRun* Only(const DisplayList& l, int x, int y) const {
        auto runs = At(l, x, y);
        return runs.size() == 1 ? runs[0] : nullptr;
    }
    // Compares whole runs, so a name inside a longer run, such as NS in "$NS ", is not counted.
    int Count(const DisplayList& l, const std::string& text) const {
        int n = 0;
        for (const TextRun* t : l.Texts()) n += t->text == text;
        return n;
    }
    // Country indexes start at 1, which leaves 0 free to mean not found. The painters take 0 as no
    // country, so a test that needs a real one should assert a result above 0.
    Int16 Country(const char* name) const {
        for (int i = 1; i <= st->ref.CountryCount; ++i)
            if (st->ref.Countries[i].Name.Trimmed() == name) return static_cast<Int16>(i);
        return 0;
    }
    // The text printed on one line from x = 100 at y, runs joined in order.
    std::string Line(int y) const {
        // Paintings add up in the list until the window is cleared, so a line painted twice
        // without clearing would come back doubled.
        std::string s;
        for (const TextRun* t : List().Texts())
            if (t->y == y) s += t->text;
        return s;
    }
};

// ---- Country and zone lines ----

TEST_F(MultViewsTest, HeaderPerContest) {
    // Only the generic log has nine band columns, and its second header is for CW countries, not
    // zones. The case without a second header expects nothing at all at that position.
    struct Case {
        Int16 contest;
        const char* country;
        const char* zone;  // nullptr: no zone header
    } cases[] = {
        {CQWW, "Country  10  15  20  40  80 160", " Zone    10  15  20  40  80 160"},
        {ARRLDX, "Country  10  15  20  40  80 160", nullptr},
        {GenericLog, "SSB Cty  10  15  20  40  80 160  12  17  30", " CW Cty  10  15  20  40  80 160  12  17  30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        st->contest.ContestType = c.contest;
        views.ClearMultWindow();
        views.ShowMultHeader();
        ASSERT_NE(Only(List(), 100, 100), nullptr);
        EXPECT_EQ(Only(List(), 100, 100)->text, c.country);
        EXPECT_EQ(Only(List(), 100, 100)->color, kDarkBlue);
        // Five characters of "Name:" and 27 blanks put "Hdg:" at offset 32, the same offset the
        // country's own name line uses.
        EXPECT_EQ(Only(List(), 100, 550)->text, "Name:" + std::string(27, ' ') + "Hdg:");
        if (c.zone)
            EXPECT_EQ(Only(List(), 100, 900)->text, c.zone);
        else
            EXPECT_TRUE(At(List(), 100, 900).empty());
    }
}

// The XX marks show every band of the current mode, while the colour answers a narrower question:
// whether the country or zone is worked on the current band-mode.
TEST_F(MultViewsTest, CountryLineRedUntilWorkedOnTheBandMode) {
    st->contest.ContestType = CQWW;
    const Int16 oe = Country("Austria");
    ASSERT_GT(oe, 0);
    views.ShowCountryRow("OE1ABC", oe, 0);
    EXPECT_EQ(Line(350), "   OE    --  --  --  --  --  --  ");
    EXPECT_EQ(At(List(), 100, 350)[0]->color, kRed);
    EXPECT_EQ(Only(List(), 100, 550)->color, kRed);
    EXPECT_EQ(Line(1140), "  15     --  --  --  --  --  --  ");
    EXPECT_EQ(At(List(), 100, 1140)[0]->color, kRed);

    // Band-mode 3 is the third column, 20 m. The counts 1 and 2 below both print as XX, so the
    // line tells worked from not worked and not how often.
    st->score.CountriesWorked(oe, 3) = 1;
    st->score.ZonesWorked(15, 3) = 2;
    views.ClearMultWindow();
    views.ShowCountryRow("OE1ABC", oe, 0);
    EXPECT_EQ(Line(350), "   OE    --  --  XX  --  --  --  ");
    EXPECT_EQ(At(List(), 100, 350)[0]->color, kDarkBlue);
    EXPECT_EQ(Line(1140), "  15     --  --  XX  --  --  --  ");
    EXPECT_EQ(At(List(), 100, 1140)[0]->color, kDarkBlue);

    // On 20 m phone the phone columns count, and 20 m CW's QSO is not one of them.
    st->radio.CurBand = 11;
    views.ClearMultWindow();
    views.ShowCountryRow("OE1ABC", oe, 0);
    EXPECT_EQ(Line(350), "   OE    --  --  --  --  --  --  ");
    EXPECT_EQ(At(List(), 100, 350)[0]->color, kRed);
}

TEST_F(MultViewsTest, NameLineHeadingCachedAndRecomputedWhenZero) {
    st->contest.ContestType = ARRLDX;
    const Int16 oe = Country("Austria");
    // Emptying the heading makes the painter work it out. The result is stored back in the country
    // record, where the test reads it, so painting a line can change the reference data.
    st->ref.Countries[oe].Heading = "";
    views.ShowCountryRow("OE1ABC", oe, 0);
    const std::string computed = st->ref.Countries[oe].Heading.Trimmed();
    ASSERT_FALSE(computed.empty());
    EXPECT_EQ(Only(List(), 100, 550)->text,
              "Name: " + st->ref.Countries[oe].Name.Str() + " Hdg: " + computed);
    // A stored heading is printed as stored; a stored 0 is worked out again.
    st->ref.Countries[oe].Heading = "123";
    views.ClearMultWindow();
    views.ShowCountryRow("OE1ABC", oe, 0);
    ASSERT_NE(Only(List(), 100, 550), nullptr);
    // Offset 32 skips the six characters of "Name: ", the 25 of the name field and one blank.
    EXPECT_EQ(Only(List(), 100, 550)->text.substr(32), "Hdg: 123");
    st->ref.Countries[oe].Heading = "0";
    // No clearing is needed before this call, because the check that follows reads the country
    // record and not the painted line.
    views.ShowCountryRow("OE1ABC", oe, 0);
    EXPECT_EQ(st->ref.Countries[oe].Heading.Trimmed(), computed);
    // ARRL DX: no zone line.
    EXPECT_TRUE(At(List(), 100, 1140).empty());
}

// The name stands whole, one blank or more before "Hdg:", and the heading under the header's "Hdg:":
// the longest names of today's cty.dat (24 characters) and one as long as the name field (25).
TEST_F(MultViewsTest, LongCountryNamesStandWholeApartFromTheHeadingUnderItsHeader) {
    const Int16 oe = Country("Austria");
    st->ref.Countries[oe].Heading = "108";
    // The name is padded to 25 characters and followed by one blank. Austria therefore has 19
    // blanks after it, and a name that fills the field has exactly one, with the heading at the
    // same offset in both.
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"Austria", "Name: Austria                   Hdg: 108"},
        {"Twenty-one Characters", "Name: Twenty-one Characters     Hdg: 108"},
        {"United States of America", "Name: United States of America  Hdg: 108"},
        {"Tristan da Cunha & Gough", "Name: Tristan da Cunha & Gough  Hdg: 108"},
        {"Amsterdam & St. Paul Is.", "Name: Amsterdam & St. Paul Is.  Hdg: 108"},
        {"Twenty-five Characters Ab", "Name: Twenty-five Characters Ab Hdg: 108"},
    };
    for (Int16 contest : {CQWW, ARRLDX, GenericLog}) {
        st->contest.ContestType = contest;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(contest) + " " + c.name);
            st->ref.Countries[oe].Name = c.name;
            views.ClearMultWindow();
            views.ShowMultHeader();
            // The generic log paints its lines through a different method, so this branch checks
            // that both methods lay out the name line alike.
            if (contest == GenericLog)
                views.ShowCountryStatus(oe);
            else
                views.ShowCountryRow("OE1ABC", oe, 0);
            const std::vector<const TextRun*> runs = At(List(), 100, 550);
            // The first run is the header's empty name line and the second is the country's line
            // drawn over it.
            ASSERT_EQ(runs.size(), 2u);
            EXPECT_EQ(runs[1]->text, c.line);
            EXPECT_EQ(runs[1]->text.find("Hdg:"), runs[0]->text.find("Hdg:"));  // the runs share x and cell
        }
    }
}

// The country file marks some prefixes with a leading star, which is not part of what the operator
// should read. The cell is three blanks and then the bare prefix padded to six, nine characters in
// all.
TEST_F(MultViewsTest, PrefixCellDropsTheStar) {
    st->contest.ContestType = CQWW;
    const Int16 c = Country("Vienna Intl Ctr");
    ASSERT_GT(c, 0);
    ASSERT_EQ(st->ref.Countries[c].Prefix.Str()[0], '*');
    views.ShowCountryRow("4U1VIC", c, 0);
    const std::string line = Line(350);
    EXPECT_EQ(line.substr(0, 9), "   " + [&] {
        // The subtraction in the next line is unsigned, so the prefix without its star must not be
        // longer than six characters.
        std::string p = st->ref.Countries[c].Prefix.RTrimmed().substr(1);
        return p + std::string(6 - p.size(), ' ');
    }());
}

// With a call and zone 0 the painter works the zone out; with an empty call the zone passed in is
// used. The return value is that zone even when no line is painted for it, as with 41.
TEST_F(MultViewsTest, ZoneLineCases) {
    st->contest.ContestType = CQWW;
    const Int16 k = Country("United States");
    struct Case {
        const char* call;
        Int16 country, zoneIn;
        const char* zoneLine;  // nullptr: none
        Int16 zoneOut;
    } cases[] = {
        {"W6XYZ", k, 0, "  03     ", 3},         // a US call: its call area's zone
        {"", k, 5, "  05     ", 5},              // "5" reads as 05
        {"OE1ABC", Country("Austria"), 0, "  15     ", 15},  // a DX call: the country's zone
        // The zone of the country the call's look-up finds, never the home call's area (05).
        {"K4XYZ/KH6", Country("Hawaii"), 0, "  31     ", 31},
        {"K1ABC/6", k, 0, "  03     ", 3},         // the area after "/": K6
        {"QQ1X", 0, 0, nullptr, 0},              // no country and no zone: nothing below the header
        {"", 0, 14, "  14     ", 14},            // no country, a zone: the zone line alone
        {"", k, 41, nullptr, 41},                // a zone outside 1..40: no zone line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        views.ClearMultWindow();
        EXPECT_EQ(views.ShowCountryRow(c.call, c.country, c.zoneIn), c.zoneOut);
        auto zone = At(List(), 100, 1140);
        if (c.zoneLine) {
            ASSERT_EQ(zone.size(), 1u);
            EXPECT_EQ(zone[0]->text, c.zoneLine);
        } else {
            EXPECT_TRUE(zone.empty());
        }
        // The country line depends on the country index alone, so it is missing exactly when that
        // is 0, whatever happens to the zone line.
        EXPECT_EQ(At(List(), 100, 350).empty(), c.country == 0);
    }
}

// The phone line stands at y 350 and the CW line at y 1140. Columns run 10 15 20 40 80 160 12 17
// 30, so 17 m phone marks the eighth column above and 12 m CW the seventh below.
TEST_F(MultViewsTest, GenericLogNineColumnsEachAndNothingForCountryZero) {
    st->contest.ContestType = GenericLog;
    const Int16 oe = Country("Austria");
    st->score.CountriesWorked(oe, 18) = 1;  // 17 m phone
    st->score.CountriesWorked(oe, 21) = 1;  // 12 m CW
    views.ShowCountryStatus(oe);
    EXPECT_EQ(Line(350), "   OE    --  --  --  --  --  --  --  XX  --  ");
    EXPECT_EQ(Line(1140), "   OE    --  --  --  --  --  --  XX  --  --  ");
    EXPECT_EQ(At(List(), 100, 350)[0]->color, kRed);  // not worked on 20 m CW
    views.ClearMultWindow();
    views.ShowCountryStatus(0);
    EXPECT_TRUE(List().Empty());
}

// ---- Band maps ----

TEST_F(MultViewsTest, NAQPMapByBandMode) {
    for (int i = 1; i <= 72; ++i)
        for (int bm = 1; bm <= 14; ++bm) st->ref.NAQPMults(i, bm) = "N";
    // For the bands from 10 to 160 m the phone band-mode is the CW one plus 8, so 20 m is 3 on CW
    // and 11 on phone. Two different entries are set to show that the modes are kept apart.
    st->ref.NAQPMults(2, 3) = "Y";   // 20 m CW
    st->ref.NAQPMults(5, 11) = "Y";  // 20 m phone
    views.ShowNAQPMap(3);
    EXPECT_EQ(viewMult.Caption(), "NAQP Multipliers on 20m");
    EXPECT_EQ(viewMult.Geometry().width, 5560);
    EXPECT_TRUE(viewMult.Visible());
    EXPECT_FALSE(viewMult.VScroll1().visible);
    const int x2 = st->ref.ZOBMapX[2], y2 = st->ref.ZOBMapY[2];
    // A needed name is printed one cell to the right of its map position. A worked one is printed
    // again from the position itself with "$" in front, so its letters fall exactly on the black
    // ones and turn them red.
    const TextRun* needed = Only(List(), x2 + 120, y2);
    ASSERT_NE(needed, nullptr);
    EXPECT_EQ(needed->text, st->ref.NAQPMults(2, 0));
    EXPECT_EQ(needed->color, kBlack);
    const TextRun* worked = Only(List(), x2, y2);
    ASSERT_NE(worked, nullptr);
    EXPECT_EQ(worked->text, "$" + st->ref.NAQPMults(2, 0) + " ");
    EXPECT_EQ(worked->color, kRed);
    EXPECT_EQ(Count(List(), "NA"), 1);  // heading
    ASSERT_NE(Only(List(), 5020, 0), nullptr);
    EXPECT_TRUE(Only(List(), 5020, 0)->font.underline);
    EXPECT_EQ(Only(List(), 5020, 0)->color, kBlue);
    EXPECT_EQ(Only(List(), 4220, 0)->text, "VE");

    // The caption names the band without the mode, so it stays the same here. The change shows in
    // the entries: entry 2 loses its worked run and entry 5 gains one.
    views.ShowNAQPMap(11);
    EXPECT_EQ(viewMult.Caption(), "NAQP Multipliers on 20m");
    EXPECT_EQ(Only(List(), x2, y2), nullptr);
    EXPECT_NE(Only(List(), st->ref.ZOBMapX[5], st->ref.ZOBMapY[5]), nullptr);

    // 6 m, 2 m and the WARC bands keep the map and caption.
    for (Int16 bm : {7, 8, 15, 16, 21, 22, 23}) {
        // Entry 5 was painted as worked by the last call for band-mode 11. Finding it once and
        // alone shows that neither painter cleared or painted over the map.
        views.ShowNAQPMap(bm);
        views.ShowARRLMults(bm);
        EXPECT_EQ(viewMult.Caption(), "NAQP Multipliers on 20m");
        EXPECT_NE(Only(List(), st->ref.ZOBMapX[5], st->ref.ZOBMapY[5]), nullptr);
    }
}

// The ten-metre table is indexed by mode, 1 for CW and 2 for phone, and not by band-mode. An entry
// not worked in the chosen mode leaves its map position empty, since needed names begin one cell
// further right.
TEST_F(MultViewsTest, TenMeterAndARRLMaps) {
    st->ref.TenMults(3, 1) = "Y";
    st->ref.TenMults(4, 2) = "Y";
    views.Show10mMults(1);
    EXPECT_EQ(viewMult.Caption(), "10m Multipliers on CW");
    EXPECT_NE(Only(List(), st->ref.TenMapX[3], st->ref.TenMapY[3]), nullptr);
    EXPECT_EQ(Only(List(), st->ref.TenMapX[4], st->ref.TenMapY[4]), nullptr);
    EXPECT_EQ(Only(List(), 5020, 0), nullptr);  // no "NA"
    views.Show10mMults(2);
    EXPECT_EQ(viewMult.Caption(), "10m Multipliers on Phone");
    EXPECT_NE(Only(List(), st->ref.TenMapX[4], st->ref.TenMapY[4]), nullptr);

    // Band-mode 13 is 80 m phone, 5 + 8, and the caption again leaves out the mode.
    views.ShowARRLMults(13);
    EXPECT_EQ(viewMult.Caption(), "ARRL Multipliers on 80m");
    EXPECT_EQ(Only(List(), 5020, 0), nullptr);
}

// ---- The load's call-area maps ----

TEST_F(MultViewsTest, CallAreaMaps) {
    struct Case {
        CallAreaMap map;
        const char* caption;
        // The label for call area 3 stands four lines down on two of the maps, 4 x 225 = 900, and
        // seven lines down on the Sweepstakes map, 7 x 225 = 1575.
        int threeY;
        bool na;
    } cases[] = {{CallAreaMap::Home, "ZOB Multipliers", 900, false},
                 {CallAreaMap::Sprint, "Sprint Multipliers", 900, true},
                 {CallAreaMap::SS, "SS Multipliers", 1575, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Starting from an unloaded window makes the caption and the visibility checked below the
        // result of this one drawing call.
        viewMult.Unload();
        views.DrawCallAreaMap(c.map);
        EXPECT_EQ(viewMult.Caption(), c.caption);
        EXPECT_TRUE(viewMult.Visible());
        ASSERT_NE(Only(List(), 720, c.threeY), nullptr);
        EXPECT_EQ(Only(List(), 720, c.threeY)->text, "3");
        EXPECT_EQ(Only(List(), 4020, 0)->text, "VE");
        EXPECT_EQ(Only(List(), 4820, 0) != nullptr, c.na);
        // A run holding nothing but "$" would be a worked mark without a name behind it.
        EXPECT_EQ(Count(List(), std::string("$").append("")), 0);
    }
}

// The Sweepstakes map of the delivered data after a log's set-up: NB, NS and PE, which share a row of
// the data file, each on its own on the VE column's first line (names from x 4020, four cells apart);
// a worked one printed "$" and padded to 3 one cell to the left.
TEST_F(MultViewsTest, TheMaritimeSectionsStandApartOnTheSSMap) {
    st->contest.ContestType = Sweepstakes;
    SetupContestOnLoad(*st);
    views.DrawCallAreaMap(CallAreaMap::SS);
    const struct {
        const char* name;
        int x;
    } sections[] = {{"NB", 4020}, {"NS", 4500}, {"PE", 4980}};
    for (const auto& c : sections) {
        ASSERT_NE(Only(List(), c.x, 225), nullptr) << c.name;
        EXPECT_EQ(Only(List(), c.x, 225)->text, c.name);
        EXPECT_EQ(Count(List(), c.name), 1) << c.name;
    }
    // The row is looked up by name because its number depends on the loaded data. Column 1 holds
    // the name and column 4 the worked flag.
    for (int i = 1; i <= st->ref.SSRowCount; ++i)
        if (st->ref.SSMults(i, 1) == "NS") st->ref.SSMults(i, 4) = "Y";
    viewMult.Unload();
    views.DrawCallAreaMap(CallAreaMap::SS);
    // One cell left of the needed name is 4500 - 120 = 4380, so NS keeps its place behind the "$".
    ASSERT_NE(Only(List(), 4380, 225), nullptr);
    EXPECT_EQ(Only(List(), 4380, 225)->text, "$NS ");
    EXPECT_EQ(Only(List(), 4380, 225)->color, kRed);
    EXPECT_EQ(Count(List(), "$NB "), 0);
    EXPECT_EQ(Count(List(), "$PE "), 0);
}

TEST_F(MultViewsTest, SprintEntryElevenOnlyWhenWorkedAndOnlyExactY) {
    // Clearing the flags leaves the entries set further down as the only worked ones.
    for (int i = 1; i <= 72; ++i) st->ref.SprintMults(i, 2) = "N";
    const int x = st->ref.ZOBMapX[11], y = st->ref.ZOBMapY[11];
    const std::string name = st->ref.SprintMults(11, 1);
    views.DrawCallAreaMap(CallAreaMap::Sprint);
    // Both possible places are checked: x + 120 is where a needed name would stand, and x is where
    // a worked one would.
    EXPECT_TRUE(At(List(), x + 120, y).empty());
    EXPECT_TRUE(At(List(), x, y).empty());

    st->ref.SprintMults(11, 2) = "Y";
    // The flag is compared exactly, so a lower-case y leaves entry 12 without a worked mark.
    st->ref.SprintMults(12, 2) = "y";
    viewMult.Unload();
    views.DrawCallAreaMap(CallAreaMap::Sprint);
    ASSERT_NE(Only(List(), x, y), nullptr);
    EXPECT_EQ(Only(List(), x, y)->text, "$" + name + " ");
    EXPECT_EQ(Only(List(), x, y)->color, kRed);
    EXPECT_TRUE(At(List(), st->ref.ZOBMapX[12], st->ref.ZOBMapY[12]).empty());

    // The home and SS maps pad the worked name to 3; a longer name is printed whole.
    st->ref.ZOBMults(1, 4) = "Y";
    st->ref.ZOBMults(2, 4) = "Y";
    // Four letters exceed the padded width of 3, so the expected text is "$ABCD" with no blank
    // added. The size test in the padding below keeps the unsigned subtraction from wrapping for
    // such names.
    st->ref.ZOBMults(2, 1) = "ABCD";
    viewMult.Unload();
    views.DrawCallAreaMap(CallAreaMap::Home);
    EXPECT_EQ(Only(List(), st->ref.ZOBMapX[1], st->ref.ZOBMapY[1])->text, [&] {
        std::string n = st->ref.ZOBMults(1, 1);
        return "$" + n + std::string(n.size() < 3 ? 3 - n.size() : 0, ' ');
    }());
    EXPECT_EQ(Only(List(), st->ref.ZOBMapX[2], st->ref.ZOBMapY[2])->text, "$ABCD");
}

// ---- County grids and the county list ----

TEST_F(MultViewsTest, CountyGridRowsAndWorkedCells) {
    // The row figures add up to the entries drawn: 7 x 8 + 2 = 58 for the home grid, 8 x 8 + 3 =
    // 67 for Pennsylvania and 9 x 7 + 4 = 67 for New England. Width is the column step in cells.
    struct Case {
        CountyGrid grid;
        const char* caption;
        int perRow, width, fullRows, lastRow;
    } cases[] = {{CountyGrid::Home, "Multipliers", 8, 6, 7, 2},
                 {CountyGrid::PAQP, "Pennsylvania Counties", 8, 5, 8, 3},
                 {CountyGrid::NEQP, "New England Counties", 7, 10, 9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        viewMult.Unload();
        // Returns a reference into the table behind the chosen grid, so the same lines can set
        // flags for all three. Column 4 is the worked flag in each.
        auto flag = [&](int i) -> std::string& {
            return c.grid == CountyGrid::Home ? st->ref.ZOBMults(i, 4)
                                              : (c.grid == CountyGrid::PAQP ? st->ref.PAQPMults(i, 4) : st->ref.NEQPMults(i, 4));
        };
        const int n = c.grid == CountyGrid::Home ? 58 : 67;
        for (int i = 1; i <= n; ++i) flag(i) = "N";
        // The two worked entries lie on either side of a row break, where an error of one in the
        // wrapping would show.
        flag(c.perRow) = "Y";      // the last column of row 1
        flag(c.perRow + 1) = "Y";  // the first of row 2
        views.DrawCountyGrid(c.grid);
        EXPECT_EQ(viewMult.Caption(), c.caption);
        EXPECT_TRUE(viewMult.Visible());
        // First pass: rows start one cell in; the partial last row holds the rest.
        int black = 0;
        for (int r = 0; r <= c.fullRows; ++r) {
            auto runs = At(List(), 120, r * 225);
            ASSERT_FALSE(runs.empty()) << r;
            EXPECT_EQ(runs[0]->color, kBlack);
        }
        // The first pass prints every entry in black, worked or not, so the black runs must equal
        // the number of entries.
        for (const TextRun* t : List().Texts()) black += t->color == kBlack;
        EXPECT_EQ(black, c.fullRows * c.perRow + c.lastRow);
        EXPECT_TRUE(At(List(), 120, (c.fullRows + 1) * 225).empty());
        // Worked pass: entry C in column C of row 1, entry C + 1 in column 1 of row 2.
        const TextRun* eighth = Only(List(), (c.perRow - 1) * c.width * 120, 0);
        ASSERT_NE(eighth, nullptr);
        EXPECT_EQ(eighth->color, kRed);
        EXPECT_EQ(eighth->text[0], '$');
        // Only worked entries start at x 0, because needed names are moved one cell in.
        auto second = At(List(), 0, 225);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0]->color, kRed);
    }
}

TEST_F(MultViewsTest, CountyListTenRowsOfSixTheLastOfFour) {
    // With the cell width at 0 the painter has to set the cell size itself, which the next checks
    // confirm.
    st->win.CharWidth = 0;
    views.DrawCountyList();
    EXPECT_EQ(st->win.CharWidth, 120);
    EXPECT_EQ(st->win.CharHeight, 225);
    EXPECT_EQ(mvcty.Geometry().width, 120 * 31 - 70);
    EXPECT_EQ(mvcty.Geometry().height, 225 * 12 - 40);
    // Drawing the list does not show the window; making it visible is left to the caller.
    EXPECT_FALSE(mvcty.Visible());
    EXPECT_EQ(mvcty.Caption(), "MV Counties ");
    const auto runs = mvcty.List().Texts();
    ASSERT_EQ(runs.size(), 58u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Columns are 600 apart, which is five cells, and six fill a row. The last run has index
        // 57 = 9 x 6 + 3, so it falls in row 9 and column 3, both counted from 0.
        EXPECT_EQ(runs[i]->x, 20 + static_cast<int>(i % 6) * 600) << i;
        EXPECT_EQ(runs[i]->y, static_cast<int>(i / 6) * 225) << i;
        EXPECT_EQ(runs[i]->color, kBlue);
    }
    EXPECT_EQ(runs[57]->y, 9 * 225);
    EXPECT_EQ(runs[57]->x, 20 + 3 * 600);
}

// ---- Worked-prefix pages ----

TEST_F(MultViewsTest, PrefixPagesOfThirtyPagedByFive) {
    auto& c = st->calls;
    // Prefixes are numbered from 1, so index 0 holds an empty placeholder that is not included in
    // the count.
    c.WPXPrefixList.assign(1, "");
    for (int i = 1; i <= 31; ++i) c.WPXPrefixList.push_back("P" + std::to_string(100 + i));
    c.WPXPrefixCount = 31;
    views.ShowPrefixPage(1);
    auto runs = List().Texts();
    // A page holds 30 prefixes in rows of five. The thirtieth therefore ends the sixth row, at 5 x
    // 225, and P131 has to wait for the next page.
    ASSERT_EQ(runs.size(), 30u);
    EXPECT_EQ(runs[0]->text, "P101 ");
    EXPECT_EQ(runs[0]->x, 20);
    EXPECT_EQ(runs[29]->text, "P130 ");
    EXPECT_EQ(runs[29]->y, 5 * 225);
    EXPECT_EQ(runs[0]->color, kBlue);
    EXPECT_TRUE(st->win.PrefixScrollEnabled);
    EXPECT_TRUE(viewMult.Visible());
    // After a page of P101 to P130 this holds the page's first prefix, not its last.
    EXPECT_EQ(st->win.LastShownPrefix, "P101");

    // The scroll bar's own move pages; one row on shows 6..31.
    viewMult.SetScrollRange(1, 31, 5, 30);
    // Moving the bar is enough to repaint, because painting the first page enabled the scroll
    // handling. Starting at 6 leaves 31 - 6 + 1 = 26 prefixes, the last of them alone in the sixth
    // row.
    viewMult.SetScrollValue(6);
    runs = List().Texts();
    ASSERT_EQ(runs.size(), 26u);
    EXPECT_EQ(runs[0]->text, "P106 ");
    EXPECT_EQ(runs[25]->text, "P131 ");
    EXPECT_EQ(runs[25]->y, 5 * 225);

    // The program's own move: the scroll bar follows without a second painting, and the page on
    // screen is not painted again.
    st->win.PrefixScrollEnabled = false;
    // The page from 6 is already showing, so clearing the canvas first makes a needless repaint
    // visible as a list that is no longer empty.
    viewMult.Canvas().Cls();
    views.ScrollToPrefixPage(6);
    EXPECT_TRUE(List().Empty());
    st->win.PrefixScrollEnabled = false;
    views.ScrollToPrefixPage(11);
    EXPECT_EQ(viewMult.VScroll1().value, 11);
    // Prefixes 11 to 31 make 21 runs.
    EXPECT_EQ(List().Texts().size(), 21u);
}

// A prefix of five characters keeps a blank before the next one.
TEST_F(MultViewsTest, AFiveCharacterPrefixKeepsABlankBeforeTheNext) {
    auto& c = st->calls;
    // Texts are padded to five characters, and one that already fills them gets a blank of its
    // own. VK100 thus becomes six characters long, while K1 gets three blanks.
    c.WPXPrefixList = {"", "VK100", "VP2V", "K1"};
    c.WPXPrefixCount = 3;
    views.ShowPrefixPage(1);
    const auto runs = List().Texts();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->text, "VK100 ");
    EXPECT_EQ(runs[1]->text, "VP2V ");
    EXPECT_EQ(runs[2]->text, "K1   ");
    // The next prefix has to start more than five cells on, or the blank would be overprinted and
    // the two would read as one.
    EXPECT_GT(runs[1]->x, runs[0]->x + 5 * static_cast<int>(st->win.CharWidth)) << "VK100VP2V";
}

// With nothing to list, the painter leaves the window hidden and the scroll handling off.
TEST_F(MultViewsTest, EmptyPrefixListPaintsNothing) {
    st->calls.WPXPrefixList.assign(1, "");
    st->calls.WPXPrefixCount = 0;
    views.ShowPrefixPage(1);
    EXPECT_TRUE(List().Empty());
    EXPECT_FALSE(viewMult.Visible());
    EXPECT_FALSE(st->win.PrefixScrollEnabled);
}

TEST_F(MultViewsTest, NewMultCellOverprints) {
    // The last field says whether the cell ends its line. The first cell leaves the line open; the
    // second does not, so the position moves from 450 to 450 + 225 = 675.
    views.WriteMultCell(MultCell{600, 225, "$ABC   ", false}, 255);
    views.WriteMultCell(MultCell{240, 450, "$XY ", true}, 255);
    ASSERT_EQ(List().Texts().size(), 2u);
    EXPECT_EQ(Only(List(), 600, 225)->color, kRed);
    EXPECT_EQ(viewMult.Canvas().CurrentY(), 675);  // the map's cell ends its line
}

// ---- Zones-and-countries window ----

struct ZnCtyTest : MultViewsTest {
    // The window paints nothing without a log, so one is marked as open. The two radios are put on
    // different bands so that the radio options give different colours, and the height of 6400
    // fixes how many lines fit in a column.
    void SetUp() override {
        MultViewsTest::SetUp();
        st->log.LogState = LogInWorkingFile;
        st->radio.Radio1Band = 3;  // 20 m CW
        st->radio.Radio2Band = 4;  // 40 m CW
        znCty.SetGeometry({0, 0, 6700, 6400});
    }
    // Call this only after a painting has written the band header, since erasing the first element
    // of an empty vector is undefined.
    std::vector<const TextRun*> Lines() const {
        auto runs = znCty.List().Texts();
        runs.erase(runs.begin());  // the band header
        return runs;
    }
};

TEST_F(ZnCtyTest, ZonesInColumnsTwoThousandApart) {
    // The tab name is passed by reference and changed by the call: "1" comes back as "Zn".
    std::string tab = "1";
    views.ShowZnCty(tab);
    EXPECT_EQ(tab, "Zn");
    const auto all = znCty.List().Texts();
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all[0]->text, "[Bands 10 15 20 40 80 160]");
    EXPECT_EQ(all[0]->y, 20);
    EXPECT_EQ(all[0]->color, kDarkBlue);
    const auto lines = Lines();
    // The tab strip's top is 6400 - 1200; a line may start down to 200 above it.
    const int lowest = 6400 - 1200 - 200;
    int column = 0, y = 350;
    for (int z = 1; z <= 40; ++z) {
        const TextRun* t = lines[static_cast<std::size_t>(z - 1)];
        // Lines start at 350 and step by 225, so zone 21 is at 350 + 20 x 225 = 4850. The next
        // would be at 5075, below the limit of 5000, and so zone 22 opens the second column.
        if (y > lowest) {
            ++column;
            y = 350;
        }
        EXPECT_EQ(t->x, column * 2000) << z;
        EXPECT_EQ(t->y, y) << z;
        y += 225;
        const std::string two = (z < 10 ? "0" : "") + std::to_string(z);
        EXPECT_EQ(t->text, " " + two + " - - - - - - ") << z;
        EXPECT_EQ(t->color, kRed);
    }
    EXPECT_EQ(lines[21]->x, 2000);  // zone 22 starts the second column
    EXPECT_EQ(lines[21]->y, 350);
}

TEST_F(ZnCtyTest, ContinentTabListsItsCountriesInFileOrderRightAligned) {
    znCty.TabStripZnCty_Click(3);  // "EU"
    const auto lines = Lines();
    std::vector<std::string> want;
    for (int i = 1; i <= st->ref.CountryCount; ++i) {
        const CountryRec& r = st->ref.Countries[i];
        // Filtering the whole table in index order gives the expected lines in the same order as
        // the file, with no sorting.
        if (r.Continent.Trimmed() != "EU") continue;
        std::string p = r.Prefix.Trimmed();
        // Prefixes are right-aligned in five characters, so OE gets three blanks in front. The
        // size test keeps a longer prefix from wrapping the unsigned subtraction.
        want.push_back(std::string(p.size() < 5 ? 5 - p.size() : 0, ' ') + p + " - - - - - - ");
    }
    ASSERT_EQ(lines.size(), want.size());
    ASSERT_GE(want.size(), 2u);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i]->text, want[i]);
    EXPECT_EQ(lines[1]->text.substr(0, 6), "   OE ");
}

TEST_F(ZnCtyTest, RedByTheChosenRadiosBandMode) {
    const Int16 oe = Country("Austria");
    st->score.CountriesWorked(oe, 3) = 1;  // 20 m CW only
    znCty.TabStripZnCty_Click(3);
    // Reads the window afresh at each call, so it follows the repaint made by an option click. The
    // pointer belongs to the window's list, not to the temporary vector, and should not be kept
    // across a repaint.
    auto line = [&] {
        for (const TextRun* t : Lines())
            if (t->text.find("OE") != std::string::npos) return t;
        return static_cast<const TextRun*>(nullptr);
    };
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(line()->color, kDarkBlue);
    EXPECT_EQ(line()->text, "   OE - - X - - - ");
    // Choosing radio 2 asks about 40 m CW, where Austria is not worked, so the line turns red. The
    // marks stay as they were because they cover all bands of the mode.
    znCty.OptionR2_Click();
    EXPECT_EQ(line()->color, kRed);
    EXPECT_EQ(line()->text, "   OE - - X - - - ");
    // On a phone band-mode the marks come from the phone band-modes.
    st->radio.CurBand = 11;
    st->score.CountriesWorked(oe, 12) = 1;  // 40 m phone
    // Band-mode 12 is 40 m phone, 4 + 8, so the mark moves to the fourth column and the CW contact
    // on 20 m no longer shows.
    znCty.OptionR1_Click();
    EXPECT_EQ(line()->text, "   OE - - - X - - ");
}

TEST_F(ZnCtyTest, HeaderOnlyWithoutABandModeNothingWithoutALog) {
    // Band-mode 0 means the radio has no band, so there is nothing to judge a line's colour by and
    // the header stands alone.
    st->radio.Radio2Band = 0;
    znCty.OptionR2_Click();
    EXPECT_EQ(znCty.List().Texts().size(), 1u);
    st->log.LogState = NoLog;
    // Clearing beforehand means that an empty list afterwards can only come from a click that
    // painted nothing.
    znCty.Canvas().Cls();
    znCty.OptionR1_Click();
    EXPECT_TRUE(znCty.List().Empty());
}

// The model works without the painters here, with a counter in place of the repaint handler. The
// first placement after loading ignores the height it is given and uses 4400; later heights are
// held between 4400 and 10700.
TEST(ZnCtyModel, HeightKeptWithinItsRangeTheFirstResizeBackTo4400) {
    ZnCtyModel m;
    int repaints = 0;
    m.onRepaint = [&] { ++repaints; };
    m.Load();
    EXPECT_TRUE(m.FirstResize());
    EXPECT_TRUE(m.OptionR1());
    m.SetGeometry({500, 600, 6700, 12000});  // a saved height, first placed
    EXPECT_EQ(m.Geometry().height, 4400);
    EXPECT_FALSE(m.FirstResize());
    EXPECT_GT(repaints, 0);
    // The tab strip and the radio options are placed from the bottom edge, at 4400 - 1200 = 3200
    // and 4400 - 850 = 3550, so they move with the height.
    EXPECT_EQ(m.TabStripPlace().top, 4400 - 1200);
    EXPECT_EQ(m.OptionR2Place().top, 4400 - 850);
    m.SetHeight(12000);
    EXPECT_EQ(m.Geometry().height, 10700);
    m.SetHeight(3000);
    EXPECT_EQ(m.Geometry().height, 4400);
    m.SetHeight(8000);
    EXPECT_EQ(m.Geometry().height, 8000);
}

// ---- US/VE window ----

struct USVETest : MultViewsTest {
    void SetUp() override {
        MultViewsTest::SetUp();
        st->log.LogState = LogInWorkingFile;
        for (int m = 1; m <= 63; ++m)
            for (int bm = 1; bm <= 14; ++bm) st->ref.ARRLMults(m, bm) = "N";
    }
    // The run of multiplier m.
    const TextRun* Of(int m) const {
        // Names are right-aligned in the first four characters, so both sides are trimmed before
        // comparing. Runs above 350 are skipped because the band header stands there.
        const std::string name = TrimBlanks(st->ref.ARRLMults(m, 0));
        for (const TextRun* t : usve.List().Texts())
            if (t->y >= 350 && TrimBlanks(t->text.substr(0, 4)) == name) return t;
        return nullptr;
    }
    // Searches the order table backwards, from a place in the window to the multiplier that has
    // it, and gives 0 when none does.
    int WithPosition(int p) const {
        for (int m = 1; m <= 63; ++m)
            if (st->ref.ARRLUSVEMultOrder(m, 2) == p) return m;
        return 0;
    }
};

TEST_F(USVETest, PositionsGroupedByCallArea) {
    views.ShowARRLUSVEMults();
    const auto runs = usve.List().Texts();
    // The 63 multipliers and the band header make 64 runs.
    ASSERT_EQ(runs.size(), 64u);
    EXPECT_EQ(runs[0]->text, "      [Bands 10 15 20 40 80 160]");
    EXPECT_EQ(runs[0]->y, 20);
    // A blank line separates the call areas, so rows run ahead of positions. Position 7 stands at
    // step 7 instead of 6, and position 35 at step 40, which is 34 places and six gaps. Position
    // 36 starts the second column, where position 63 is at step 32, 27 places and five gaps.
    struct Case {
        int position, x, y;
    } cases[] = {{1, 0, 350}, {6, 0, 350 + 5 * 210}, {7, 0, 350 + 7 * 210}, {35, 0, 350 + 40 * 210},
                 {36, 2150, 350}, {39, 2150, 350 + 4 * 210}, {63, 2150, 350 + 32 * 210}};
    for (const Case& c : cases) {
        const int m = WithPosition(c.position);
        ASSERT_GT(m, 0) << c.position;
        const TextRun* t = Of(m);
        ASSERT_NE(t, nullptr) << c.position;
        EXPECT_EQ(t->x, c.x) << c.position;
        EXPECT_EQ(t->y, c.y) << c.position;
        EXPECT_EQ(t->color, kDarkBlue);
    }
}

TEST_F(USVETest, MarksByBandAndAFlagOtherThanYOrNCountsAsWorked) {
    const int m = WithPosition(1), other = WithPosition(2);
    st->ref.ARRLMults(m, 2) = "Y";       // 15 m CW only
    // Band-mode 13 is 80 m phone, so this flag marks the fifth column once the phone band-modes
    // are shown.
    st->ref.ARRLMults(other, 13) = "?";  // 80 m phone, a damaged flag
    const std::string name = TrimBlanks(st->ref.ARRLMults(m, 0));
    views.ShowARRLUSVEMults();
    EXPECT_EQ(Of(m)->text, std::string(4 - name.size(), ' ') + name + " - X - - - - ");
    st->radio.CurBand = 11;
    views.ShowARRLUSVEMults();
    // Offset 5 skips the four characters of the name and the blank after it, leaving the six band
    // marks.
    EXPECT_EQ(Of(m)->text.substr(5), "- - - - - - ");
    EXPECT_EQ(Of(other)->text.substr(5), "- - - - X - ");
    // A hand-edited position outside 1..63 places nothing for it.
    st->ref.ARRLUSVEMultOrder(m, 2) = 64;
    views.ShowARRLUSVEMults();
    // The header and 62 multipliers remain, so the misplaced one is left out without disturbing
    // the others.
    EXPECT_EQ(usve.List().Texts().size(), 63u);
    st->log.LogState = NoLog;
    usve.Canvas().Cls();
    views.ShowARRLUSVEMults();
    EXPECT_TRUE(usve.List().Empty());
}

}  // namespace
}  // namespace zob
