#include "sending/KeyedCall.h"

#include <algorithm>

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"

namespace zob {

std::string CallAsKeyed(const ProgramState& st, const std::string& field) {
    std::string call = TrimBlanks(field);
    // As the commit splits them: only digits behind what is a call already, as many as the contest takes.
    const std::string upper = UpperCase(call);
    if (DigitsAfterCall(upper) == 0) return call;
    call.resize(call.size() - std::min(call.size(), RunningContest(st).DigitsOfNumberAfterCall(upper)));
    return call;
}

}  // namespace zob
