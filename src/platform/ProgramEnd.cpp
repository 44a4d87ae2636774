#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace zob {

int ProgramEnd::AddExitHook(std::string what, std::function<void()> hook) {
    const int id = nextId_++;
    hooks_.push_back({id, std::move(what), std::move(hook)});
    return id;
}

void ProgramEnd::RemoveExitHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void ProgramEnd::EndProgram(int exitCode) {
    RunExitHooks();
    Terminate(exitCode);
    std::abort();  // not reached: Terminate does not return
}

void ProgramEnd::RunExitHooks() {
    BeginEnding();
    // Taken out first: a hook that ends the program again finds nothing left to run.
    std::vector<Hook> hooks = std::exchange(hooks_, {});
    for (auto h = hooks.rbegin(); h != hooks.rend(); ++h) {
        try {
            h->run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zobwin: at the end, %s failed: %s\n", h->what.c_str(), e.what());
        } catch (...) {
            std::fprintf(stderr, "zobwin: at the end, %s failed\n", h->what.c_str());
        }
    }
}

}  // namespace zob
