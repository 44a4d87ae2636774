/*
 * Finds the band-mode of a frequency in a fixed table of band edges, each with the point where
 * phone begins.
 */
#include "entry/StationActions.h"

namespace zob {

namespace {

struct BandLimits {
    Single low, high, phoneFrom;  // kHz
    Int16 cw, phone;              // band-modes
};

// 160, 80, 40, 30, 20, 17, 15, 12, 10, 6 and 2 m.
constexpr BandLimits kBands[] = {
    {1800, 2000, 1843, 6, 14},      {3500, 4000, 3600, 5, 13},      {7000, 7300, 7125, 4, 12},
    {10100, 10150, 10151, 23, 23},  {14000, 14350, 14150, 3, 11},   {18068, 18168, 18110, 22, 18},
    {21000, 21450, 21200, 2, 10},   {24890, 24990, 24930, 21, 17},  {28000, 29700, 28300, 1, 9},
    {50000, 54000, 50100, 7, 15},   {144000, 148000, 144100, 8, 16},
};

}  // namespace

Int16 StandardBandIndex(Single f) {
    // Both edges belong to the band, and phoneFrom itself is phone: 7125 gives 12, 7124 gives 4,
    // 7301 gives 0.
    for (const BandLimits& b : kBands)
        if (f >= b.low && f <= b.high) return f >= b.phoneFrom ? b.phone : b.cw;
    return 0;
}

Int16 QuietStationActions::FreqToBandIndex(Single freqKHz) {
    return StandardBandIndex(freqKHz);
}

}  // namespace zob
