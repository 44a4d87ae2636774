// The five keying lines ("CW", "PTT", "F9", "DVKMicSwitch", "IcomDVK") and the outputs that carry
// them: a radio's CAT DTR, a serial port of the line's own, a parallel-port pin or a USB relay. The
// settings are read afresh at every call; a line's own serial port stays open on the port name it was
// first opened with. devices.ini is read when a line is opened, when the parallel port is prepared
// and when a line is asserted on a parallel-port pin, so a device mapped while the program runs
// reaches the next open; an open port whose name devices.ini now maps to another device is closed
// there and opened on the new one. Every assertion and release goes through one registry, so that
// every asserted line can be released on any way out of the program, from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sending/KeyingEngine.h"
#include "settings/DevicesIni.h"

namespace zob {

struct ProgramState;
class KeyingPorts;
class RadioDTR;
class Prompt;

enum class LineOutputKind { None, OwnSerial, RadioDTR, Parallel, Relay };

// Where a line goes now, resolved on the user-interface thread and switched from any thread.
struct LineOutput {
    LineOutputKind kind = LineOutputKind::None;
    int handle = -1;  // OwnSerial: the open port (-1: not open); RadioDTR: the CAT control 1 or 2
    int relay = 0;    // Relay: 1..8
    std::string device;      // Parallel: the ppdev device
    std::uint8_t mask = 0;   // Parallel: the control-register bit
    bool inverted = false;   // Parallel: asserting clears the bit
    std::string portSetting; // the setting as the operator knows it, for messages ("" on a radio's DTR)
    // One identity per physical output, so two lines on one output are one entry of the registry.
    std::string Identity() const;
};

class KeyLines {
  public:
    // `devices`: devices.ini as it is now.
    KeyLines(ProgramState& s, std::function<DeviceMap()> devices, KeyingPorts& ports, RadioDTR& radioDtr,
             Prompt& prompt, std::string title);

    // 0 when nothing was to be done or the port opened; 1 (OK) or 2 (Cancel) after the open-failure prompt.
    int OpenKeyPort(const std::string& line);
    // Sets the strobe bit of the parallel port a "LPT1"/"LPT2" setting names; nothing else. No prompt.
    void InitLPTPort(const std::string& setting);
    // Assert / release. KeyLineOn shows the port prompt when the output fails; KeyLineOff shows nothing.
    // Both return whether the output took the change.
    bool KeyLineOn(const std::string& line);
    bool KeyLineOff(const std::string& line);
    // Keys a voice line as its setting says: a "Com" port is opened first (false when the operator
    // cancels at its prompt; nothing is then asserted), any other output has its parallel port
    // prepared; then the line is asserted.
    bool OpenAndKeyLine(const std::string& line);

    // The output that carries the line under the settings now.
    LineOutput Resolve(const std::string& line) const;
    // Switches an output, keeping the registry of asserted outputs. Thread-safe; no prompt. After
    // CloseForExit every assertion is refused.
    bool Drive(const LineOutput& out, bool on);
    // The prompt of a failed assertion ("Error attempting to use port ...").
    std::string UsePortErrorText(const LineOutput& out) const;

    // Releases every asserted output. Thread-safe. Returns the outputs whose release failed.
    std::vector<std::string> ReleaseAll();
    // The last release before the program ends: the pulse PulseAtExit gave, while still within its
    // time, then as ReleaseAll, and nothing can be asserted afterwards. Thread-safe.
    std::vector<std::string> CloseForExit();
    // For the next `forMs` (an Icom voice memory playing), CloseForExit first pulses `out` for
    // `pulseMs` (the stop of that memory); 0 ms takes it back.
    void PulseAtExit(const LineOutput& out, int pulseMs, int forMs);
    bool AnyAsserted() const;

  private:
    struct OwnPort {
        std::string portName;  // "Com03": the name it was opened with
        std::string device;
        int handle = -1;
    };
    std::string LineSetting(const std::string& line) const;
    bool DriveLocked(const LineOutput& out, bool on);
    // devices.ini read again; outputs asserted on a parallel port it no longer names are released.
    void ReadDevices();
    // The map as last read (read now when it never was).
    const DeviceMap& Devices() const;
    // Releases the line's own port when it is asserted and closes it.
    void CloseOwnPort(OwnPort& port);

    ProgramState& s_;
    std::function<DeviceMap()> devicesNow_;
    mutable std::optional<DeviceMap> devices_;  // UI thread only
    KeyingPorts& ports_;
    RadioDTR& radioDtr_;
    Prompt& prompt_;
    std::string title_;
    std::map<std::string, OwnPort> ownPorts_;  // by line name; UI thread only

    mutable std::mutex mutex_;
    std::map<std::string, LineOutput> asserted_;  // by Identity()
    bool closed_ = false;
    struct ExitPulse {
        LineOutput out;
        int pulseMs = 0;
        std::chrono::steady_clock::time_point until;
    };
    std::optional<ExitPulse> exitPulse_;
};

// The CW line as the keying thread's key output: switched through the registry.
class KeyLineOutput : public KeyOutput {
  public:
    KeyLineOutput(KeyLines& lines, LineOutput out) : lines_(lines), out_(std::move(out)) {}
    bool Key(bool down) override { return lines_.Drive(out_, down); }
    bool SoundsWholeElement() const override { return false; }

  private:
    KeyLines& lines_;
    LineOutput out_;
};

// The radio-DTR code of a line (1 CW, 2 PTT, 3 F9, 4 DVKMicSwitch); 0 for IcomDVK and other names.
int RadioDTRCode(const std::string& line);

}  // namespace zob
