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

// Whether MM is among those designators: the station works at sea ("K1ABC/MM", "K1ABC/MM/QRP").
bool IsMaritimeMobile(std::string_view call);

}  // namespace zob
