// How the post-contest sheets of a contest look: one row per contest for the summary sheet (title,
// sent exchange, kind of score table, its header and bands), the rate sheet (group, rows, hour labels,
// appendix) and the dupe sheets. The writers read the row of the log's contest and ask nothing else.
#pragma once

#include <string>

#include "base/Types.h"

namespace zob {

struct SettingsData;

enum class SummaryTable { Standard, CWSSB, Ten, Generic };
enum class RateGroup { None, A, W, P, T };
enum class RateAppendix { None, Multipliers, Sections, Continents };
enum class DupeSheetKind { None, PerBandMode, WholeLog, PerBandModeAndPrefixes };

// Rows 1..lastRow of a rate sheet print the clock hour r + offset.
struct HourLabelRun {
    int lastRow;
    int offset;
};

struct ContestSheetRow {
    Int16 ContestType;
    // --- Summary sheet ---
    const char* title;  // CW Open: followed by the session's "1200Z", "2000Z" or "0000Z"
    bool titleBySession;
    // The "Default Exchange" text from the settings and the log's mode.
    std::string (*exchange)(const SettingsData&, bool logHasCW);
    SummaryTable table;
    const char* header;        // the score table's column header
    const char* headerDXSide;  // ARRL DX from outside the USA and Canada; nullptr: as above
    int firstBand, lastBand;   // the band slots of the standard table's rows
    bool zoneColumns;          // countries and zones in two columns and the "Total Multiplier" line
    bool modeFromCategory;     // Category-Mode is the dialog's choice (mixed-mode contests)
    bool pointsInTenths;  // the tallies hold tenths of a point (PA QSO Party)
    // --- Rate sheet ---
    RateGroup group;
    int rateRows;
    HourLabelRun labels[3];
    bool labelsBySession;  // CW Open: the labels follow CWOSession
    bool phoneCWTitle;     // the "(Phone/CW QSO's)" line under the title
    RateAppendix appendix;
    // --- Dupe sheets ---
    DupeSheetKind dupes;
};

// The row of a contest; the generic log's for an unknown code.
const ContestSheetRow& ContestSheetRowFor(Int16 contestType);

// The clock hour printed for rate-sheet row r.
int RateHourLabel(const ContestSheetRow& row, int r, Int16 cwoSession);

}  // namespace zob
