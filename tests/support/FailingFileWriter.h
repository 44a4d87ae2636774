// A file writer that does the real work until a chosen step fails, the way a full disk or a pulled
// stick fails: after N bytes, at the flush, at the close, at the rename. It counts what was attempted.
#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace zob {

class FailingFileWriter : public PosixFileWriter {
  public:
    enum class Step { None, Create, Write, Sync, Close, Rename };
    struct AfterBytes {
        std::size_t bytes;
    };

    FailingFileWriter() = default;
    // Writes what fits within the limit, then fails the write that goes past it (a full disk).
    explicit FailingFileWriter(AfterBytes limit, int errnum = ENOSPC)
        : byteLimit_(limit.bytes), errnum_(errnum) {}
    explicit FailingFileWriter(Step step, int errnum = EIO) : failStep_(step), errnum_(errnum) {}

    IoResult CreateNew(const std::string& path, const std::string& permissionsOf) override;
    IoResult Write(std::string_view bytes) override;
    IoResult Sync() override;
    IoResult Close() override;
    IoResult Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;

    // Sound again, as after the operator freed some space.
    void Heal() {
        failStep_ = Step::None;
        byteLimit_.reset();
    }

    std::size_t bytesWritten = 0;  // to the file created last
    int creates = 0;
    int renames = 0;
    int failures = 0;
    std::vector<std::string> removed;

  private:
    IoResult Fail(const char* action);
    Step failStep_ = Step::None;
    std::optional<std::size_t> byteLimit_;
    int errnum_ = EIO;
    std::string path_;
};

}  // namespace zob
