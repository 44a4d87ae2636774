// The parts of a call as one reading: the home call, a prefix in front of it or after it, an area digit
// after it, operating designators at the end. The call rule (contests/CallRule.h) judges a text by
// them; the country look-up, the WPX prefix and the points take the call's place from them
// (ReadCallPlace, with the prefixes of cty.dat: refdata/CountryLookup.h PlaceOfCall), so that none
// reads one call two ways.
#pragma once

#include <functional>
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

// The call rule's prefix of a call as it stands: the call up to its last digit (position 1 never
// counts), "K1" of "K1ABC", "VK1" of "VK1ANZAC"; without a digit, its first two characters and "0".
std::string CallRulePrefix(std::string_view call);

// The part of a call (capitals, without blanks) that the rule reads as the station's own call: the
// call without a "/", the home call beside a prefix or after a designator ("VK/K1ABC", "K1ABC/6/P":
// "K1ABC"), the first of two whole calls ("VK9X/W1AB": "VK9X"), else the first part that has a home
// call's form ("6/K1ABC": "K1ABC"); "" when no part has it ("VK100ANZAC/QQ"). Operating designators and
// licence marks at the end are taken off first.
std::string_view HomeCallPart(std::string_view call);

// What a call's place is read from, which says how cty.dat is searched with it and how the WPX prefix
// comes from it.
enum class PlaceForm {
    None,       // no part of a call's form: no place
    Call,       // a station's call: the call itself, the home call beside a designator or a licence mark
                // ("A/K1ABC", "K1ABC/N")
    FirstCall,  // the first of two whole calls of equal length that the country file holds as no prefix
                // ("OE1A/W1AB")
    Area,    // the call's prefix with the area digit after it: "K6" of "K1ABC/6", "VK6" of "VK1ANZAC/6"
    Prefix,  // a prefix written in front of the home call or after it: "VK" of "VK/K1ABC", "VP2V" of
             // "K1ABC/VP2V"; a prefix, never a station's exact call
};
struct PlaceReading {
    std::string text;
    PlaceForm form = PlaceForm::None;
    bool operator==(const PlaceReading&) const = default;
};

// Whether a text is a prefix of the country file (an alias that is no exact call).
using PrefixAliasTest = std::function<bool(std::string_view)>;

// Where a call (capitals, without blanks) works, as one reading that the country look-up, the WPX
// prefix and the points all take. Operating designators (P, M, MM, AM, QRP...) and licence marks (J, N,
// T) at the end are taken off first, also behind a place: "K1ABC/VE3/N" works from VE3.
//   - a call without "/" is its own place (Call);
//   - the call rule's prefix of the call with an area digit after it, whatever the call's form:
//     "K1ABC/6" is "K6", "VK1ANZAC/6" "VK6" (Area);
//   - a part that the file holds as a prefix (an alias or a country's own prefix), in front of the call
//     or after it, as written: "VK/K1ABC", "K1ABC/VK" are "VK", "EF6/K1ABC" is "EF6", "K1ABC/VP2V" is
//     "VP2V", "M/K1ABC" is "M", "VK9X/W1AB" is "VK9X" as "W1AB/VK9X" is, and "K3NA/VK9N" is "VK9N"
//     (Prefix);
//   - two whole calls of equal length otherwise: the first ("OE1A/W1AB"; FirstCall), except VP2M, VP2E
//     and VP2V in front, which are prefixes;
//   - the words A, P and J in front name no place: the home call is the place (Call);
//   - a prefix form (IsCallPrefix) or a shorter part in front of the home call, a prefix form or a
//     shorter part with a letter and a digit after it: that part (Prefix: "Q/K1ABC" is "Q", "W1A/K1ABC"
//     "W1A", "K1ABC/QRP5" "QRP5", which names no country);
//   - otherwise the home call part (HomeCallPart; Call), else the longest part with a letter and a
//     digit, else the longest with a letter (Call); none only for a text without a letter once the
//     designators and licence marks at the end are off ("6/7", "12/P", "2/6/N").
PlaceReading ReadCallPlace(std::string_view call, const PrefixAliasTest& isPrefixAlias);

}  // namespace zob
