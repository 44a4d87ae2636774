// The WPX prefix of a call, with the CQ WPX rules for portable designators and for calls
// without a digit; operating designators after the call (/P, /MM, /AM, /QRP...) give no prefix. A pure
// text function.
#pragma once

#include <string>
#include <string_view>

namespace zob {

// Callers pass the call without blanks (the commit also removes "." and "?" first).
std::string GetWPXPrefix(std::string_view call);

}  // namespace zob
