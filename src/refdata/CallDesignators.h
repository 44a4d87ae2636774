// The operating designators that may stand after a call: portable (P), mobile (M), maritime mobile
// (MM), aeronautical mobile (AM), alternative address (A) and low power (QRP, QRPP). They say how a
// station works, not where it is: no prefix and no country comes from them. The one list that the
// call rule, the country look-up and the WPX prefix read.
#pragma once

#include <string_view>

namespace zob {

// Whether `s` (capitals) is one of the designators: "QRP" is, "QRPX" and "qrp" are not.
bool IsOperatingDesignator(std::string_view s);

// The call without the designators after its last "/"s: "K1ABC/P/QRP" is "K1ABC", "K1ABC/6/QRP"
// "K1ABC/6", "K1ABC/KH6" stays whole.
std::string_view WithoutOperatingDesignators(std::string_view call);

// The licence marks that may stand after a call or after its place: J, N and T (a licence class, as
// ARRL 10 m counts /N and /T). They name no place either, though N is also a prefix of the USA.
bool IsLicenceMark(std::string_view s);

// The call without the designators and licence marks after its last "/"s, in any order, so that what
// is left names the place: "K1ABC/VE3/N" is "K1ABC/VE3", "K1ABC/6/N/P" "K1ABC/6", "K1ABC/N" "K1ABC".
std::string_view WithoutDesignatorsAndMarks(std::string_view call);

// Whether MM is among those designators: the station works at sea ("K1ABC/MM", "K1ABC/MM/QRP").
bool IsMaritimeMobile(std::string_view call);

}  // namespace zob
