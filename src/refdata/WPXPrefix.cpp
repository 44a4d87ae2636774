#include "refdata/WPXPrefix.h"

#include <string>

#include "base/ExchangeText.h"
#include "refdata/CallDesignators.h"
#include "refdata/CallForm.h"
#include "refdata/CountryLookup.h"

namespace zob {

namespace {

// The prefix that a designator (a prefix written in front of a call or after it) gives: itself when
// it ends in a digit or its last but one character is a digit, else itself followed by "0".
std::string DesignatorRule(std::string_view p) {
    const std::size_t n = p.size();
    if ((n >= 1 && IsDigit(p[n - 1])) || (n >= 2 && IsDigit(p[n - 2]))) return std::string(p);
    return std::string(p) + "0";
}

std::string ReadPrefix(std::string_view call, const PlaceReading& place) {
    const std::string_view c = WithoutDesignatorsAndMarks(call);
    if (!c.empty() && place.form == PlaceForm::None) return "";  // no letter of a call: "12/P", "6/7"
    if (c.find('/') == std::string_view::npos) return CallRulePrefix(c);
    switch (place.form) {
        case PlaceForm::Call:
        case PlaceForm::FirstCall:
            return CallRulePrefix(place.text);
        case PlaceForm::Area:
            return place.text;
        case PlaceForm::Prefix:
            return DesignatorRule(place.text);
        case PlaceForm::None:
            break;
    }
    return "";
}

// The prefix of the place a call works from; "C6A", the Bahamas' prefix, counts as "C6".
std::string PrefixOfPlace(std::string_view call, const PlaceReading& place) {
    std::string p = ReadPrefix(call, place);
    if (p == "C6A") p = "C6";
    return p;
}

}  // namespace

std::string GetWPXPrefix(std::string_view call, const PrefixAliasTest& isPrefixAlias) {
    return PrefixOfPlace(call, ReadCallPlace(call, isPrefixAlias));
}

std::string GetWPXPrefix(const ReferenceTables& ref, std::string_view call) {
    return PrefixOfPlace(call, PlaceOfCall(ref, call));
}

}  // namespace zob
