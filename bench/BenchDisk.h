// A folder for benchmarks that time a flush to the disk: ZOB_BENCH_DIR, else the working folder. A
// folder in a memory file system is refused, since its fsync costs nothing and would hide the flush.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace zob::bench {

// A fresh folder named after `name` on a real disk, or nothing (the benchmark skipped with the reason).
inline std::optional<std::filesystem::path> DiskFolderOrSkip(benchmark::State& state, const std::string& name) {
    namespace fs = std::filesystem;
    constexpr long kTmpfsMagic = 0x01021994;
    const char* env = std::getenv("ZOB_BENCH_DIR");
    const fs::path base = env ? fs::path(env) : fs::current_path();
    std::string pattern = (base / (name + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a folder for the log");
        return std::nullopt;
    }
    const fs::path dir(pattern);
    struct statfs sf {};
    if (::statfs(dir.c_str(), &sf) == 0 && static_cast<long>(sf.f_type) == kTmpfsMagic) {
        fs::remove_all(dir);
        state.SkipWithError("the folder is on tmpfs: set ZOB_BENCH_DIR to a folder on a disk");
        return std::nullopt;
    }
    return dir;
}

// Drops the page cache's copy of a file, so that its next read comes from the disk: its pages are
// flushed first, since only clean pages can be dropped. False when the file cannot be opened.
inline bool DropFromPageCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fdatasync(fd);
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

}  // namespace zob::bench
