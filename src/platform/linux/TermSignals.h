// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a logout or a closed terminal) turned into bytes on a pipe,
// so that the program ends them on its own event loop, where it may still write the log: the handler
// only writes the signal's number, one byte.
#pragma once

#include <vector>

namespace zob {

class TermSignals {
public:
    TermSignals() = default;
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;
    // The default actions come back and the pipe is closed.
    ~TermSignals();

    // Makes the pipe and sets the handlers; false, with errno, when either fails (the signals then
    // keep their default action). One instance per process.
    bool Install();
    // Becomes readable when a signal has arrived.
    int ReadFd() const { return readFd_; }
    // The signals that arrived since the last call, in order.
    std::vector<int> Take();

    static constexpr int kSignals[] = {15 /*SIGTERM*/, 2 /*SIGINT*/, 1 /*SIGHUP*/};

private:
    int readFd_ = -1;
    int writeFd_ = -1;
    bool installed_ = false;
};

}  // namespace zob
