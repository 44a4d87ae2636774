
// ---- Zones-and-countries window ----

struct ZnCtyTest : MultViewsTest {
    void SetUp() override {
        MultViewsTest::SetUp();
        st->log.LogState = LogInWorkingFile;
        st->radio.Radio1Band = 3;  // 20 m CW
        st->radio.Radio2Band = 4;  // 40 m CW
        // The height of 6400 fixes how many lines fit in a column, and the positions expected
        // below depend on it.
        znCty.SetGeometry({0, 0, 6700, 6400});
    }
    // Needs a list that has at least its header, since the first run is erased without a check.
    std::vector<const TextRun*> Lines() const {
        auto runs = znCty.List().Texts();
        runs.erase(runs.begin());  // the band header
        return runs;
    }
};

TEST_F(ZnCtyTest, ZonesInColumnsTwoThousandApart) {
    std::string tab = "1";
    views.ShowZnCty(tab);
    EXPECT_EQ(tab, "Zn");
    const auto all = znCty.List().Texts();
    // The header and forty zones.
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
        // Mirrors the expected wrapping: 21 lines stand at 350 to 4850, and the next would be at
        // 5075, past the limit of 5000, so zone 22 opens the second column.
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
        if (r.Continent.Trimmed() != "EU") continue;
        std::string p = r.Prefix.Trimmed();
        // Pads to five characters, so OE gets three blanks. The size is tested first because 5 -
        // p.size() is unsigned and would wrap round for a longer prefix.
        want.push_back(std::string(p.size() < 5 ? 5 - p.size() : 0, ' ') + p + " - - - - - - ");
    }
    ASSERT_EQ(lines.size(), want.size());
    ASSERT_GE(want.size(), 2u);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i]->text, want[i]);
    // A fixed expectation beside the computed ones, which would not notice a change in the country
    // file's order.
    EXPECT_EQ(lines[1]->text.substr(0, 6), "   OE ");
}

// The marks and the color are separate: switching to the second radio turns the line red, as 40 m
// is not worked, while the X for 20 m stays.
TEST_F(ZnCtyTest, RedByTheChosenRadiosBandMode) {
    const Int16 oe = Country("Austria");
    st->score.CountriesWorked(oe, 3) = 1;  // 20 m CW only
    znCty.TabStripZnCty_Click(3);
    // Fetches the runs afresh at each call, because every click draws the list again.
    auto line = [&] {
        for (const TextRun* t : Lines())
            if (t->text.find("OE") != std::string::npos) return t;
        return static_cast<const TextRun*>(nullptr);
    };
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(line()->color, kDarkBlue);
    EXPECT_EQ(line()->text, "   OE - - X - - - ");
    znCty.OptionR2_Click();
    EXPECT_EQ(line()->color, kRed);
    EXPECT_EQ(line()->text, "   OE - - X - - - ");
    // On a phone band-mode the marks come from the phone band-modes.
    st->radio.CurBand = 11;
    st->score.CountriesWorked(oe, 12) = 1;  // 40 m phone
    // Radio 1 is still on band-mode 3, yet its CW mark is gone: CurBand decides between CW and
    // phone marks. Band-mode 12 is 40 m, the fourth mark, 8 above its CW counterpart 4.
    znCty.OptionR1_Click();
    EXPECT_EQ(line()->text, "   OE - - - X - - ");
}

TEST_F(ZnCtyTest, HeaderOnlyWithoutABandModeNothingWithoutALog) {
    st->radio.Radio2Band = 0;
    znCty.OptionR2_Click();
    EXPECT_EQ(znCty.List().Texts().size(), 1u);
    st->log.LogState = NoLog;
    // Cleared first, so that an empty list afterwards proves the click drew nothing, not even the
    // header.
    znCty.Canvas().Cls();
    znCty.OptionR1_Click();
    EXPECT_TRUE(znCty.List().Empty());
}

TEST(ZnCtyModel, HeightKeptWithinItsRangeTheFirstResizeBackTo4400) {
    ZnCtyModel m;
    int repaints = 0;
    m.onRepaint = [&] { ++repaints; };
    m.Load();
    EXPECT_TRUE(m.FirstResize());
    EXPECT_TRUE(m.OptionR1());
    m.SetGeometry({500, 600, 6700, 12000});  // a saved height, first placed
    // The ordinary limit would give 10700 for 12000, as the later SetHeight shows; 4400 proves
    // that the first placement ignores the saved height.
    EXPECT_EQ(m.Geometry().height, 4400);
    EXPECT_FALSE(m.FirstResize());
    EXPECT_GT(repaints, 0);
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
        // Starts every multiplier as not worked in all 14 band-modes. Column 0 is left alone, as
        // it holds the name that Of searches for.
        for (int m = 1; m <= 63; ++m)
            for (int bm = 1; bm <= 14; ++bm) st->ref.ARRLMults(m, bm) = "N";
    }
    // The run of multiplier m.
    const TextRun* Of(int m) const {
        const std::string name = TrimBlanks(st->ref.ARRLMults(m, 0));
        // The limit on y leaves out the header at 20; the name is in the first four characters of
        // a run.
        for (const TextRun* t : usve.List().Texts())
            if (t->y >= 350 && TrimBlanks(t->text.substr(0, 4)) == name) return t;
        return nullptr;
    }
    // Looks up the multiplier by its place in the window, so the tests do not depend on the
    // table's own order. Returns 0 when no multiplier has that place.
    int WithPosition(int p) const {
        for (int m = 1; m <= 63; ++m)
            if (st->ref.ARRLUSVEMultOrder(m, 2) == p) return m;
        return 0;
    }
};

TEST_F(USVETest, PositionsGroupedByCallArea) {
    views.ShowARRLUSVEMults();
    const auto runs = usve.List().Texts();
    ASSERT_EQ(runs.size(), 64u);
    EXPECT_EQ(runs[0]->text, "      [Bands 10 15 20 40 80 160]");
    EXPECT_EQ(runs[0]->y, 20);
    struct Case {
        // Rows are 210 apart with a blank row between groups: position 7 is in row 7, not 6,
        // counting from 0, and position 35 is in row 40, after six gaps. Position 36 starts the
        // second column.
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
    st->ref.ARRLMults(other, 13) = "?";  // 80 m phone, a damaged flag
    const std::string name = TrimBlanks(st->ref.ARRLMults(m, 0));
    views.ShowARRLUSVEMults();
    EXPECT_EQ(Of(m)->text, std::string(4 - name.size(), ' ') + name + " - X - - - - ");
    st->radio.CurBand = 11;
    views.ShowARRLUSVEMults();
    // The 15 m CW mark must not show among the phone marks. Offset 5 skips the four-character name
    // and the blank after it.
    EXPECT_EQ(Of(m)->text.substr(5), "- - - - - - ");
    EXPECT_EQ(Of(other)->text.substr(5), "- - - - X - ");
    // A hand-edited position outside 1..63 places nothing for it.
    st->ref.ARRLUSVEMultOrder(m, 2) = 64;
    views.ShowARRLUSVEMults();
    // The header and the 62 multipliers that still have a place.
    EXPECT_EQ(usve.List().Texts().size(), 63u);
    st->log.LogState = NoLog;
    usve.Canvas().Cls();
    views.ShowARRLUSVEMults();
    EXPECT_TRUE(usve.List().Empty());
}
