// The end of the program. Several routines end it on their own (a missing start-up data file,
// File/Exit, a termination signal); tests observe the request instead of
// dying. Every one of those ends goes through EndProgram, so the exit hooks run on each of them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

    // Work that must be done on every way out of the program, added by whatever takes something that
    // must be given back: a keying line asserted, a radio switched to transmit, a port held. `what`
    // names it in the report of a hook that fails. The id removes the hook once it is no longer needed.
    int AddExitHook(std::string what, std::function<void()> hook);
    void RemoveExitHook(int id);
    std::size_t ExitHookCount() const { return hooks_.size(); }

    // Runs the exit hooks, newest first and each once (one that throws does not stop the others), then
    // ends the process with `exitCode`. Never returns.
    [[noreturn]] void EndProgram(int exitCode);
    // Runs the exit hooks as EndProgram does, for an end that returns from the event loop instead.
    void RunExitHooks();
    // The program is ending: from a signal's end request, or once the exit hooks run. No box holds it
    // from here on.
    void BeginEnding() { ending_ = true; }
    bool Ending() const { return ending_; }

  protected:
    // Ends the process; the test double throws ProgramEndRequested instead.
    [[noreturn]] virtual void Terminate(int exitCode) = 0;

private:
    struct Hook {
        int id;
        std::string what;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    int nextId_ = 1;
    bool ending_ = false;
};

}  // namespace zob
