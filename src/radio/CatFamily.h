// The CAT command sets of the radio families. A radio's type name picks its family once (the table
// of RadioTypeNames' families in CatFamily.cpp); every difference between families is a member of
// the family's class, so the link, the poll and the builders never ask which radio they talk to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"

namespace zob {

struct RadioSettings;

// Purpose codes of a command handed to SendRigCommand.
enum RigPurpose : Int16 {
    kRigOther = 0,
    kRigSetMode = 1,
    kRigSetFreq = 2,
    kRigReadMode = 3,
    kRigReadFreq = 4,
    kRigTransmit = 5,
    kRigReceive = 6,
    kRigReadPower = 7,
    kRigSetPower = 8,
    kRigIcomTest = 9,
};

// Mode codes of the set-mode command: 0 LSB, 1 USB (any other), 3 CW.
inline constexpr Int16 kModeLSB = 0, kModeUSB = 1, kModeCW = 3;

// What one port's bytes yielded: replies of a radio, and the short replies other parts want.
struct RadioReply {
    int radio = 0;                    // 1 or 2
    std::optional<Single> freqKHz;    // a frequency reply, in kHz to 10 Hz
    std::optional<std::string> mode;  // a mode reply: "LSB", "USB", "CW" or "" for another mode
    bool acknowledged = false;        // an Icom FB/FA to a set command
};

struct DecodeResult {
    std::vector<RadioReply> replies;  // complete, well-formed replies in arrival order
    bool transmitEnded = false;       // a K3 "TQ0;"
    std::optional<bool> transmitOn;   // the last K3 "TQ" reply: "TQ1;" true, "TQ0;" false
    std::optional<std::string> power; // a "PC" reply's three digits
};

// The radios one port serves, with what their decoders need.
struct PortRadio {
    int radio = 0;
    Int16 civAddress = -1;  // Icom: the address byte; -1 none
    bool waitFlag = false;  // Yaesu/Kenwood: a status reply was decoded since the last poll
};

class CatFamily {
  public:
    virtual ~CatFamily() = default;
    virtual std::string_view Key() const = 0;  // "icom", "yaesu", "ft817", "kenwood"

    // Builders. `address` is the Icom address byte, `elecraft` whether the type takes power commands.
    virtual std::string SetFreq(int address, Single kHz) const = 0;
    virtual std::string ReadFreq(int address) const = 0;
    virtual std::string SetMode(int address, Int16 mode) const = 0;
    virtual std::string ReadMode(int address) const = 0;
    virtual std::string PTT(int address, Int16 code) const = 0;
    virtual std::string ClearRIT() const { return {}; }
    virtual std::string ReadPower(bool /*elecraft*/) const { return {}; }
    virtual std::string SetPower(bool /*elecraft*/, const std::string& /*power*/) const { return {}; }

    // The poll: whether a mode poll follows the frequency poll through the request queue (Icom), and
    // whether the poll clears the wait flag and empties the reply buffer (status-reply families).
    virtual bool QueuesModePoll() const { return false; }
    virtual bool HasStatusReply() const { return false; }
    // The poll empties the port's reply buffer, so a reply cut short cannot misalign the next one.
    virtual bool PollEmptiesBuffer() const { return false; }
    // Two radios of this family may share one port (a CI-V bus).
    virtual bool SharesPort() const { return false; }

    // Takes complete replies from the front of `buffer`, leaving an incomplete one; sets the wait
    // flags of `radios` as replies are decoded. No length or digit from the wire is trusted.
    virtual void Decode(std::string& buffer, std::vector<PortRadio>& radios, DecodeResult& out) const = 0;
};

// The type's family; nullptr for "[none]" and unknown names.
const CatFamily* FamilyOfType(std::string_view typeName);
// The Elecraft types, which alone take the power commands.
bool IsElecraftType(std::string_view typeName);
// The Icom address text as a byte: one or two hexadecimal digits, either case; nothing otherwise.
std::optional<int> CivAddressOf(std::string_view text);

// Reply buffers hold at most this many bytes per port.
inline constexpr std::size_t kReplyBufferLimit = 1024;

}  // namespace zob
