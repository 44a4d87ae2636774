/*
 * Passes file operations to the real POSIX writer until the configured failure is due, then
 * returns an error built from the chosen errno and the path last opened or created.
 */
#include "support/FailingFileWriter.h"

namespace zob {

IoResult FailingFileWriter::Fail(const char* action) {
    ++failures;
    return IoResult::FromErrno(errnum_, path_, action);
}

IoResult FailingFileWriter::OpenExisting(const std::string& path, long long offset) {
    // Counted before the check below, so with failFromFile at 1 the very first file can already
    // fail.
    ++opens;
    path_ = path;
    bytesWritten = 0;
    if (Failing(Step::Create)) return Fail("open");
    return PosixFileWriter::OpenExisting(path, offset);
}

IoResult FailingFileWriter::CreateNew(const std::string& path, const std::string& permissionsOf) {
    ++creates;
    path_ = path;
    bytesWritten = 0;
    if (Failing(Step::Create)) return Fail("create");
    return PosixFileWriter::CreateNew(path, permissionsOf);
}

IoResult FailingFileWriter::Write(std::string_view bytes) {
    if (Failing(Step::Write)) return Fail("write");
    // With a limit of 10 and 8 bytes written, a write of 5 puts 2 in the file and then fails,
    // while a write of 2 passes whole.
    if (Limited() && bytesWritten + bytes.size() > *byteLimit_) {
        std::string_view fits = bytes.substr(0, *byteLimit_ - bytesWritten);
        if (IoResult r = PosixFileWriter::Write(fits); !r) return r;
        bytesWritten += fits.size();
        return Fail("write");
    }
    IoResult r = PosixFileWriter::Write(bytes);
    if (r) bytesWritten += bytes.size();
    return r;
}

IoResult FailingFileWriter::Sync() {
    if (Failing(Step::Sync)) return Fail("flush");
    return PosixFileWriter::Sync();
}

IoResult FailingFileWriter::Close() {
    // The real close runs first, so a simulated failure does not skip it.
    IoResult r = PosixFileWriter::Close();
    if (Failing(Step::Close)) return Fail("close");
    return r;
}

IoResult FailingFileWriter::Rename(const std::string& from, const std::string& to) {
    ++renames;
    // Fails before the real rename is tried, so both names stay as they were.
    if (Failing(Step::Rename)) return Fail("replace");
    return PosixFileWriter::Rename(from, to);
}

IoResult FailingFileWriter::SyncFolder(const std::string& folder) {
    if (Failing(Step::SyncFolder)) return Fail("flush the folder of");
    return PosixFileWriter::SyncFolder(folder);
}

void FailingFileWriter::Remove(const std::string& path) {
    removed.push_back(path);
    PosixFileWriter::Remove(path);
}

}  // namespace zob
