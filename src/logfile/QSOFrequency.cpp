/*
 * Turns the frequency text stored with a QSO into the whole kHz that a file or listing shows. A
 * table indexed by band slot supplies the edges and the default text, and WrittenFrequency
 * classifies the stored value against them. ListedFrequency builds on that result and only pads it
 * to the column.
 */
#include "logfile/QSOFrequency.h"

#include <array>
#include <cmath>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"

namespace zob {

namespace {

struct SlotBand {
    BandEdges edges;
    const char* defaultFreq;
};

// Slot 0 is unused.
constexpr std::array<SlotBand, FrequencySlotCount + 1> kSlots{{
    {{0, 0}, ""},
    {{28000, 29700}, "28000"},
    {{21000, 21450}, "21000"},
    {{14000, 14350}, "14000"},
    {{7000, 7300}, "7000"},
    {{3500, 4000}, "3500"},
    {{1800, 2000}, "1800"},
    {{50000, 54000}, "50000"},
    {{144000, 148000}, "144"},
    {{24890, 24990}, "24890"},
    {{18068, 18168}, "18068"},
    {{10100, 10150}, "10100"},
}};

bool IsSlot(int slot) {
    return slot >= 1 && slot <= FrequencySlotCount;
}

}  // namespace

std::optional<BandEdges> SlotBandEdges(int slot) {
    if (!IsSlot(slot)) return std::nullopt;
    return kSlots[static_cast<std::size_t>(slot)].edges;
}

std::string BandDefaultFrequency(int slot) {
    return IsSlot(slot) ? kSlots[static_cast<std::size_t>(slot)].defaultFreq : "";
}

WrittenFreq WrittenFrequency(std::string_view storedFreq, int slot) {
    const std::string text = TrimBlanks(storedFreq);
    const double kHz = NumericValue(text);
    // "0" and blank text both end here, before the slot is looked at, so a QSO without a frequency
    // gives None even for a bad slot.
    if (text.empty() || kHz == 0) return {};
    const std::optional<BandEdges> band = SlotBandEdges(slot);
    if (!band || !(kHz >= band->low && kHz <= band->high))
        return {WrittenFreq::Kind::OffBand, BandDefaultFrequency(slot)};
    // Cut only after the edge test: on 20 m 14025.7 becomes "14025", but 14350.5 is already off
    // the band and gives "14000".
    return {WrittenFreq::Kind::OnBand, std::to_string(static_cast<long long>(std::floor(kHz)))};
}

std::string ListedFrequency(std::string_view storedFreq, int slot) {
    const WrittenFreq w = WrittenFrequency(storedFreq, slot);
    return w.kind == WrittenFreq::Kind::None ? std::string(5, ' ') : PadRight(w.kHz, 5);
}

}  // namespace zob
