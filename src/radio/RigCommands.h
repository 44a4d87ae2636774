// The CAT commands of a radio by its type (Radio(n).Name) as the callers build them, and the two
// text helpers of the reply side. Each returns the bytes to write, or "" when the type has no such
// command (no radio, an FT-817's set commands, a Kenwood's power).
#pragma once

#include <string>

#include "base/Types.h"

namespace zob {

struct ProgramState;

// A set-frequency command carries 1 000.00 to 999 999.99 kHz; any other frequency gives "".
std::string RigSetFreqCommand(const ProgramState& st, Int16 radio, Single freqKHz);
std::string RigReadFreqCommand(const ProgramState& st, Int16 radio);
std::string RigSetModeCommand(const ProgramState& st, Int16 radio, Int16 mode);
std::string RigReadModeCommand(const ProgramState& st, Int16 radio);
// code 5 transmit, 6 receive; anything else "".
std::string RigPTTCommand(const ProgramState& st, Int16 radio, Int16 code);
// Radio 0 means radio 1, and the caller's number becomes 1.
std::string RigClearRITCommand(const ProgramState& st, Int16& radio);
std::string RigReadPowerCommand(const ProgramState& st, Int16 radio);
// One to three digits after trimming blanks; anything else gives "".
std::string RigSetPowerCommand(const ProgramState& st, Int16 radio, const std::string& power);

// The value of upper-case hexadecimal digits; "" is 0, and any other character makes it -1.
long HexToLong(const std::string& text);
// A kHz text brought to two decimals: "14025" -> "14025.00", "14025.5" -> "14025.50", "14025." -> "14025.00".
std::string FormatFreq(const std::string& text);

}  // namespace zob
