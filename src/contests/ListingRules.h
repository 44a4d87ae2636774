// What the log listing hands a contest for one QSO line, and the column texts every contest's line
// is made of. The contest works out its multiplier marks from nothing as the listing walks the log
// (Contest::ListingLine) and builds the rest of the line.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

class CountryByPrefix;

struct ListingQSO {
    ProgramState& s;
    const LogEntry60& e;  // the QSO; the fields an older record form lacks are blank
    Int16 bm = 0;         // band-mode, a value outside the contest's range taken as 6 m CW (7)
    int slot = 0;         // the band 1..8 of bm (CW and phone share it)
    bool cw = true;       // the mode column shows "CW "
    bool arrlSideWVE = false;
    bool showRST = false;
    // The columns before the call: date, band, mode, frequency, radio, time and break mark.
    std::string date, band, mode, freq, radio, time, brk;
    Int16& running;   // the running multiplier number, across the whole log
    std::string& M;   // the multiplier text, kept from one QSO to the next
    std::string N = "  ";  // the new-multiplier number of this QSO
    std::string points;    // the points column as the contest prints its stored digit
    const CountryByPrefix* countries = nullptr;  // the country of a prefix, "*" entries without it

    // Date, band and mode first (every contest but Sweepstakes), or band and mode first.
    std::string Prefix() const;
    std::string BandFirstPrefix() const;
    // A new multiplier: the running number raised, N its text.
    void NewMult();
    // N, its spacer and the points: what most lines end with.
    std::string Tail() const;
    const std::string& Points() const { return points; }
};

// The decimal text of x right-justified in 4 columns.
std::string ListNr(long long x);
std::string ListNr(const std::string& t);
// t preceded (R5) or followed (L5, L6) by blanks to the width; a longer text whole.
std::string R5(const std::string& t);
std::string L5(const std::string& t);
std::string L6(const std::string& t);
// The trimmed decimal text with a "0" before a single digit ("07", "12", "105").
std::string ListCount(long long n);

}  // namespace zob
