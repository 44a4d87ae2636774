// The date code of a new QSO: the UTC date, from the computer's local date and a day correction.
#pragma once

#include <string>

#include "logfile/DateDecode.h"
#include "base/Types.h"
#include "platform/Clock.h"

namespace zob {

// Encodes a date: month figure (month + 20 in 2000-2019 and 2030-2099), two-digit day, last year
// digit; negated for 2010-2019.
Int16 EncodeDateCode(const CivilDate& date);

// The date code of the UTC date that is `dateCorrection` days (-1, 0, +1) from the local date of
// `now`. The real calendar date is worked out first and then encoded, so month, year and decade
// turns and leap days come out right.
Int16 GetGMTDate(const LocalDateTime& now, Int16 dateCorrection);

// An hour of the day moved by a correction: the sum rounded to the nearest whole hour (halves to the
// even one) and brought into 0..23, with the whole days that took. 21 + 5 is 2 of the next day, 5 - 30
// is 23 two days before, 23 + 49 is 0 three days later. The commit's QSO time and date and the main
// window's clocks all move hours by this one rule.
struct HourOfDay {
    int hour = 0;      // 0..23
    int dayShift = 0;  // whole days added to the date
};
HourOfDay CorrectedHourOfDay(double hours);

// The day correction from the local hour and the UTC offset setting: the days that local hour + offset
// passes (+1 for 20 + 5, -1 for 2 - 5, +2 for 20 + 30); always 0 when the clock already runs on UTC.
Int16 DateCorrectionFor(int localHour, int timeCorrection, bool clockIsUTC);

// A moment of the computer's clock in UTC: the hour and minute, and the date code of the UTC date.
struct UtcMoment {
    int hour = 0;
    int minute = 0;
    Int16 dateCode = 0;
};
// Unless the clock keeps UTC (IsGMTFlag "True"), the local hour is moved by TimeCorrection with
// CorrectedHourOfDay, and the whole days that took carry into the date. The time stamp of a new QSO and the
// statistics' present minute both come from here, so they cannot disagree.
UtcMoment UtcFromClock(const LocalDateTime& now, const std::string& IsGMTFlag,
                       const std::string& TimeCorrection);

}  // namespace zob
