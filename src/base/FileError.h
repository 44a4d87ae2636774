// A failed file or disk operation: what was attempted, on which path, and the system's reason.
// The file-error prompt turns it into the operator's message and a retry/give-up answer.
#pragma once

#include <string>

namespace zob {

struct FileError {
    int errnum = 0;       // errno of the failed call; 0 for a format fault found by the program
    std::string path;     // the file concerned
    std::string action;   // what was being done, e.g. "write", "read", "open"
    std::string detail;   // the program's own explanation when errnum is 0

    // The classic file-error number the prompt's vocabulary knows:
    // 52/64 bad file name, 68 device unavailable, 71 disk not ready; 0 for every other error.
    int PromptCode() const;
    // One readable sentence: "Could not write <path>: <reason>."
    std::string Describe() const;
};

// Result of a file operation: ok, or the error that stopped it.
struct IoResult {
    bool ok = true;
    FileError error;

    static IoResult Ok() { return {}; }
    static IoResult Fail(FileError e) { return IoResult{false, std::move(e)}; }
    static IoResult FromErrno(int errnum, std::string path, std::string action) {
        return Fail(FileError{errnum, std::move(path), std::move(action), {}});
    }
    explicit operator bool() const { return ok; }
};

}  // namespace zob
