// Calls for the benchmarks' logs.
#pragma once

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "refdata/CountryLookup.h"
#include "refdata/InstaMatch.h"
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

// The date code (month, day, last digit of the year) of day `d` from 28 November 2026 on: a log runs
// over more than two days, into December.
inline Int16 DateCodeOfDay(int d) {
    const int day = 28 + d;
    return static_cast<Int16>(day <= 30 ? 11000 + day * 10 + 6 : 12000 + (day - 30) * 10 + 6);
}

// `count` QSOs a minute or two apart on six bands of CW, numbered from 1, each call with its
// country's prefix and CQ zone stored as a CQ WW log keeps them.
inline std::vector<LogEntry60> ContestQSOs(ProgramState& s, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<LogEntry60> qsos;
    int minute = 0;
    for (int n = 1; n <= count; ++n) {
        LogEntry60 q;
        minute += 1 + static_cast<int>(rng() % 2);
        const int m = minute % 1440;
        q.QSODate = DateCodeOfDay(minute / 1440);
        q.QSOTime = static_cast<Int16>((m / 60) * 100 + m % 60);
        q.BandModeIndex = static_cast<Int16>(1 + rng() % 6);
        q.Call = RandomCall(rng);
        StoreCountryAndZone(s, q);
        q.Points = rng() % 3 == 0 ? "1" : "3";
        q.MyNr = static_cast<Int16>(n);
        qsos.push_back(q);
    }
    return qsos;
}

// A full InstaMatch list out of the loaded MASTER.SCP: every eighth call, up to `count` calls.
inline void FillInstaMatchFromSCP(ReferenceTables& ref, int count) {
    for (int i = 1; i <= ref.SCPCount && ref.InstaMatchCount < count; i += 8) {
        std::string call = ref.SCPCalls[static_cast<std::size_t>(i)].Trimmed();
        if (!call.empty() && (call[0] == '*' || call[0] == '+')) call.erase(0, 1);
        Int16 at = 0;
        FindOrInsertInstaMatchCall(ref, call, 1, at, "");
        if (at <= ref.InstaMatchCount && ref.InstaMatchCalls(at, 1) == call) continue;
        FindOrInsertInstaMatchCall(ref, call, 0, at, "WW14");
    }
}

}  // namespace zob::bench
