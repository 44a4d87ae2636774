// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a logout or a closed terminal) turned into bytes on a pipe,
// so that the program ends them on its own event loop, where it may still write the log: the handler
// only writes the signal's number, one byte.
//
// A window thread that is stuck never reads that pipe. With the watchdog, a thread of its own sees
// every signal too: when the event loop has not taken the signal (Take) within the answer time, or a
// second signal arrives, it releases the keying lines from that thread and ends the process with the
// signal's default action. A logged QSO is on disk already, so nothing else needs the window thread.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace zob {

class TermSignals {
public:
    TermSignals() = default;
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;
    // The default actions come back, the watchdog stops and the pipes are closed.
    ~TermSignals();

    // Makes the pipe and sets the handlers; false, with errno, when either fails (the signals then
    // keep their default action). One instance per process.
    bool Install();
    // The same with the watchdog. `releaseLines` runs on the watchdog's thread with the signal that
    // ends the process; it must be safe to call while the window thread is anywhere. A release that
    // hangs itself is given up after kReleaseWithinMs and the process ends all the same.
    bool Install(std::function<void(int sig)> releaseLines, int answerWithinMs = kAnswerWithinMs);
    // Becomes readable when a signal has arrived.
    int ReadFd() const { return readFd_; }
    // The signals that arrived since the last call, in order. Taking one answers it: the watchdog
    // then waits only for a second signal.
    std::vector<int> Take();

    static constexpr int kSignals[] = {15 /*SIGTERM*/, 2 /*SIGINT*/, 1 /*SIGHUP*/};
    static constexpr int kAnswerWithinMs = 3000;
    static constexpr int kReleaseWithinMs = 1000;

private:
    void Watch();
    [[noreturn]] void Force(int sig);

    int readFd_ = -1;
    int writeFd_ = -1;
    int watchReadFd_ = -1;
    int watchWriteFd_ = -1;
    bool installed_ = false;
    std::function<void(int)> releaseLines_;
    int answerWithinMs_ = kAnswerWithinMs;
    std::atomic<bool> answered_{false};
    std::atomic<bool> released_{false};
    std::thread watchdog_;
};

}  // namespace zob
