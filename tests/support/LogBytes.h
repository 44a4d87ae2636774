// Log files written byte by byte, the way an earlier version or another program left them, and the
// reference tables the rebuild reads (the delivered start-up data file and a small cty.dat).
#pragma once

#include <string>
#include <vector>

#include "state/ProgramState.h"

namespace zob::test {

struct RawQso {
    Int16 date = 0x4C21;  // any code; only changes of it matter
    Int16 time = 1200;
    Int16 bandMode = 3;
    std::string call{};
    Int16 myNr = 0;
    Int16 hisNr = 0;
    std::string mult{};
    std::string points = "1";
    std::string name{};
    std::string freq = "14025";  // kHz, 60-byte records only
    std::string radio = "1";     // 60-byte records only
};

// Record 1: FormatFlag, OldDOSMarker, ContestID (5 characters) and CategoryDigit, the rest zero or blank.
std::string HeaderBytes(Int16 formatFlag, const std::string& contestID, char digit, Int16 dosMarker = 0);
// One QSO record of `length` bytes (26, 36 or 60): little-endian integers, blank-padded texts.
std::string QsoBytes(const RawQso& q, int length);
// A whole log: the header, zeros up to the first record, and QSO n at byte n * length.
std::string LogFileBytes(const std::string& header, const std::vector<RawQso>& qsos, int length);

// The start-up data file delivered with the program and tests/fixtures/refdata/small_cty.dat.
void LoadReferenceTables(ProgramState& s);

}  // namespace zob::test
