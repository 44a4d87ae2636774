/*
 * Loads a file into a string and splits text into lines without copying it. The lines are views,
 * so the text given to LineReader must outlive them.
 */
#include "base/TextFile.h"

#include <cerrno>

#include "base/AtomicFile.h"

namespace zob {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int& errnum) {
    std::string data;
    IoResult r = ReadWholeFile(path.string(), data);
    // A failure that carries no errno is reported as EIO, so 0 always means success.
    errnum = r ? 0 : (r.error.errnum ? r.error.errnum : EIO);
    if (!r) return std::nullopt;
    return data;
}

bool LineReader::Next(std::string_view& line) {
    // A final line end adds no empty line: "a\n" gives just "a".
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    std::size_t next;
    if (end == std::string_view::npos) {
        end = text_.size();
        next = end;
    } else {
        next = end + 1;
    }
    std::size_t stop = end;
    // Removes one CR at most, and never looks back past the start of the line.
    if (stop > pos_ && text_[stop - 1] == '\r') --stop;
    line = text_.substr(pos_, stop - pos_);
    pos_ = next;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

}  // namespace zob
