// The WPX prefix of a call, with the CQ WPX rules for portable designators and for calls without a
// digit; operating designators after the call (/P, /MM, /AM, /QRP...) give no prefix. The prefix is
// that of the place the call is read to work from (refdata/CallForm.h ReadCallPlace), so that the WPX
// prefix and the country never name two places, however the call is written: "M/K1ABC" is M0
// (England), "VK9X/W1AB", "W1AB/VK9X" and "VK9X/K1ABC" VK9X, "K1ABC/VP2V" VP2V, "K1ABC/6" and
// "K1ABC/6/N" K6, "VK1ANZAC/6" VK6. A prefix never holds a "/"; "" only for a text without a letter
// besides the designators ("6/7", "12/P").
#pragma once

#include <string>
#include <string_view>

#include "refdata/CallForm.h"

namespace zob {

struct ReferenceTables;

// Callers pass the call without blanks (the commit also removes "." and "?" first). `isPrefixAlias`
// tells the country file's prefixes.
std::string GetWPXPrefix(std::string_view call, const PrefixAliasTest& isPrefixAlias);
// The same with the prefixes of cty.dat as loaded into `ref` (refdata/CountryLookup.h PlaceOfCall).
std::string GetWPXPrefix(const ReferenceTables& ref, std::string_view call);

}  // namespace zob
