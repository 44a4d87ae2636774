#include "base/FileError.h"

#include <cerrno>
#include <cstring>

namespace zob {

int FileError::PromptCode() const {
    switch (errnum) {
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case ENOTDIR:
        case EISDIR:
            return 64;  // bad file name
        case ENODEV:
        case ENXIO:
        case EIO:
            return 68;  // device unavailable: a removed stick, a dead drive
        case ENOMEDIUM:
            return 71;  // disk not ready
        default:
            return 0;
    }
}

std::string FileError::Describe() const {
    std::string reason = errnum != 0 ? std::string(std::strerror(errnum)) : detail;
    std::string s = "Could not " + (action.empty() ? std::string("use") : action);
    if (!path.empty()) s += " \"" + path + "\"";
    if (!reason.empty()) s += ": " + reason;
    return s + ".";
}

}  // namespace zob
