/*
 * Turns a sending speed into the waits that key CW. A calibration times a busy loop against the
 * clock and stores the loop count of one reference dot; speed changes rescale the current dot from
 * that reference, so RefDotLength has to be set before they mean anything. ComputeElementLengths
 * then turns either those counts or a dot length in milliseconds into nanoseconds, as the timing
 * method asks. The arithmetic sits in functions on plain values, and thin wrappers read and write
 * the keyer state around them.
 */
#include "sending/CWTiming.h"

#include <algorithm>
#include <cmath>

#include "base/NumericValue.h"
#include "platform/BusyLoop.h"
#include "state/LogWindows.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Halves to even, as the keyer's integer conversions round.
double RoundEven(double v) { return std::nearbyint(v); }

std::int64_t MsToNs(double ms) { return static_cast<std::int64_t>(std::llround(ms * 1e6)); }

}  // namespace

CWSpeedLimits SpeedLimitsOf(const ProgramState& s) {
    // The settings' pair is passed on as it stands, with no check that min lies below max.
    if (s.keyer.WinkeyPortOpen) return {s.settings.WinkeyPotSpeedMin, s.settings.WinkeyPotSpeedMax};
    return {};
}

Int32 DotLengthAt(Int32 refDotLength, Int16 speed) {
    if (speed <= 0) return refDotLength;
    // The product is formed in double, so a large calibrated count cannot overflow Int32 before
    // the division. With a reference of 50, speed 35 gives 1400 / 35 = 40 and speed 16 gives 87.5,
    // rounded to 88.
    return static_cast<Int32>(RoundEven(static_cast<double>(refDotLength) * 28.0 / speed));
}

Int16 SteppedCWSpeed(Int16 speed, int step, CWSpeedLimits limits) {
    const int next = speed + step;
    // Each direction tests only its own limit: with 18..50, 55 - 2 gives 53 rather than jumping to
    // 50. A step of 0 takes the lower branch, which lifts a speed below the minimum.
    if (step > 0) return static_cast<Int16>(next >= limits.max ? limits.max : next);
    return static_cast<Int16>(next > limits.min ? next : limits.min);
}

CWSpeedValues ChangeCWSpeed(CWSpeedValues v, int step, CWSpeedLimits limits) {
    v.CWSpeed = SteppedCWSpeed(v.CWSpeed, step, limits);
    v.DotLength = DotLengthAt(v.RefDotLength, v.CWSpeed);
    return v;
}

void ChangeCWSpeed(ProgramState& s, int step) {
    KeyerState& k = s.keyer;
    // The new dot is derived from RefDotLength, not from the previous dot, so rounding does not
    // build up over many steps. The reference itself is left unwritten.
    const CWSpeedValues v = ChangeCWSpeed({k.CWSpeed, k.RefDotLength, k.DotLength}, step, SpeedLimitsOf(s));
    k.CWSpeed = v.CWSpeed;
    k.DotLength = v.DotLength;
}

Single WeightFromText(const std::string& weightText) {
    const double w = NumericValue(weightText);
    return (w >= 2.5 && w <= 4.5) ? static_cast<Single>(w) : 3.0f;
}

// Weight is fixed here without reading WeightText; the dash count is three dots, 3 * 50 = 150.
void SetUncalibratedCWTiming(KeyerState& k) {
    k.RefDotLength = 50;
    k.DotLength = 50;
    k.DashLength = 150;
    k.Weight = 3.0f;
}

void CalibrateCWTiming(ProgramState& s, ProgressWindow& progress, BusyLoop& busy) {
    progress.SetLabels("Please Wait...", "Initializing CW keying");
    progress.Show();
    // Counts in 64 bits and a steady clock: a fast processor passes 2^31 in a two-second run,
    // and the time of day wraps at midnight.
    std::int64_t n = 1500;
    // A pretended first second makes the opening run 2 * 1500 / 1 = 3000 loops.
    double t = 1.0;
    do {
        // Scales the count towards a two-second run: if n loops took 0.5 s, the next run has 4n.
        n = static_cast<std::int64_t>(RoundEven(2.0 * static_cast<double>(n) / t));
        t = busy.TimePasses(n);
        // The floor prevents a division by zero when a short run measures no time, and limits the
        // growth to 2 / 0.05 = 40 times per pass.
        if (t < 0.05) t = 0.05;
    } while (t <= 1.7);
    // The dot length at the reference speed, from the loops counted in the measured time.
    const double ref = RoundEven(static_cast<double>(n) * kRefDotSeconds / t);
    // 100,000,000 loops in 2.0 s give 100,000,000 * 0.0425 / 2 = 2,125,000. The clamp comes before
    // the cast because a double outside Int32 cannot be converted, and the lower end of 1 keeps
    // later divisions by the reference valid.
    s.keyer.RefDotLength = static_cast<Int32>(std::clamp(ref, 1.0, 2147483647.0));
    s.keyer.DotLength = s.keyer.RefDotLength;
    s.keyer.Weight = WeightFromText(s.settings.WeightText);
}

void SettleCWTimingOnLoad(ProgramState& s, ProgressWindow& progress, BusyLoop& busy) {
    if (s.contest.ModeAllowed[2]) {
        // CWCalibrated lets the slow measurement run once; after that, a log without CW keeps the
        // measured values too.
        if (!s.keyer.CWCalibrated) {
            CalibrateCWTiming(s, progress, busy);
            s.keyer.CWCalibrated = true;
        }
    } else if (!s.keyer.CWCalibrated) {
        SetUncalibratedCWTiming(s.keyer);
    }
}

TimingMethodKind ParseTimingMethod(const std::string& name) {
    if (name == "Math") return TimingMethodKind::Math;
    if (name == "VBTimer") return TimingMethodKind::VBTimer;
    if (name == "Winmm") return TimingMethodKind::Winmm;
    if (name == "QueryPerf") return TimingMethodKind::QueryPerf;
    return TimingMethodKind::None;
}

Single DitMsAt(const std::array<Single, 33>& ditMsByWPM, Int16 speed) {
    // Hand-edited pot limits can put the speed outside the table: hold it at the table's ends.
    const int i = std::clamp<int>(speed, kFirstTableSpeed, kFirstTableSpeed + 32) - kFirstTableSpeed;
    // Speed 18 reads index 0 and speed 50 index 32; a speed of 60 also reads index 32.
    return ditMsByWPM[static_cast<std::size_t>(i)];
}

std::int64_t BusyCountNs(double count, Int32 refDotLength) {
    if (count <= 0 || refDotLength <= 0) return 0;
    // With a reference of 50, a count of 40 lasts 40 * 42.5 / 50 = 34 ms, or 34,000,000 ns.
    return static_cast<std::int64_t>(std::llround(count * kRefDotSeconds * 1e9 / refDotLength));
}

ElementLengths ComputeElementLengths(const ElementTiming& t) {
    ElementLengths e;
    const double dit = t.ditMs;
    const double weight = t.Weight;
    switch (t.method) {
        case TimingMethodKind::Math: {
            const double dot = t.DotLength;
            e.dot = BusyCountNs(dot, t.RefDotLength);
            // The weighted dash is rounded to a whole count before it becomes time, as a busy loop
            // cannot run a fraction of a pass.
            e.dash = BusyCountNs(RoundEven(weight * dot), t.RefDotLength);
            e.charGap = BusyCountNs(3 * dot, t.RefDotLength);
            e.space4 = BusyCountNs(4 * dot, t.RefDotLength);
            e.space7 = BusyCountNs(7 * dot, t.RefDotLength);
            break;
        }
        case TimingMethodKind::VBTimer:
        case TimingMethodKind::Winmm:
            // Whole milliseconds of the single-precision products.
            e.dot = MsToNs(RoundEven(dit));
            // The product is rounded, not the dot: a dit of 42.4 ms at weight 3 gives 127 ms,
            // where three rounded dots would give 126.
            e.dash = MsToNs(RoundEven(static_cast<Single>(weight * dit)));
            e.charGap = MsToNs(RoundEven(static_cast<Single>(3 * dit)));
            e.space4 = MsToNs(RoundEven(static_cast<Single>(4 * dit)));
            e.space7 = MsToNs(RoundEven(static_cast<Single>(7 * dit)));
            break;
        case TimingMethodKind::QueryPerf:
            // Fractions of a millisecond survive here: 42.4 ms becomes 42,400,000 ns.
            e.dot = MsToNs(dit);
            e.dash = MsToNs(static_cast<Single>(weight * dit));
            e.charGap = MsToNs(static_cast<Single>(3 * dit));
            e.space4 = MsToNs(static_cast<Single>(4 * dit));
            e.space7 = MsToNs(static_cast<Single>(7 * dit));
            break;
        case TimingMethodKind::None:
            break;
    }
    // Filled in for None as well, whose other lengths stay 0.
    e.beepDot = MsToNs(RoundEven(dit));
    e.beepDash = MsToNs(RoundEven(static_cast<Single>(weight * dit)));
    return e;
}

}  // namespace zob
