#include "logfile/CallCodeSum.h"

namespace zob {

Int16 CallCodeSum(std::string_view call) {
    while (!call.empty() && call.back() == ' ') call.remove_suffix(1);
    unsigned sum = 0;
    for (char c : call) sum += static_cast<unsigned char>(c);
    // A call typed far longer than any log field can pass 16 bits: keep the low 16 bits.
    return static_cast<Int16>(static_cast<std::uint16_t>(sum));
}

}  // namespace zob
