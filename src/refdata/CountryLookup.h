// The country and CQ zone of a call from the cty.dat aliases, and the CQ zone of a US or
// Canadian call from its call-area digit.
#pragma once

#include <string>
#include <string_view>

#include "refdata/CallForm.h"
#include "state/ProgramState.h"

namespace zob {

// Which aliases a look-up reads: all of them, or only those of the countries that count as entities
// (the aliases of countries whose primary prefix begins with "*" skipped). The running contest says
// which (Contest::CountryAliasesUsed).
enum class CountryAliases { All, DXCCOnly };

// Sets countryIndex (0 when none) and st.calls.LastCQZone. A whole-call match wins (the first in
// list order, exact or not); else the longest non-exact alias that begins the call, the earliest on
// a tie; with DXCCOnly the aliases of countries whose primary prefix begins with "*" are skipped. A
// portable call without a whole-call match is looked up again by its place (PlaceOfCall: the prefix in
// front of the home call or after it as written, "VK/K1ABC" is "VK" and so Australia, "K1ABC/VP2V" the
// British Virgin Islands; "K6" for "K1ABC/6"; the home call for "K1ABC/P" or "K1ABC/AM"), and `call`
// is then replaced by that place (callers that need the call afterwards pass a copy). A place written
// as a prefix, or an area's prefix, is matched by the file's prefixes only, never by a station's exact
// call ("EF6/K1ABC" is the Balearic Islands, not the exact call EF6 of Spain); where no alias equals
// it, a country's own prefix names that country before a shorter alias ("K3NA/VK0H" is Heard Island,
// not Antarctica by VK0). Then the KG4 rule, on
// what was looked up, unless it is a prefix as written ("KG4/K1ABC" is Guantanamo Bay).
// Uses the index over the aliases (PrefixIndex), rebuilt first when the list changed size.
void FindCountry(ProgramState& st, std::string& call, Int16& countryIndex, CountryAliases aliases);

// The same with a linear scan of PrefixList that parses every alias on the way: the
// reference that the indexed look-up is tested against.
void FindCountryLinear(ProgramState& st, std::string& call, Int16& countryIndex, CountryAliases aliases);

// Whether cty.dat holds `text` as a prefix: an alias that is no exact call ("VP2V", "EF6", "M"), or a
// country's own prefix ("VK9N", "CE0Y", which the file lists as no alias). Uses the index where it was
// built for the list as it stands, else reads the list.
bool CountryFileHasPrefix(const ReferenceTables& ref, std::string_view text);

// The country a prefix written in a call names (0 for none), as the look-up reads a call's place: an
// alias equal to it, else the country whose own prefix it is, else the longest alias that begins it
// ("VK9N" and "VK9" Norfolk Island, "M0" England, "QRP1" none). Every alias is read.
Int16 CountryOfWrittenPrefix(const ReferenceTables& ref, std::string_view text);

// Where a call works (refdata/CallForm.h ReadCallPlace) with the prefixes of cty.dat: the one reading
// that the country look-up, the WPX prefix, the points and the ADIF's US filter take.
PlaceReading PlaceOfCall(const ReferenceTables& ref, std::string_view call);

// Convenience: the country of a call, which is not changed.
Int16 CountryOfCall(ProgramState& st, std::string_view call, CountryAliases aliases);

// A call's country and CQ zone, both from one look-up (FindCountry on a copy of the call, which sets
// st.calls.LastCQZone as well). The zone is the one the matching alias marks; else, for the USA and
// Canada when the file marks the zone of none of the country's areas, the zone of the call area
// (USVECQZone of the text the look-up matched: a portable call's place, "K6" for K1ABC/6); else
// the country's own zone. A call of no country gets the zone of a US or Canadian call area, else 0.
// Every window and hint that shows a call's zone, and the zone guess, take it from here.
struct CountryZone {
    Int16 country = 0;
    Int16 zone = 0;
};
CountryZone CountryAndZoneOfCall(ProgramState& st, std::string_view call, CountryAliases aliases);

// Whether cty.dat names `call` (capitals) exactly, by an "=" alias: "RAEM", "VI90ANZAC". Uses the index
// where it was built for the list as it stands, else reads the list.
bool CountryFileNamesCall(const ReferenceTables& ref, std::string_view call);

// The USA, Canada, Alaska and Hawaii: the countries whose stations send their state or province.
bool SendsStateOrProvince(const ReferenceTables& ref, Int16 country);

// Rebuilds the index after PrefixList, PrefixCount or a country's primary prefix was changed in place.
void RebuildPrefixIndex(ReferenceTables& ref);

// The CQ zone 1..5 of a call of the USA or Canada, 0 for any other call.
Int16 USVECQZone(std::string_view call);

}  // namespace zob
