#include "support/FailingFileWriter.h"

namespace zob {

IoResult FailingFileWriter::Fail(const char* action) {
    ++failures;
    return IoResult::FromErrno(errnum_, path_, action);
}

IoResult FailingFileWriter::CreateNew(const std::string& path, const std::string& permissionsOf) {
    ++creates;
    path_ = path;
    bytesWritten = 0;
    if (failStep_ == Step::Create) return Fail("create");
    return PosixFileWriter::CreateNew(path, permissionsOf);
}

IoResult FailingFileWriter::Write(std::string_view bytes) {
    if (failStep_ == Step::Write) return Fail("write");
    if (byteLimit_ && bytesWritten + bytes.size() > *byteLimit_) {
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
    if (failStep_ == Step::Sync) return Fail("flush");
    return PosixFileWriter::Sync();
}

IoResult FailingFileWriter::Close() {
    IoResult r = PosixFileWriter::Close();
    if (failStep_ == Step::Close) return Fail("close");
    return r;
}

IoResult FailingFileWriter::Rename(const std::string& from, const std::string& to) {
    ++renames;
    if (failStep_ == Step::Rename) return Fail("replace");
    return PosixFileWriter::Rename(from, to);
}

void FailingFileWriter::Remove(const std::string& path) {
    removed.push_back(path);
    PosixFileWriter::Remove(path);
}

}  // namespace zob
