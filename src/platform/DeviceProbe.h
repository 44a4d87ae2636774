// What the computer has now: the serial ports it offers and whether a device path exists. The
// preferences dialog shows where each port name leads and lists the serial ports no name reaches.
// The program uses the Qt implementation (platform/qt/QtDeviceProbe.h); tests a fake.
#pragma once

#include <string>
#include <vector>

namespace zob {

class DeviceProbe {
  public:
    virtual ~DeviceProbe() = default;
    // Device paths of the serial ports present now ("/dev/ttyUSB0"), sorted.
    virtual std::vector<std::string> SerialPortsPresent() const = 0;
    // Whether the device path exists now.
    virtual bool Exists(const std::string& device) const = 0;
};

}  // namespace zob
