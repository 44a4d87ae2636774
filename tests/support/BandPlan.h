// The amateur bands as the tests know them, written out here and not read from the program's tables:
// each band's edges in kHz (both on the band), a frequency inside it, its CW and phone band-modes, and
// the frequency a Cabrillo line gives a QSO of the band without an exact one.
#pragma once

#include "base/Types.h"

namespace zob::test {

struct PlannedBand {
    const char* name;
    int slot;  // the record's band slot: 10, 15, 20, 40, 80, 160, 6, 2, then 12, 17 and 30 m
    Single low, high, inside;
    Int16 cw, phone;  // 30 m is CW only
    const char* cabrillo;
};

inline constexpr PlannedBand kBandPlan[] = {
    {"10 m", 1, 28000, 29700, 28500, 1, 9, "28000"},
    {"15 m", 2, 21000, 21450, 21300, 2, 10, "21000"},
    {"20 m", 3, 14000, 14350, 14200, 3, 11, "14000"},
    {"40 m", 4, 7000, 7300, 7150, 4, 12, "7000"},
    {"80 m", 5, 3500, 4000, 3800, 5, 13, "3500"},
    {"160 m", 6, 1800, 2000, 1900, 6, 14, "1800"},
    {"6 m", 7, 50000, 54000, 50125, 7, 15, "50000"},
    {"2 m", 8, 144000, 148000, 144200, 8, 16, "144"},
    {"12 m", 9, 24890, 24990, 24940, 21, 17, "24890"},
    {"17 m", 10, 18068, 18168, 18100, 22, 18, "18068"},
    {"30 m", 11, 10100, 10150, 10120, 23, 23, "10100"},
};

}  // namespace zob::test
