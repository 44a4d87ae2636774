#include "logfile/DateCode.h"

#include <algorithm>
#include <cmath>

#include "base/NumericValue.h"

namespace zob {

namespace {

// The decade class is the year's first digit, except that a third digit of 1 or 2 makes it 3 or 4.
int DecadeClass(int year) {
    int third = (year / 10) % 10;
    if (third == 1) return 3;
    if (third == 2) return 4;
    int first = year;
    while (first >= 10) first /= 10;
    return first;
}

}  // namespace

Int16 EncodeDateCode(const CivilDate& date) {
    int c = DecadeClass(date.year);
    int monthFigure = (c == 2 || c == 3) ? date.month + 20 : date.month;
    int code = monthFigure * 1000 + date.day * 10 + date.year % 10;
    return static_cast<Int16>(c == 3 ? -code : code);
}

Int16 GetGMTDate(const LocalDateTime& now, Int16 dateCorrection) {
    CivilDate local{now.year, now.month, now.day};
    return EncodeDateCode(AddDays(local, dateCorrection));
}

HourOfDay CorrectedHourOfDay(double hours) {
    // A setting of no sense (not a number, thousands of years) must still give an hour and a date.
    constexpr double kBound = 24.0 * 366 * 100;
    if (!std::isfinite(hours)) hours = 0;
    const long h = std::lrint(std::clamp(hours, -kBound, kBound));  // halves to even: the default rounding
    const long days = h >= 0 ? h / 24 : -((-h + 23) / 24);
    return {static_cast<int>(h - days * 24), static_cast<int>(days)};
}

Int16 DateCorrectionFor(int localHour, int timeCorrection, bool clockIsUTC) {
    if (clockIsUTC) return 0;
    return static_cast<Int16>(CorrectedHourOfDay(localHour + timeCorrection).dayShift);
}

UtcMoment UtcFromClock(const LocalDateTime& now, const std::string& IsGMTFlag,
                       const std::string& TimeCorrection) {
    HourOfDay utc{now.hour, 0};
    if (IsGMTFlag != "True") utc = CorrectedHourOfDay(now.hour + NumericValue(TimeCorrection));
    return UtcMoment{utc.hour, now.minute, GetGMTDate(now, static_cast<Int16>(utc.dayShift))};
}

}  // namespace zob
