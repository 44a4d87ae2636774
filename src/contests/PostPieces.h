// Pieces the contest classes' post-contest groups share: the worked-cell marks of the pass, its new
// multiplier count and the distinct-call rule. Only the contest classes include this.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_set>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"

namespace zob::contest_pieces {

inline std::string PostRst(bool cw) { return cw ? "599 " : "59 "; }

inline int WholeValue(const std::string& text) { return ToInt16(NumericValue(text)); }

// A worked cell counts as new only when it holds exactly "N".
inline bool MarkNeeded(std::string& cell) {
    if (cell != "N") return false;
    cell = "Y";
    return true;
}
// A worked cell that is anything but "Y" becomes "Y".
inline bool MarkNotWorked(std::string& cell) {
    if (cell == "Y") return false;
    cell = "Y";
    return true;
}

inline void PassNewMult(PostQSOContext& c, int band) {
    c.s.score.NewMultFlag = true;
    c.p.NewMultCount = 1;
    if (band >= 1) AddHeld(c.p.MultsPerBand[band], 1);
}

// The first country whose trimmed prefix does not begin with "*" and equals the text; 0 for none.
inline Int16 CountryByPlainPrefix(const ReferenceTables& ref, const std::string& mult) {
    if (mult.empty()) return 0;
    const int count = std::min<int>(ref.CountryCount, MaxCountries);
    for (int k = 1; k <= count; ++k) {
        const std::string p = ref.Countries[k].Prefix.Trimmed();
        if (!p.empty() && p[0] != '*' && p == mult) return static_cast<Int16>(k);
    }
    return 0;
}

// The distinct-call rule of CW Open and the CWT: true for a call not counted yet, which is stored.
inline bool NewDistinctCall(PostQSOContext& c, const LogEntry26& e) {
    const std::string call = UpperCase(e.Call.Trimmed());
    if (!c.distinctCalls.insert(call).second) return false;
    CallIndexData& calls = c.s.calls;
    calls.CWOCalls.resize(static_cast<std::size_t>(calls.CWOCallCount) + 1);
    calls.CWOCalls.push_back(FixedText<10>(call));
    AddHeld(calls.CWOCallCount, 1);
    return true;
}

template <typename Table>
Int16 RowsWorked(const Table& t, int column) {
    Int16 n = 0;
    for (int r = Table::RowLow; r <= Table::RowHigh; ++r)
        if (t(r, column) == "Y") ++n;
    return n;
}

inline Int16 SumMultsPerBand(const PostContestState& p, int last) {
    long long n = 0;
    for (int b = 1; b <= last; ++b) n += p.MultsPerBand[b];
    Int16 v = 0;
    AddHeld(v, n);
    return v;
}

}  // namespace zob::contest_pieces
