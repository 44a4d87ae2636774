// The numeric value of a text, as every exchange check and setting reader takes it, and the form in
// which the settings file writes a Single.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Types.h"

namespace zob {

// The number at the start of the text, blanks anywhere inside it ignored: "1 2" is 12, "5A" is 5,
// "-3" is -3, "1.5" is 1.5, "250 ms" is 250; a text that does not start with a number is 0. An
// exponent ("E" or "D", sign, digits) is taken when digits follow it ("1E3" is 1000, "5E" is 5);
// "&H" and "&O" begin a hexadecimal or octal whole number, of which one of up to four hex digits is
// a 16-bit pattern ("&HFFFF" is -1).
double NumericValue(std::string_view text);

// What NumericValue passes over after its number, blanks left out: "ms" of "250 ms", "x0" of "5x0",
// "" of "1 000"; the whole text without its blanks when it does not start with a number ("five").
std::string TextAfterNumber(std::string_view text);

// The number when the whole text is one (no blanks inside, nothing after it), else none.
std::optional<double> NumericValueOfWholeText(std::string_view text);

// The nearest 16-bit integer, halves to the even one; values beyond the 16-bit range are held at
// its ends rather than wrapped.
Int16 ToInt16(double value);

// True when the value, rounded as ToInt16 rounds it, fits 16 bits without being held at an end.
bool FitsInt16(double value);

// A Single as the settings file writes it: "." as decimal point whatever the locale, at most seven
// significant digits, no 0 before the point (".5", "-.25"), exponent form when very small or very
// large ("1E+10"). Not a finite number: "0".
std::string SingleText(Single value);

}  // namespace zob
