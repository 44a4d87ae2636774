// The parts of a call as one reading: the home call, a prefix in front of it or after it, an area digit
// after it, operating designators at the end. The call rule (contests/CallRule.h) judges a text by
// them; the country look-up takes the call's place from them, and the WPX prefix its home call, so that
// the three never read one call two ways.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zob {

// Prefix, digits, suffix: "W1AW", "2E0ABC", "OL80GOLD": a prefix of one to three letters and digits
// holding a letter, a digit or a run of digits, and a suffix of one to four letters.
bool IsHomeCall(std::string_view s);

// A country's or area's prefix: one or two letters ("F", "EA"), a digit and a letter ("4X"), or letters
// and digits ending in a digit ("KH6", "VE3", "3D2"), four characters at most.
bool IsCallPrefix(std::string_view s);

// The texts between the "/"s, empty ones included: "K1ABC/P" is {"K1ABC", "P"}.
std::vector<std::string_view> SlashParts(std::string_view s);

// The part of a call (capitals, without blanks) that the rule reads as the station's own call: the
// call without a "/", the home call beside a prefix or after a designator ("VK/K1ABC", "K1ABC/6/P":
// "K1ABC"), the first of two whole calls ("VK9X/W1AB": "VK9X"), else the first part that has a home
// call's form ("6/K1ABC": "K1ABC"); "" when no part has it ("VK100ANZAC/P").
std::string_view HomeCallPart(std::string_view call);

// Where a call (capitals, without blanks) works, as the text cty.dat is searched with:
//   - the prefix in front of the home call or after it, as written: "VK/K1ABC" and "K1ABC/VK" are "VK",
//     "M/K1ABC" is "M", "K1ABC/KH6" is "KH6";
//   - an area digit after it: the home call's prefix with that digit, "K1ABC/6" is "K6";
//   - the first of two whole calls: "VK9X/W1AB" is "VK9X";
//   - operating designators (P, M, MM, AM, QRP...) are no place: "K1ABC/P/QRP" is "K1ABC";
//   - a call without "/" is its own place; a text of no known form is placed by its home call part
//     (HomeCallPart), "" when it has none.
std::string CallPlace(std::string_view call);

}  // namespace zob
