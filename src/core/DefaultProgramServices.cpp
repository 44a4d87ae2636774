/*
 * Links the start, settings and data-file steps of the program to a per-user folder on disk.
 * PrepareAppDir creates and seeds that folder and keeps the build profile, which loading and
 * saving settings then pass on; until it has run, both use the current build's profile. Each
 * settings call makes its own short-lived writer and SettingsIo and leaves the work to the free
 * function of the same name. The operations with empty bodies leave the state they are given as it
 * was.
 */
#include <cstdlib>
#include <filesystem>

#include "core/BuildProfile.h"
#include "core/ProgramServices.h"
#include "core/ProgramState.h"
#include "core/SettingsFile.h"
#include "core/WindowPlaces.h"

namespace zob {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFileName = "zobwin126.dat";
constexpr const char* kReferenceFolder = "/usr/share/hamradio-files";

// The per-user data folder: $XDG_DATA_HOME/zobwin, or ~/.local/share/zobwin.
fs::path UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "zobwin";
    // An empty variable counts as unset, as above. With neither set the folder is
    // /tmp/.local/share/zobwin.
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "zobwin";
}

// A file the program asks for in one letter case, found in any.
bool ExistsAnyCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The exact spelling is tried first, so the folder is listed only when that misses. Errors go
    // to ec, and a folder that cannot be opened gives an empty listing and so false.
    if (fs::exists(folder / name, ec)) return true;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string n = e.path().filename().string();
        // Equal lengths keep name[i] inside name in the loop below.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return true;
    }
    return false;
}

}  // namespace

std::string DefaultProgramServices::PrepareAppDir(const BuildProfile& profile) {
    profile_ = &profile;
    fs::path dir = UserDataFolder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A file already there in any letter case, such as CTY.DAT, is kept and gets no second copy
    // beside it. A failed copy is not reported; the file is then simply absent.
    for (const char* name : {"cty.dat", "MASTER.SCP"}) {
        if (ExistsAnyCase(dir, name)) continue;
        fs::copy_file(fs::path(kReferenceFolder) / name, dir / name, ec);
    }
    return dir.string() + "/";
}

bool DefaultProgramServices::LoadSettings(ProgramState& s, Platform& p) {
    PosixFileWriter writer;
    SettingsIo io{p.prompt, writer, nullptr};
    return zob::LoadSettings(s, s.log.AppDir, profile_ ? *profile_ : BuildProfile::Current(), io).io.ok;
}

void DefaultProgramServices::SaveSettings(ProgramState& s, Platform& p, bool captureWindows) {
    PosixFileWriter writer;
    // The io holds only a raw pointer, so places must live until the call returns. It is null when
    // there are no windows to ask, and then captureWindows has no effect.
    std::unique_ptr<WindowPlaces> places = windows_ ? std::make_unique<WindowPlaces>(*windows_) : nullptr;
    SettingsIo io{p.prompt, writer, places.get()};
    zob::SaveSettings(s, captureWindows && places, s.log.AppDir,
                      profile_ ? *profile_ : BuildProfile::Current(), io);
}

void DefaultProgramServices::LoadCountryFile(ProgramState&, Platform&) {}
void DefaultProgramServices::LoadSCPFile(ProgramState&, Platform&) {}
void DefaultProgramServices::LoadCallMatchFile(ProgramState&) {}

void DefaultProgramServices::LoadDataFile(ProgramState& s, Platform& p) {
    if (ExistsAnyCase(s.log.AppDir, kDataFileName)) return;
    p.prompt.ShowMsgBox(
        "Can't find or read startup file zobwin126.dat, and can't proceed without it. Make sure it is in the "
        "same "
        "drive/directory used to start program.",
        MsgButtons::OK, MsgIcon::Critical, "Error Reading Initiation File");
    p.end.EndProgram(1);
}

void DefaultProgramServices::SetUpContestOnLoad(ProgramState&) {}
bool DefaultProgramServices::OpenExistingLog(ProgramState&, Platform&, Int16&) {
    return false;
}
void DefaultProgramServices::RebuildLog(ProgramState&) {}
void DefaultProgramServices::ShowTotals(ProgramState&, LogFormModel&) {}
void DefaultProgramServices::PaintMultWindows(ProgramState&, LogWindows&) {}
void DefaultProgramServices::UpdateQSOStats(ProgramState&, bool) {}
void DefaultProgramServices::StartRadio(ProgramState&, int) {}
void DefaultProgramServices::CloseWinkey(ProgramState&) {}

}  // namespace zob
