// What the multiplier windows show per contest: one row per contest. The painters and the load's
// closing stage read the row; none of them asks which contest runs.
#pragma once

#include "base/Types.h"

namespace zob {

struct ContestData;

// What the load paints into the multiplier window for one side of a contest.
enum class MultLoadForm {
    Untouched,          // nothing: no caption, no contents (in-state PA and New England parties)
    CountryLines,       // header lines of the country (and zone) line, the window shown with the main window
    ARRLMap,            // ARRL DX from outside the USA and Canada: the US/VE map and the US/VE grid window
    HomeCallAreaMap,    // the home contest's call-area map
    HomeCountyGrid,     // the home contest's county grid
    CountriesAndZones,  // CQ WW: country and zone lines and the zones-and-countries window
    SprintMap,
    NAQPMap,
    TenMeterMap,
    SSMap,
    PrefixPages,        // WPX
    Hidden,             // the window hidden and its View item greyed
    PAQPCountyGrid,
    NEQPCountyGrid,
};

// The lines the country painters write.
enum class CountryLineForm {
    None,
    CountryOnly,     // ARRL DX worked from the USA or Canada: no zone header or line
    CountryAndZone,  // CQ WW
    PhoneAndCW,      // the generic log: a phone and a CW country line with nine bands each
};

struct MultWindowRule {
    Int16 ContestType;
    // The side: ARRL DX by ARRLSideWVE, the parties by InState; the first form for true.
    enum class Side { None, InState, WVE } side;
    MultLoadForm whenTrue;
    MultLoadForm whenFalse;
    CountryLineForm lines;
    int countryWindowHeight;  // twips the load gives the country window; 0 keeps the placed height
    bool countyList;          // the load fills the county window MVCTY (home contest)
};

// The row of a contest; nullptr for a code outside 1..13.
const MultWindowRule* FindMultWindowRule(Int16 contestType);
// What the load paints for the open log's contest and side.
MultLoadForm MultLoadFormOf(const ContestData& c);
CountryLineForm CountryLinesOf(const ContestData& c);

}  // namespace zob
