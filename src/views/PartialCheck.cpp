#include "views/PartialCheck.h"

#include <charconv>

#include "contests/Contest.h"
#include "logfile/LogCopy.h"
#include "base/TextRoutines.h"
#include "refdata/InstaMatch.h"
#include "refdata/SCPList.h"

namespace zob {

namespace {

void Fill(PartialLabel& l, std::string caption, int colour) {
    l.caption = std::move(caption);
    l.foreColor = colour;
    l.backColor = kPartialWhite;
}

bool PassesSelection(char mark, const std::string& selection) {
    if (selection == "US") return mark == '*' || mark == '+';
    if (selection == "DX") return mark != '*';
    return true;
}

std::string_view RTrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

void ClearPartialMatches(PartialCheckModel& m) {
    for (PartialLabel& l : m.Match) l.caption.clear();
    for (PartialLabel& l : m.lblSCP) l.caption.clear();
}

void ShowPartialMatches(ProgramState& st, PartialCheckModel& m, std::string_view fragment) {
    // Nothing to do while the window is hidden and partial checking is off.
    if (!m.visible && !st.settings.SCPEnabled) return;
    ClearPartialMatches(m);
    if (fragment.empty()) return;

    // The log, in QSO order, at most 15.
    std::array<int, kPartialMatchLabels> logMatch{};
    int L = 0;
    const int lastQSO = std::min<int>(st.log.QSONr - 1, MaxQSOs);
    for (int n = 1; n <= lastQSO && L < kPartialMatchLabels; ++n)
        if (st.calls.CallText[n].find(fragment) != std::string::npos) logMatch[L++] = n;

    // The InstaMatch list, up to 15 with the log's.
    std::array<int, kPartialMatchLabels> instaMatch{};
    int M = 0;
    if (L < kPartialMatchLabels && st.ref.InstaMatchUseFormerLogs) {
        const int count = std::min<int>(st.ref.InstaMatchCount, decltype(st.ref.InstaMatchCalls)::RowHigh);
        for (int i = 1; i <= count && L + M < kPartialMatchLabels; ++i)
            if (st.ref.InstaMatchCalls(i, 1).find(fragment) != std::string::npos) instaMatch[M++] = i;
    }

    // "None" when neither the log nor the lists match.
    if (L == 0 && M == 0) Fill(m.Match[7], kPartialNone, kPartialMagenta);

    // Log results sorted by call; a station is listed once per QSO.
    std::array<std::string, kPartialMatchLabels> logCalls;
    if (L > 0) {
        auto& rows = st.ref.PartialMatches;
        for (int k = 1; k <= kPartialMatchLabels; ++k) rows(k, 1).clear(), rows(k, 2).clear();
        for (int k = 1; k <= L; ++k) {
            const LogEntry26& q = LoggedEntry(st, logMatch[k - 1]);
            rows(k, 1) = q.Call.RTrimmed();
            rows(k, 2) = std::to_string(q.BandModeIndex);
        }
        SortPartialMatches(st.ref, static_cast<Int16>(L));
        // Where a call counts once in the whole contest, its QSOs on every band are dupes.
        const bool once = RunningContest(st).Entry().dupeScope == DupeScope::WholeContest;
        for (int k = 1; k <= L; ++k) {
            int bm = 0;
            const std::string& b = rows(k, 2);
            std::from_chars(b.data(), b.data() + b.size(), bm);
            const bool red = bm == st.radio.CurBand || once;
            logCalls[k - 1] = std::string(RTrim(rows(k, 1)));
            Fill(m.Match[k - 1], logCalls[k - 1], red ? kPartialRed : kPartialBlue);
        }
    }

    // InstaMatch results after the log's, in list order.
    for (int j = 1; j <= M; ++j)
        Fill(m.Match[L + j - 1], std::string(RTrim(st.ref.InstaMatchCalls(instaMatch[j - 1], 1))),
             kPartialBlack);

    // Master.scp, at most 20 that pass the selection.
    if (st.ref.SCPLoaded) {
        const std::string& selection = st.settings.SCPSelection;
        const int count = std::min<int>(st.ref.SCPCount, static_cast<int>(st.ref.SCPCalls.size()) - 1);
        const FixedText<11>* calls = st.ref.SCPCalls.data();
        int k = 0;
        for (int i = 1; i <= count && k < kPartialSCPLabels; ++i) {
            const std::string_view entry = calls[i].View();
            if (entry.find(fragment) == std::string_view::npos) continue;
            const char mark = entry[0];
            if (!PassesSelection(mark, selection)) continue;
            const std::string call(SCPEntryCall(entry));
            bool inLog = false;
            for (int r = 0; r < L && !inLog; ++r) inLog = logCalls[r] == call;
            Fill(m.lblSCP[k++], call, inLog ? kPartialBlue : kPartialBlack);
        }
    }

    m.visible = true;
}

std::string PartialLabelClick(const PartialLabel& label) {
    return TrimBlanks(label.caption);
}

}  // namespace zob
