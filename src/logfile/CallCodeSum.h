// The quick key of a call in the dupe scan: the sum of its character codes. The commit, the
// loader and the edit dialog store it per QSO in CallSum; the dupe check computes it for the call
// typed, so every one of them must use this one function.
#pragma once

#include <string_view>

#include "base/Types.h"

namespace zob {

// Sum of the one-byte (unsigned) codes of the call with trailing blanks removed, kept in 16 bits.
Int16 CallCodeSum(std::string_view call);

}  // namespace zob
