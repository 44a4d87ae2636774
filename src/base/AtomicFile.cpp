#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zob {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

IoResult NamingTarget(IoResult r, const std::string& path) {
    if (!r) r.error.path = path;
    return r;
}

// The name of WriteFileAtomically's temporary file for `base`: base.tmp<pid>-<attempt>.
std::string TemporaryName(const std::string& base, long pid, int attempt) {
    return base + ".tmp" + std::to_string(pid) + "-" + std::to_string(attempt);
}

// The process id of `name` when it is a temporary file's name for `base`; 0 otherwise.
long TemporaryOwner(const std::string& name, const std::string& base) {
    const std::string head = base + ".tmp";
    if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return 0;
    const std::string rest = name.substr(head.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
    if (dash > 9) return 0;  // no process id is that long
    return std::atol(rest.substr(0, dash).c_str());
}

// A process of that id runs (or is another user's, which signals refuse).
bool ProcessRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

IoResult PosixFileWriter::OpenExisting(const std::string& path, long long offset) {
    offset_ = offset;
    return file_.Open(path, O_WRONLY);
}

IoResult PosixFileWriter::CreateNew(const std::string& path, const std::string& permissionsOf) {
    offset_ = 0;
    if (IoResult r = file_.Open(path, O_WRONLY | O_CREAT | O_EXCL, 0666); !r) return r;
    struct stat st {};
    if (::stat(permissionsOf.c_str(), &st) == 0 && ::fchmod(file_.Fd(), st.st_mode & 07777) != 0) {
        IoResult r = IoResult::FromErrno(errno, permissionsOf, "write");
        file_.Close();
        ::unlink(path.c_str());
        return r;
    }
    return IoResult::Ok();
}

IoResult PosixFileWriter::Write(std::string_view bytes) {
    IoResult r = file_.WriteAt(offset_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (r) offset_ += static_cast<long long>(bytes.size());
    return r;
}

IoResult PosixFileWriter::Sync() {
    return file_.Sync();
}

IoResult PosixFileWriter::Close() {
    return file_.Close();
}

IoResult PosixFileWriter::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return IoResult::FromErrno(errno, to, "replace");
    return IoResult::Ok();
}

// The rename is durable only once the folder itself is flushed. A file system that cannot flush a
// folder says EINVAL; the rename has then been done as well as that system can.
IoResult PosixFileWriter::SyncFolder(const std::string& folder) {
    PosixFile dir;
    if (IoResult r = dir.Open(folder, O_RDONLY | O_DIRECTORY); !r) return r;
    IoResult r = dir.Sync();
    if (!r && r.error.errnum == EINVAL) r = IoResult::Ok();
    return r;
}

void PosixFileWriter::Remove(const std::string& path) {
    ::unlink(path.c_str());
}

IoResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    PosixFileWriter writer;
    return WriteFileAtomically(path, bytes, writer);
}

IoResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileWriter& w, bool* replaced,
                             FileLock* lock) {
    if (replaced) *replaced = false;
    if (lock) {
        // A file of that name that cannot be locked for another reason (unreadable) is nobody's log.
        IoResult taken = lock->Take(path);
        if (HeldByAnotherCopy(taken)) return taken;
    }
    // A fresh temporary name each time, created exclusively, so that two writers never share one.
    std::string tempPath;
    IoResult r;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(path, ::getpid(), attempt);
        r = w.CreateNew(tempPath, path);
        if (r || r.error.errnum != EEXIST) break;
    }
    if (!r) return NamingTarget(r, path);
    if (r) r = w.Write(bytes);
    if (r) r = w.Sync();
    if (r) r = w.Close();
    // Locked before it has the target's name: no other copy can take the new file in between. A file
    // system that has no locks leaves the file unlocked, as it left the file it replaces.
    FileLock moved;
    if (r && lock) moved.Take(tempPath);
    if (r) r = w.Rename(tempPath, path);
    if (!r) {
        w.Close();
        w.Remove(tempPath);
        return NamingTarget(r, path);
    }
    if (lock) *lock = std::move(moved);  // the replaced file's descriptor goes with its lock
    if (replaced) *replaced = true;
    return NamingTarget(w.SyncFolder(FolderOf(path)), path);
}

int RemoveLeftoverTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> gone;
    while (const dirent* e = ::readdir(dir)) {
        const long pid = TemporaryOwner(e->d_name, base);
        if (pid > 0 && pid != ::getpid() && !ProcessRuns(pid)) gone.push_back(e->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : gone)
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    return removed;
}

FileWriter& RealFiles() {
    thread_local PosixFileWriter writer;
    return writer;
}

IoResult WriteInPlace(const std::string& path, long long offset, std::string_view bytes, FileWriter& w) {
    IoResult r = w.OpenExisting(path, offset);
    if (!r) return r;
    r = w.Write(bytes);
    if (r) r = w.Sync();
    if (r) return w.Close();
    w.Close();
    return r;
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
