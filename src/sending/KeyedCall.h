// The call field's text as a CW message keys it.
#pragma once

#include <string>

namespace zob {

struct ProgramState;

// The call field's text without its blanks, as CW keys it: the call Enter stores from it. Where the
// contest takes a serial or zone typed straight after a complete call (WPX, CQ WW), those digits are
// the exchange and are not keyed as part of the call ("UA3BB16" keys UA3BB), read as Enter reads them
// (NumberDigitsAfterCall, contests/CallRule.h); a call still being typed keeps its digits ("UA3"), and
// so does a text whose digits Enter refuses ("W1AW1234").
std::string CallAsKeyed(const ProgramState& st, const std::string& field);

}  // namespace zob
