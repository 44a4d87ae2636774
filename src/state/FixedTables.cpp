#include "state/FixedTables.h"

#include "state/ProgramState.h"

namespace zob {

void FillBandNames(ProgramState& s) {
    static constexpr const char* kShort[] = {"10 ", "15 ", "20 ", "40 ", "80 ", "160",
                                             "6m ", "2m ", "12 ", "17 ", "30 ", "   "};
    static constexpr const char* kLong[] = {"10m", "15m", "20m", "40m", "80m", "160",
                                            "6m ", "2m ", "12m", "17m", "30m", "   "};
    for (int slot = 1; slot <= BandSlotCount; ++slot) {
        s.ref.BandNamesShort[slot] = kShort[slot - 1];
        s.ref.BandNames[slot] = kLong[slot - 1];
    }
}

void FillBandModeIndexes(ProgramState& s) {
    // Slots 1-8 are band-modes 1-8 on CW and 9-16 on phone; 12, 17 and 30 m came later and sit at
    // 21-23 on CW and 17-19 on phone.
    for (int slot = 1; slot <= 11; ++slot) {
        s.ref.CWBandIndex[slot] = static_cast<Int16>(slot <= 8 ? slot : slot + 12);
        s.ref.SSBBandIndex[slot] = static_cast<Int16>(slot + 8);
    }
}

void BuildCIVFraming(ProgramState& s) {
    s.radio.CIVPreamble = std::string{static_cast<char>(254), static_cast<char>(254)};
    s.radio.CIVController = std::string(1, static_cast<char>(224));
    s.radio.CIVEnd = std::string(1, static_cast<char>(253));
}

void FillDitLengths(ProgramState& s) {
    // 1200 / WPM to two decimals, as the keyer was tuned with them; 22 WPM keeps its 54.54.
    static constexpr Single kMs[] = {66.67f, 63.16f, 60.0f,  57.14f, 54.54f, 52.17f, 50.0f,  48.0f,  46.15f,
                                     44.44f, 42.86f, 41.38f, 40.0f,  38.71f, 37.5f,  36.36f, 35.29f, 34.29f,
                                     33.33f, 32.43f, 31.58f, 30.77f, 30.0f,  29.27f, 28.57f, 27.91f, 27.27f,
                                     26.67f, 26.09f, 25.53f, 25.0f,  24.49f, 24.0f};
    for (int wpm = 50; wpm >= 18; --wpm) s.ref.DitMsByWPM[wpm] = kMs[wpm - 18];
}

}  // namespace zob
