// AppDir, the program's own folder for settings, reference data, the working log and its crash
// copies: the per-user data folder. On first start it is created and seeded with the delivered files
// that it lacks. No Qt here; the folder is the one QStandardPaths::AppDataLocation gives for the
// application name "zobwin" with no organisation.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zob {

inline constexpr const char* HamradioFilesDir = "/usr/share/hamradio-files";

// $XDG_DATA_HOME/zobwin when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/zobwin.
std::filesystem::path DefaultAppDir();

// The program's delivered-data folder: $ZOB_DATA_DIR when set, else <exe dir>/../share/zobwin when
// present, else the source tree's data/ (ZOB_SOURCE_DATA_DIR). `exeDir` is the folder of the running
// program; empty to skip that candidate.
std::filesystem::path ProgramDataDir(const std::filesystem::path& exeDir);
// The folder of the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path ExecutableDir();

struct SeedResult {
    bool ok = true;                   // the folder exists (created when needed)
    std::string error;                // why not
    std::vector<std::string> copied;  // names of the files copied in
};

// Creates `dir` when missing and copies in each delivered file it lacks (looked for in any letter
// case on both sides): zobwin126.dat, zobwin129.ini and zobwin125.ini from `dataDir` when present
// there, and cty.dat and MASTER.SCP from `hamradioDir`; the help pages of `dataDir`/help go into the
// help folder of each build (zobwin130Help, zobwin127Help). Files already in `dir` are never replaced.
SeedResult SeedAppDir(const std::filesystem::path& dir, const std::filesystem::path& dataDir,
                      const std::filesystem::path& hamradioDir = HamradioFilesDir);

// The path as AppDir holds it: with a trailing "/".
std::string AppDirText(const std::filesystem::path& dir);

}  // namespace zob
