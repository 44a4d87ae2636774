// The keying outputs on Linux: DTR by ioctl on the serial port's descriptor, the parallel port's
// control register through ppdev, HID relay boards through hidapi (hidraw), the PC speaker through
// the input device's tone events.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/KeyingPorts.h"

namespace zob {

class LinuxKeyingPorts : public KeyingPorts {
  public:
    LinuxKeyingPorts();
    ~LinuxKeyingPorts() override;
    int OpenSerial(const std::string& device, std::string& error) override;
    void CloseSerial(int handle) override;
    bool SetSerialDTR(int handle, bool on) override;
    bool FrobParallelControl(const std::string& device, std::uint8_t mask, std::uint8_t value) override;
    bool SetRelay(int relay, bool on) override;
    bool SpeakerTone(int hz) override;

  private:
    int ParallelFd(const std::string& device);
    int SpeakerFd();

    std::mutex mutex_;
    std::map<std::string, int> parallel_;  // device -> claimed descriptor
    void* relayBoard_ = nullptr;           // hid_device*
    bool relayLookedUp_ = false;
    int speaker_ = -1;
    bool speakerLookedUp_ = false;
};

}  // namespace zob
