// Calendar dates and the reading of the 16-bit date code stored in every QSO record.
#pragma once

#include <optional>
#include <string>

#include "base/Types.h"

namespace zob {

struct CivilDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

bool IsLeapYear(int year);  // Gregorian rule
int DaysInMonth(int year, int month);
CivilDate AddDays(const CivilDate& d, int days);

// The code keeps only the year's last digit; the decade is told by a month offset and the sign:
// negative codes are 2010-2019, 21010..32319 are 2000-2009, the rest are read as 2020-2029.
// Empty when the code names no real date.
std::optional<CivilDate> DecodeDateCode(Int16 code);

// How a stored record's code is read by the files made from a finished log.
struct DateCodeReading {
    bool sixtyByte = true;  // only 60-byte records store a negative code (2010-2019)
    int decade = 2020;      // the decade of codes without a month offset: the build's
};
// Empty when the code names no real date, and for a negative code in a record of an older form.
std::optional<CivilDate> DecodeDateCode(Int16 code, DateCodeReading reading);

// A code as "MM/DD/YY" by its shape alone (the month and day are not checked): codes without a month
// offset are years of `undatedDecade`, a negative one the 2010s. Empty for a code of no known shape.
std::string DateCodeText(Int16 code, int undatedDecade);

}  // namespace zob
