#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/PosixFile.h"

namespace zob {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh file beside the target; O_EXCL so that two writers never share one.
IoResult CreateTemporary(const std::string& path, PosixFile& f, std::string& tempPath) {
    IoResult r;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        r = f.Open(tempPath, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (r || r.error.errnum != EEXIST) break;
    }
    // The operator knows the target, not the temporary name.
    if (!r) r.error.path = path;
    return r;
}

IoResult WriteTemporary(const std::string& path, std::string_view bytes, PosixFile& f) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ::fchmod(f.Fd(), st.st_mode & 07777) != 0)
        return IoResult::FromErrno(errno, path, "write");
    if (IoResult r = f.WriteAt(0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()); !r)
        return r;
    if (IoResult r = f.Sync(); !r) return r;
    return f.Close();
}

// The rename is durable only once the folder itself is flushed. A file system that cannot flush a
// folder says EINVAL; the rename has then been done as well as that system can.
IoResult SyncFolder(const std::string& path) {
    PosixFile dir;
    if (IoResult r = dir.Open(FolderOf(path), O_RDONLY | O_DIRECTORY); !r) return r;
    IoResult r = dir.Sync();
    if (!r && r.error.errnum == EINVAL) r = IoResult::Ok();
    if (!r) r.error.path = path;
    return r;
}

}  // namespace

IoResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    PosixFile f;
    std::string tempPath;
    if (IoResult r = CreateTemporary(path, f, tempPath); !r) return r;
    IoResult r = WriteTemporary(path, bytes, f);
    if (r && ::rename(tempPath.c_str(), path.c_str()) != 0) r = IoResult::FromErrno(errno, path, "replace");
    if (!r) {
        f.Close();
        ::unlink(tempPath.c_str());
        r.error.path = path;
        return r;
    }
    return SyncFolder(path);
}

IoResult ReadWholeFile(const std::string& path, std::string& bytes) {
    PosixFile f;
    long long size = 0;
    if (IoResult r = f.Open(path, O_RDONLY); !r) return r;
    if (IoResult r = f.Size(size); !r) return r;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    if (IoResult r = f.ReadAt(0, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), got); !r)
        return r;
    bytes.resize(got);  // a file that shrank while it was read
    return f.Close();
}

}  // namespace zob
