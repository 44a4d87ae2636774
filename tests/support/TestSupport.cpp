/*
 * Scoped objects change the process or the disk in their constructor and undo it in their
 * destructor; the free functions move whole files as bytes and throw when a file cannot be opened.
 */
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zob::test {

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit r{};
    if (::getrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("getrlimit failed");
    oldSoft_ = r.rlim_cur;
    // Ignored before the limit drops, so no write meets the signal's default action, which ends
    // the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit moves: the hard one stays as read, so the destructor can raise the soft
    // one again without privileges.
    r.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
    rlimit r{};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, oldHandler_);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zobtest-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so tmpl then holds the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // With ec a failed removal is not thrown, which in a destructor would terminate the program.
    std::filesystem::remove_all(path_, ec);
}

std::string FixturePath(const std::string& name) { return std::string(ZOB_FIXTURES) + "/" + name; }

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    // An empty file sets only ss's failbit, and the result is "".
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::filesystem::path TestOutputDir() {
    std::filesystem::path p(ZOB_TEST_OUTPUT);
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace zob::test
