#include "logfile/DateCode.h"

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

Int16 DateCorrectionFor(int localHour, int timeCorrection, bool clockIsUTC) {
    if (clockIsUTC) return 0;
    int h = localHour + timeCorrection;
    if (h > 23) return 1;
    if (h < 0) return -1;
    return 0;
}

UtcMoment UtcFromClock(const LocalDateTime& now, const std::string& IsGMTFlag,
                       const std::string& TimeCorrection) {
    Int16 dateCorrection = 0;
    int hour = now.hour;
    if (IsGMTFlag != "True") {
        hour = ToInt16(hour + NumericValue(TimeCorrection));
        if (hour > 23) {
            hour -= 24;
            dateCorrection = 1;
        } else if (hour < 0) {
            hour += 24;
            dateCorrection = -1;
        }
    }
    return UtcMoment{hour, now.minute, GetGMTDate(now, dateCorrection)};
}

}  // namespace zob
