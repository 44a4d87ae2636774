// zob-linetap: a library preloaded into the program (LD_PRELOAD) that stands in for the DTR wire of one
// device, for trying keying lines without a serial port: a pseudo-terminal or /dev/null has no modem
// lines, and the program's switches of them fail there. On that device the modem-line requests
// (TIOCMBIS, TIOCMBIC, TIOCMSET, TIOCMGET) succeed and keep a state of their own, and every change of
// DTR is written as one line to a file, such as a radio simulator's standard input, where it lands among
// the radio's own events in the order they happened:
//   note <NAME> on|off <ns>       <ns>: CLOCK_MONOTONIC, the steady clock of every process here
// Every other request, and every request on another device, goes to the system as it is. With
// ZOB_LINETAP_WRITES, every write the program makes to that device (a radio's port) is noted too, once it
// has returned, with the bytes written in hexadecimal: the line's changes and the commands, in the order
// the program made them, on one clock.
//   note write <hex> <ns>
//   ZOB_LINETAP_DEVICE  the device (a symbolic link to it will do)
//   ZOB_LINETAP_NOTES   where the lines go (opened at the first change)
//   ZOB_LINETAP_NAME    the line's name in them (default "cw")
//   ZOB_LINETAP_WRITES  the device whose writes are noted
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

std::mutex tapMutex;
int modemBits = 0;  // the device's lines as the program set them
int notesFd = -1;

bool OnDevice(int fd, const char* device) {
    struct stat tapped {
    }, opened{};
    return device && ::stat(device, &tapped) == 0 && ::fstat(fd, &opened) == 0 &&
           tapped.st_dev == opened.st_dev && tapped.st_ino == opened.st_ino &&
           tapped.st_rdev == opened.st_rdev;
}

bool OnTappedDevice(int fd) { return OnDevice(fd, std::getenv("ZOB_LINETAP_DEVICE")); }

long long NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

using Write = ssize_t (*)(int, const void*, size_t);
Write NextWrite() {
    static const Write next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    return next;
}

// One line to the notes (under tapMutex): one write of a short line, whole on a pipe, never mixed with
// another writer's.
void NoteLine(const char* line, int n) {
    if (notesFd < 0) {
        const char* notes = std::getenv("ZOB_LINETAP_NOTES");
        if (!notes) return;
        notesFd = ::open(notes, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (notesFd < 0) return;
    }
    if (n > 0 && NextWrite()(notesFd, line, static_cast<std::size_t>(n)) < 0) {
    }
}

void Note(bool on) {
    const long long now = NowNs();
    const char* name = std::getenv("ZOB_LINETAP_NAME");
    char line[128];
    NoteLine(line, std::snprintf(line, sizeof line, "note %s %s %lld\n", name ? name : "cw", on ? "on" : "off", now));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    const ssize_t written = NextWrite()(fd, buf, count);
    if (written <= 0 || !std::getenv("ZOB_LINETAP_WRITES")) return written;
    const int saved = errno;
    if (OnDevice(fd, std::getenv("ZOB_LINETAP_WRITES"))) {
        const long long now = NowNs();
        char line[600];
        int n = std::snprintf(line, sizeof line, "note write ");
        const auto* bytes = static_cast<const unsigned char*>(buf);
        for (ssize_t i = 0; i < written && n < static_cast<int>(sizeof line) - 40; ++i)
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02x", bytes[i]);
        n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " %lld\n", now);
        std::lock_guard lock(tapMutex);
        NoteLine(line, n);
    }
    errno = saved;
    return written;
}

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    using Ioctl = int (*)(int, unsigned long, ...);
    static const Ioctl next = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    const bool modem =
        request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET;
    if (!modem || !arg || !OnTappedDevice(fd)) return next(fd, request, arg);
    std::lock_guard lock(tapMutex);
    int* bits = static_cast<int*>(arg);
    if (request == TIOCMGET) {
        *bits = modemBits;
        return 0;
    }
    const int before = modemBits;
    if (request == TIOCMBIS)
        modemBits |= *bits;
    else if (request == TIOCMBIC)
        modemBits &= ~*bits;
    else
        modemBits = *bits;
    if ((before ^ modemBits) & TIOCM_DTR) Note((modemBits & TIOCM_DTR) != 0);
    return 0;
}
