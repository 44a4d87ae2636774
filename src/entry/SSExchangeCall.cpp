/*
 * Hands back the call split out of the exchange only when the split reports no fault; the call
 * field is trimmed of blanks before the comparison.
 */
#include "entry/SSExchangeCall.h"

#include "base/TextRoutines.h"
#include "contests/SSExchangeSplit.h"

namespace zob {

std::string FindCallInSSExchange(const ReferenceTables& ref, const std::string& exchangeField,
                                 const std::string& callField) {
    const SSExchangeSplit s = SplitSSExchange(ref, exchangeField);
    if (s.fault != SSExchangeFault::None) return "";
    if (s.call != TrimBlanks(callField) && s.call.size() > 3) return s.call;
    return "";
}

}  // namespace zob
