/*
 * Brings log paths to one comparable form and uses it to move a log to the head of the four-place
 * recent list without duplicates.
 */
#include "settings/RecentFiles.h"

#include <filesystem>
#include <vector>

namespace zob {

std::string NormalLogPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // With no absolute path to be had, the text is tidied without touching the disk.
    if (ec) return fs::path(path).lexically_normal().string();
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

void PutFirstInRecentFiles(Arr<std::string, 1, 4>& recent, const std::string& path) {
    const std::string first = NormalLogPath(path);
    // `seen` starts with the new path, so its old entry is dropped as a repeat. `kept` can reach
    // five entries; the last loop copies four.
    std::vector<std::string> kept{first}, seen{first};
    for (int k = 1; k <= 4; ++k) {
        if (recent[k].empty()) continue;
        const std::string normal = NormalLogPath(recent[k]);
        bool twice = false;
        for (const std::string& s : seen) twice = twice || s == normal;
        if (twice) continue;
        seen.push_back(normal);
        kept.push_back(recent[k]);
    }
    for (int k = 1; k <= 4; ++k)
        recent[k] = static_cast<std::size_t>(k) <= kept.size() ? kept[static_cast<std::size_t>(k) - 1]
                                                               : std::string();
}

}  // namespace zob
