// File names that the program asks for in one letter case (ZOBWIN126.DAT, master.scp) are found in
// any case: the delivered files and the Debian package spell them differently.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zob {

// The path of the file in `dir` whose name equals `name` ignoring ASCII letter case; the exact
// spelling wins when both exist. Empty when there is none (or the folder cannot be read).
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& dir,
                                                     const std::string& name);

// The path to open for `name` in `dir`: the file found in any case, else `dir / name` (which then
// fails to open with the system's reason).
std::filesystem::path PathInFolder(const std::filesystem::path& dir, const std::string& name);

}  // namespace zob
