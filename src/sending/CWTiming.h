// The timing of the program's own CW: the speed and its steps, the dot and dash lengths, the busy-loop
// calibration, and the length of each element by the timing method. Pure rules on a few numbers, so
// the keying thread and the user-interface thread apply the same ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Types.h"

namespace zob {

struct ProgramState;
struct KeyerState;
class ProgressWindow;
class BusyLoop;

// The speed range the steps keep to: the Winkeyer's pot range while it is open, else 18..50.
struct CWSpeedLimits {
    Int16 min = 18;
    Int16 max = 50;
};
CWSpeedLimits SpeedLimitsOf(const ProgramState& s);

// The busy count of one dot at `speed`: RefDotLength * 28 / speed, halves to even.
Int32 DotLengthAt(Int32 refDotLength, Int16 speed);

// The speed after a step of `step` WPM within the limits. A speed above the maximum goes to the
// maximum on any step up and moves down by the step; one below the minimum likewise upwards.
Int16 SteppedCWSpeed(Int16 speed, int step, CWSpeedLimits limits);

// What both threads step: the speed and the dot's busy count.
struct CWSpeedValues {
    Int16 CWSpeed = 0;
    Int32 RefDotLength = 0;
    Int32 DotLength = 0;
};
CWSpeedValues ChangeCWSpeed(CWSpeedValues v, int step, CWSpeedLimits limits);
// The same on the program state: CWSpeed and DotLength.
void ChangeCWSpeed(ProgramState& s, int step);

// The weight of WeightText: its value when in 2.5 .. 4.5, else 3.0.
Single WeightFromText(const std::string& weightText);

// The lengths used before the first calibration and for logs whose contest has no CW.
void SetUncalibratedCWTiming(KeyerState& k);

// Measures the busy loop (about two seconds per run, until a run lasts over 1.7 s), showing
// "Initializing CW keying" on the progress window, and sets RefDotLength, DotLength and Weight.
void CalibrateCWTiming(ProgramState& s, ProgressWindow& progress, BusyLoop& busy);

// The load's CW timing step: the calibration at the first log of the run whose contest allows CW;
// the uncalibrated lengths for a log without CW until then.
void SettleCWTimingOnLoad(ProgramState& s, ProgressWindow& progress, BusyLoop& busy);

enum class TimingMethodKind { None, Math, VBTimer, Winmm, QueryPerf };
// The method named by TimingMethod (exact, case-sensitive); None waits nothing.
TimingMethodKind ParseTimingMethod(const std::string& name);

// DitMsByWPM at the speed, the speed held within 18..50 (the table's bounds).
Single DitMsAt(const std::array<Single, 33>& ditMsByWPM, Int16 speed);
inline constexpr int kFirstTableSpeed = 18;

// The busy count of one dot at 28 WPM lasts 42.5 ms: what turns "Math" counts into time.
inline constexpr double kRefDotSeconds = 0.0425;

// Lengths of the waits of one element, in nanoseconds, by the timing method.
struct ElementLengths {
    std::int64_t dot = 0;      // a dot and the gap inside a character
    std::int64_t dash = 0;
    std::int64_t charGap = 0;  // after a character that ended in a dot or dash
    std::int64_t space4 = 0;   // pattern element "2"
    std::int64_t space7 = 0;   // pattern element "0"
    // The PC speaker sounds dots and dashes for their whole milliseconds whatever the method.
    std::int64_t beepDot = 0;
    std::int64_t beepDash = 0;
};

struct ElementTiming {
    TimingMethodKind method = TimingMethodKind::None;
    Int32 DotLength = 0;
    Int32 RefDotLength = 0;
    Single Weight = 3.0f;
    Single ditMs = 0;  // DitMsByWPM at the speed
};
ElementLengths ComputeElementLengths(const ElementTiming& t);

// Nanoseconds that a busy count lasts by the calibration.
std::int64_t BusyCountNs(double count, Int32 refDotLength);

}  // namespace zob
