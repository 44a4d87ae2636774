#include "postcontest/ContestClock.h"

#include <cmath>

#include "contests/RebuildTables.h"

namespace zob {

namespace {

int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// hhmm as minutes of the day; the hours rounded down, so a value that is no time still gives a number.
int MinuteOfDay(Int16 t) {
    const int hours = FloorDiv(t, 100);
    return hours * 60 + (t - hours * 100);
}

int Mod60(int m) { return m - FloorDiv(m, 60) * 60; }

// The off-minute table has 48 hours; an hour beyond it (another station's very long log) adds nothing.
Int16* OffHour(PostContestState& p, int h) {
    return h >= 1 && h <= PostHourCount ? &p.OffMinutesPerHour[h] : nullptr;
}
void SetOff(PostContestState& p, int h, int v) {
    if (Int16* o = OffHour(p, h)) *o = static_cast<Int16>(v);
}
void AddOff(PostContestState& p, int h, int v) {
    if (Int16* o = OffHour(p, h)) AddHeld(*o, v);
}

}  // namespace

PostClockRow ClockRowFor(const Contest& rules, const ContestData& contest, bool cabrilloInput) {
    if (cabrilloInput) return {0, 0, 48, false};
    return rules.PassClock(contest);
}

void StampPostQSO(PostClock& c, int k, Int16 date, Int16 prevDate, Int16 time, bool isVoid, Int16& lastMinute) {
    Int16& day = c.s.contest.ContestDay;
    const Contest& load = RunningContest(c.s);
    if (k == 1) {
        day = 1;
        // The contest starts on the UTC evening: a first QSO before that time is on its second day.
        if (load.SecondDayBefore() > 0 && time < load.SecondDayBefore()) day = 2;
    } else if (date != prevDate && day < 18) {
        ++day;
        // Unlike the load, which stamps no day above 2, the pass caps only 60-byte logs, at the
        // contest's last day.
        if (c.s.log.NewFormat && day > load.LastContestDay()) --day;
    }
    if (isVoid) {
        c.s.score.QSOMinutes[k] = lastMinute;
        return;
    }
    const int m = (day - 1) * 1440 + MinuteOfDay(time);
    Int16 stamp = 0;
    AddHeld(stamp, m);
    c.s.score.QSOMinutes[k] = stamp;
    lastMinute = stamp;
}

int GetContestHour(const PostClock& c, int k) {
    const int minutes = c.s.score.QSOMinutes[k];
    if (c.p.CabrilloInput) return FloorDiv(minutes, 60) + 1;
    if (c.row.hourOneOnly) return 1;
    int h = FloorDiv(minutes - c.row.startOffset, 60) + 1;
    if (h > c.row.highestHour) h = c.row.highestHour;
    return h < 1 ? 1 : h;
}

void PostAddOperatingTime(PostClock& c, Int16 bandMode, Int16 prevBandMode, int k) {
    if (k < 2) return;
    const int gap = c.s.score.QSOMinutes[k] - c.s.score.QSOMinutes[k - 1];
    if (gap > c.s.contest.OffTimeThreshold || gap <= 0) return;
    auto& on = c.s.score.OnTimeByBandMode;
    if (bandMode != prevBandMode && Arr<Single, 1, 24>::InBounds(prevBandMode)) {
        on[bandMode] += gap / 2.0f;
        on[prevBandMode] += gap / 2.0f;
    } else {
        on[bandMode] += static_cast<Single>(gap);
    }
}

void PostTimeOff(PostClock& c, int k) {
    PostContestState& p = c.p;
    const auto& minutes = c.s.score.QSOMinutes;
    const int h = GetContestHour(c, k);
    const int mk = Mod60(minutes[k]);
    const int rk = 59 - mk;
    const int length = c.row.lengthHours;
    if (k == 1) {
        for (int hour = 1; hour < h && hour <= PostHourCount; ++hour) SetOff(p, hour, 60);
        if (mk > 10) SetOff(p, h, mk);
        return;
    }
    if (k == c.lastQSO) {
        if (h != length) {
            for (int hour = h + 1; hour <= length; ++hour) SetOff(p, hour, 60);
            AddOff(p, h, rk);
        } else if (rk >= 11) {
            AddOff(p, length, rk);
        }
    }
    const int g = minutes[k] - minutes[k - 1];
    if (g < 11) return;
    const int hp = GetContestHour(c, k - 1);
    if (h != hp) {
        AddOff(p, h, mk);
        AddOff(p, hp, 59 - Mod60(minutes[k - 1]));
        for (int hour = hp + 1; hour < h && hour <= PostHourCount; ++hour) SetOff(p, hour, 60);
    } else {
        AddOff(p, h, g);
    }
}

}  // namespace zob
