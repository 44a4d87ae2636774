// Helpers every suite shares: a fresh temporary folder per test, fixture paths, file reading.
#pragma once

#include <filesystem>
#include <string>

namespace zob::test {

// A new empty folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// While it lives, the kernel refuses (EFBIG) every write that would take a file of this process past
// `bytes`: a disk that refuses writes on the real file system, for root as for anyone (a read-only
// folder does not stop root). SIGXFSZ is ignored meanwhile, so the write fails instead of ending the
// process. Write nothing else to files while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

std::string FixturePath(const std::string& name);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Folder where tests leave artefacts for a reviewer (PNGs of windows).
std::filesystem::path TestOutputDir();

}  // namespace zob::test
