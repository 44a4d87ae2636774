// The sent exchange of each contest in the post-contest dialog's editor: which settings variables its
// boxes hold and how the typed values are checked before they are stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/ProgramState.h"

namespace zob {

struct SentExchangeBox {
    std::string SettingsData::*var;
    int left = 1000, width = 800;  // twips
    bool upper = true;             // taken upper-cased (the SS check is only trimmed)
};

struct SentExchangeEditor {
    const char* caption = nullptr;  // Label4 while editing; nullptr keeps "Exchange Sent:" (no boxes)
    int captionLeft = 300, captionWidth = 1695;
    bool captionLeftAligned = false;
    int buttonsLeft = 2350;
    std::vector<SentExchangeBox> boxes;
};

// A typed value the contest refuses, or asks about.
struct SentExchangeProblem {
    int box = 0;           // 0-based
    std::string message;
    bool question = false;  // Yes accepts the values
    int selStart = 0;
    int selLength = -1;     // -1: the whole text
};

}  // namespace zob
