// The advisory lock that marks a log as taken: an exclusive flock on a descriptor of our own, held for
// as long as the program has the file open as its log, so that another copy of the program (either
// build) neither opens, moves, deletes nor replaces it. A flock belongs to the descriptor, not to the
// process: it lasts while the log file is opened and closed again for each QSO (a POSIX record lock
// would be dropped at the first close), ends with Release or the program, and is not inherited by a
// program started from this one. Another descriptor of the same file, in this process too, is refused.
#pragma once

#include <string>

#include "base/FileError.h"

namespace zob {

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    // A lock is one descriptor's: a copy (of a whole program state, say) holds none, and assigning one
    // gives up what this held.
    FileLock(const FileLock&) {}
    FileLock& operator=(const FileLock& other);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Takes the lock on the file that `path` names. A lock this holds on that file already stays; one on
    // another file is given up once the new one is taken, and kept when the new one cannot be taken. A
    // missing file fails with ENOENT; a file that another descriptor has locked fails as
    // HeldByAnotherCopy tells.
    IoResult Take(const std::string& path);
    // True when this holds the lock on the file that `path` names now (the same file, not the same name).
    bool Holds(const std::string& path) const;
    bool Held() const { return fd_ >= 0; }
    void Release();

  private:
    int fd_ = -1;
};

// True when `r` is a Take refused because another copy of the program holds the file.
bool HeldByAnotherCopy(const IoResult& r);

// True when another copy of the program holds the file at `path` (this object's own lock aside): the
// file is locked for a moment and let go again. A missing or unreadable file is held by nobody.
bool HeldElsewhere(const std::string& path, const FileLock& own);

}  // namespace zob
