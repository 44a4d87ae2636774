// devices.ini in AppDir: where the Windows device names that settings and dialogs keep ("Com01",
// "LPT1", backup drives "A".."H") are found on this computer.
//
//   [Com]     Com01=/dev/ttyUSB0
//   [LPT]     LPT1=/dev/parport0
//   [Drives]  E=/media/usb-stick
//   [Sound]   Sidetone=default  Voice=default  Radio1=hw:1,0  Radio2=hw:2,0
//
// Section and key names are matched in any letter case; blanks around names and values are ignored;
// lines starting with ";" or "#" are comments. Without an entry, ComNN is /dev/ttyS<NN-1>, LPT1 is
// /dev/parport0 (LPT2 /dev/parport1), and a drive letter is unmapped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zob {

inline constexpr const char* DevicesIniName = "devices.ini";

class DeviceMap {
  public:
    // The map a devices.ini text gives.
    static DeviceMap Parse(std::string_view text);
    // devices.ini of the folder `appDir`; an empty map when the file is missing or unreadable.
    static DeviceMap Load(const std::string& appDir);

    // The folder that drive `letter` ("E", "e", "E:" - the first character counts) stands for;
    // nothing when the drive is not mapped.
    std::optional<std::string> DriveFolder(std::string_view letter) const;
    // The device of "Com01".."Com16" (any case); nothing for a name that is not a serial port.
    std::optional<std::string> ComDevice(std::string_view name) const;
    // The device of "LPT1" or "LPT2"; nothing for another name.
    std::optional<std::string> LptDevice(std::string_view name) const;

    // The ALSA device of a sound use ("Sidetone"), "default" without an entry.
    std::string SoundDevice(std::string_view use) const { return Value("Sound", use).value_or("default"); }
    // The ALSA device of a sound use when devices.ini names one ("Radio1", "Radio2").
    std::optional<std::string> SoundDeviceEntry(std::string_view use) const { return Value("Sound", use); }

  private:
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::map<std::string, std::string> values_;  // "section\nkey" in lower case -> value
};

}  // namespace zob
