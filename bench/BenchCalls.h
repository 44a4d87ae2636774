// Calls for the benchmarks' logs.
#pragma once

#include <cstdlib>
#include <random>
#include <string>

#include "refdata/CountryLookup.h"
#include "state/ProgramState.h"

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

// The country of the QSO's call stored as a CQ WW log keeps it: its prefix (without a "*") in Mult
// and its CQ zone in HisNr (14 for a call of no country). Returns the country, 0 for none.
inline Int16 StoreCountryAndZone(ProgramState& s, LogEntry60& q) {
    std::string lookup = q.Call.Trimmed();
    Int16 c = 0;
    FindCountry(s, lookup, c, CountryAliases::All);
    q.HisNr = c > 0 ? static_cast<Int16>(std::atoi(s.ref.Countries[c].CQZone.Trimmed().c_str())) : 14;
    std::string p = c > 0 ? s.ref.Countries[c].Prefix.Trimmed() : std::string();
    if (!p.empty() && p[0] == '*') p.erase(0, 1);
    q.Mult = p;
    return c;
}

}  // namespace zob::bench
