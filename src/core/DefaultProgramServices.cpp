#include <cstdlib>
#include <filesystem>

#include "core/BuildProfile.h"
#include "core/ProgramServices.h"
#include "core/ProgramState.h"

namespace zob {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFileName = "zobwin126.dat";
constexpr const char* kReferenceFolder = "/usr/share/hamradio-files";

// The per-user data folder: $XDG_DATA_HOME/zobwin, or ~/.local/share/zobwin.
fs::path UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "zobwin";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "zobwin";
}

// A file the program asks for in one letter case, found in any.
bool ExistsAnyCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return true;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string n = e.path().filename().string();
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
    settingsFileName = profile.SettingsFileName;
    fs::path dir = UserDataFolder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const char* name : {"cty.dat", "MASTER.SCP"}) {
        if (ExistsAnyCase(dir, name)) continue;
        fs::copy_file(fs::path(kReferenceFolder) / name, dir / name, ec);
    }
    return dir.string() + "/";
}

bool DefaultProgramServices::LoadSettings(ProgramState& s, Platform&) {
    return ExistsAnyCase(s.log.AppDir, settingsFileName);
}

void DefaultProgramServices::SaveSettings(ProgramState&, Platform&, bool) {}
void DefaultProgramServices::ValidateTimingMethod(ProgramState&) {}
void DefaultProgramServices::CompleteRadioSettings(ProgramState&) {}
void DefaultProgramServices::SetRepeatIntervals(ProgramState&, Int16, Int16) {}
TwipRect DefaultProgramServices::SavedWindow(const ProgramState&, int, int) {
    return {};
}
LogFormInputs DefaultProgramServices::FormInputs(const ProgramState&) {
    return {};
}
std::string DefaultProgramServices::OpenFilePath(const ProgramState&) {
    return {};
}
void DefaultProgramServices::RememberSavedLog(ProgramState&, const std::string&) {}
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
