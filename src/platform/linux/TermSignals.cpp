#include "platform/linux/TermSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace zob {

namespace {

// A signal handler has no argument to carry an object: the one process-wide pipe end it writes to.
std::atomic<int> gSignalWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnTermSignal(int sig) {
    const int saved = errno;
    const int fd = gSignalWriteFd.load(std::memory_order_relaxed);
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds a signal that has not been acted on: this one may be lost.
    if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
        // Nothing to be done inside a handler.
    }
    errno = saved;
}

static_assert(SIGTERM == 15 && SIGINT == 2 && SIGHUP == 1);

}  // namespace

TermSignals::~TermSignals() {
    if (installed_) {
        for (int sig : kSignals) std::signal(sig, SIG_DFL);
        gSignalWriteFd.store(-1);
    }
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
}

bool TermSignals::Install() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    readFd_ = fds[0];
    writeFd_ = fds[1];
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
    return got;
}

}  // namespace zob
