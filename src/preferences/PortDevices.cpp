/*
 * Resolves port entries through the device map and, once at construction, makes a hint for each
 * serial port present that no Com name of the build leads to. Of and Note look entries up again at
 * each call, so a device's presence is as fresh as the probe's answer.
 */
#include "preferences/PortDevices.h"

#include <algorithm>

#include "platform/DeviceProbe.h"
#include "preferences/SetupModel.h"

namespace zob {

PortDevices::PortDevices(DeviceMap map, const DeviceProbe* probe, const BuildProfile& build)
    : map_(std::move(map)), probe_(probe) {
    if (!probe_) return;
    std::vector<std::string> reached;
    std::string freeName;  // a Com name whose device is missing: mapping it hides nothing
    for (const std::string& name : ComPortNames(build)) {
        const std::optional<PortDevice> d = Of(name);
        if (!d) continue;
        reached.push_back(d->device);
        // Only the first missing name is kept, so all hints suggest the same one.
        if (!d->present && freeName.empty()) freeName = name;
    }
    if (freeName.empty()) freeName = "ComNN";
    for (const std::string& port : probe_->SerialPortsPresent()) {
        if (std::find(reached.begin(), reached.end(), port) != reached.end()) continue;
        unmapped_.push_back(port + "  no Com name leads here: add \"" + freeName + "=" + port +
                            "\" under [Com] in devices.ini");
    }
}

std::optional<PortDevice> PortDevices::Of(const std::string& entry) const {
    std::optional<std::string> device = map_.ComDevice(entry);
    // Only the start is compared, so "LPT1-16" is looked up as "LPT1".
    if (!device && entry.rfind("LPT1", 0) == 0) device = map_.LptDevice("LPT1");
    if (!device) return std::nullopt;
    return PortDevice{*device, !probe_ || probe_->Exists(*device)};
}

std::string PortDevices::Note(const std::string& entry) const {
    const std::optional<PortDevice> d = Of(entry);
    if (!d) return {};
    return d->present ? d->device : d->device + " (missing)";
}

}  // namespace zob
