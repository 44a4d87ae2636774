#include "platform/linux/TermSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace zob {

namespace {

// A signal handler has no argument to carry an object: the process-wide pipe ends it writes to, the
// event loop's and the watchdog's.
std::atomic<int> gSignalWriteFd{-1};
std::atomic<int> gWatchdogWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// The byte that tells the watchdog to stop; no signal has number 0.
constexpr unsigned char kStopWatching = 0;

extern "C" void OnTermSignal(int sig) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds a signal that has not been acted on: this one may be lost.
    for (const std::atomic<int>* end : {&gSignalWriteFd, &gWatchdogWriteFd}) {
        const int fd = end->load(std::memory_order_relaxed);
        if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
            // Nothing to be done inside a handler.
        }
    }
    errno = saved;
}

static_assert(SIGTERM == 15 && SIGINT == 2 && SIGHUP == 1);

bool MakePipe(int& readFd, int& writeFd, int readFlags) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readFd = fds[0];
    writeFd = fds[1];
    // The handler never blocks on a full pipe.
    ::fcntl(writeFd, F_SETFL, ::fcntl(writeFd, F_GETFL) | O_NONBLOCK);
    if (readFlags) ::fcntl(readFd, F_SETFL, ::fcntl(readFd, F_GETFL) | readFlags);
    return true;
}

}  // namespace

TermSignals::~TermSignals() {
    if (installed_) {
        for (int sig : kSignals) std::signal(sig, SIG_DFL);
        gSignalWriteFd.store(-1);
        gWatchdogWriteFd.store(-1);
    }
    if (watchdog_.joinable()) {
        const unsigned char stop = kStopWatching;
        if (::write(watchWriteFd_, &stop, 1) == 1) watchdog_.join();
        else watchdog_.detach();
    }
    for (int fd : {readFd_, writeFd_, watchReadFd_, watchWriteFd_})
        if (fd >= 0) ::close(fd);
}

bool TermSignals::Install() {
    if (!MakePipe(readFd_, writeFd_, O_NONBLOCK)) return false;
    gSignalWriteFd.store(writeFd_);
    struct sigaction sa {};
    sa.sa_handler = OnTermSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals) {
        if (::sigaction(sig, &sa, nullptr) != 0) return false;
        installed_ = true;
    }
    return true;
}

bool TermSignals::Install(std::function<void(int sig)> releaseLines, int answerWithinMs) {
    releaseLines_ = std::move(releaseLines);
    answerWithinMs_ = answerWithinMs;
    // The watchdog watches before the handlers can write: no signal goes unseen by it.
    if (!MakePipe(watchReadFd_, watchWriteFd_, 0)) return false;
    gWatchdogWriteFd.store(watchWriteFd_);
    watchdog_ = std::thread([this] { Watch(); });
    return Install();
}

std::vector<int> TermSignals::Take() {
    std::vector<int> got;
    unsigned char buf[64];
    for (;;) {
        const ssize_t n = ::read(readFd_, buf, sizeof buf);
        if (n > 0) {
            got.insert(got.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    if (!got.empty()) answered_ = true;
    return got;
}

void TermSignals::Watch() {
    using Clock = std::chrono::steady_clock;
    int first = 0;
    Clock::time_point deadline;
    for (;;) {
        int timeoutMs = -1;
        if (first && !answered_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd p{watchReadFd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (ready == 0) {
            // The answer time is over: a loop that took the signal meanwhile keeps its exit path.
            if (!answered_) Force(first);
            continue;
        }
        unsigned char byte = 0;
        const ssize_t n = ::read(watchReadFd_, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == kStopWatching) return;
        if (first) Force(byte);
        first = byte;
        deadline = Clock::now() + std::chrono::milliseconds(answerWithinMs_);
    }
}

void TermSignals::Force(int sig) {
    // The release runs on a thread of its own, so that one stuck behind the window thread (a lock it
    // holds) cannot keep the process alive.
    std::thread([this, sig] {
        if (releaseLines_) releaseLines_(sig);
        released_ = true;
    }).detach();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReleaseWithinMs);
    while (!released_ && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

}  // namespace zob
