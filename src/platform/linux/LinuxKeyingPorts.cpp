/*
 * Drives the keying outputs through Linux device descriptors and hidapi. Serial ports are opened
 * and closed by the caller, who holds the handle; the parallel ports, the relay board and the
 * speaker are opened at first use and kept until the destructor, or until the relay board fails.
 * mutex_ guards these kept handles, and the serial calls do without it.
 */
#include "platform/linux/LinuxKeyingPorts.h"

#include <dirent.h>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/input.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zob {

namespace {

// The common HID relay boards ("USBRelay1".."USBRelay8").
constexpr unsigned short kRelayVendor = 0x16c0;
constexpr unsigned short kRelayProduct = 0x05df;
constexpr unsigned char kRelayOn = 0xFF;
constexpr unsigned char kRelayOff = 0xFD;

}  // namespace

LinuxKeyingPorts::LinuxKeyingPorts() = default;

LinuxKeyingPorts::~LinuxKeyingPorts() {
    for (auto& [device, fd] : parallel_) {
        ioctl(fd, PPRELEASE);
        close(fd);
    }
    if (relayBoard_) {
        hid_close(static_cast<hid_device*>(relayBoard_));
        hid_exit();
    }
    if (speaker_ >= 0) close(speaker_);
}

int LinuxKeyingPorts::OpenSerial(const std::string& device, std::string& error) {
    // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps the
    // open from waiting for a carrier.
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Linux raises DTR and RTS on open: drop both at once, so the line is not keyed by the open.
    // HUPCL stays set, so a crash drops DTR with the last close.
    int bits = TIOCM_DTR | TIOCM_RTS;
    // A device whose lines cannot be lowered is refused; errno is read before close() can change
    // it.
    if (ioctl(fd, TIOCMBIC, &bits) != 0) {
        error = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

void LinuxKeyingPorts::CloseSerial(int handle) {
    if (handle < 0) return;
    int bits = TIOCM_DTR;
    ioctl(handle, TIOCMBIC, &bits);
    close(handle);
}

bool LinuxKeyingPorts::SetSerialDTR(int handle, bool on) {
    if (handle < 0) return false;
    int bits = TIOCM_DTR;
    // Sets or clears the given bit alone, so RTS keeps its state.
    return ioctl(handle, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

// The caller holds mutex_. A failure is not remembered, so the next call tries the device again.
int LinuxKeyingPorts::ParallelFd(const std::string& device) {
    auto it = parallel_.find(device);
    if (it != parallel_.end()) return it->second;
    const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    // ppdev allows access to the port's registers only after a claim, which is held until the
    // destructor.
    if (ioctl(fd, PPCLAIM) != 0) {
        close(fd);
        return -1;
    }
    parallel_[device] = fd;
    return fd;
}

bool LinuxKeyingPorts::FrobParallelControl(const std::string& device, std::uint8_t mask, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    const int fd = ParallelFd(device);
    if (fd < 0) return false;
    // Only bits 0-3 are pins; bit 5 would turn the data port round.
    ppdev_frob_struct frob{static_cast<unsigned char>(mask & 0x0F), static_cast<unsigned char>(value & 0x0F)};
    // A mask of 0x24 arrives here as 0x04.
    return ioctl(fd, PPFCONTROL, &frob) == 0;
}

bool LinuxKeyingPorts::SetRelay(int relay, bool on) {
    std::lock_guard lock(mutex_);
    if (relay < 1 || relay > 8) return false;
    if (!relayBoard_ && !relayLookedUp_) {
        relayLookedUp_ = true;
        if (hid_init() == 0) relayBoard_ = hid_open(kRelayVendor, kRelayProduct, nullptr);
    }
    if (!relayBoard_) {
        relayLookedUp_ = false;  // a board plugged in later is found at the next switch
        return false;
    }
    // The first byte is the report number hidapi expects, 0 here. Relay 3 on gives 0, 0xFF, 3 and
    // six zeros.
    unsigned char report[9] = {0, on ? kRelayOn : kRelayOff, static_cast<unsigned char>(relay), 0, 0, 0, 0, 0, 0};
    // If sending fails, as with an unplugged board, the handle is dropped and the next switch
    // opens the board anew.
    if (hid_send_feature_report(static_cast<hid_device*>(relayBoard_), report, sizeof report) < 0) {
        hid_close(static_cast<hid_device*>(relayBoard_));
        relayBoard_ = nullptr;
        relayLookedUp_ = false;
        return false;
    }
    return true;
}

int LinuxKeyingPorts::SpeakerFd() {
    // Unlike the relay board, the speaker is looked for once: a failed search leaves -1 for the
    // life of the object. The caller holds mutex_.
    if (speakerLookedUp_) return speaker_;
    speakerLookedUp_ = true;
    // The PC speaker's input device: the one whose name says so under /dev/input/by-path.
    const char* dir = "/dev/input/by-path";
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d)) {
            if (std::strstr(e->d_name, "pcspkr") == nullptr && std::strstr(e->d_name, "spkr") == nullptr) continue;
            const std::string path = std::string(dir) + "/" + e->d_name;
            speaker_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            // An entry that cannot be opened is passed over for the next match.
            if (speaker_ >= 0) break;
        }
        closedir(d);
    }
    return speaker_;
}

bool LinuxKeyingPorts::SpeakerTone(int hz) {
    std::lock_guard lock(mutex_);
    const int fd = SpeakerFd();
    if (fd < 0) return false;
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    // The tone sounds until another event changes it; 0 turns it off.
    ev.value = hz;
    return write(fd, &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev);
}

}  // namespace zob
