// The device probe on QSerialPortInfo and the file system.
#pragma once

#include "platform/DeviceProbe.h"

namespace zob {

class QtDeviceProbe : public DeviceProbe {
  public:
    std::vector<std::string> SerialPortsPresent() const override;
    bool Exists(const std::string& device) const override;
};

}  // namespace zob
