#include "platform/linux/ExitProgramEnd.h"

#include <cstdlib>

namespace zob {

void ExitProgramEnd::EndProgram(int exitCode) {
    for (auto& hook : hooks_) hook();
    std::exit(exitCode);
}

}  // namespace zob
