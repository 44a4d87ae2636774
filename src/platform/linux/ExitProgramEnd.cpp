/*
 * Ends the process through std::exit, so registered exit functions run first.
 */
#include "platform/linux/ExitProgramEnd.h"

#include <cstdlib>

namespace zob {

void ExitProgramEnd::Terminate(int exitCode) {
    std::exit(exitCode);
}

}  // namespace zob
