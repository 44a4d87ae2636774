/*
 * Draws multiplier standings as text: country and zone rows, call-area maps, county grids,
 * worked-prefix pages, and the zones-and-countries and US/VE windows. Most drawing goes to the one
 * canvas of viewMult_, so each view prints over or clears what the one before left there. The
 * figures come from the score and reference tables in ProgramState, and static spec tables hold
 * what differs between maps of the same kind. Band-modes 1 to 6 are the CW columns and 9 to 14 the
 * phone columns of the six main bands, which is why a row starts at 1 or 9 and runs five further.
 * Drawing also writes to the state: computed headings, character sizes and the last prefix page
 * shown.
 */
#include "views/MultViews.h"

#include <algorithm>
#include <cmath>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "contests/MultWindowRules.h"
#include "refdata/BeamHeading.h"
#include "refdata/CountryLookup.h"
#include "state/LogWindows.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kLineLeft = 100;
constexpr int kHeaderY = 100, kCountryY = 350, kNameY = 550, kZoneHeaderY = 900, kZoneY = 1140;
constexpr int kMapWidth = 5560;

// The names that a multiplier table holds; a row outside the table reads as empty.
template <typename Table>
const std::string& Cell(const Table& t, int row, int column) {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string kEmpty;
    if (row < Table::RowLow || row > Table::RowHigh || column < Table::ColLow || column > Table::ColHigh)
        return kEmpty;
    return t(row, column);
}

template <typename Positions>
int At(const Positions& p, int i) {
    // An index without a stored position gives 0, so that entry is drawn at the left or top edge
    // and nothing is read past the table.
    return Positions::InBounds(i) ? p[i] : 0;
}

// The padding of a name to a cell; a longer name is printed whole.
std::string Padded(const std::string& name, std::size_t width) {
    return name.size() >= width ? name : PadRight(name, width);
}

bool IsCWRange(Int16 curBand) {
    return IsCWBandMode(curBand);
}

// An index outside the score table counts as 0, which the callers show as not worked. CountryCount
// and ZoneCount share one signature so that PrintBandColumns can take either.
int CountryCount(const ProgramState& st, int country, int bm) {
    if (country < 1 || country > MaxCountries || bm < 1 || bm > BandModeCount) return 0;
    return st.score.CountriesWorked(country, bm);
}
int ZoneCount(const ProgramState& st, int zone, int bm) {
    if (zone < 1 || zone > 40 || bm < 1 || bm > BandModeCount) return 0;
    return st.score.ZonesWorked(zone, bm);
}

// The result is at least nine characters wide, three blanks and six for the prefix, so that the
// marks after it start under the "10" of the header. A leading "*" is dropped before padding and
// does not shift the columns.
std::string PrefixCell(const CountryRec& c) {
    std::string p = c.Prefix.RTrimmed();
    if (!p.empty() && p[0] == '*') p.erase(0, 1);
    return "   " + Padded(p, 6);
}

// The name line: "Name: ", the country's name in a column as wide as the record's name field, one
// blank, and "Hdg:" with the heading. The header prints its "Hdg:" in the same column, so the heading
// stands under it and the longest name stays whole and apart from it.
constexpr std::size_t kNameColumn = decltype(CountryRec::Name)::Width;
const std::string kNameHeader = "Name:" + std::string(1 + kNameColumn + 1, ' ') + "Hdg:";

std::string NameLine(const CountryRec& c, const std::string& heading) {
    return "Name: " + PadRight(c.Name.RTrimmed(), kNameColumn) + " Hdg: " + heading;
}

// Rows of cells, each row starting at x = left: cell(i) for i = first.. up to last. The rows end
// their lines; the whole print stops at the first index past `last`, so a partial last row has no
// line end.
template <typename CellText>
void PrintCellRows(TextCanvas& c, int rows, int perRow, int left, int first, int last, CellText cell) {
    // Rows times perRow limits the print as well as `last` does. With 58 cells at 8 per row, seven
    // rows are full and the eighth prints 57 and 58, then returns without a line end.
    for (int r = 1; r <= rows; ++r) {
        // Each row has to be moved to `left`, as a line end alone does not set this margin.
        c.MoveTo(left, c.CurrentY());
        for (int col = 1; col <= perRow; ++col) {
            const int i = first + (r - 1) * perRow + (col - 1);
            if (i > last) return;
            c.Print(cell(i), false);
        }
        c.Print("", true);
    }
}

// Call-area headings of the maps: text, x, y.
struct Heading {
    const char* text;
    int x, y;
};

}  // namespace

// What one band map draws: its table of names and flags, its positions and its headings.
struct MultViews::MapSpec {
    // The functions take the state as a parameter, so a spec can be static and shared while the
    // tables it reads change.
    int count;
    const std::string& (*name)(const ProgramState&, int);
    const std::string& (*flag)(const ProgramState&, int, int);
    int (*x)(const ProgramState&, int);
    int (*y)(const ProgramState&, int);
    bool naHeading;
};

// Both callbacks capture `this`, so this object must stay where it is for as long as either window
// can raise them. A repaint of the zones-and-countries window has no use for the tab caption and
// drops it.
MultViews::MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, ZnCtyModel& viewZnCty,
                     PaintedWindow& usve, MainWindowView* logForm)
    : st_(st), viewMult_(viewMult), mvcty_(mvcty), znCty_(viewZnCty), usve_(usve), logForm_(logForm) {
    viewMult_.onScrollChange = [this] { ViewMult_VScroll1_Change(); };
    znCty_.onRepaint = [this] {
        std::string tab;
        ShowZnCty(tab);
    };
}

bool MultViews::CountryOk(Int16 country) const {
    return country >= 1 && country <= MaxCountries;
}

void MultViews::GiveFocusBack() {
    // The log window is optional, and a hidden or disabled one is left alone.
    if (logForm_ && logForm_->IsVisible() && logForm_->IsEnabled()) logForm_->Activate();
}

// ---- Country and zone lines ----

void MultViews::ClearMultWindow() {
    viewMult_.Canvas().Cls();
    viewMult_.Painted();
}

void MultViews::ShowMultHeader() {
    TextCanvas& c = viewMult_.Canvas();
    const CountryLineForm form = CountryLinesOf(st_.contest);
    // With separate phone and CW country rows, the second header takes the place of the zone
    // header and both get three more bands. The country-only form has no second header at all.
    const bool generic = form == CountryLineForm::PhoneAndCW;
    c.SetForeColor(colors::DarkBlue);
    c.PrintAt(kLineLeft, kHeaderY,
              generic ? "SSB Cty  10  15  20  40  80 160  12  17  30" : "Country  10  15  20  40  80 160", true);
    c.PrintAt(kLineLeft, kNameY, kNameHeader, true);
    if (form != CountryLineForm::CountryOnly) {
        c.SetForeColor(colors::DarkBlue);
        c.PrintAt(kLineLeft, kZoneHeaderY,
                  generic ? " CW Cty  10  15  20  40  80 160  12  17  30" : " Zone    10  15  20  40  80 160", true);
    }
    viewMult_.Painted();
}

void MultViews::PrintBandColumns(TextCanvas& c, int first, int last,
                                 int (*count)(const ProgramState&, int, int), int row) {
    std::string marks;
    // Four characters for each band, the same pitch as the band names in the headers.
    for (int bm = first; bm <= last; ++bm) marks += count(st_, row, bm) != 0 ? "XX  " : "--  ";
    c.Print(marks, false);
}

// Returns the stored heading, or computes one when the field is blank or zero and keeps it in the
// country's record for the next call. A computed heading of 0 is stored too, but is worked out
// again each time. The country must be a valid index; callers check it with CountryOk.
std::string MultViews::HeadingText(Int16 country) {
    CountryRec& rec = st_.ref.Countries[country];
    const std::string stored = rec.Heading.Trimmed();
    if (stored.empty() || NumericValue(stored) == 0) {
        const std::string digits = std::to_string(BeamHeading(st_, country));
        rec.Heading = digits;
        return digits;
    }
    return rec.Heading.Str();
}

// Prints the country row and, where the contest has zone lines, the zone row for the current
// band's mode. The return value is zoneIn, unless that was 0 and the call's look-up found a zone,
// in which case it is the found one. A zone taken from the country record is shown but not
// returned.
Int16 MultViews::ShowCountryRow(const std::string& call, Int16 country, Int16 zoneIn) {
    Int16 zoneOut = zoneIn;
    const bool zoneLines = CountryLinesOf(st_.contest) != CountryLineForm::CountryOnly;
    TextCanvas& c = viewMult_.Canvas();
    const Int16 bm = st_.radio.CurBand;
    const int first = IsCWRange(bm) ? 1 : 9;
    const bool known = CountryOk(country);
    // An unknown country still gets its zone row when the caller supplies a zone, for example
    // country 0 with zone 14. Without either there is nothing to print.
    if (!known && (!zoneLines || zoneIn == 0)) return zoneOut;
    if (known) {
        const CountryRec& rec = st_.ref.Countries[country];
        // The colour tells whether the country is still needed on the current band-mode: red at a
        // count of 0. It holds for the whole row and the name line, while the marks show each band
        // by itself.
        c.SetForeColor(CountryCount(st_, country, bm) == 0 ? colors::Red : colors::DarkBlue);
        c.PrintAt(kLineLeft, kCountryY, PrefixCell(rec), false);
        PrintBandColumns(c, first, first + 5, CountryCount, country);
        const std::string heading = HeadingText(country);
        c.PrintAt(kLineLeft, kNameY, NameLine(rec, heading), true);
        if (!zoneLines) {
            viewMult_.Painted();
            return zoneOut;
        }
    }
    // The zone line.
    std::string zoneText;
    if (zoneIn == 0) {
        // The call's zone from the look-up that gives its country, as the entry box guesses it.
        const Int16 z =
            call.empty() ? 0 : CountryAndZoneOfCall(st_, call, RunningContest(st_).CountryAliasesUsed()).zone;
        if (z == 0) {
            // The call gave no zone, so a known country's own CQ zone is shown in its place;
            // zoneOut stays 0.
            zoneText = known ? st_.ref.Countries[country].CQZone.Trimmed() : std::string();
        } else {
            zoneOut = z;
            zoneText = std::to_string(z);
        }
    } else {
        zoneText = std::to_string(zoneIn);
    }
    // Zone 5 becomes "05", which keeps the zone cell nine characters wide and the marks under
    // their bands.
    if (zoneText.size() == 1) zoneText = "0" + zoneText;
    const double zone = NumericValue(zoneText);
    // The text may come from a country record, so it is checked for a whole number from 1 to 40
    // before it serves as an index. Otherwise no zone row is printed, though a zone passed in is
    // still returned.
    if (zone >= 1 && zone <= 40 && zone == std::floor(zone)) {
        const int z = static_cast<int>(zone);
        c.SetForeColor(ZoneCount(st_, z, bm) == 0 ? colors::Red : colors::DarkBlue);
        c.PrintAt(kLineLeft, kZoneY, "  " + zoneText + "     ", false);
        PrintBandColumns(c, first, first + 5, ZoneCount, z);
    }
    viewMult_.Painted();
    return zoneOut;
}

// Prints two rows for one country, phone above and CW below, under the header that ShowMultHeader
// makes for the PhoneAndCW form. Band-modes 17 to 19 and 21 to 23 fill the columns 12, 17 and 30
// of the phone and CW row. The count on the current band-mode alone sets the colour of both rows
// and of the name line.
void MultViews::ShowCountryStatus(Int16 country) {
    if (!CountryOk(country)) return;
    TextCanvas& c = viewMult_.Canvas();
    const CountryRec& rec = st_.ref.Countries[country];
    c.SetForeColor(CountryCount(st_, country, st_.radio.CurBand) == 0 ? colors::Red : colors::DarkBlue);
    c.PrintAt(kLineLeft, kCountryY, PrefixCell(rec), false);
    PrintBandColumns(c, 9, 14, CountryCount, country);
    PrintBandColumns(c, 17, 19, CountryCount, country);
    c.PrintAt(kLineLeft, kZoneY, PrefixCell(rec), false);
    PrintBandColumns(c, 1, 6, CountryCount, country);
    PrintBandColumns(c, 21, 23, CountryCount, country);
    const std::string heading = HeadingText(country);
    c.PrintAt(kLineLeft, kNameY, NameLine(rec, heading), true);
    viewMult_.Painted();
}

// ---- Band maps ----

namespace {

// In these three tables column 0 holds the name and the columns from 1 up hold the flags. The
// accessors go through Cell and At, so a row or position outside a table cannot be read.
const std::string& NAQPName(const ProgramState& s, int i) { return Cell(s.ref.NAQPMults, i, 0); }
const std::string& NAQPFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.NAQPMults, i, col); }
const std::string& ARRLName(const ProgramState& s, int i) { return Cell(s.ref.ARRLMults, i, 0); }
const std::string& ARRLFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.ARRLMults, i, col); }
const std::string& TenName(const ProgramState& s, int i) { return Cell(s.ref.TenMults, i, 0); }
const std::string& TenFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.TenMults, i, col); }
int ZOBX(const ProgramState& s, int i) { return At(s.ref.ZOBMapX, i); }
int ZOBY(const ProgramState& s, int i) { return At(s.ref.ZOBMapY, i); }
int ARRLX(const ProgramState& s, int i) { return At(s.ref.ARRLMapX, i); }
int ARRLY(const ProgramState& s, int i) { return At(s.ref.ARRLMapY, i); }
int TenX(const ProgramState& s, int i) { return At(s.ref.TenMapX, i); }
int TenY(const ProgramState& s, int i) { return At(s.ref.TenMapY, i); }

// The band maps' headings; "NA" only on the NAQP map.
constexpr Heading kBandMapHeadings[] = {{"1", 240, 0},    {"2", 720, 0},    {"4", 1200, 0},  {"5", 1680, 0},
                                        {"6", 2160, 0},   {"7", 2640, 0},   {"8", 3060, 0},  {"0", 3540, 0},
                                        {"VE", 4220, 0},  {"NA", 5020, 0},  {"3", 720, 900}, {"9", 3060, 1125}};

// The band-mode serves directly as the flag column of the NAQP and ARRL tables, so anything but
// the six CW and six phone columns is turned away before a map is touched.
bool OnMappedBand(Int16 bm) {
    return (bm >= 1 && bm <= 6) || (bm >= 9 && bm <= 14);
}

}  // namespace

// Draws the map in two passes over the same positions: first every name in the needed colour, then
// the worked ones again in the worked colour with a "$" in front. The worked pass must come
// second, because it prints over the first.
void MultViews::PaintBandMap(const MapSpec& spec, int flagColumn, const std::string& caption) {
    TextCanvas& c = viewMult_.Canvas();
    viewMult_.SetScrollVisible(false);
    c.Cls();
    viewMult_.SetWidth(kMapWidth);
    c.SetForeColor(colors::Blue);
    c.SetUnderline(true);
    viewMult_.SetCaption(caption);
    for (const Heading& h : kBandMapHeadings) {
        if (std::string_view(h.text) == "NA" && !spec.naHeading) continue;
        c.PrintAt(h.x, h.y, h.text, true);
    }
    c.SetForeColor(colors::Black);
    c.SetUnderline(false);
    c.SetForeColor(RgbOfColourNumber(st_.ref.MapColorNeeded));
    // Shifted right by one cell to leave room for the "$", so that a worked name lands on top of
    // its needed copy.
    for (int i = 1; i <= spec.count; ++i) c.PrintAt(spec.x(st_, i) + kCellWidth, spec.y(st_, i), spec.name(st_, i), true);
    c.SetForeColor(RgbOfColourNumber(st_.ref.MapColorWorked));
    for (int i = 1; i <= spec.count; ++i)
        if (spec.flag(st_, i, flagColumn) == "Y")
            c.PrintAt(spec.x(st_, i), spec.y(st_, i), "$" + spec.name(st_, i) + " ", true);
    viewMult_.Painted();
    viewMult_.Show();
}

namespace {

std::string BandLabel(const ProgramState& st, Int16 bm) {
    // Phone and CW numbers of one band lie 8 apart, so 9 gives slot 1 as 1 does, and 14 gives slot
    // 6. A slot without a name yields an empty label.
    const int slot = bm % 8;
    return slot >= 1 && slot <= BandSlotCount ? st.ref.BandNames[slot] : std::string();
}

}  // namespace

void MultViews::ShowNAQPMap(Int16 bandMode) {
    if (!OnMappedBand(bandMode)) return;
    // The NAQP map takes its positions from the ZOB map arrays, which the home and Sprint
    // call-area maps use as well; moving an entry there moves it on all three.
    static const MapSpec spec{72, NAQPName, NAQPFlag, ZOBX, ZOBY, true};
    PaintBandMap(spec, bandMode, "NAQP Multipliers on " + BandLabel(st_, bandMode));
}

void MultViews::ShowARRLMults(Int16 bandMode) {
    if (!OnMappedBand(bandMode)) return;
    static const MapSpec spec{63, ARRLName, ARRLFlag, ARRLX, ARRLY, false};
    PaintBandMap(spec, bandMode, "ARRL Multipliers on " + BandLabel(st_, bandMode));
}

void MultViews::Show10mMults(Int16 mode) {
    static const MapSpec spec{65, TenName, TenFlag, TenX, TenY, false};
    // Here the flag column stands for the mode and not for a band: 1 for CW, 2 for phone. Any mode
    // other than 1 counts as phone, so no range check is needed.
    const bool cw = mode == 1;
    PaintBandMap(spec, cw ? 1 : 2, std::string("10m Multipliers on ") + (cw ? "CW" : "Phone"));
}

// ---- The load's call-area maps ----

namespace {

// Holds everything in which the three call-area maps differ, so that DrawCallAreaMap needs no case
// of its own for a map. The row count is a function because the SS map reads its count from the
// reference data at drawing time.
struct CallAreaSpec {
    const char* caption;
    int (*count)(const ProgramState&);
    int flagColumn;
    const std::string& (*name)(const ProgramState&, int);
    const std::string& (*flag)(const ProgramState&, int, int);
    int (*x)(const ProgramState&, int);
    int (*y)(const ProgramState&, int);
    int skipped;          // an entry left out of the needed pass, 0 none
    bool neededBlack;     // the needed pass in black whatever MapColorNeeded says
    bool padToThree;      // worked text "$" + name padded to 3, else "$" + name + " "
    int threeY;           // y of the "3" heading
    bool naHeading;
};

// These tables keep the name in column 1, unlike the band-map tables with the name in column 0.
const std::string& ZOBName(const ProgramState& s, int i) { return Cell(s.ref.ZOBMults, i, 1); }
const std::string& ZOBFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.ZOBMults, i, col); }
const std::string& SprintName(const ProgramState& s, int i) { return Cell(s.ref.SprintMults, i, 1); }
const std::string& SprintFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.SprintMults, i, col); }
const std::string& SSName(const ProgramState& s, int i) { return Cell(s.ref.SSMults, i, 1); }
const std::string& SSFlag(const ProgramState& s, int i, int col) { return Cell(s.ref.SSMults, i, col); }
int SSX(const ProgramState& s, int i) { return At(s.ref.SSMapX, i); }
int SSY(const ProgramState& s, int i) { return At(s.ref.SSMapY, i); }
int SSRows(const ProgramState& s) { return s.ref.SSRowCount; }
template <int N>
int Rows(const ProgramState&) {
    return N;
}

const CallAreaSpec& SpecOf(CallAreaMap m) {
    static const CallAreaSpec kHome{"ZOB Multipliers", Rows<58>, 4, ZOBName, ZOBFlag, ZOBX, ZOBY, 0, true, true, 900, false};
    // Entry 11 is left out of the needed pass only; flagged "Y", it still appears in the worked
    // pass.
    static const CallAreaSpec kSprint{"Sprint Multipliers", Rows<72>, 2, SprintName, SprintFlag, ZOBX, ZOBY,
                                      11, false, false, 900, true};
    static const CallAreaSpec kSS{"SS Multipliers", SSRows, 4, SSName, SSFlag, SSX, SSY, 0, false, true, 1575, false};
    switch (m) {
        case CallAreaMap::Sprint:
            return kSprint;
        case CallAreaMap::SS:
            return kSS;
        case CallAreaMap::Home:
            break;
    }
    // The home map is also the result for a value outside the enum, so the reference returned is
    // valid for any argument.
    return kHome;
}

}  // namespace

// Works in two passes like PaintBandMap, but neither clears the canvas nor sets the window width;
// both are left to the caller.
void MultViews::DrawCallAreaMap(CallAreaMap map) {
    const CallAreaSpec& spec = SpecOf(map);
    TextCanvas& c = viewMult_.Canvas();
    viewMult_.SetScrollVisible(false);
    viewMult_.SetCaption(spec.caption);
    c.SetForeColor(colors::Blue);
    c.SetUnderline(true);
    // Built on each call because the "3" stands at a height that depends on the map. "VE" and "NA"
    // are 200 twips further left than on the band maps.
    const Heading headings[] = {{"1", 240, 0},    {"2", 720, 0},    {"4", 1200, 0},  {"5", 1680, 0},
                                {"6", 2160, 0},   {"7", 2640, 0},   {"8", 3060, 0},  {"0", 3540, 0},
                                {"VE", 4020, 0},  {"NA", 4820, 0},  {"3", 720, spec.threeY}, {"9", 3060, 1125}};
    for (const Heading& h : headings) {
        if (std::string_view(h.text) == "NA" && !spec.naHeading) continue;
        c.PrintAt(h.x, h.y, h.text, true);
    }
    c.SetForeColor(spec.neededBlack ? colors::Black : RgbOfColourNumber(st_.ref.MapColorNeeded));
    c.SetUnderline(false);
    const int count = spec.count(st_);
    for (int i = 1; i <= count; ++i)
        if (i != spec.skipped) c.PrintAt(spec.x(st_, i) + kCellWidth, spec.y(st_, i), spec.name(st_, i), true);
    c.SetForeColor(RgbOfColourNumber(st_.ref.MapColorWorked));
    for (int i = 1; i <= count; ++i) {
        if (spec.flag(st_, i, spec.flagColumn) != "Y") continue;
        const std::string& name = spec.name(st_, i);
        // Padding to three turns "CT" into "$CT ", while a name of three or more characters gets
        // no blank after it. The other form ends in one blank whatever the length.
        c.PrintAt(spec.x(st_, i), spec.y(st_, i), "$" + (spec.padToThree ? Padded(name, 3) : name + " "), true);
    }
    viewMult_.Painted();
    viewMult_.Show();
}

// ---- The load's county grids and the county list ----

namespace {

struct GridSpec {
    const char* caption;
    int count;
    int nameColumn;
    const std::string& (*cell)(const ProgramState&, int, int);
    int perRow;
    int rows;
    // Must equal the length of the cell text from the first pass, or the worked names drift away
    // from the needed ones along the row. A six-character home cell goes with 6; the Pennsylvania
    // text adds two blanks, so 5 fits three-character names.
    int workedWidth;  // W, characters
    // Cell text of the first pass; the worked pass prints "$" and the same.
    std::string (*text)(const std::string& name);
};

const std::string& ZOBCell(const ProgramState& s, int i, int col) { return Cell(s.ref.ZOBMults, i, col); }
const std::string& PAQPCell(const ProgramState& s, int i, int col) { return Cell(s.ref.PAQPMults, i, col); }
const std::string& NEQPCell(const ProgramState& s, int i, int col) { return Cell(s.ref.NEQPMults, i, col); }

const GridSpec& SpecOf(CountyGrid g) {
    // Rows times cells per row must cover the count: 8 by 8 for 58 entries here, 9 by 8 and 10 by
    // 7 for the 67 counties of the other two grids.
    static const GridSpec kHome{"Multipliers", 58, 1, ZOBCell, 8, 8, 6,
                                [](const std::string& n) { return Padded(n, 6); }};
    static const GridSpec kPA{"Pennsylvania Counties", 67, 1, PAQPCell, 8, 9, 5,
                              [](const std::string& n) { return n + "  "; }};
    static const GridSpec kNE{"New England Counties", 67, 3, NEQPCell, 7, 10, 10,
                              [](const std::string& n) { return n + " "; }};
    switch (g) {
        case CountyGrid::PAQP:
            return kPA;
        case CountyGrid::NEQP:
            return kNE;
        case CountyGrid::Home:
            break;
    }
    return kHome;
}

}  // namespace

// Prints all cells, then the worked ones again at computed places. The first pass starts at the
// canvas's current height while the second counts rows from 0, so the print position must be at
// the top on entry. The stored CharWidth must already match the canvas font, since both passes
// take their columns from it.
void MultViews::DrawCountyGrid(CountyGrid grid) {
    const GridSpec& spec = SpecOf(grid);
    TextCanvas& c = viewMult_.Canvas();
    const int charWidth = static_cast<int>(std::lround(st_.win.CharWidth));
    viewMult_.SetScrollVisible(false);
    // First pass, in the window's own colour.
    PrintCellRows(c, spec.rows, spec.perRow, charWidth, 1, spec.count,
                  [&](int i) { return spec.text(spec.cell(st_, i, spec.nameColumn)); });
    c.SetForeColor(RgbOfColourNumber(st_.ref.MapColorWorked));
    for (int i = 1; i <= spec.count; ++i) {
        // The worked flag is in column 4 for all three grids, whatever column the name is in.
        if (spec.cell(st_, i, 4) != "Y") continue;
        // Entry 11 of the home grid has k = 2 and r = 2, so its "$" goes 12 characters in and one
        // text height down. The first pass began one character from the left, which puts the name
        // at character 13 both times.
        const int k = (i - 1) % spec.perRow;
        const int r = (i - 1) / spec.perRow + 1;
        const int x = static_cast<int>(std::lround(k * spec.workedWidth * st_.win.CharWidth));
        const int y = static_cast<int>(std::lround(c.TextHeight() * (r - 1)));
        c.PrintAt(x, y, "$" + spec.text(spec.cell(st_, i, spec.nameColumn)), false);
    }
    viewMult_.SetCaption(spec.caption);
    viewMult_.Painted();
    viewMult_.Show();
}

void MultViews::DrawCountyList() {
    TextCanvas& c = mvcty_.Canvas();
    // The fixed font has to be set before measuring, as the sizes taken next go into the shared
    // state and also determine the window's size.
    c.SetFixedFont();
    st_.win.CharWidth = static_cast<Single>(c.TextWidth("A"));
    st_.win.CharHeight = static_cast<Single>(c.TextHeight());
    TwipRect g = mvcty_.Geometry();
    // Six cells of five characters need 30, and the width allows 31; ten rows fit into the twelve
    // line heights. Characters of 120 by 240 twips give a window of 3650 by 2840.
    g.width = static_cast<int>(std::lround(st_.win.CharWidth * 31 - 70));
    g.height = static_cast<int>(std::lround(st_.win.CharHeight * 12 - 40));
    mvcty_.SetGeometry(g);
    c.SetForeColor(colors::Blue);
    PrintCellRows(c, 10, 6, 20, 1, 58, [&](int i) { return Padded(st_.ref.ZOBCounties(i, 1), 5); });
    mvcty_.Painted();
}

// ---- Worked-prefix pages ----

void MultViews::ShowPrefixPage(Int16 start) {
    const auto& list = st_.calls.WPXPrefixList;
    // An index outside the list reads as empty, so a scroll position beyond the prefixes gives
    // blank cells and no invalid access.
    auto entry = [&](int i) -> std::string {
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string();
    };
    const std::string first = entry(start);
    // The first prefix identifies the page, and a page already shown is not drawn again. To force
    // a redraw of the same page, LastShownPrefix has to be changed beforehand.
    if (first == st_.win.LastShownPrefix) return;
    TextCanvas& c = viewMult_.Canvas();
    c.Cls();
    c.SetForeColor(colors::Blue);
    // A page is 30 cells, six rows of five: start 60 shows 60 to 89, or fewer if the prefix count
    // ends sooner.
    const int last = std::min(start + 29, static_cast<int>(st_.calls.WPXPrefixCount));
    // A cell of five, and a blank after a prefix that fills it (VK100) so that it does not run into the next.
    PrintCellRows(c, 6, 5, 20, start, last, [&](int i) { return Padded(entry(i) + " ", 5); });
    viewMult_.Painted();
    // From now on scroll-bar changes turn pages; until a first page has been painted,
    // ViewMult_VScroll1_Change ignores them.
    st_.win.PrefixScrollEnabled = true;
    viewMult_.Show();
    st_.win.LastShownPrefix = first;
    GiveFocusBack();
}

void MultViews::ScrollToPrefixPage(Int16 index) {
    // If setting the value raises the scroll event, that may already draw the page, and the call
    // below then returns early on LastShownPrefix. The call is still needed while scrolling is not
    // yet enabled.
    viewMult_.SetScrollValue(index);
    ShowPrefixPage(index);
}

void MultViews::ViewMult_VScroll1_Change() {
    if (st_.win.PrefixScrollEnabled) ShowPrefixPage(static_cast<Int16>(viewMult_.VScroll1().value));
}

void MultViews::SetPrefixScrollMax(int maximum) {
    viewMult_.SetScrollMax(maximum);
}

// ---- Zones-and-countries window ----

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

// The band header of the zones-and-countries and US/VE windows, after `indent`.
void PaintBandHeader(PaintedWindow& w, const char* indent) {
    TextCanvas& c = w.Canvas();
    c.SetFixedFont();
    c.SetForeColor(colors::DarkBlue);
    c.PrintAt(0, 20, std::string(indent) + "[Bands 10 15 20 40 80 160]", true);
    w.Painted();
}

}  // namespace

void MultViews::ZnCtyHeader() {
    PaintBandHeader(znCty_, "");
}

// Lists the countries of the continent whose tab is selected, or the 40 zones under the "Zn" tab,
// with six band marks each. `tab` receives the selected caption, but stays as it was when no log
// is open. The marks follow the mode of the current band, whereas the red or blue colour follows
// the band of the radio chosen by the option button.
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
    // A radio without a band has nothing to colour by, so only the header is left on the cleared
    // window.
    if (colourBand == 0) {
        znCty_.Painted();
        return;
    }
    // One line, in a new column when it would start below the lowest line start.
    auto line = [&](int columnWidth, bool needed, const std::string& text) {
        // A line may start exactly at `lowest`, 200 twips above the tab strip; the next one goes
        // to the top of a new column. This relies on each print ending its line and so advancing
        // CurrentY.
        if (c.CurrentY() > lowest) {
            ++column;
            c.MoveTo(0, kGridTop);
        }
        c.SetForeColor(needed ? colors::Red : colors::DarkBlue);
        c.PrintAt((column - 1) * columnWidth, c.CurrentY(), text, true);
    };
    if (choice != "Zn") {
        // Limited to the size of the country table, whatever count the reference data reports.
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
    // Within a group the row is the position plus the group's offset, and the offset grows by one
    // from group to group to leave the blank row. Position 12 gives row 13 and position 13 gives
    // row 15. From 36 on the right column starts again at row 0, since 36 - 36 = 0.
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
    PaintBandHeader(usve_, "      ");
}

// Goes through the multiplier table in its own order and lets ARRLUSVEMultOrder say where each
// entry is displayed. An entry with a position outside 1 to 63 is not drawn. All rows are in one
// colour; the worked state shows in the marks alone.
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

// Prints a single prepared cell over whatever is on the canvas, without clearing. The colour is a
// colour number as in the map settings, not an RGB value.
void MultViews::WriteMultCell(const MultCell& cell, Int16 colour) {
    TextCanvas& c = viewMult_.Canvas();
    c.SetForeColor(RgbOfColourNumber(colour));
    c.PrintAt(cell.x, cell.y, cell.text, cell.lineEnd);
    viewMult_.Painted();
}

}  // namespace zob
