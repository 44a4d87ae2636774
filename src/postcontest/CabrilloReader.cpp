#include "postcontest/CabrilloReader.h"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/RebuildTables.h"
#include "postcontest/ContestClock.h"
#include "postcontest/PostTally.h"
#include "postcontest/SheetText.h"

namespace zob {

IoResult CabrilloLineStream::Open(const std::string& path) {
    error_ = file_.Open(path, O_RDONLY);
    return error_;
}

bool CabrilloLineStream::Fill() {
    if (eof_ || !error_) return false;
    std::size_t got = 0;
    error_ = file_.ReadAt(offset_, buf_.data(), buf_.size(), got);
    if (!error_) return false;
    offset_ += static_cast<long long>(got);
    pos_ = 0;
    end_ = got;
    if (got == 0) eof_ = true;
    return got > 0;
}

bool CabrilloLineStream::Next(std::string& line, bool& junk) {
    line.clear();
    junk = false;
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (!error_) return false;
            if (!any) return false;
            break;  // a last line without a line end
        }
        any = true;
        const unsigned char c = buf_[pos_++];
        if (c == '\n') break;
        if (c == '\0') junk = true;
        if (junk) continue;
        line.push_back(static_cast<char>(c));
        // One byte more than the limit may still be the CR of the line end.
        if (line.size() > CabrilloLineLimit + 1) {
            junk = true;
            line.clear();
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > CabrilloLineLimit) junk = true;
    if (junk) line.clear();
    return true;
}

std::string CabrilloWorkText(std::string_view line) { return TrimBlanks(line) + "  "; }

std::vector<std::string_view> CabrilloTokens(std::string_view work, int maxTokens) {
    std::vector<std::string_view> tokens;
    std::string_view rest = work;
    while (static_cast<int>(tokens.size()) < maxTokens) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            tokens.push_back(rest);
            break;
        }
        tokens.push_back(rest.substr(0, blank));
        rest.remove_prefix(blank + 1);
    }
    return tokens;
}

std::vector<std::string_view> CabrilloFields(std::string_view work, int maxTokens, CabrilloQSORecord& q) {
    std::vector<std::string_view> t = CabrilloTokens(work, maxTokens);
    auto token = [&t](std::size_t i) { return i < t.size() ? std::string(t[i]) : std::string(); };
    q = CabrilloQSORecord{};
    q.Tag = token(0);
    q.Freq = token(1);
    q.Mode = token(2);
    q.Date = token(3);
    q.Time = token(4);
    q.Call = token(8);
    return t;
}

int CabrilloBand(std::string_view freq) {
    const char c1 = freq.size() > 0 ? freq[0] : ' ';
    const char c2 = freq.size() > 1 ? freq[1] : ' ';
    switch (c1) {
        case '1': return c2 == '4' ? 3 : 6;
        case '2': return c2 == '1' ? 2 : (c2 == '8' || c2 == '9') ? 1 : 6;
        case '3': return 5;
        case '7': return 4;
        default: return 6;
    }
}

namespace {

// The tallies of the pass start from nothing, with the clock of a Cabrillo log.
void ClearForCabrillo(ProgramState& s, PostContestState& p) {
    ClearTallies(s, p);
    s.contest.ContestDay = 1;
    s.contest.OffTimeThreshold = 15;
    s.log.QSONr = 0;
    p.CabrilloYear.clear();
    p.CabrilloPrevBandMode = 0;
    p.TotalQSOsText = "0";
}

// The day number of a Cabrillo date "YYYY-MM-DD"; nothing for a text that is no date.
std::optional<long> DayNumberOf(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (date[i] - '0');
        return v;
    };
    using namespace std::chrono;
    const year_month_day ymd{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                             day{static_cast<unsigned>(number(8, 2))}};
    if (!ymd.ok()) return std::nullopt;
    return static_cast<long>(sys_days(ymd).time_since_epoch().count());
}

// The QSO lines of a Cabrillo log, each with its fields, until END- or the end of the file. False
// when the file could not be read.
template <class EachQSO>
bool ForEachCabrilloQSO(const std::string& path, CabrilloQSORecord& q, CabrilloLineStream& in, long long& junkLines,
                        EachQSO each) {
    if (!in.Open(path)) return false;
    std::string line;
    bool junk = false;
    while (in.Next(line, junk)) {
        if (junk) {
            ++junkLines;
            continue;
        }
        const std::string work = CabrilloWorkText(line);
        const std::string_view head = std::string_view(work).substr(0, 8);
        if (head.find("END-") != std::string_view::npos) break;
        if (head.find("QSO:") == std::string_view::npos) continue;
        CabrilloFields(work, 12, q);
        each();
    }
    return true;
}

// The earliest date of the log's QSO lines, as a day number: a log's lines need not stand in the
// order of their dates.
std::optional<long> FirstDayOfLog(const std::string& path) {
    CabrilloQSORecord q;
    CabrilloLineStream in;
    long long junk = 0;
    std::optional<long> first;
    ForEachCabrilloQSO(path, q, in, junk, [&] {
        const std::optional<long> d = DayNumberOf(q.Date.Str());
        if (d && (!first || *d < *first)) first = d;
    });
    return first;
}

// The operating time per band and the off minutes per hour of QSOs taken in the order of their times
// (a QSO of equal time in the order of its line). The clock works on QSOs 1 and 2 of QSOMinutes: the one
// before and this one, so a log of any length fits.
template <class Timed>
void RunCabrilloClock(ProgramState& s, PostContestState& p, std::vector<Timed>& timed) {
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.minute < b.minute; });
    PostClock clock{s, p, PostClockRow{0, 0, PostHourCount, false}, 0};
    ScoreData& sc = s.score;
    p.CabrilloPrevBandMode = 0;
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const int minute = timed[i].minute;
        const int k = i == 0 ? 1 : 2;
        sc.QSOMinutes[1] = static_cast<Int16>(i == 0 ? minute : timed[i - 1].minute);
        sc.QSOMinutes[k] = static_cast<Int16>(minute);
        PostAddOperatingTime(clock, timed[i].band, p.CabrilloPrevBandMode, k);
        PostTimeOff(clock, k);
        if (i > 0) {
            const int gap = minute - timed[i - 1].minute;
            if (gap > 0 && gap <= s.contest.OffTimeThreshold) AddHeld(sc.OnTimeMinutes, gap);
        }
        p.CabrilloPrevBandMode = timed[i].band;
    }
}

}  // namespace

CabrilloReadResult PostReadFileCabrillo(ProgramState& s, PostContestState& p) {
    CabrilloReadResult result;
    ClearForCabrillo(s, p);
    p.CabrilloInput = true;
    // The day of a line comes from its own date, counted from the log's first day.
    const std::optional<long> firstDay = FirstDayOfLog(s.log.LogFilePath);
    CabrilloQSORecord& q = s.win.CabrilloQSO;
    ScoreData& sc = s.score;
    std::string prevDate;
    long long n = 1;
    Int16 lastDay = 1;
    // Each QSO's minute and band: the clock takes them in the order of their times, not of the lines.
    struct Timed {
        int minute;
        Int16 band;
    };
    std::vector<Timed> timed;
    CabrilloLineStream in;
    const bool opened = ForEachCabrilloQSO(s.log.LogFilePath, q, in, result.junkLines, [&] {
        if (n == 1) p.CabrilloYear = q.Date.Str().substr(0, 4);
        p.LogHasCW = true;
        p.LogHasPhone = false;
        const int band = CabrilloBand(q.Freq.Trimmed());
        AddHeld(sc.QSOsPerBandMode[band], 1);
        AddHeld(sc.PostQSOsPerBandMode[band], 1);
        const int time = ToInt16(NumericValue(q.Time.Str()));
        const std::string date = q.Date.Str();
        if (const std::optional<long> day = DayNumberOf(date); day && firstDay)
            s.contest.ContestDay = static_cast<Int16>(std::clamp<long>(*day - *firstDay + 1, 1, 18));
        else if (n > 1 && date != prevDate && s.contest.ContestDay < 18)
            ++s.contest.ContestDay;  // no date: a new text is the next day
        lastDay = std::max(lastDay, s.contest.ContestDay);
        const int minute = (time / 100) * 60 + time % 100 + (s.contest.ContestDay - 1) * 1440;
        timed.push_back({minute, static_cast<Int16>(band)});
        const int hour = std::max(1, static_cast<int>(std::floor(minute / 60.0)) + 1);
        if (hour <= PostHourCount) {
            AddHeld(p.QSOsPerBandHour(band, hour), 1);
        } else {
            // Past the sheet's 48 hours: in the band totals and the total, in no hour row.
            ++p.BandTotals[band];
            ++result.pastLastHour;
        }
        ++n;
        s.log.QSONr = static_cast<Int16>(std::min<long long>(n, 32767));
        prevDate = date;
        p.TotalQSOsText = std::to_string(n - 1);
    });
    RunCabrilloClock(s, p, timed);
    s.contest.ContestDay = lastDay;
    if (!opened || !in.Error()) {
        result.ok = false;
        result.message = "The Cabrillo log " + s.log.LogFilePath + " could not be read: " + in.Error().error.Describe();
        return result;
    }
    std::string notes;
    if (result.junkLines > 0)
        notes += CountedText(result.junkLines, "line was", "lines were") +
                 " passed over: longer than 4096 characters or holding NUL bytes.";
    if (result.pastLastHour > 0)
        notes += std::string(notes.empty() ? "" : "  ") + CountedText(result.pastLastHour, "QSO line lies", "QSO lines lie") +
                 " outside the 48 hours of the rate sheet: counted in the band totals and the total, in no hour row.";
    result.message = notes;
    return result;
}

}  // namespace zob
