#include "base/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zob {

namespace {

constexpr const char* kHeldDetail = "another copy of the program has it open";

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Read and write where the file allows it: a lock over NFS needs a descriptor that may write.
int OpenForLock(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

FileLock::~FileLock() {
    Release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(const FileLock& other) {
    if (this != &other) Release();
    return *this;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

IoResult FileLock::Take(const std::string& path) {
    if (Holds(path)) return IoResult::Ok();
    // The name may be given to another file between the open and the lock (a copy that replaced the
    // file): the lock counts only on the file the name holds once it is taken.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = OpenForLock(path);
        if (fd < 0) return IoResult::FromErrno(errno, path, "open");
        int rc = 0;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return IoResult::Fail(FileError{0, path, "open", kHeldDetail});
            return IoResult::FromErrno(err, path, "lock");
        }
        struct stat locked {
        }, named{};
        if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(locked, named)) {
            Release();
            fd_ = fd;
            return IoResult::Ok();
        }
        ::close(fd);
    }
    return IoResult::Fail(
        FileError{0, path, "lock", "the file was replaced again and again while it was locked"});
}

bool FileLock::Holds(const std::string& path) const {
    if (fd_ < 0) return false;
    struct stat locked {
    }, named{};
    return ::fstat(fd_, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(locked, named);
}

void FileLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the lock ends it
    fd_ = -1;
}

bool HeldByAnotherCopy(const IoResult& r) {
    return !r && r.error.errnum == 0 && r.error.detail == kHeldDetail;
}

bool HeldElsewhere(const std::string& path, const FileLock& own) {
    if (own.Holds(path)) return false;
    FileLock probe;
    return HeldByAnotherCopy(probe.Take(path));
}

}  // namespace zob
