/*
 * Carries out the program's services by passing each call to the free function or attached part
 * that does the work. It starts with no windows, clock, radios or keyer link: Attach supplies them
 * once they are built, and until then the calls that need them do nothing or run without a window.
 * PrepareAppDir comes before the settings calls, because it notes the build profile they use. The
 * log, score and settings stay in the ProgramState handed to each call.
 */
#include <filesystem>
#include <memory>

#include "base/Required.h"
#include "settings/AppDir.h"
#include "state/BuildProfile.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "contests/ContestSetup.h"
#include "app/LogOpener.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"
#include "settings/SettingsFile.h"
#include "settings/WindowPlaces.h"
#include "refdata/SCPList.h"
#include "sending/RecordedCalls.h"
#include "app/LoadRebuild.h"
#include "app/LogLoader.h"
#include "app/LogReload.h"
#include "state/LogFormModel.h"
#include "views/QSOStatsModel.h"
#include "views/ViewlogModel.h"

namespace zob {

namespace fs = std::filesystem;

// In the initialisers the name in brackets is the parameter, not the member. The parts come by
// reference and so cannot be null; the two functions could be empty, which is why they go through
// Required.
ProgramParts::ProgramParts(LogWindows& windows, QSOStatsSurface& qsoStats, Clock& clock, ViewlogModel& viewlog,
                           MultWindowStage& multStage, RadioControl& radios, std::function<void()> openWinkey,
                           std::function<void()> closeWinkey)
    : windows(windows),
      qsoStats(qsoStats),
      clock(clock),
      viewlog(viewlog),
      multStage(multStage),
      radios(radios),
      openWinkey(Required(std::move(openWinkey), "the keyer chip's open")),
      closeWinkey(Required(std::move(closeWinkey), "the keyer chip's close")) {}

// Hands on the addresses of the parts, not copies, so the parts must live as long as these
// services use them.
void DefaultProgramServices::Attach(const ProgramParts& parts) {
    SetWindows(&parts.windows);
    SetQSOStats(&parts.qsoStats, &parts.clock);
    SetViewlog(&parts.viewlog);
    SetMultWindowStage(&parts.multStage);
    SetRadios(&parts.radios);
    SetWinkey(parts.openWinkey, parts.closeWinkey);
}

// Keeps only the address of the profile, which must therefore outlive these services.
std::string DefaultProgramServices::PrepareAppDir(const BuildProfile& profile) {
    profile_ = &profile;
    fs::path dir = DefaultAppDir();
    // A folder that cannot be made or seeded shows up as the missing settings or data file next.
    SeedAppDir(dir, ProgramDataDir(ExecutableDir()));
    // The folder is returned, not stored here: loading and saving settings take it from
    // s.log.AppDir.
    return AppDirText(dir);
}

// Without an earlier PrepareAppDir the current build's profile is used.
bool DefaultProgramServices::LoadSettings(ProgramState& s, Platform& p) {
    SettingsIo io{p.prompt, Files(), nullptr};
    // The zob:: is needed here and below: inside the class the bare name finds the member, which
    // hides the free function.
    return zob::LoadSettings(s, s.log.AppDir, profile_ ? *profile_ : BuildProfile::Current(), io).io.ok;
}

void DefaultProgramServices::SaveSettings(ProgramState& s, Platform& p, bool captureWindows) {
    // io holds a bare pointer to places, so places must stay alive until the save returns.
    std::unique_ptr<WindowPlaces> places = windows_ ? std::make_unique<WindowPlaces>(*windows_) : nullptr;
    SettingsIo io{p.prompt, Files(), places.get()};
    // The windows are read only for the contest they were placed for.
    const bool placed = s.win.WindowsPlacedFor == s.contest.ContestType;
    // For example, windows placed for contest 5 are not read once contest 1 is set; the settings
    // are still saved.
    zob::SaveSettings(s, captureWindows && places && placed, s.log.AppDir,
                      profile_ ? *profile_ : BuildProfile::Current(), io);
}

void DefaultProgramServices::LoadCountryFile(ProgramState& s, Platform& p) {
    zob::LoadCountryFile(s, p.prompt);
}
void DefaultProgramServices::LoadSCPFile(ProgramState& s, Platform& p) {
    zob::LoadSCPFile(s, p.prompt);
}
void DefaultProgramServices::LoadCallMatchFile(ProgramState& s) {
    zob::LoadCallMatchFile(s);
}

void DefaultProgramServices::LoadDataFile(ProgramState& s, Platform& p) {
    zob::LoadDataFile(s, p);
}

void DefaultProgramServices::SetUpContestOnLoad(ProgramState& s) {
    SetupContestOnLoad(s);
}

bool DefaultProgramServices::OpenExistingLog(ProgramState& s, Platform& p, Int16& recentChoice) {
    // Passes itself along so that the opener can call back into these services; windows_ is null
    // before Attach.
    return zob::OpenExistingLog(s, p, *this, windows_, recentChoice);
}

bool DefaultProgramServices::ChooseLogToOpen(ProgramState& s, Platform& p, const std::string& recentPath) {
    return zob::ChooseLogToOpen(s, p, *this, recentPath);
}

// With no windows attached the rebuild runs the same but shows no progress. It leaves TotalMults
// to ShowTotals, which must come after it.
void DefaultProgramServices::RebuildLog(ProgramState& s) {
    zob::RebuildLog(s, windows_ ? &windows_->BkgdForm : nullptr);
}

// Besides writing the two captions this finishes the rebuild and stores TotalMults; with an
// unknown contest type it changes nothing.
void DefaultProgramServices::ShowTotals(ProgramState& s, LogFormModel& form) {
    ComputeTotals(s, form.ScoreLabel.caption, form.MultsLabel.caption);
}
void DefaultProgramServices::PaintMultWindows(ProgramState& s, LogWindows& w) {
    if (multStage_) multStage_->PaintAfterLoad(s, w);
}
void DefaultProgramServices::UpdateQSOStats(ProgramState& s, bool toNow) {
    if (qsoStats_ && clock_) RefreshQSOStats(s, toNow, *clock_, *qsoStats_);
}
void DefaultProgramServices::StartActiveRadios(ProgramState&) {
    if (radios_) radios_->StartActiveRadios();
}
void DefaultProgramServices::CloseWinkey(ProgramState&) {
    if (closeWinkey_) closeWinkey_();
}
void DefaultProgramServices::ViewlogFormResize(ProgramState&, LogWindows&) {
    // Passes the window its own present height and width, so the resize work runs again at an
    // unchanged size.
    if (viewlog_) viewlog_->Resize(viewlog_->Height(), viewlog_->Width());
}
void DefaultProgramServices::OpenWinkey(ProgramState&, Platform&) {
    if (openWinkey_) openWinkey_();
}

void DefaultProgramServices::LoadLog(AppContext& app, Int16& RecentChoice) {
    zob::LoadLog(app, RecentChoice);
}

bool DefaultProgramServices::ReloadLogSilently(AppContext& app) {
    return zob::ReloadLogSilently(app);
}

}  // namespace zob
