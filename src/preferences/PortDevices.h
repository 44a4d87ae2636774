// Where the port entries of the preferences dialog lead on this computer: each Com and LPT entry's
// device from devices.ini (or its default) and whether it is there now, and the serial ports present
// that no Com name of the build reaches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/DevicesIni.h"

namespace zob {

class DeviceProbe;
struct BuildProfile;

struct PortDevice {
    std::string device;
    bool present = true;
};

class PortDevices {
  public:
    // Without a probe every device counts as present and no serial port is listed as unmapped.
    PortDevices(DeviceMap map, const DeviceProbe* probe, const BuildProfile& build);

    // The device of "Com01", "Com1" or an "LPT1-pin" entry; none for "[none]" and the relays.
    std::optional<PortDevice> Of(const std::string& entry) const;
    // The note shown beside an entry: "/dev/ttyS0", "/dev/ttyUSB1 (missing)"; empty without a device.
    std::string Note(const std::string& entry) const;
    // One line per serial port present that no Com name reaches, with the devices.ini line to add.
    const std::vector<std::string>& UnmappedHints() const { return unmapped_; }

  private:
    DeviceMap map_;
    const DeviceProbe* probe_;
    std::vector<std::string> unmapped_;
};

}  // namespace zob
