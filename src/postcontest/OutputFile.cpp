/*
 * Checks each output path against the run's inputs before the atomic write and files the path
 * under written or failed.
 */
#include "postcontest/OutputFile.h"

#include <sys/stat.h>

namespace zob {

std::string OutputBaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The last dot of the whole path can sit in a directory name: in "/a.b/log" it is at 2 and the
    // file name starts at 5, so the path is returned whole.
    const std::size_t dot = path.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot <= nameStart) return path;
    return path.substr(0, dot);
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa{}, sb{};
    // A path that does not exist yet makes stat fail and so counts as a different file, which lets
    // a new output through.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool OutputFile::Write(const std::string& path, std::string_view bytes) {
    for (const std::string& in : inputs_)
        if (SameFile(path, in)) {
            failures_.push_back(path + ": it is the log being processed, which is never replaced");
            return false;
        }
    const IoResult r = writer_ ? WriteFileAtomically(path, bytes, *writer_) : WriteFileAtomically(path, bytes);
    if (!r) {
        failures_.push_back(path + ": " + r.error.Describe());
        return false;
    }
    written_.push_back(path);
    return true;
}

}  // namespace zob
