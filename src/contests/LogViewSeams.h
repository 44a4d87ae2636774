// The tool windows that follow the log as it grows, as far as the contests' commit rules, the entry box
// and the commit refresh them: the multiplier, zone and country windows, the log browser and the
// partial-check window. The windows implement this.
#pragma once

#include <string>

#include "base/Types.h"
#include "refdata/CountryLookup.h"

namespace zob {

// A cell of a multiplier window written over what the painters drew there.
struct MultCell {
    int x = 0, y = 0;        // twips
    std::string text;        // "$" and the name, padded as the window lays it out
    bool lineEnd = false;    // the maps print with a line end, the grids without
    bool operator==(const MultCell&) const = default;
};

// The tool windows that follow the log as it grows, as far as the entry box and the commit refresh them.
class PrefixScrollRange;

class LogViewSeams {
  public:
    virtual ~LogViewSeams() = default;

    // The WPX prefix list's scroll bar, whose range a new prefix widens.
    virtual PrefixScrollRange* PrefixScroll() = 0;

    // Multiplier window (ViewMult), zones and countries window (ViewZnCty).
    virtual void ClearMultWindow() = 0;  // cleared, not shown
    virtual void ShowMultHeader() = 0;
    // Paints the country line of a call (country 0: none found; zone 0: the call's zone from the
    // look-up that gives its country, CountryAndZoneOfCall) and returns the zone the zone line took
    // from the call, else the zone given.
    virtual Int16 ShowCountryRow(const std::string& text, Int16 countryIndex, Int16 zone, Int16 flag) = 0;
    virtual void ShowCountryStatus(Int16 countryIndex) = 0;
    virtual void ZnCtyHeader() = 0;
    virtual void ShowZnCty(const std::string& text) = 0;
    // ARRL 10 m: the multiplier display of a mode (2: 10 m phone, 1: otherwise).
    virtual void Show10mMults(Int16 mode) = 0;
    // Partial-check window: the calls of the log, the InstaMatch list and master.scp that hold the
    // fragment, the window shown (Partial window's own rules on when it searches).
    virtual void ShowPartialMatches(const std::string& fragment) = 0;

    // The cell of a new multiplier, in MapColorWorked.
    virtual void WriteMultCell(const MultCell& cell, Int16 colour) = 0;
    virtual void ShowARRLUSVEMults() = 0;
    // WPX: the prefix list scrolled to a position and its page shown.
    virtual void ShowPrefixPage(Int16 index) = 0;
    // The maps of one band-mode, repainted.
    virtual void ShowNAQPMap(Int16 bandMode) = 0;
    virtual void ShowARRLMults(Int16 bandMode) = 0;

    // Log browser (Viewlog): redraws at the end of a log of qsoCount QSOs.
    virtual void ShowLogEnd(Int16 qsoCount) = 0;
    // Partial-check window: its Match(0..14) and lblSCP(0..19) captions emptied, or only while it is
    // shown (onlyWhenVisible: a hidden window then keeps them).
    virtual void ClearPartialMatches(bool onlyWhenVisible) = 0;
};

}  // namespace zob
