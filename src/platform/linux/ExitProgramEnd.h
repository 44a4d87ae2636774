#pragma once

#include <functional>
#include <vector>

#include "platform/ProgramEnd.h"

namespace zob {

// Ends the process. Hooks registered before (releasing keying lines, closing ports) run first.
class ExitProgramEnd : public ProgramEnd {
public:
    void AddHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    [[noreturn]] void EndProgram(int exitCode) override;

private:
    std::vector<std::function<void()>> hooks_;
};

}  // namespace zob
