/*
 * Owns one file descriptor and wraps the system calls on it, turning failures into results that
 * name the path. Open comes first; the other operations then work on that descriptor until Close
 * or the destructor ends it. Reads and writes give their own offset, so they neither use nor move
 * the descriptor's file position.
 */
#include "base/PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zob {

PosixFile::~PosixFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Takes errno as it stands, so call it right after the failed system call with nothing between
// that could change it.
IoResult PosixFile::Fail(const char* action) const {
    return IoResult::FromErrno(errno, path_, action);
}

IoResult PosixFile::Open(const std::string& path, int flags, mode_t mode) {
    // Opening again drops the earlier file and ignores the result of its close. If the new open
    // fails, fd_ is negative and nothing is held.
    if (fd_ >= 0) ::close(fd_);
    path_ = path;
    do {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd_ < 0 && errno == EINTR);
    return fd_ < 0 ? Fail("open") : IoResult::Ok();
}

IoResult PosixFile::Size(long long& bytes) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail("read");
    bytes = st.st_size;
    return IoResult::Ok();
}

IoResult PosixFile::ReadAt(long long offset, unsigned char* buf, std::size_t n, std::size_t& got) const {
    got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, buf + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Fail("read");
        // A read of 0 bytes is the end of the file, not an error: asking for 100 bytes with 60
        // left gives Ok and got = 60.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return IoResult::Ok();
}

IoResult PosixFile::WriteAt(long long offset, const unsigned char* buf, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd_, buf + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Fail("write");
        if (r == 0) {  // no progress and no reason: report it rather than spin
            errno = EIO;
            return Fail("write");
        }
        done += static_cast<std::size_t>(r);
    }
    return IoResult::Ok();
}

IoResult PosixFile::Sync() const {
    return ::fsync(fd_) != 0 ? Fail("flush") : IoResult::Ok();
}

// close() is not retried on EINTR: on Linux the descriptor is gone either way.
IoResult PosixFile::Close() {
    if (fd_ < 0) return IoResult::Ok();
    const int r = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a number that may by then
    // belong to another file.
    fd_ = -1;
    return r != 0 ? Fail("close") : IoResult::Ok();
}

}  // namespace zob
