// The end of the program. Several routines end it on their own (a missing start-up data file, a log
// of the old DOS-era format, File/Exit); tests observe the request instead of dying.
#pragma once

#include <stdexcept>
#include <string>

namespace zob {

// Thrown by the test double so that nothing after the end request runs, as in the program.
class ProgramEndRequested : public std::runtime_error {
public:
    explicit ProgramEndRequested(int code) : std::runtime_error("program end requested"), exitCode(code) {}
    int exitCode;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Never returns.
    [[noreturn]] virtual void EndProgram(int exitCode) = 0;
};

}  // namespace zob
