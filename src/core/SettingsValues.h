// How the settings file spells values and reads them back. The readers are lenient where old files
// rely on it (a number followed by a unit, blanks inside a number) and never throw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Types.h"

namespace zob {

// The number a text begins with: blanks and tabs anywhere are skipped; an optional sign, digits, one
// "." and an optional exponent ("E" or "D", sign, digits) are taken up to the first character that
// does not fit; "&H" and "&O" begin a hexadecimal or octal whole number (one of up to four hex digits
// is a 16-bit pattern: "&HFFFF" is -1). A text without a number gives 0.
double LeadingNumber(std::string_view text);

// The text as a number when the whole of it is one (no blanks inside, nothing after it).
std::optional<double> NumberText(std::string_view text);

// To the nearest integer, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

// The value as an Int16 when it lies within -32768..32767.
std::optional<Int16> ToInt16(double value);

// A Single as the file writes it: "." as decimal point whatever the locale, at most seven significant
// digits, no 0 before the point (".5", "-.25"), exponent form when very small or large ("1E+10").
std::string SingleText(Single value);

// Without leading and trailing blanks (tabs and other characters stay).
std::string TrimBlanks(std::string_view text);

}  // namespace zob
