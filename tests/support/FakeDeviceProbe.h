// A computer's devices as a test sets them: the serial ports present and the paths that exist (every
// serial port present exists too).
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/DeviceProbe.h"

namespace zob {

class FakeDeviceProbe : public DeviceProbe {
  public:
    std::vector<std::string> serialPorts;
    std::set<std::string> otherDevices;
    std::vector<std::string> SerialPortsPresent() const override {
        std::vector<std::string> out = serialPorts;
        std::sort(out.begin(), out.end());
        return out;
    }
    bool Exists(const std::string& device) const override {
        return otherDevices.count(device) != 0 ||
               std::find(serialPorts.begin(), serialPorts.end(), device) != serialPorts.end();
    }
};

}  // namespace zob
