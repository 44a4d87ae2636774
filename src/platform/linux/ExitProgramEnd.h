#pragma once

#include "platform/ProgramEnd.h"

namespace zob {

// Ends the process, after the exit hooks.
class ExitProgramEnd : public ProgramEnd {
protected:
    [[noreturn]] void Terminate(int exitCode) override;
};

}  // namespace zob
