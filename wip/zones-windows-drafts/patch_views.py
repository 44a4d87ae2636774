p='src/views/MultViews.h'
s=open(p).read()
s=s.replace('''    MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, PaintedWindow& viewZnCty,
              PaintedWindow& usve, MainWindowView* logForm = nullptr);''','''    MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, ZnCtyModel& viewZnCty,
              PaintedWindow& usve, MainWindowView* logForm = nullptr);''')
s=s.replace('''    PaintedWindow& ViewZnCty() { return znCty_; }''','''    ZnCtyModel& ViewZnCty() { return znCty_; }''')
s=s.replace('''    // Zones-and-countries window and US/VE grid: quiet until they are built.
    void ZnCtyHeader() {}
    void ShowZnCty(std::string&) {}
    void ShowARRLUSVEMults() {}''','''    // Zones-and-countries window: the band header; the zones or the chosen continent's countries,
    // red where still needed on the chosen radio's band-mode. `tab` receives the chosen tab.
    void ZnCtyHeader();
    void ShowZnCty(std::string& tab);
    // US/VE window: the band header; the 63 US/VE multipliers grouped by call area.
    void ARRLUSVEHeader();
    void ShowARRLUSVEMults();''')
s=s.replace('''    PaintedWindow& znCty_;''','''    ZnCtyModel& znCty_;''')
open(p,'w').write(s)

p='src/views/MultViews.cpp'
s=open(p).read()
s=s.replace('''MultViews::MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, PaintedWindow& viewZnCty,
                     PaintedWindow& usve, MainWindowView* logForm)
    : st_(st), viewMult_(viewMult), mvcty_(mvcty), znCty_(viewZnCty), usve_(usve), logForm_(logForm) {
    viewMult_.onScrollChange = [this] { ViewMult_VScroll1_Change(); };
}''','''MultViews::MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, ZnCtyModel& viewZnCty,
                     PaintedWindow& usve, MainWindowView* logForm)
    : st_(st), viewMult_(viewMult), mvcty_(mvcty), znCty_(viewZnCty), usve_(usve), logForm_(logForm) {
    viewMult_.onScrollChange = [this] { ViewMult_VScroll1_Change(); };
    znCty_.onRepaint = [this] {
        std::string tab;
        ShowZnCty(tab);
    };
}''')
s=s.replace('''void MultViews::WriteMultCell(''','''// ---- Zones-and-countries window ----

namespace {

constexpr int kGridTop = 350;
constexpr int kCountryColumn = 2150, kZoneColumn = 2000;

// A text right-aligned in `width` characters; a longer text is printed whole.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// "X " or "- " per band-mode of the six bands in the range that starts at `first`.
template <typename Worked>
std::string BandMarks(int first, Worked worked) {
    std::string marks;
    for (int bm = first; bm <= first + 5; ++bm) marks += worked(bm) ? "X " : "- ";
    return marks;
}

}  // namespace

void MultViews::ZnCtyHeader() {
    TextCanvas& c = znCty_.Canvas();
    c.SetFixedFont();
    c.SetForeColor(colors::DarkBlue);
    c.PrintAt(0, 20, "[Bands 10 15 20 40 80 160]", true);
    znCty_.Painted();
}

void MultViews::ShowZnCty(std::string& tab) {
    if (st_.log.LogState == NoLog) return;
    const std::string choice = znCty_.SelectedCaption();
    tab = choice;
    const int lowest = znCty_.TabStripPlace().top - 200;
    TextCanvas& c = znCty_.Canvas();
    c.SetFixedFont();
    const int first = IsCWRange(st_.radio.CurBand) ? 1 : 9;
    c.Cls();
    ZnCtyHeader();
    c.MoveTo(0, kGridTop);
    int column = 1;
    const Int16 colourBand = znCty_.OptionR1() ? st_.radio.Radio1Band : st_.radio.Radio2Band;
    if (colourBand == 0) {
        znCty_.Painted();
        return;
    }
    // One line, in a new column when it would start below the lowest line start.
    auto line = [&](int columnWidth, bool needed, const std::string& text) {
        if (c.CurrentY() > lowest) {
            ++column;
            c.MoveTo(0, kGridTop);
        }
        c.SetForeColor(needed ? colors::Red : colors::DarkBlue);
        c.PrintAt((column - 1) * columnWidth, c.CurrentY(), text, true);
    };
    if (choice != "Zn") {
        const int count = std::min<int>(st_.ref.CountryCount, MaxCountries);
        for (int i = 1; i <= count; ++i) {
            const CountryRec& rec = st_.ref.Countries[i];
            if (rec.Continent.Trimmed() != choice) continue;
            line(kCountryColumn, CountryCount(st_, i, colourBand) == 0,
                 RightAligned(rec.Prefix.Trimmed(), 5) + " " +
                     BandMarks(first, [&](int bm) { return CountryCount(st_, i, bm) != 0; }));
        }
    } else {
        for (int z = 1; z <= 40; ++z) {
            const std::string two = (z < 10 ? "0" : "") + std::to_string(z);
            line(kZoneColumn, ZoneCount(st_, z, colourBand) == 0,
                 " " + two + " " + BandMarks(first, [&](int bm) { return ZoneCount(st_, z, bm) != 0; }));
        }
    }
    znCty_.Painted();
}

// ---- US/VE window ----

namespace {

constexpr int kUSVERight = 2150;
constexpr int kUSVERowHeight = 210;

// Where display position p (1..63) stands: its column's x and its row, a blank row between call
// areas. False for a position outside the list.
bool USVEPlace(int p, int& x, int& row) {
    struct Group {
        int from, to, x, offset;
    };
    static constexpr Group kGroups[] = {
        {1, 6, 0, -1},           {7, 8, 0, 0},            {9, 12, 0, 1},           {13, 20, 0, 2},
        {21, 26, 0, 3},          {27, 27, 0, 4},          {28, 35, 0, 5},          {36, 38, kUSVERight, -36},
        {39, 41, kUSVERight, -35}, {42, 49, kUSVERight, -34}, {50, 54, kUSVERight, -33}, {55, 60, kUSVERight, -32},
        {61, 63, kUSVERight, -31},
    };
    for (const Group& g : kGroups) {
        if (p < g.from || p > g.to) continue;
        x = g.x;
        row = p + g.offset;
        return true;
    }
    return false;
}

}  // namespace

void MultViews::ARRLUSVEHeader() {
    TextCanvas& c = usve_.Canvas();
    c.SetFixedFont();
    c.SetForeColor(colors::DarkBlue);
    c.PrintAt(0, 20, "      [Bands 10 15 20 40 80 160]", true);
    usve_.Painted();
}

void MultViews::ShowARRLUSVEMults() {
    if (st_.log.LogState == NoLog) return;
    TextCanvas& c = usve_.Canvas();
    c.SetFixedFont();
    const int first = IsCWRange(st_.radio.CurBand) ? 1 : 9;
    c.Cls();
    ARRLUSVEHeader();
    c.SetForeColor(colors::DarkBlue);
    for (int m = 1; m <= 63; ++m) {
        int x = 0, row = 0;
        if (!USVEPlace(st_.ref.ARRLUSVEMultOrder(m, 2), x, row)) continue;
        const std::string name = TrimBlanks(st_.ref.ARRLMults(m, 0));
        // Anything but "N" counts as worked.
        c.PrintAt(x, kGridTop + kUSVERowHeight * row,
                  RightAligned(name, 4) + " " + BandMarks(first, [&](int bm) { return st_.ref.ARRLMults(m, bm) != "N"; }),
                  false);
    }
    usve_.Painted();
}

void MultViews::WriteMultCell(''')
s=s.replace('''#include "base/NumericValue.h"''','''#include "base/NumericValue.h"
#include "base/TextRoutines.h"''')
open(p,'w').write(s)
