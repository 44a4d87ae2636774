// The keys the CW keyer polls between elements: Esc, the speed keys up (keypad plus, Page Up) and down
// (keypad minus, Page Down). Each flag is "down now or pressed since the last reading": the program's
// key filter latches presses into them, readers take them with Take.
#pragma once

#include <atomic>

namespace zob {

struct KeyPolls {
    std::atomic<bool> esc{false};
    std::atomic<bool> faster{false};
    std::atomic<bool> slower{false};

    static bool Take(std::atomic<bool>& flag) { return flag.exchange(false); }
    void Clear() {
        esc = false;
        faster = false;
        slower = false;
    }
};

}  // namespace zob
