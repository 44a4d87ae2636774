// The QSO record and the header as they stand in a log file. One record type holds the fields of the
// longest (60-byte) form; the 36- and 26-byte forms are its first 36 and 26 bytes.
#pragma once

#include <cstddef>
#include <string>

#include "base/Types.h"

namespace zob {

// Record lengths of the three forms.
enum class RecordForm : int { Short26 = 26, Named36 = 36, Full60 = 60 };

constexpr int RecordLength(RecordForm f) { return static_cast<int>(f); }

// Where the call stands in a record of every form: bytes 6 to 15.
constexpr int RecordCallOffset = 6;
constexpr int RecordCallWidth = 10;

struct LogEntry26 {
    Int16 QSODate = 0;        // DateCode
    Int16 QSOTime = 0;        // hhmm UTC
    Int16 BandModeIndex = 0;  // 1..24; FormatFlag in the header
    FixedText<10> Call;       // "VOID" marks a voided entry
    Int16 MyNr = 0;           // OldDOSMarker in the header
    Int16 HisNr = 0;
    FixedText<5> Mult;        // ContestID in the header
    FixedText<1> Points;      // CategoryDigit in the header
    bool operator==(const LogEntry26&) const = default;
};

struct LogEntry36 : LogEntry26 {
    FixedText<10> Name;
    bool operator==(const LogEntry36&) const = default;
};

struct LogEntry60 : LogEntry36 {
    FixedText<10> Freq;
    FixedText<2> Radio;
    FixedText<12> Reserved;
    bool operator==(const LogEntry60&) const = default;
};

// Record 1 of every log file, read through the 26-byte layout.
struct LogHeader {
    Int16 FormatFlag = 0;    // 1: QSO records are 60 bytes
    Int16 OldDOSMarker = 0;  // above 0: a file of the old DOS-era format
    FixedText<5> ContestID;  // 3-letter contest code + 2-letter suffix
    FixedText<1> CategoryDigit;

    static LogHeader FromRecord(const LogEntry26& r);
    LogEntry26 ToRecord() const;
};

// Encoding of one record, field by field, in Windows-1252 bytes and little-endian integers.
// `out` must hold RecordLength(form) bytes. NUL bytes in text fields decode as blanks.
void EncodeRecord(const LogEntry60& e, RecordForm form, unsigned char* out);
LogEntry60 DecodeRecord(const unsigned char* in, RecordForm form);

}  // namespace zob
