// A file descriptor that reports every failed call as an IoResult carrying errno, the path and the
// action. Reads and writes loop over short transfers and EINTR, so a caller sees all or an error.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/FileError.h"

namespace zob {

class PosixFile {
  public:
    PosixFile() = default;
    ~PosixFile();  // closes a file still open, ignoring the result: call Close() to see it
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    IoResult Open(const std::string& path, int flags, mode_t mode = 0666);
    IoResult Size(long long& bytes) const;
    // Reads up to n bytes at offset; `got` is less than n only at the end of the file.
    IoResult ReadAt(long long offset, unsigned char* buf, std::size_t n, std::size_t& got) const;
    IoResult WriteAt(long long offset, const unsigned char* buf, std::size_t n) const;
    IoResult Sync() const;  // fsync: the data is on the disk when it returns
    IoResult Close();
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

  private:
    IoResult Fail(const char* action) const;
    int fd_ = -1;
    std::string path_;
};

}  // namespace zob
