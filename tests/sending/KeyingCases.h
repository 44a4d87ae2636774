// What the keying tests share: the delivered Morse patterns, a state with the 50 WPM table, and the
// keyed timeline of an output as "on@ms off@ms" text.
#pragma once

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"

namespace zob::test {

// The patterns of "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *" as the start-up data file holds them.
inline const std::array<std::string, 42>& DeliveredPatterns() {
    static const std::array<std::string, 42> p = {
        "13",    "3111",  "3131",  "311",   "1",     "1131",   "331",    "1111",  "11",    "1333",  "313",
        "1311",  "33",    "31",    "333",   "1331",  "3313",   "131",    "111",   "3",     "113",   "1113",
        "133",   "3113",  "3133",  "3311",  "13333", "11333",  "11133", "11113", "11111", "31111", "33111",
        "33311", "33331", "33333", "331133", "131313", "31131", "113311", "0",     "2"};
    return p;
}

inline void FillKeyerTables(ProgramState& s) {
    FillDitLengths(s);
    const auto& p = DeliveredPatterns();
    for (int i = 1; i <= 42; ++i) s.ref.CWCharacters[i] = p[static_cast<std::size_t>(i - 1)];
}

// Times in ms (three decimals at most) after `origin`.
inline std::string Timeline(const std::vector<LineEdge>& edges, std::int64_t origin = 0) {
    std::ostringstream out;
    for (const LineEdge& e : edges) {
        if (out.tellp() > 0) out << ' ';
        const double ms = static_cast<double>(e.ns - origin) / 1e6;
        out << (e.on ? "on@" : "off@") << ms;
    }
    return out.str();
}

// Reads keyed Morse back: a pulse is a dash when longer than twice the last dot (the first dot's
// length is `dotNs`), a gap under two dots joins elements, under five ends a character, under 8.5 is
// the short space "*" and longer a word space " ".
inline std::string DecodeMorse(const std::vector<LineEdge>& edges, std::int64_t dotNs) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *";
    const auto& patterns = DeliveredPatterns();
    auto letter = [&](const std::string& p) -> std::string {
        for (std::size_t i = 0; i < 40; ++i)
            if (patterns[i] == p) return std::string(1, alphabet[i]);
        return "<" + p + ">";
    };
    std::string text, pattern;
    double dot = static_cast<double>(dotNs);
    std::int64_t lastOff = -1;
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
        const LineEdge& on = edges[i];
        const LineEdge& off = edges[i + 1];
        if (lastOff >= 0) {
            const double gap = static_cast<double>(on.ns - lastOff) / dot;
            if (gap >= 2) {
                text += letter(pattern);
                pattern.clear();
                if (gap >= 8.5)
                    text += ' ';
                else if (gap >= 5)
                    text += '*';
            }
        }
        const double length = static_cast<double>(off.ns - on.ns);
        if (length > 2 * dot) {
            pattern += '3';
        } else {
            pattern += '1';
            dot = length;
        }
        lastOff = off.ns;
    }
    if (!pattern.empty()) text += letter(pattern);
    return text;
}

}  // namespace zob::test
