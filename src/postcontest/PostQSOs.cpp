/*
 * Collects the logged QSOs into a list with usable band, date and time, and writes a file from it.
 * CollectPostQSOs skips void calls, repairs what it can from neighbouring QSOs and notes the
 * numbers of those it had to change. WriteQSOFile hands the list to the caller's formatter and,
 * once the file is written, shows these notes in one message.
 */
#include "postcontest/PostQSOs.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "logfile/LogCopy.h"

namespace zob {

// Indexes 9 to 19 are shifted by 8 and 21 to 23 by 12, so 17 (not CW) and 21 (CW) both give slot
// 9. Index 20 and those outside the ranges get slot 7 with cw set, and false.
bool BandSlotOf(Int16 bm, int& slot, bool& cw) {
    if (bm >= 1 && bm <= 8) {
        slot = bm, cw = true;
    } else if (bm >= 9 && bm <= 19) {
        slot = bm - 8, cw = false;
    } else if (bm >= 21 && bm <= 23) {
        slot = bm - 12, cw = true;
    } else {
        slot = 7, cw = true;
        return false;
    }
    return true;
}

// 1275 is within the range but fails on its minutes, 75.
bool IsTimeOfDay(Int16 t) { return t >= 0 && t <= 2359 && t % 100 <= 59; }

PostQSOList CollectPostQSOs(const ProgramState& s, int dateCodeDecade) {
    PostQSOList list;
    const bool sixty = s.log.NewFormat;
    const DateCodeReading reading{sixty, dateCodeDecade};
    // The last logged QSO is one below QSONr; when that gives 0 or less the loop does not run.
    const int last = s.log.QSONr - 1;
    std::vector<bool> whole;  // a valid date and a valid time
    if (last > 0) {
        list.qsos.reserve(static_cast<std::size_t>(last));
        whole.reserve(static_cast<std::size_t>(last));
    }
    for (int k = 1; k <= last; ++k) {
        PostQSO q;
        q.number = k;
        q.e = LoggedQSO(s, k);
        if (IsVoidCall(q.e.Call.View())) continue;
        if (!BandSlotOf(q.e.BandModeIndex, q.slot, q.cw)) list.offTable.push_back(k);
        const auto d = DecodeDateCode(q.e.QSODate, reading);
        if (d) q.date = *d;
        else list.undated.push_back(k);
        const bool timed = IsTimeOfDay(q.e.QSOTime);
        if (!timed) list.untimed.push_back(k);
        whole.push_back(d.has_value() && timed);
        list.qsos.push_back(q);
    }
    // A QSO without a valid date takes the date of the QSO before it, one without a valid time its
    // date and time; those before the first QSO that has both take that QSO's.
    std::size_t first = 0;
    while (first < whole.size() && !whole[first]) ++first;
    list.anyDate = first < whole.size();
    if (!list.anyDate) return list;
    // Going front to back matters: the QSO at i - 1 is already repaired, so a run of bad ones all
    // take the last good values.
    for (std::size_t i = 0; i < list.qsos.size(); ++i) {
        if (whole[i]) continue;
        const PostQSO& from = i < first ? list.qsos[first] : list.qsos[i - 1];
        list.qsos[i].date = from.date;
        if (!IsTimeOfDay(list.qsos[i].e.QSOTime)) list.qsos[i].e.QSOTime = from.e.QSOTime;
    }
    return list;
}

namespace {

std::string Numbers(const std::vector<int>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
    return out;
}

}  // namespace

std::string PostQSONotice(const PostQSOList& list) {
    std::string text;
    if (!list.undated.empty())
        text += "These QSOs have no valid date and were given the date of the QSO before them: " +
                Numbers(list.undated) + ".";
    if (!list.untimed.empty()) {
        if (!text.empty()) text += "\r\n";
        text += "These QSOs have no valid time and were given the date and time of the QSO before them: " +
                Numbers(list.untimed) + ".";
    }
    if (!list.offTable.empty()) {
        if (!text.empty()) text += "\r\n";
        text += "These QSOs have no known band and mode and were written as 6 m CW: " + Numbers(list.offTable) + ".";
    }
    return text;
}

void WriteQSOFile(PostRun& run, const std::string& extension, const std::string& title,
                  const std::function<std::string(const PostQSOList&)>& bytes) {
    const std::string path = run.p.OutputBaseName + extension;
    const PostQSOList list = CollectPostQSOs(run.s, run.p.Stamp.DateCodeDecade);
    // An empty list is still written; only QSOs with no valid one among them are refused, as there
    // is no date to copy.
    if (!list.qsos.empty() && !list.anyDate) {
        run.out.Refuse(path, "no QSO of the log has a valid date and time");
        return;
    }
    // The notice speaks of QSOs as written, so it is skipped when the file was not.
    if (!run.out.Write(path, bytes(list))) return;
    if (const std::string notice = PostQSONotice(list); !notice.empty())
        run.prompt.ShowMsgBox(notice, MsgButtons::OK, MsgIcon::Exclamation, title + " " + path);
}

std::string DateText(const CivilDate& d, bool dashes) {
    const std::string sep = dashes ? "-" : "";
    return ZeroPadded(d.year, 4) + sep + ZeroPadded(d.month, 2) + sep + ZeroPadded(d.day, 2);
}

}  // namespace zob
