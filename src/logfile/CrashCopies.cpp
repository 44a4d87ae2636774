#include "logfile/CrashCopies.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/FileLock.h"

namespace zob {

namespace {

constexpr long long kHeaderBytes = 26;

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string UnsavedLogPath(const std::string& appDir, int slot) {
    return appDir + "Unsaved ZOB Log " + std::to_string(slot) + ".zob";
}

IoResult RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return IoResult::Ok();
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return IoResult::FromErrno(err, to, "rename");
    // A file system without the flag: a hard link refuses an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return IoResult::FromErrno(errno, to, "rename");
    if (::unlink(from.c_str()) != 0) {
        int e = errno;
        ::unlink(to.c_str());
        return IoResult::FromErrno(e, from, "rename");
    }
    return IoResult::Ok();
}

IoResult KeepWorkingLogAsUnsaved(const std::string& appDir, const std::string& workingFile) {
    const std::string s1 = UnsavedLogPath(appDir, 1), s2 = UnsavedLogPath(appDir, 2),
                      s3 = UnsavedLogPath(appDir, 3);
    // Held while they move, so that no other copy opens one of them half way.
    const std::array<const std::string*, 3> slots{&s1, &s2, &s3};
    std::array<FileLock, 3> held;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IoResult r = held[i].Take(*slots[i]); HeldByAnotherCopy(r)) return r;
    IoResult first = IoResult::Ok();
    auto note = [&](IoResult r) {
        if (!r && first) first = r;
    };
    // The highest slot that exists decides where the moves start; a move whose source is missing is
    // skipped.
    if (Exists(s3) && ::unlink(s3.c_str()) != 0) note(IoResult::FromErrno(errno, s3, "delete"));
    for (auto [from, to] : {std::pair{&s2, &s3}, std::pair{&s1, &s2}, std::pair{&workingFile, &s1}})
        if (Exists(*from)) note(RenameNoReplace(*from, *to));
    return first;
}

bool WorkingFileHoldsQsos(const std::string& workingFile) {
    struct stat st {};
    if (::stat(workingFile.c_str(), &st) != 0) return false;
    return st.st_size > kHeaderBytes;
}

}  // namespace zob
