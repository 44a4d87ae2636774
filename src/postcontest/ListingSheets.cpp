/*
 * Makes the text of the log listing and of the dupe sheets and returns it; nothing is written to
 * disk here. PostAscFile goes through the log in order, gathers what one line needs into a
 * ListingQSO and leaves the wording to the contest's ListingLine. PostDupeFiles collects calls,
 * sorts them and sets them in columns. Its prefix sheet reads the worked-prefix list that
 * PostAscFile empties and builds anew, so the listing must be made first.
 */
#include "postcontest/ListingSheets.h"

#include <algorithm>

#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "contests/ContestSheets.h"
#include "contests/ListingRules.h"
#include "contests/RebuildTables.h"
#include "logfile/LogCopy.h"
#include "logfile/QSOFrequency.h"
#include "postcontest/PostQSOs.h"
#include "postcontest/SheetText.h"

namespace zob {

namespace {

std::string TimeText(Int16 t) {
    // Fills up to four digits: 5 becomes "0005" and 930 becomes "0930".
    std::string s = std::to_string(t);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// Lines of `perLine` entries of `width` characters each.
std::string Columns(const std::vector<std::string>& items, std::size_t perLine, std::size_t width) {
    SheetText out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out.Put(PadRight(items[i], width));
        // The last entry ends its line even when the line is not full: 8 entries at 7 per line
        // give lines of 7 and 1. An empty list gives no line.
        if ((i + 1) % perLine == 0 || i + 1 == items.size()) out.End();
    }
    return out.Take();
}

}  // namespace

std::string PostAscFile(ProgramState& s, PostContestState& p) {
    const Contest& contest = RunningContest(s);
    // Entry 0 is a filler; PostDupeFiles takes the prefixes from entry 1 on.
    s.calls.WPXPrefixList.assign(1, std::string());
    s.calls.WPXPrefixCount = 0;
    contest.ListingReset(s);
    const bool record60 = s.log.NewFormat;
    const int qsos = s.log.QSONr - 1;
    // A QSO whose date code names no date shows the date before it, or the log's first valid date.
    std::string lastDate;
    for (int i = 1; i <= qsos && lastDate.empty(); ++i)
        lastDate = SheetDateText(LoggedEntry(s, i).QSODate, record60, p.Stamp.DateCodeDecade);
    // Eight blanks keep the width of the date column when no QSO has a valid date.
    if (lastDate.empty()) lastDate = std::string(8, ' ');
    Int16 running = 0;
    std::string M;
    const CountryByPrefix countries(s.ref);
    SheetText out;
    for (int i = 1; i <= qsos; ++i) {
        const LogEntry60 e = LoggedQSO(s, i);
        ListingQSO q{s, e, 0, 0, true, p.ARRLDXSideWVE, p.ShowRST, {}, {}, {}, {}, {}, {}, {}, running, M, "  ", contest.ListingPoints(e.Points.Str()), &countries};
        const std::string date = SheetDateText(e.QSODate, record60, p.Stamp.DateCodeDecade);
        if (!date.empty()) lastDate = date;
        q.date = lastDate;
        const Int16 stored = e.BandModeIndex;
        const bool warc = contest.ListingKeepsWARC() && ((stored >= 17 && stored <= 19) || (stored >= 21 && stored <= 23));
        // Band-modes 1..8 are CW and 9..16 SSB; 17..19 (SSB) and 21..23 (CW) stay only if the
        // contest keeps WARC. Anything else, such as 0 or 20, is listed as 7.
        q.bm = (stored >= 1 && stored <= 16) || warc ? stored : Int16{7};
        // Folds both modes onto one band number: 2 and 10 give 2, 17 and 21 give 9, 19 and 23 give
        // 11.
        const int bandSlot = q.bm <= 8 ? q.bm : q.bm <= 19 ? q.bm - 8 : q.bm - 12;
        q.cw = q.bm <= 8 || q.bm > 19;
        q.band = s.ref.BandNamesShort[bandSlot];
        q.slot = q.bm <= 8 ? q.bm : q.bm <= 16 ? q.bm - 8 : 7;
        q.mode = q.cw ? "CW " : "SSB";
        if (record60) {
            q.freq = ListedFrequency(e.Freq.View(), bandSlot);
            const std::string r = e.Radio.Trimmed();
            q.radio = r == "1" ? "R1" : r == "2" ? "R2" : "  ";
        }
        q.time = TimeText(e.QSOTime);
        // QSOMinutes must already be stamped for the whole log. A gap equal to the threshold gets
        // no mark, and the first QSO has none before it to measure from.
        const bool gap = i > 1 && s.score.QSOMinutes[i] - s.score.QSOMinutes[i - 1] > s.contest.OffTimeThreshold;
        q.brk = gap ? "* " : "  ";
        out.Line(contest.ListingLine(q));
        if (i % 10 == 0) out.Line();
    }
    contest.PassSortLists(s);
    return out.Take();
}

void SortCalls(std::vector<FixedText<10>>& calls) {
    std::sort(calls.begin(), calls.end(),
              [](const FixedText<10>& a, const FixedText<10>& b) { return a.View() < b.View(); });
}

std::vector<std::pair<std::string, std::string>> PostDupeFiles(const ProgramState& s) {
    std::vector<std::pair<std::string, std::string>> files;
    const DupeSheetKind kind = RunningContest(s).Sheets().dupes;
    if (kind == DupeSheetKind::None) return files;
    const bool record60 = s.log.NewFormat;
    const int qsos = s.log.QSONr - 1;
    // Sorts the caller's list in place. Repeated calls are not merged; they end up side by side.
    auto sheet = [](std::vector<FixedText<10>>& calls) {
        SortCalls(calls);
        std::vector<std::string> items;
        items.reserve(calls.size());
        for (const FixedText<10>& c : calls) items.push_back(c.Str());
        return Columns(items, 7, 10);
    };
    if (kind == DupeSheetKind::WholeLog) {
        std::vector<FixedText<10>> calls;
        // Every QSO goes in, without the band-mode and VOID tests of the sheets below.
        for (int i = 1; i <= qsos; ++i) calls.push_back(LoggedEntry(s, i).Call);
        files.emplace_back("DUP", sheet(calls));
        return files;
    }
    // A sheet holds the calls it collects: a band-mode outside 1..16 is on none.
    std::vector<FixedText<10>> byMode[17];
    for (int i = 1; i <= qsos; ++i) {
        const LogEntry26& e = LoggedEntry(s, i);
        if (e.BandModeIndex < 1 || e.BandModeIndex > 16) continue;
        if (record60) {
            if (IsVoidCall(e.Call.View())) continue;
            // Trimmed so that a leading blank cannot affect the sort; the other record format goes
            // in as stored.
            byMode[e.BandModeIndex].push_back(FixedText<10>(e.Call.Trimmed()));
        } else {
            byMode[e.BandModeIndex].push_back(e.Call);
        }
    }
    for (int b = 1; b <= 16; ++b) {
        if (byMode[b].empty()) continue;
        const int slot = b <= 8 ? b : b - 8;
        std::string ext = s.ref.BandNamesShort[slot].substr(0, 2);
        while (!ext.empty() && ext.back() == ' ') ext.pop_back();
        // The band's first two characters without trailing blanks, then the mode: a name beginning
        // "80" gives "80C" from band-modes 1..8 and "80S" from 9..16.
        files.emplace_back(ext + (b <= 8 ? "C" : "S"), sheet(byMode[b]));
    }
    if (kind == DupeSheetKind::PerBandModeAndPrefixes) {
        // The count is held to the entries the list has after its filler, so the copy below cannot
        // run past the end.
        const int n = std::min<int>(s.calls.WPXPrefixCount, static_cast<int>(s.calls.WPXPrefixList.size()) - 1);
        std::vector<std::string> prefixes(s.calls.WPXPrefixList.begin() + 1, s.calls.WPXPrefixList.begin() + 1 + std::max(n, 0));
        files.emplace_back("PFX", Columns(prefixes, 15, 5));
    }
    return files;
}

}  // namespace zob
