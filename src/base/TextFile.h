// Reading a whole 8-bit text file into memory and walking its lines: every reference file is read
// this way (the files are small; reading them whole keeps start-up fast).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zob {

// The bytes of the file, or empty with `errnum` set when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int& errnum);

// Lines ending in CR LF or LF alone; the line end is not part of the line. A last line without a
// line end is still a line; an empty file has none.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line);

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view s);

}  // namespace zob
