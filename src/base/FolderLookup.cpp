/*
 * Finds a file in a folder by name without regard to letter case. The exact spelling is tried
 * first, and the folder is scanned only when that fails. PathInFolder builds on the search and
 * always yields a path to open.
 */
#include "base/FolderLookup.h"

#include <system_error>

namespace zob {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so bytes of accented letters must match exactly.
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& dir,
                                                     const std::string& name) {
    std::error_code ec;
    std::filesystem::path exact = dir / name;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    std::optional<std::filesystem::path> found;
    // The error_code forms end the scan quietly instead of throwing. Constructing the iterator
    // also resets ec after a failed exact check.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string candidate = it->path().filename().string();
        if (EqualIgnoringCase(candidate, name)) {
            // Several spellings: take the smallest name so that the choice does not depend on the
            // order in which the folder lists them.
            if (!found || candidate < found->filename().string()) found = it->path();
        }
    }
    return found;
}

std::filesystem::path PathInFolder(const std::filesystem::path& dir, const std::string& name) {
    if (auto p = FindFileAnyCase(dir, name)) return *p;
    return dir / name;
}

}  // namespace zob
