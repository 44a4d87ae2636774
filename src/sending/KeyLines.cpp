/*
 * Turns a keying line name into one physical output and switches it. Resolve picks the output from
 * the current settings, Drive switches it under mutex_ and keeps asserted_ in step, and ReleaseAll
 * walks that map to let go of whatever is still on. Serial ports have to be opened through
 * OpenKeyPort before their line can be driven; pins and relays need no open handle here. The port
 * table and device map are used without the lock, so the methods touching them stay on one thread,
 * while Drive, ReleaseAll and CloseForExit may run on any.
 */
#include "sending/KeyLines.h"

#include <cctype>
#include <thread>

#include "platform/KeyingPorts.h"
#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct LptPin {
    const char* setting;
    std::uint8_t mask;
    bool inverted;
};
// Bits 1 and 3 of the control register are inverted at the connector, bit 2 is not: asserting drives
// each pin high.
constexpr LptPin kLptPins[] = {
    {"LPT1-pin 14", 0x02, true},
    {"LPT1-pin 16", 0x04, false},
    {"LPT1-pin 17", 0x08, true},
};

// "LPT1" or "LPT2" from the start of a setting; empty for any other.
std::string LptName(const std::string& setting) {
    if (StartsWith(setting, "LPT1")) return "LPT1";
    if (StartsWith(setting, "LPT2")) return "LPT2";
    return {};
}

}  // namespace

// Parallel identities include the mask, so two pins of one port are separate entries: mask 0x02
// ends in ":2", 0x08 in ":8". The port setting is left out, because two settings may lead to one
// output.
std::string LineOutput::Identity() const {
    switch (kind) {
        case LineOutputKind::OwnSerial:
            return "serial:" + std::to_string(handle);
        case LineOutputKind::RadioDTR:
            return "radio:" + std::to_string(handle);
        case LineOutputKind::Parallel:
            return "lpt:" + device + ":" + std::to_string(mask);
        case LineOutputKind::Relay:
            return "relay:" + std::to_string(relay);
        case LineOutputKind::None:
            break;
    }
    return {};
}

// Callers test for 0 before comparing with UseDTRtoKey; otherwise an entry holding 0 would match a
// line that no radio can carry.
int RadioDTRCode(const std::string& line) {
    if (line == "CW") return DTRKeysCW;
    if (line == "PTT") return DTRKeysPTT;
    if (line == "F9") return DTRKeysF9;
    if (line == "DVKMicSwitch") return DTRKeysDVKMicSwitch;
    return 0;
}

KeyLines::KeyLines(ProgramState& s, std::function<DeviceMap()> devices, KeyingPorts& ports,
                   RadioDTR& radioDtr, Prompt& prompt, std::string title)
    : s_(s),
      devicesNow_(std::move(devices)),
      ports_(ports),
      radioDtr_(radioDtr),
      prompt_(prompt),
      title_(std::move(title)) {}

// The reference is to the member that ReadDevices overwrites, so do not hold it across a call that
// reads the devices again.
const DeviceMap& KeyLines::Devices() const {
    if (!devices_) devices_ = devicesNow_();
    return *devices_;
}

void KeyLines::ReadDevices() {
    DeviceMap now = devicesNow_();
    // An unmapped LPT1 gives an empty optional, which differs from every device name, so pins
    // asserted on the old device are released in that case too.
    const std::optional<std::string> lpt = now.LptDevice("LPT1");
    {
        std::lock_guard lock(mutex_);
        for (auto it = asserted_.begin(); it != asserted_.end();) {
            // The stored output still names the old device, so the release goes there. If it
            // fails, the entry stays for ReleaseAll to try again.
            if (it->second.kind == LineOutputKind::Parallel && it->second.device != lpt &&
                DriveLocked(it->second, false))
                it = asserted_.erase(it);
            else
                ++it;
        }
    }
    devices_ = std::move(now);
}

void KeyLines::CloseOwnPort(OwnPort& port) {
    LineOutput out;
    out.kind = LineOutputKind::OwnSerial;
    out.handle = port.handle;
    {
        // Unregistering, dropping DTR and closing share one lock, so ReleaseAll on another thread
        // cannot drive the handle halfway through. An entry left behind could later be taken for a
        // new port given the same handle number.
        std::lock_guard lock(mutex_);
        if (asserted_.erase(out.Identity()) > 0) DriveLocked(out, false);
        ports_.CloseSerial(port.handle);
    }
    port.handle = -1;
}

std::string KeyLines::LineSetting(const std::string& line) const {
    const SettingsData& in = s_.settings;
    if (line == "CW") return in.CWComport;
    if (line == "PTT") return in.PTTComPort;
    if (line == "F9") return in.F9Comport;
    if (line == "DVKMicSwitch") return in.DVKMicSwitchComPort;
    if (line == "IcomDVK") return in.IcomDVKComPort;
    return {};
}

// With no usable output the kind stays None, which KeyLineOn and KeyLineOff report as success
// without switching anything.
LineOutput KeyLines::Resolve(const std::string& line) const {
    LineOutput out;
    // A radio's CAT DTR; radio 1 wins when both carry the line.
    const int code = RadioDTRCode(line);
    if (code != 0) {
        const RadioState& r = s_.radio;
        int control = 0;
        if (s_.settings.UseDTRtoKey[1] == code)
            control = r.Radio2SharesPort ? 2 : 1;
        else if (s_.settings.UseDTRtoKey[2] == code)
            control = r.Radio1SharesPort ? 1 : 2;
        if (control != 0) {
            out.kind = LineOutputKind::RadioDTR;
            out.handle = control;
            return out;
        }
    }
    // The line's own setting.
    const std::string setting = LineSetting(line);
    out.portSetting = setting;
    if (StartsWith(setting, "Com")) {
        out.kind = LineOutputKind::OwnSerial;
        auto it = ownPorts_.find(line);
        // A port not opened yet leaves handle at -1 with kind OwnSerial, so driving it fails
        // instead of being skipped as None.
        if (it != ownPorts_.end()) out.handle = it->second.handle;
    } else if (StartsWith(setting, "USB")) {
        const char last = setting.empty() ? '\0' : setting.back();
        // The cast matters because isdigit is undefined for negative char values. A setting ending
        // in 3 selects relay 3.
        if (std::isdigit(static_cast<unsigned char>(last))) {
            out.kind = LineOutputKind::Relay;
            out.relay = last - '0';
        }
    } else {
        for (const LptPin& pin : kLptPins) {
            if (setting != pin.setting) continue;
            if (auto dev = Devices().LptDevice("LPT1")) {
                out.kind = LineOutputKind::Parallel;
                out.device = *dev;
                out.mask = pin.mask;
                out.inverted = pin.inverted;
            }
        }
    }
    return out;
}

int KeyLines::OpenKeyPort(const std::string& line) {
    if (line != "CW" && line != "PTT" && line != "F9" && line != "DVKMicSwitch" && line != "IcomDVK") return 0;
    const int code = RadioDTRCode(line);
    if (code != 0 && (s_.settings.UseDTRtoKey[1] == code || s_.settings.UseDTRtoKey[2] == code)) return 0;
    ReadDevices();
    auto it = ownPorts_.find(line);
    // The comparison uses the name stored at opening, not the current setting. After CloseOwnPort
    // the handle is -1, so if the open below fails, the next call tries again.
    if (it != ownPorts_.end() && it->second.handle >= 0) {
        // It stays on the port name it was opened with, unless devices.ini now leads that name elsewhere.
        if (Devices().ComDevice(it->second.portName) == it->second.device) return 0;
        CloseOwnPort(it->second);
    }

    const std::string setting = LineSetting(line);
    const std::optional<std::string> device = Devices().ComDevice(setting);
    std::string error;
    // A setting without a mapped device takes the same failure path as a port that will not open,
    // so a handle of 0 or more implies that device holds a value.
    const int handle = device ? ports_.OpenSerial(*device, error) : -1;
    if (handle < 0) {
        const MsgResult r = prompt_.ShowMsgBox("Error attempting to open serial port for " + line + ".  " +
                                                   "Press OK to ignore, or Cancel to abort the attempt.",
                                               MsgButtons::OKCancel, MsgIcon::Exclamation, title_);
        return r == MsgResult::Cancel ? 2 : 1;
    }
    ownPorts_[line] = OwnPort{setting, *device, handle};
    return 0;
}

bool KeyLines::OpenAndKeyLine(const std::string& line) {
    const std::string setting = LineSetting(line);
    if (setting.rfind("Com", 0) == 0) {
        // Only Cancel stops here. After OK the line is still driven, and the result of KeyLineOn
        // is not passed on, so true does not prove that the line is keyed.
        if (OpenKeyPort(line) == 2) return false;
    } else {
        InitLPTPort(setting);
    }
    KeyLineOn(line);
    return true;
}

void KeyLines::InitLPTPort(const std::string& setting) {
    const std::string name = LptName(setting);
    if (name.empty()) return;
    ReadDevices();
    if (auto dev = Devices().LptDevice(name)) ports_.FrobParallelControl(*dev, 0x01, 0x01);
}

std::string KeyLines::UsePortErrorText(const LineOutput& out) const {
    return "Error attempting to use port " + out.portSetting + ".  " +
           "Press OK to ignore, or Cancel to abort the attempt.";
}

bool KeyLines::KeyLineOn(const std::string& line) {
    LineOutput out = Resolve(line);
    if (out.kind == LineOutputKind::None) return true;
    // A pin may be keyed without a preparation (the two-radio line): the parallel port is looked up now.
    if (out.kind == LineOutputKind::Parallel) {
        ReadDevices();
        // The first result came from the cached map, so it is resolved again to pick up a device
        // that has just changed.
        out = Resolve(line);
    }
    if (Drive(out, true)) return true;
    // Drive has already given up the mutex, so other threads can still release lines while this
    // box is open.
    prompt_.ShowMsgBox(UsePortErrorText(out), MsgButtons::OKCancel, MsgIcon::Exclamation, title_);
    return false;
}

bool KeyLines::KeyLineOff(const std::string& line) {
    const LineOutput out = Resolve(line);
    if (out.kind == LineOutputKind::None) return true;
    return Drive(out, false);
}

// The caller must hold mutex_ and update asserted_ itself; this only switches the hardware.
bool KeyLines::DriveLocked(const LineOutput& out, bool on) {
    switch (out.kind) {
        case LineOutputKind::OwnSerial:
            return out.handle >= 0 && ports_.SetSerialDTR(out.handle, on);
        case LineOutputKind::RadioDTR:
            return radioDtr_.SetRadioDTR(out.handle, on);
        case LineOutputKind::Parallel: {
            // For pin 14 (mask 0x02, inverted) asserting writes 0 and releasing writes 0x02; for
            // pin 16 (mask 0x04, not inverted) asserting writes 0x04 and releasing 0.
            const bool setBit = on != out.inverted;
            return ports_.FrobParallelControl(out.device, out.mask, setBit ? out.mask : 0);
        }
        case LineOutputKind::Relay:
            return ports_.SetRelay(out.relay, on);
        case LineOutputKind::None:
            return true;
    }
    return true;
}

bool KeyLines::Drive(const LineOutput& out, bool on) {
    if (out.kind == LineOutputKind::None) return true;
    std::lock_guard lock(mutex_);
    // Tested under the lock that guards closed_, so an assertion is either registered before the
    // final ReleaseAll or refused. Releases still pass after closing.
    if (on && closed_) return false;
    const bool ok = DriveLocked(out, on);
    const std::string id = out.Identity();
    if (on && ok) {
        asserted_[id] = out;
    } else if (!on && ok) {
        // Lines sharing an output share this entry, so releasing one of them releases the output
        // for both. A failed release keeps the entry.
        asserted_.erase(id);
    }
    return ok;
}

std::vector<std::string> KeyLines::ReleaseAll() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> failed;
    for (auto it = asserted_.begin(); it != asserted_.end();) {
        if (DriveLocked(it->second, false)) {
            it = asserted_.erase(it);
        } else {
            // A radio's DTR has no port setting, so it is reported by its identity, such as
            // "radio:1". The entry stays, and a later call tries it again.
            failed.push_back(it->second.portSetting.empty() ? it->first : it->second.portSetting);
            ++it;
        }
    }
    return failed;
}

std::vector<std::string> KeyLines::CloseForExit() {
    std::optional<ExitPulse> pulse;
    {
        std::lock_guard lock(mutex_);
        // The pulse is copied and cleared under the lock, so a second call does not repeat it.
        if (!closed_ && exitPulse_ && std::chrono::steady_clock::now() < exitPulse_->until) pulse = exitPulse_;
        exitPulse_.reset();
    }
    // This must come before closed_ is set, or Drive would refuse it. The mutex is not held here
    // because Drive locks it itself and it is not recursive; the call blocks for pulseMs.
    if (pulse && Drive(pulse->out, true)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pulse->pulseMs));
        Drive(pulse->out, false);
    }
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    return ReleaseAll();
}

void KeyLines::PulseAtExit(const LineOutput& out, int pulseMs, int forMs) {
    std::lock_guard lock(mutex_);
    if (forMs <= 0 || out.kind == LineOutputKind::None) {
        exitPulse_.reset();
        return;
    }
    // Each call replaces the pending pulse. With pulseMs 50 and forMs 3000, an exit after 2
    // seconds pulses for 50 ms and one after 4 seconds does not. The steady clock keeps the
    // deadline independent of changes to the system time.
    exitPulse_ = ExitPulse{out, pulseMs, std::chrono::steady_clock::now() + std::chrono::milliseconds(forMs)};
}

// Outputs whose release failed still count, and another thread may change the answer as soon as
// the lock is dropped.
bool KeyLines::AnyAsserted() const {
    std::lock_guard lock(mutex_);
    return !asserted_.empty();
}

}  // namespace zob
