// The lenient leading-number reading the reference files and settings share: blanks and tabs anywhere
// are skipped, then an optional sign, digits, one "." and an optional exponent ("E" or "D") are taken
// up to the first character that does not fit; "&H" and "&O" begin hexadecimal and octal whole
// numbers; a text without a number gives 0.
#pragma once

#include <string_view>

#include "core/Types.h"

namespace zob {

double LeadingNumber(std::string_view text);
// Rounded to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

}  // namespace zob
