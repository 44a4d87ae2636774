// The call an operator typed inside a Sweepstakes exchange, between precedence and check.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

// `exchangeField` is the exchange field's text, `callField` the call field's. Returns the call found
// when it differs from the call field and has more than 3 characters, else "".
std::string FindCallInSSExchange(const ReferenceTables& ref, const std::string& exchangeField,
                                 const std::string& callField);

}  // namespace zob
