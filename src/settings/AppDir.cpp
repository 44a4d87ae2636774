/*
 * Works out where the program keeps its working files and where its delivered data lies, and fills
 * the working folder with what it lacks. SeedAppDir takes the folders as arguments, so the lookups
 * come first: ExecutableDir feeds ProgramDataDir, whose result can serve as the source. Files
 * already in place are left as they are, so seeding can be repeated at each start.
 */
#include "settings/AppDir.h"

#include <cstdlib>
#include <system_error>

#include "base/FolderLookup.h"

#ifndef ZOB_SOURCE_DATA_DIR
#define ZOB_SOURCE_DATA_DIR ""
#endif

namespace zob {

namespace {

struct DeliveredFile {
    const char* name;
    // Picks the source folder: true takes the file from hamradioDir, false from dataDir.
    bool fromHamradioFiles;
};

const DeliveredFile Delivered[] = {
    {"zobwin126.dat", false}, {"zobwin129.ini", false}, {"zobwin125.ini", false}, {"cwtone1.wav", false},
    {"cty.dat", true},        {"MASTER.SCP", true},
};

// The help pages, delivered in one folder and seeded as the help folder of each build.
constexpr const char* kDeliveredHelpFolder = "help";
const char* const HelpFolders[] = {"zobwin130Help", "zobwin127Help"};

// Copies each file of `from` that `to` lacks; `to` is created when needed.
void SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to, SeedResult& r) {
    std::error_code ec;
    // A missing source folder is not an error: nothing is copied and the result stays as it was.
    if (!std::filesystem::is_directory(from, ec)) return;
    std::filesystem::create_directories(to, ec);
    for (const auto& e : std::filesystem::directory_iterator(from, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const auto target = to / e.path().filename();
        std::error_code cec;
        // copy_file returns false for a target that exists, so the list holds only files really
        // copied. The folder name goes in front, because the same page is copied to more than one
        // help folder.
        if (std::filesystem::copy_file(e.path(), target, std::filesystem::copy_options::skip_existing, cec))
            r.copied.push_back((to.filename() / e.path().filename()).string());
    }
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, and a string must not be built from null; unset and
    // empty look alike to callers.
    return v ? std::string(v) : std::string();
}

}  // namespace

std::filesystem::path DefaultAppDir() {
    std::string xdg = Env("XDG_DATA_HOME");
    // A relative path is passed over, as it would depend on the current directory. "/srv/data"
    // gives "/srv/data/zobwin".
    if (!xdg.empty() && xdg[0] == '/') return std::filesystem::path(xdg) / "zobwin";
    return std::filesystem::path(Env("HOME")) / ".local" / "share" / "zobwin";
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path tells ProgramDataDir to skip the installed folder.
    if (ec) return {};
    return exe.parent_path();
}

std::filesystem::path ProgramDataDir(const std::filesystem::path& exeDir) {
    std::string env = Env("ZOB_DATA_DIR");
    // The variable wins without a check that the folder exists. Next comes the installed folder,
    // where "/usr/bin" leads to "/usr/share/zobwin", and last the path set at build time.
    if (!env.empty()) return env;
    std::error_code ec;
    if (!exeDir.empty()) {
        auto installed = (exeDir / ".." / "share" / "zobwin").lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return ZOB_SOURCE_DATA_DIR;
}

SeedResult SeedAppDir(const std::filesystem::path& dir, const std::filesystem::path& dataDir,
                      const std::filesystem::path& hamradioDir) {
    SeedResult r;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself is tested, because create_directories also returns false when it was
    // already there.
    if (!std::filesystem::is_directory(dir, ec)) {
        r.ok = false;
        r.error = "cannot create " + dir.string() + (ec ? ": " + ec.message() : "");
        return r;
    }
    for (const auto& f : Delivered) {
        // Letter case is ignored, so a "CTY.DAT" already in place counts as "cty.dat" and no
        // second copy appears beside it.
        if (FindFileAnyCase(dir, f.name)) continue;
        auto source = FindFileAnyCase(f.fromHamradioFiles ? hamradioDir : dataDir, f.name);
        // A file that was not delivered is passed over, and `ok` stays true.
        if (!source) continue;
        // Copied under its own name, so that the file keeps the spelling it was delivered with.
        auto target = dir / source->filename();
        std::error_code cec;
        if (std::filesystem::copy_file(*source, target, std::filesystem::copy_options::skip_existing, cec))
            r.copied.push_back(source->filename().string());
    }
    for (const char* help : HelpFolders) SeedFolder(dataDir / kDeliveredHelpFolder, dir / help, r);
    return r;
}

std::string AppDirText(const std::filesystem::path& dir) {
    std::string s = dir.string();
    // The text ends in one slash, so a file name can be appended directly: "/srv/zob" becomes
    // "/srv/zob/", and a slash already there is not doubled.
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

}  // namespace zob
