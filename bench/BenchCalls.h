// Calls for the benchmarks' logs.
#pragma once

#include <random>
#include <string>

namespace zob::bench {

// Calls shaped like real ones (one or two letters, a digit, one to three letters), so that the
// character-code keys collide about as often as in a contest log.
inline std::string RandomCall(std::mt19937& rng) {
    std::uniform_int_distribution<int> letter('A', 'Z'), digit('0', '9'), len(1, 3), two(0, 1);
    std::string call;
    call += static_cast<char>(letter(rng));
    if (two(rng)) call += static_cast<char>(letter(rng));
    call += static_cast<char>(digit(rng));
    for (int i = len(rng); i > 0; --i) call += static_cast<char>(letter(rng));
    return call;
}

}  // namespace zob::bench
