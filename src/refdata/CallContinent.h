// The continent class of a WPX prefix or a call, from fixed prefix lists: "US", "VE" and "JA" for the
// three countries the WPX continent table shows on their own, the six continents, or "NONE" when the
// lists do not decide (the caller then asks the country file).
#pragma once

#include <string>
#include <string_view>

namespace zob {

std::string GetCallContinent(std::string_view prefix);

}  // namespace zob
