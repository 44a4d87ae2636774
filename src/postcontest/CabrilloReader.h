// Reading other stations' Cabrillo logs: a line stream that never holds the whole file, the token cut
// of a QSO line, the band of a frequency token, and the reader that tallies a log for its rate sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/FileError.h"
#include "base/PosixFile.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

// The longest line a Cabrillo log may hold; a longer one is junk.
inline constexpr std::size_t CabrilloLineLimit = 4096;

// The lines of a text file, read in blocks: LF or CR LF end a line. A line longer than the limit or
// holding a NUL byte comes back as junk (its text empty).
class CabrilloLineStream {
  public:
    IoResult Open(const std::string& path);
    // False at the end of the file or on a read error (Error() tells which).
    bool Next(std::string& line, bool& junk);
    const IoResult& Error() const { return error_; }

  private:
    bool Fill();
    PosixFile file_;
    IoResult error_;
    long long offset_ = 0;
    std::vector<unsigned char> buf_ = std::vector<unsigned char>(65536);
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// The work text of a line: without blanks at both ends, followed by two blanks.
std::string CabrilloWorkText(std::string_view line);

// Up to `maxTokens` tokens: the text before the first blank, then the rest without its leading blanks
// cut again, until no blank is left.
std::vector<std::string_view> CabrilloTokens(std::string_view work, int maxTokens);

// A QSO line into the record: Tag, Freq, Mode, Date, Time and Call from tokens 1-5 and 9 of the line's
// first `maxTokens`, every other field cleared. Returns the tokens.
std::vector<std::string_view> CabrilloFields(std::string_view work, int maxTokens, CabrilloQSORecord& q);

// The band 1..6 (10, 15, 20, 40, 80, 160 m) of a frequency token by its first two characters; what
// the table does not know counts as 160 m.
int CabrilloBand(std::string_view freq);

struct CabrilloReadResult {
    bool ok = true;           // false: the file could not be read; nothing is to be written
    std::string message;      // the reason, or what was passed over (junk lines, hours past 48)
    long long junkLines = 0;  // lines over the limit or holding a NUL byte
    long long pastLastHour = 0;  // QSO lines beyond contest hour 48
};

// Reads LogFilePath into the rate sheet's tallies (CabrilloQSO holds each QSO line in turn). QSOs past
// contest hour 48 count in the band totals and the total but in no hour row.
CabrilloReadResult PostReadFileCabrillo(ProgramState& s, PostContestState& p);

}  // namespace zob
