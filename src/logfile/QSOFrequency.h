// A QSO's frequency as the files write it. The record keeps the frequency the logging radio had when
// the QSO was logged; an edit of the band keeps it, so a stored frequency may lie outside the band the
// record now names. Every writer turns the stored text into the written one here, so that no file
// gives a QSO a frequency outside its band.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Types.h"

namespace zob {

// Band slots 1..11: 10, 15, 20, 40, 80, 160, 6 and 2 m, then 12, 17 and 30 m.
inline constexpr int FrequencySlotCount = 11;

// The edges of a band in kHz, both on the band.
struct BandEdges {
    Single low, high;
};

// The band of a slot; none outside 1..11.
std::optional<BandEdges> SlotBandEdges(int slot);

// The slot's default frequency, as the Cabrillo file writes a QSO without an exact one ("7000", and
// "144" for 2 m); empty outside 1..11.
std::string BandDefaultFrequency(int slot);

// The frequency a file gives a QSO of band slot `slot`.
struct WrittenFreq {
    enum class Kind {
        None,     // none stored: a blank field, or a text whose value is 0 (as "0")
        OnBand,   // the stored value lies on the band (edges included)
        OffBand,  // it lies outside, or the slot is outside 1..11
    };
    Kind kind = Kind::None;
    // Whole kHz: the stored value (cut before its "."), or for OffBand the band's default (empty
    // outside 1..11); empty for None.
    std::string kHz;
};
WrittenFreq WrittenFrequency(std::string_view storedFreq, int slot);

// The frequency column of the log listing and the log browser: the written kHz left-justified in 5
// columns (a longer one keeps its length), 5 blanks when none is stored.
std::string ListedFrequency(std::string_view storedFreq, int slot);

}  // namespace zob
