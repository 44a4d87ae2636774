// The keyer chip's host protocol as the program speaks it: the bytes of a command, message text with
// its speed marks, the settings upload, and the meaning of the bytes the chip sends back. Pure
// functions; the link (WinkeyLink.h) writes and reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"
#include "state/BuildProfile.h"

namespace zob {

struct SettingsData;

// A parameter of this value is not sent.
inline constexpr int kWinkeyNoParam = 1000;

// Command bytes.
inline constexpr int kWkAdmin = 0x00;
inline constexpr int kWkSidetone = 0x01;
inline constexpr int kWkSpeed = 0x02;
inline constexpr int kWkWeighting = 0x03;
inline constexpr int kWkLeadTail = 0x04;
inline constexpr int kWkPotSetup = 0x05;
inline constexpr int kWkGetPot = 0x07;
inline constexpr int kWkPinConfig = 0x09;
inline constexpr int kWkClearBuffer = 0x0A;
inline constexpr int kWkMode = 0x0E;
inline constexpr int kWkKeyComp = 0x11;
inline constexpr int kWkNull = 0x13;
inline constexpr int kWkRatio = 0x17;
inline constexpr int kWkBufferedPtt = 0x18;
inline constexpr int kWkBufferedSpeed = 0x1C;
inline constexpr int kWkCancelBufferedSpeed = 0x1E;
// Admin sub-commands.
inline constexpr int kWkAdminHostOpen = 0x02;
inline constexpr int kWkAdminHostClose = 0x03;
inline constexpr int kWkAdminEcho = 0x04;
inline constexpr int kWkAdminWK2Mode = 0x0B;

inline constexpr Int16 kWinkeyIdle = 0xC0;

struct WinkeyCommandArgs {
    int command = 0;
    int param1 = kWinkeyNoParam;
    int param2 = kWinkeyNoParam;
    bool operator==(const WinkeyCommandArgs&) const = default;
};

// One command as it goes out: the command byte, the parameters that are not kWinkeyNoParam, and for
// the speed-pot set-up its closing 00. A parameter outside one byte (a hand-edited settings file)
// is held at the ends of its command's range.
std::string WinkeyCommandBytes(int command, int param1 = kWinkeyNoParam, int param2 = kWinkeyNoParam);

// Message text as the chip may take it: only the characters it keys (0x20..0x7F), so that a control
// byte in an edited message or the call field cannot become a command.
std::string WinkeyKeyableText(std::string_view text);

// Message text with its speed marks: "+" and "-" become buffered speed changes of 5 WPM from
// `startSpeed`, held within the pot range; a text that changed speed ends with the cancel of the
// buffered speed. Other characters pass unchanged (filter them first).
std::string WinkeyTextBytes(std::string_view text, int startSpeed, int potSpeedMin, int potSpeedMax);

// Sidetone frequency code, plus 0x80 for sidetone on paddle keying only.
int WinkeySidetoneCode(int frequency, int onOff);
// The pin-configuration byte: PTT output, key output 1 or 2, sidetone, by the build's rule.
int WinkeyPinConfigByte(const SettingsData& st, Int16 outputPort, WinkeyPinRule rule);
// The mode register: key mode, serial echo, contest spacing.
int WinkeyModeByte(const std::string& keyMode);
// The dit/dah ratio byte of a ratio text ("3.0" gives 50); none when the text is not a number.
std::optional<int> WinkeyRatioByte(const std::string& ratioText);
// The weighting byte of a weighting in percent (0 gives 50).
int WinkeyWeightingByte(int weighting);
// PTT lead-in or tail in 10 ms units, halves to the even neighbour.
int WinkeyTenMs(int ms);

// The settings upload in order: 17 commands. When a setting cannot be turned into a byte (a ratio
// text that is not a number) the list ends before it and `complete` is false.
struct WinkeyUpload {
    std::vector<WinkeyCommandArgs> commands;
    bool complete = true;
    int pinConfig = 0;
};
WinkeyUpload WinkeyUploadCommands(const SettingsData& st, Int16 outputPort, WinkeyPinRule pins);

// What one receive event's bytes say, classified byte by byte on any split.
struct WinkeyBytesRead {
    Int16 version = 0;
    Int16 status = 0;
    std::string echo;                 // printable characters, in order
    std::optional<int> potSpeedStep;  // n of the last speed-pot byte 0x80 + n
};
WinkeyBytesRead ClassifyWinkeyBytes(std::string_view bytes);

// The expected echo of a text: its characters other than the speed marks, which are not keyed.
int WinkeyEchoLength(std::string_view text);

}  // namespace zob
