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
    // Create fails the opening of an existing file too; SyncFolder fails after the rename is done.
    enum class Step { None, Create, Write, Sync, Close, Rename, SyncFolder };
    struct AfterBytes {
        std::size_t bytes;
    };

    FailingFileWriter() = default;
    // Writes what fits within the limit, then fails the write that goes past it (a full disk).
    explicit FailingFileWriter(AfterBytes limit, int errnum = ENOSPC)
        : byteLimit_(limit.bytes), errnum_(errnum) {}
    explicit FailingFileWriter(Step step, int errnum = EIO) : failStep_(step), errnum_(errnum) {}

    IoResult OpenExisting(const std::string& path, long long offset) override;
    IoResult CreateNew(const std::string& path, const std::string& permissionsOf) override;
    IoResult Write(std::string_view bytes) override;
    IoResult Sync() override;
    IoResult Close() override;
    IoResult Rename(const std::string& from, const std::string& to) override;
    IoResult SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) override;

    // Sound again, as after the operator freed some space.
    void Heal() {
        failStep_ = Step::None;
        byteLimit_.reset();
    }

    std::size_t bytesWritten = 0;  // to the file created last
    int creates = 0;
    int opens = 0;  // existing files opened for a write in place
    // The step fails from this file on, counting created and opened files from 1: 2 lets the first
    // write through.
    int failFromFile = 1;
    int renames = 0;
    int failures = 0;
    std::vector<std::string> removed;

  private:
    IoResult Fail(const char* action);
    bool Failing(Step step) const { return failStep_ == step && creates + opens >= failFromFile; }
    bool Limited() const { return byteLimit_ && creates + opens >= failFromFile; }
    Step failStep_ = Step::None;
    std::optional<std::size_t> byteLimit_;
    int errnum_ = EIO;
    std::string path_;
};

}  // namespace zob
