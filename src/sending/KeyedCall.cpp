#include "sending/KeyedCall.h"

#include <algorithm>

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"

namespace zob {

std::string CallAsKeyed(const ProgramState& st, const std::string& field) {
    std::string call = TrimBlanks(field);
    // As the commit and the contest's parser split them.
    call.resize(call.size() - NumberDigitsAfterCall(call, RunningContest(st), st.ref));
    return call;
}

}  // namespace zob
