/*
 * Keeps the layout and captions of the statistics window as one constant table with a row per
 * contest type, and hands out a row by its number. The lookup goes by position alone, so the rows
 * must stay in the order of their types. The caption strings are shared between rows, and a change
 * to one shows in every contest that uses it.
 */
#include "contests/StatsFaces.h"

#include <array>

namespace zob {

namespace {

// The leading CR LF leaves the header line empty, so that "QSOs:" starts on the second line;
// kPartyRows fills that line with "SSB/CW" instead.
constexpr const char* kPerBandRows = "\r\nQSOs:\r\nHours:\r\n Qs/Hr:\r\nMults:";
constexpr const char* kPartyRows = "SSB/CW\r\nQSOs:\r\n Qs/Hr:\r\n Pts/Hr:\r\nMults";
constexpr const char* kGenericRows = "SSB/CW\r\nQSOs:\r\n Qs/Hr:\r\nCties:";
// The two last lines, countries and zones, belong to the row with the zones column true; the other
// Points rows use kPrefixRows, which ends in a single "Pfxs:" line.
constexpr const char* kCQWWRows = "\r\nQSOs:\r\nPts:\r\n Pts/Q:\r\n Qs/Hr:\r\nPts/Hr:\r\nCties:\r\nZones:";
constexpr const char* kPrefixRows = "\r\nQSOs:\r\nPts:\r\n Pts/Q:\r\n Qs/Hr:\r\nPts/Hr:\r\nPfxs:";
constexpr const char* kTenRows = "\r\nQSOs:\r\n Qs/Hr:\r\n Pts/Hr:\r\nW/VE Mults:\r\nDX Mults:";

// Goes with the rows whose pts column is true, where the rate lines also carry a points figure.
constexpr const char* kPointsHeader = "Qs/Pts per Hour";
constexpr const char* kQsHeader = "Q's per Hr";

using T = StatsTable;
using X = StatsExtraLines;

// ARRL 10 m's "ALL" column stands 100 twips further right than the other contests' so that it clears
// the wide "W/VE Mults:" caption in the window's sans font.
// clang-format off
constexpr std::array<StatsFace, 13> kStatsFaces{{
    // type     table              top   rows          slots  left step ph  all   header            party  pts    tenth  phOff  zones  on-band prefix  left  extra     ssbcw cw   ph
    {1,  T::PerBand,        400,  kPerBandRows, 1, 6, 1600, 600, 4, 1000, kQsHeader,        false, false, false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
    {2,  T::PartyBothModes, 450,  kPartyRows,   1, 8, 1800, 800, 4, 1050, kPointsHeader,    true,  true,  false, false, false, "Band-Mode: ", 1920, X::SSBCW, 2085, 3,   2},
    {3,  T::Points,         1000, kCQWWRows,    1, 6, 1600, 600, 4, 1000, kPointsHeader,    false, true,  false, true,  true,  "On Band: ",  1700, X::None,  0,    0,   0},
    {4,  T::PerBand,        400,  kPerBandRows, 3, 5, 1600, 600, 4, 1000, kQsHeader,        false, false, false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
    {5,  T::PerBand,        400,  kPerBandRows, 1, 6, 1600, 600, 4, 1000, kQsHeader,        false, false, false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
    {6,  T::Points,         800,  kPrefixRows,  1, 6, 1600, 600, 6, 1000, kPointsHeader,    false, true,  false, true,  false, "On Band: ",  1700, X::WPXRegions, 0, 0, 0},
    {7,  T::Points,         800,  kPrefixRows,  1, 6, 1600, 600, 6, 1000, kPointsHeader,    false, true,  false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
    {8,  T::PartyBothModes, 450,  kPartyRows,   1, 8, 1800, 800, 4, 1050, kPointsHeader,    true,  true,  true,  false, false, "Band-Mode: ", 1920, X::SSBCW, 2085, 1.5, 1},
    {9,  T::PerBand,        400,  kPerBandRows, 1, 6, 1600, 600, 4, 1000, kQsHeader,        false, false, false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
    {10, T::TenMeter,       800,  kTenRows,     1, 2, 1600, 600, 4, 1100, kPointsHeader,    false, true,  false, false, false, "Mode: ",      1920, X::SSBCW, 1660, 4,   2},
    {11, T::PartyBothModes, 450,  kPartyRows,   1, 8, 1800, 800, 4, 1050, kPointsHeader,    true,  true,  false, false, false, "Band-Mode: ", 1920, X::SSBCW, 2085, 2,   1},
    {12, T::Generic,        450,  kGenericRows, 1, 11, 1800, 800, 3, 1050, "QSOs per Hour", true,  false, false, false, false, "Band-Mode: ", 1920, X::SSBCW, 2085, 0,   0},
    {13, T::PerBand,        400,  kPerBandRows, 1, 6, 1600, 600, 4, 1000, kQsHeader,        false, false, false, true,  false, "On Band: ",  1700, X::None,  0,    0,   0},
}};
// clang-format on

}  // namespace

// Type 10 reads index 9, the ten-metre row; 0 and 14 give nullptr, which callers must expect. The
// ContestType stored in the row is not compared, so a row put in the wrong place would be returned
// without notice.
const StatsFace* FindStatsFace(Int16 contestType) {
    if (contestType < 1 || contestType > static_cast<Int16>(kStatsFaces.size())) return nullptr;
    // The pointer leads into the constant table and stays valid for the whole run; it is not the
    // caller's to free.
    return &kStatsFaces[static_cast<std::size_t>(contestType - 1)];
}

}  // namespace zob
