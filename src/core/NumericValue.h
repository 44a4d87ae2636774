// The numeric value of a typed text, as every exchange check and setting reader takes it.
#pragma once

#include <string_view>

#include "core/Types.h"

namespace zob {

// The decimal number at the start of the text, blanks anywhere inside it ignored: "1 2" is 12,
// "5A" is 5, "-3" is -3, "1.5" is 1.5; a text that does not start with a number is 0.
double NumericValue(std::string_view text);

// The nearest 16-bit integer, halves to the even one; values beyond the 16-bit range are held at
// its ends rather than wrapped.
Int16 ToInt16(double value);

}  // namespace zob
