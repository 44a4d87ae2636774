// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder, are flushed, and the temporary file is renamed over the target.
#pragma once

#include <string>
#include <string_view>

#include "base/FileError.h"
#include "base/FileLock.h"
#include "base/PosixFile.h"

namespace zob {

// The file-system steps under every write of the program, one call each: whole files written
// atomically, and records written in place (appends and one-record rewrites). A test puts in a writer
// that fails at a chosen step the way a full disk or a pulled stick does (support/FailingFileWriter.h).
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    // Opens the existing `path` for writing at `offset`; the next calls write there.
    virtual IoResult OpenExisting(const std::string& path, long long offset) = 0;
    // Creates `path`, which must not exist yet (EEXIST otherwise), with the permission bits of
    // `permissionsOf` when that file exists; the next calls write to it.
    virtual IoResult CreateNew(const std::string& path, const std::string& permissionsOf) = 0;
    virtual IoResult Write(std::string_view bytes) = 0;  // appends
    virtual IoResult Sync() = 0;                         // fsync
    virtual IoResult Close() = 0;
    virtual IoResult Rename(const std::string& from, const std::string& to) = 0;
    virtual IoResult SyncFolder(const std::string& folder) = 0;
    virtual void Remove(const std::string& path) = 0;  // best effort
};

class PosixFileWriter : public FileWriter {
  public:
    IoResult OpenExisting(const std::string& path, long long offset) override;
    IoResult CreateNew(const std::string& path, const std::string& permissionsOf) override;
    IoResult Write(std::string_view bytes) override;
    IoResult Sync() override;
    IoResult Close() override;
    IoResult Rename(const std::string& from, const std::string& to) override;
    IoResult SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) override;

  private:
    PosixFile file_;
    long long offset_ = 0;
};

// The real file system's writer of this thread; every write of the program goes through it unless a
// test put in another.
FileWriter& RealFiles();

// The target keeps its permission bits when it exists. On a failure before the rename the target is as
// it was and the temporary file is gone; a failure to flush the folder after the rename is reported too,
// though the target then already holds the new bytes. Errors name the target, not the temporary file.
IoResult WriteFileAtomically(const std::string& path, std::string_view bytes);
// `replaced`, when given, tells whether the target was replaced (true also when only the folder's flush
// after the rename failed).
// `lock`, when given, is to hold the file once it is written: a target it does not hold yet is locked
// first, and one that another copy of the program holds is not replaced (nothing is written then); the
// new file is locked before it takes the target's name, and the lock moves to it with the rename.
IoResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileWriter& writer,
                             bool* replaced = nullptr, FileLock* lock = nullptr);

// The temporary files of WriteFileAtomically for `path` that a copy of the program left behind when it
// ended before renaming or removing them (killed while it wrote): those of a process that is gone are
// removed; a running copy's are left to it. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& path);

// Bytes written into an existing file at `offset` (past its end the file grows), flushed and closed.
// A failure may leave part of the bytes written.
IoResult WriteInPlace(const std::string& path, long long offset, std::string_view bytes, FileWriter& writer);

// The whole content of a file.
IoResult ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace zob
