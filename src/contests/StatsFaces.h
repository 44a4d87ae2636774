// What the QSO statistics window shows per contest: one row per contest. The window's layout and its
// update read their row; nothing there asks which contest runs.
#pragma once

#include "base/Types.h"

namespace zob {

// How the band table is filled.
enum class StatsTable {
    PerBand,        // QSOs, hours, QSO rate and multipliers per band (ARRL DX, Sprint, SS, NAQP, CW Open)
    PartyBothModes, // phone "/" CW values, points rates and multipliers (ZOB, Pennsylvania, New England)
    Generic,        // phone "/" CW values and countries (the generic log)
    TenMeter,       // an "ALL", a "CW" and a "PH" column (ARRL 10 m)
    Points,         // points, points per QSO and rates per band (CQ WW, WPX, All Asian)
};

// The extra lines under the rate block.
enum class StatsExtraLines { None, SSBCW, WPXRegions };

struct StatsFace {
    Int16 ContestType;
    StatsTable table;
    int RatesTop;               // twips from the top to the rate block
    const char* rowCaptions;    // Modelabel: header line and row captions, CR LF between lines
    int firstSlot, lastSlot;    // the band columns laid out at load (ARRL 10 m: columns 1..2)
    int firstLeft, step;        // their left edges at load
    int placeholderLines;       // "--" lines under each band name at load
    int labelAllLeft;
    const char* ratesHeader;
    bool partyRateBlock;        // the rate block's right column stands further right
    bool pointsInRates;         // the rate lines carry "/" and a points figure
    bool tenthPoints;           // points are kept in tenths (a phone QSO 10, a CW QSO 15)
    bool phoneOffset;           // a band column shows the phone band-mode when phone is allowed
    bool cqZones;               // the Points table ends with countries and zones, else multipliers
    const char* onBandPrefix;
    int onBandLeft;
    StatsExtraLines extra;
    int ssbcwLeft;              // Label1's left where it shows the SSB/CW line
    // Points of the "All" column of the party table: CW and phone QSOs times these.
    double cwPointsFactor, phonePointsFactor;
};

// The row of a contest; nullptr for a code outside 1..13.
const StatsFace* FindStatsFace(Int16 contestType);

}  // namespace zob
