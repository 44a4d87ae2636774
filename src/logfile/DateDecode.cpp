/*
 * Packs and unpacks nothing but arithmetic: a code is month figure times 1000 plus day times 10
 * plus the year's last digit, and the sign and size of the code tell the decade. DecodeDateCode
 * turns it into a date checked against DaysInMonth, while DateCodeText cuts its digits into text
 * without that check. AddDays steps through the same month lengths.
 */
#include "logfile/DateDecode.h"

#include <cstdlib>

namespace zob {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Walks day by day, so the work grows with the distance. Going back, the month and year move
// before the month length is looked up: 1 March 2024 less one day becomes month 2, then day 29.
CivilDate AddDays(const CivilDate& d, int days) {
    CivilDate r = d;
    for (; days > 0; --days) {
        if (++r.day > DaysInMonth(r.year, r.month)) {
            r.day = 1;
            if (++r.month > 12) {
                r.month = 1;
                ++r.year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--r.day < 1) {
            if (--r.month < 1) {
                r.month = 12;
                --r.year;
            }
            r.day = DaysInMonth(r.year, r.month);
        }
    }
    return r;
}

std::optional<CivilDate> DecodeDateCode(Int16 code) { return DecodeDateCode(code, DateCodeReading{}); }

std::optional<CivilDate> DecodeDateCode(Int16 code, DateCodeReading reading) {
    if (code < 0 && !reading.sixtyByte) return std::nullopt;
    int v = std::abs(static_cast<int>(code));
    int monthFigure = v / 1000;
    int day = (v / 10) % 100;
    int yearDigit = v % 10;
    int year = 0;
    int month = monthFigure;
    // For example -31123 splits into month figure 31, day 12 and digit 3, which is 12 November
    // 2013. The lowest code of the next branch, 21010, is 1 January 2000.
    if (code < 0) {
        year = 2010 + yearDigit;
        month = monthFigure - 20;
    } else if (v >= 21010) {
        year = 2000 + yearDigit;
        month = monthFigure - 20;
    } else {
        year = reading.decade + yearDigit;
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return CivilDate{year, month, day};
}

std::string DateCodeText(Int16 code, int undatedDecade) {
    const std::string t = std::to_string(std::abs(static_cast<int>(code)));
    const std::string undated = std::to_string(undatedDecade / 10 % 10);
    const std::string offset = code < 0 ? "1" : "0";
    // Four digits mean a month below 10 that lost its leading zero: 3054 with an undatedDecade of
    // 2020 gives "03/05/24".
    if (t.size() == 4) return "0" + t.substr(0, 1) + "/" + t.substr(1, 2) + "/" + undated + t.substr(3, 1);
    if (t.size() != 5) return "";
    switch (t[0]) {
        case '1': return t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + undated + t.substr(4, 1);
        case '2': return "0" + t.substr(1, 1) + "/" + t.substr(2, 2) + "/" + offset + t.substr(4, 1);
        case '3': return "1" + t.substr(1, 1) + "/" + t.substr(2, 2) + "/" + offset + t.substr(4, 1);
        default: return "";
    }
}

}  // namespace zob
