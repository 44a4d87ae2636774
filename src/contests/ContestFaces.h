// What the main window, the contest choice and the loader do differently per contest: one row per
// contest. Nothing else in the main window asks which contest runs; it reads its row.
#pragma once

#include <span>
#include <string>

#include "base/Types.h"

namespace zob {

struct ContestData;

// A box in twips; a value of -1 keeps the designed value of that side.
struct TwipBox {
    int top = -1, left = -1, height = -1;
    bool Set() const { return top >= 0; }
};

// Where the entry box and its headings stand for a contest (twips; -1 keeps the designed value).
struct EntryLayout {
    int callHeadingLeft;
    int exchangeHeadingLeft;
    int callLeft, callWidth;
    int exchangeLeft, exchangeWidth;
    const char* exchangeHeading;        // nullptr keeps the designed "Number"
    const char* exchangeHeadingDXSide;  // ARRL DX from outside the USA and Canada; nullptr: as above
    TwipBox needPfx;
    TwipBox wpxCountry;
};

// Which View items the loader enables and checks for a contest after a load.
enum class ViewMenuRule {
    BothModes,  // QSO parties and the generic log: CW and DVK items enabled, checks left alone
    TenMeter,   // as BothModes
    ByMode,     // CW contests: CW items checked and enabled, DVK the reverse; phone: the other way round
};

struct ContestFace {
    Int16 ContestType;
    // Contest name in the log caption after a load, after File/New and after Save As. The three
    // tables differ for NAQP and the generic log; each is kept as the operator sees it.
    const char* LoadName;
    const char* NewName;
    const char* SaveAsName;
    bool LoadModeSuffix;      // " CW"/" SSB" after the name when the loader writes the caption
    bool MenuModeSuffix;      // the same when File/New or Save As writes it
    bool BothModes;           // both modes allowed whatever the contest dialog's mode choice
    bool AlwaysCW;            // CW allowed whatever the dialog chose (CW Open)
    Int16 SSYear;             // section-list year a new log records; 0 where the contest has none
    int firstBand, lastBand;  // default active BandSlots after a load
    ViewMenuRule viewRule;
    bool countyWindow;           // the county window exists (home contest, station in the home state)
    bool usveWindow;             // the US/VE grid exists (ARRL DX, station outside the USA and Canada)
    bool zonesWindow;            // the zones and countries window exists (CQ WW)
    bool multsMenuDisabled;      // View/Multipliers disabled in the main window
    bool multsWindowSuppressed;  // the multiplier window is never shown with the main window
    EntryLayout entry;
    // Active-bands dialog: boxes 1..n shown, frame and window heights (twips), and whether only the
    // 10 m box may change.
    int bandBoxes;
    int bandFrameHeight, bandWindowHeight;
    bool onlyTenMeterBox;
};

std::span<const ContestFace> ContestFaceTable();
// The row of a contest; nullptr for a code outside 1..13.
const ContestFace* FindContestFace(Int16 contestType);

// Contest name and mode text of the log caption ("Log: ... - - Contest: <name><mode>"), as the loader
// and as the File menu write them.
std::string LoadCaptionContest(const ContestData& c);
std::string MenuCaptionContestNew(const ContestData& c);
std::string MenuCaptionContestSaveAs(const ContestData& c);

}  // namespace zob
