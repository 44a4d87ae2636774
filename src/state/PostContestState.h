// The state of one post-contest run: the dialog's fields that the writers read, and the tallies of the
// load-and-tally pass that the program state does not keep. It lives as long as the run; the tallies
// the loader shares with it (QSOsPerBandMode, CountriesWorked, QSOMinutes, ...) stay in ProgramState.
#pragma once

#include <string>

#include "base/Types.h"
#include "state/SSRows.h"
#include "state/DupeLedger.h"

namespace zob {

inline constexpr int PostHourCount = 48;
inline constexpr int PostBandCount = 8;  // 10, 15, 20, 40, 80, 160, 6 and 2 m

// What the build puts into the files: the Cabrillo CREATED-BY value and the decade of QSO date codes
// written without one (the fields of the same names in BuildProfile).
struct PostBuildStamp {
    std::string CabrilloCreatedBy = "ZOBWIN VER. 13.0";
    int DateCodeDecade = 2020;
};

struct PostContestState {
    // --- Fields of the dialog ---
    std::string OutputBaseName;  // base of every output file name
    bool CabrilloInput = false;
    bool CabrilloIsCQWW = false, CabrilloIsWPX = false, CabrilloIsARRLDX = false;
    std::string CabrilloModeText;
    bool LogHasCW = false, LogHasPhone = false;
    bool ARRLDXSideWVE = false;
    bool ShowRST = false;
    // The pass's dupe verdict of each QSO, by the commit's rule.
    DupeLedger Dupes;
    bool IsCWTContest = false;
    Int16 ShowExactFrequency = 0;
    FixedText<20> CategoryClass;
    FixedText<12> CategoryOverlay;
    FixedText<10> CategoryBand, CategoryMode, CategoryPower;
    FixedText<12> CategoryStation;

    // --- Tallies of the pass ---
    Arr<Int16, 1, 11> MultsPerBand;
    Arr<Int16, 0, 24> ZeroPointQSOs;
    // The points of the QSOs of each band-mode index as the score counts them (tenths in the PA QSO Party).
    Arr<Int32, 0, 24> PointsPerBmi;
    Int16 PostCWQSOCount = 0, PostPhoneQSOCount = 0;
    Int32 CWPointTotal = 0, PhonePointTotal = 0;
    // Continent classes: WPX by band, Generic by band-mode.
    Arr<Int16, 1, 24> AfQSOs, AsQSOs, EuQSOs, NaQSOs, SaQSOs, OcQSOs, UsQSOs, JaQSOs, VeQSOs;
    // The second multiplier flag of the QSO being tallied (a new CQ WW zone).
    Int16 SecondMultFlag = 0;
    Int16 NewMultCount = 0;  // NewMultFlag as a count (CQ WW's country flag rises by one)

    // --- The contest clock ---
    Arr2<Int16, 1, PostBandCount, 1, PostHourCount> QSOsPerBandHour;
    Arr2<Int16, 1, PostBandCount, 1, 30> SecondQSOsPerBandHour;
    Arr<Int32, 1, PostHourCount> PointsPerHour;
    Arr<Int16, 1, PostHourCount> MultsPerHour;
    Arr<Int16, 1, PostHourCount> OffMinutesPerHour;
    Int16 CabrilloPrevBandMode = 0;

    // --- Totals ---
    int CountedQSOs = 0;  // the log's QSOs but the voided ones: what the Cabrillo file lists
    std::string TotalQSOsText, TotalPointsText, TotalMultsText;

    // --- What the sheets leave and read ---
    PostBuildStamp Stamp;        // the build's name and date decade in the files
    Single AvgPointsPerQSO = 0;  // QSO points per QSO, for the summary and the rate sheet
    Arr<Int32, 1, PostBandCount> BandTotals, SecondBandTotals;
    Arr<Int16, 1, SSMaxRows> QSOsPerMult;  // by row: the home contest's 58, the Sweepstakes sections
    // Another station's Cabrillo log: the year of its first QSO line.
    std::string CabrilloYear;
    bool CabrilloReadFailed = false;  // the reader stopped on a read error: no sheet is written
};

}  // namespace zob
