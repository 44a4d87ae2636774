// What the multiplier windows show: the forms each contest's class answers with (Contest::MultLoad
// and the rest). The painters and the load's closing stage ask the contest; none of them asks which
// contest runs.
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

class Contest;

// The contest of the open log, whose class says what its multiplier windows show; nullptr for a code
// of no contest, whose windows the load leaves as they are.
const Contest* ContestWithWindows(const ContestData& c);
// What the load paints for the open log's contest and side.
MultLoadForm MultLoadFormOf(const ContestData& c);
CountryLineForm CountryLinesOf(const ContestData& c);

}  // namespace zob
