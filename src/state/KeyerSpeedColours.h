// The colours of the speed labels by the keyer chip's speed source: red marks what sets the speed -
// the program (1), the chip's speed pot (2), or both (3). The band keys' keyer row and the chip's
// speed-source switch paint by this one rule.
#pragma once

#include <optional>

#include "base/Types.h"

namespace zob {

inline constexpr int kLabelRed = 0xFF0000;
inline constexpr int kLabelBlack = 0x000000;
inline constexpr int kLabelBlue = 0x0000FF;

struct KeyerSpeedColours {
    int lblCWPC = kLabelBlack;
    int lblSpeedCW = kLabelBlack;
    int lblCWWK = kLabelBlack;
    int lblSpeedWK = kLabelBlack;
};

// None for a mode that is not a speed source: the labels keep their colours.
inline std::optional<KeyerSpeedColours> WinkeySpeedColours(Int16 mode) {
    switch (mode) {
        case 1:
            return KeyerSpeedColours{kLabelRed, kLabelRed, kLabelBlack, kLabelBlack};
        case 2:
            return KeyerSpeedColours{kLabelBlack, kLabelBlack, kLabelRed, kLabelRed};
        case 3:
            return KeyerSpeedColours{kLabelRed, kLabelRed, kLabelRed, kLabelRed};
        default:
            return std::nullopt;
    }
}

}  // namespace zob
