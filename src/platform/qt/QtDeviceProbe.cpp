/*
 * Lists the serial ports by device path and tells whether a given path exists.
 */
#include "platform/qt/QtDeviceProbe.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace zob {

std::vector<std::string> QtDeviceProbe::SerialPortsPresent() const {
    std::vector<std::string> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string path = info.systemLocation().toStdString();
        if (!path.empty()) out.push_back(path);
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool QtDeviceProbe::Exists(const std::string& device) const {
    // QFileInfo::exists follows symbolic links: one whose target is gone counts as absent.
    return !device.empty() && QFileInfo::exists(QString::fromStdString(device));
}

}  // namespace zob
