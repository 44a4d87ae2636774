// Pieces several contest classes share: the worked-table marks, the tallies, the cells of the
// multiplier window and the rebuild's counters. Only the contest classes include this.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "base/ExchangeText.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"
#include "refdata/CountryLookup.h"

namespace zob::contest_pieces {

inline std::string TrimmedCall(const ProgramState& st) {
    return st.log.QSO60.Call.RTrimmed();
}

inline Int16 CountryOfNewCall(ProgramState& st) {
    return CountryOfCall(st, TrimmedCall(st), RunningContest(st).CountryAliasesUsed());
}

// The country's prefix as the log stores it: without a leading "*"; blank for no country.
inline std::string CountryPrefixText(const ProgramState& st, Int16 c) {
    if (c <= 0) return "";
    std::string p = st.ref.Countries[c].Prefix.RTrimmed();
    if (!p.empty() && p[0] == '*') p.erase(0, 1);
    return p;
}

// The country's continent equals the own one; never for an unknown country.
inline bool SameContinent(const ProgramState& st, Int16 c) {
    return c > 0 && st.ref.Countries[c].Continent == st.contest.OwnContinent;
}

inline bool IsCWForPoints(Int16 bm) {
    return bm < 9;
}

inline std::string WithoutDotsAndQuestionMarks(std::string_view s) {
    return KeepOnly(TrimBlanks(s), [](char c) { return c != '.' && c != '?'; });
}

// A band-mode the per-band-mode worked columns of the ARRL DX and NAQP tables hold (1..14).
inline bool HasWorkedColumn(Int16 bm) {
    return bm >= 1 && bm <= 14;
}

// A worked column counts as new only when it holds exactly "N".
inline bool MarkWorked(std::string& column) {
    if (column != "N") return false;
    column = "Y";
    return true;
}

inline void SetNewMult(ScoreData& s, Int16 i) {
    s.NewMultFlag = true;
    s.NewMultIndex = i;
}

inline MultCell GridCell(Int16 i, int columns, int cellChars, int w, int h, std::string text) {
    return MultCell{((i - 1) % columns) * cellChars * w, ((i - 1) / columns) * h, std::move(text), false};
}

inline MultCell MapCell(Int16 x, Int16 y, std::string text) {
    return MultCell{x, y, std::move(text), true};
}

// Adds to PointsPerBandMode and keeps the average: the contests scored per band-mode.
inline void TallyWithAverage(ScoreData& s, int pts, Int16 bm) {
    s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
    if (s.QSOsPerBandMode[bm] > 0)
        s.AvgPointsPerBandMode[bm] =
            static_cast<Single>(s.PointsPerBandMode[bm]) / static_cast<Single>(s.QSOsPerBandMode[bm]);
}

// Adds to PointsPerBandMode and counts the QSO as phone or CW by its points.
inline void TallyByPoints(ScoreData& s, int pts, Int16 bm, int phonePts, std::initializer_list<int> cwPts) {
    if (pts == phonePts) ++s.SSBQSOCount;
    for (int p : cwPts)
        if (pts == p) ++s.CWQSOCount;
    s.PointsPerBandMode[bm] = static_cast<Int16>(s.PointsPerBandMode[bm] + pts);
}

// The row of a table whose columns first..last hold t; 0 when none.
template <typename Table>
inline Int16 FindRow(const Table& table, const std::string& t, int first, int last, int skipRow = 0) {
    if (t.empty()) return 0;
    for (int i = Table::RowLow; i <= Table::RowHigh; ++i) {
        if (i == skipRow) continue;
        for (int c = first; c <= last; ++c)
            if (table(i, c) == t) return static_cast<Int16>(i);
    }
    return 0;
}

// --- Shared pieces of the entry box's pre-fill ---

inline std::string Lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A blank and the text: the field's way of leaving room for the number the operator types first.
inline std::string Blank(std::string text) {
    text.insert(0, 1, ' ');
    return text;
}

// A multiplier stored as a row number of its table stands for that row's text; `skip` is a value
// that is never a row (Sprint's 11).
template <typename Table>
std::string Resolved(const Table& t, int column, int rows, const std::string& text, bool* wasRow = nullptr,
                     int skip = 0) {
    const double v = NumericValue(text);
    const bool row = v >= 1 && v <= rows && static_cast<int>(ToInt16(v)) != skip;
    if (wasRow) *wasRow = row;
    return row ? t(ToInt16(v), column) : text;
}

inline Prefill Filled(std::string exchange) {
    Prefill p;
    p.exchange = std::move(exchange);
    return p;
}

// The pre-fill with its needed-on line, shown only when asked.
inline Prefill FilledWithNeeded(std::string exchange, std::string mult, const std::string* row, bool show) {
    Prefill p = Filled(std::move(exchange));
    p.neededLine = true;
    p.neededMult = std::move(mult);
    p.neededRow = row;
    p.showNeeded = show;
    return p;
}

// The InstaMatch entry's tag (its first two characters) and the text after it.
inline bool InstaMatchTag(const std::string& info, const char* tag) {
    return info.substr(0, 2) == tag;
}
inline std::string InstaMatchRest(const std::string& info) {
    return info.size() > 2 ? info.substr(2) : std::string();
}
// The multiplier in the last two characters, the name between the tag and them.
inline std::string InstaMatchLast2(const std::string& info) {
    return info.size() >= 2 ? info.substr(info.size() - 2) : info;
}
inline std::string InstaMatchMiddle(const std::string& info) {
    return info.size() > 4 ? info.substr(2, info.size() - 4) : std::string();
}

// --- Shared pieces of the log browser's row ---

// The leading number of a stored multiplier, to the nearest whole number; 0 when it does not start
// with one (or the number is out of all reason).
long LeadingNumber(const std::string& m);

inline bool HasCapital(const std::string& m) {
    for (char c : m)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

// --- Shared pieces of the load rebuild ---

inline void CountRebuiltMult(ProgramState& st, Int16 bm) {
    AddHeld(st.score.MultsByBandMode[bm], 1);
}

inline Int16 SumOfBandModes(const ProgramState& st, int last) {
    long long sum = 0;
    for (int bm = 1; bm <= last; ++bm) sum += st.score.MultsByBandMode[bm];
    Int16 total = 0;
    AddHeld(total, sum);
    return total;
}

template <typename Table>
inline Int16 RowsWorked(const Table& t, int rows, int column) {
    Int16 n = 0;
    for (int k = 1; k <= rows; ++k)
        if (t(k, column) == "Y") ++n;
    return n;
}

// Countries per band-mode from a stored prefix. A prefix that names no country has no row to count in
// and counts nothing.
inline void RebuildCountry(ProgramState& st, Int16 c, Int16 column) {
    if (c < 1) return;
    Int16& worked = st.score.CountriesWorked(c, column);
    if (worked == 0) CountRebuiltMult(st, column);
    AddHeld(worked, 1);
}

// The CW and phone QSO counts by the points alone.
inline void CountModeByPoints(ScoreData& s, int pts, int phonePts, std::initializer_list<int> cwPts) {
    if (pts == phonePts) ++s.SSBQSOCount;
    for (int p : cwPts)
        if (pts == p) ++s.CWQSOCount;
}
}  // namespace zob::contest_pieces
