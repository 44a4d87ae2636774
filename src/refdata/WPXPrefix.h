// The WPX prefix of a call, with the CQ WPX rules for portable designators and for calls
// without a digit; operating designators after the call (/P, /MM, /AM, /QRP...) give no prefix. A pure
// text function. The prefix counts only in the prefix contests: where a call works (its country) is
// CallPlace's (refdata/CallForm.h), since this rule's "0" after a prefix without a digit names
// another country ("VK0"). A prefix never holds a "/"; "" for a text without a home call.
#pragma once

#include <string>
#include <string_view>

namespace zob {

// Callers pass the call without blanks (the commit also removes "." and "?" first).
std::string GetWPXPrefix(std::string_view call);

}  // namespace zob
