// zob-linetap: a library preloaded into the program (LD_PRELOAD) that stands in for the DTR wire of one
// device, for trying keying lines without a serial port: a pseudo-terminal or /dev/null has no modem
// lines, and the program's switches of them fail there. On that device the modem-line requests
// (TIOCMBIS, TIOCMBIC, TIOCMSET, TIOCMGET) succeed and keep a state of their own, and every change of
// DTR is written as one line to a file, such as a radio simulator's standard input, where it lands among
// the radio's own events in the order they happened:
//   note <NAME> on|off <ns>       <ns>: CLOCK_MONOTONIC, the steady clock of every process here
// Every other request, and every request on another device, goes to the system as it is.
//   ZOB_LINETAP_DEVICE  the device (a symbolic link to it will do)
//   ZOB_LINETAP_NOTES   where the lines go (opened at the first change)
//   ZOB_LINETAP_NAME    the line's name in them (default "cw")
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

bool OnTappedDevice(int fd) {
    const char* device = std::getenv("ZOB_LINETAP_DEVICE");
    struct stat tapped {
    }, opened{};
    return device && ::stat(device, &tapped) == 0 && ::fstat(fd, &opened) == 0 &&
           tapped.st_dev == opened.st_dev && tapped.st_ino == opened.st_ino &&
           tapped.st_rdev == opened.st_rdev;
}

void Note(bool on) {
    if (notesFd < 0) {
        const char* notes = std::getenv("ZOB_LINETAP_NOTES");
        if (!notes) return;
        notesFd = ::open(notes, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (notesFd < 0) return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const char* name = std::getenv("ZOB_LINETAP_NAME");
    char line[128];
    const int n = std::snprintf(line, sizeof line, "note %s %s %lld\n", name ? name : "cw", on ? "on" : "off",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // One write of a short line: whole on a pipe, never mixed with another writer's.
    if (n > 0 && ::write(notesFd, line, static_cast<std::size_t>(n)) < 0) {
    }
}

}  // namespace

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
