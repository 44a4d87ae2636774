// The operations of the settings file, the reference files and the later phases of the log loader
// that the start procedure, the loader and the File menu call, gathered behind one interface. The
// program uses DefaultProgramServices; tests override single operations to observe or script them.
#pragma once

#include <functional>
#include <string>

#include "state/LogWindows.h"
#include "state/RadioControl.h"
#include "base/AtomicFile.h"
#include "base/Types.h"
#include "platform/Platform.h"

namespace zob {

struct ProgramState;
struct BuildProfile;
struct AppContext;
class LogFormModel;
class QSOStatsSurface;
class ViewlogModel;

class ProgramServices {
  public:
    virtual ~ProgramServices() = default;

    // The writer of every file the program writes: logs, copies, conversions, settings, lists. Tests
    // put in one that fails.
    virtual FileWriter& Files() = 0;

    // The per-user program folder, created and seeded with the delivered files it lacks. Ends with "/".
    virtual std::string PrepareAppDir(const BuildProfile& profile) = 0;

    // Settings file. LoadSettings returns false when the file is missing or cannot be read. A save with
    // captureWindows first takes the current contest's window places from the windows.
    virtual bool LoadSettings(ProgramState& s, Platform& p) = 0;
    virtual void SaveSettings(ProgramState& s, Platform& p, bool captureWindows) = 0;

    // Reference files, read once at start. LoadDataFile ends the program when the file cannot be read.
    virtual void LoadCountryFile(ProgramState& s, Platform& p) = 0;
    virtual void LoadSCPFile(ProgramState& s, Platform& p) = 0;
    virtual void LoadCallMatchFile(ProgramState& s) = 0;
    virtual void LoadDataFile(ProgramState& s, Platform& p) = 0;

    // Phases of the log loader built with opening logs and the views.
    // Per-contest set-up: off-time threshold, partial-check selection, multiplier tables.
    virtual void SetUpContestOnLoad(ProgramState& s) = 0;
    // An existing log: chooses the file where needed, reads and checks its header, sets the contest.
    // False when the choice was cancelled (LogChoiceCancelled set).
    virtual bool OpenExistingLog(ProgramState& s, Platform& p, Int16& recentChoice) = 0;
    // File/Open's choice, made before the open log is closed: the recent list's entry at `recentPath`,
    // or the dialog when it is empty, checked as a log this program can read and then remembered as the
    // recent list's first entry (settings saved). False when cancelled or refused (its message shown),
    // nothing changed.
    virtual bool ChooseLogToOpen(ProgramState& s, Platform& p, const std::string& recentPath) = 0;
    // The rebuild pass over the records read, up to its last entry.
    virtual void RebuildLog(ProgramState& s) = 0;
    // Totals and score labels.
    virtual void ShowTotals(ProgramState& s, LogFormModel& form) = 0;
    // The multiplier windows painted for the contest.
    virtual void PaintMultWindows(ProgramState& s, LogWindows& w) = 0;
    virtual void UpdateQSOStats(ProgramState& s, bool toNow) = 0;
    // The log browser recomputes its page and redraws it (after it was shown).
    virtual void ViewlogFormResize(ProgramState& s, LogWindows& w) = 0;

    // Devices of the main window.
    // After New and Open: the radios marked active start again.
    virtual void StartActiveRadios(ProgramState& s) = 0;
    virtual void CloseWinkey(ProgramState& s) = 0;
    virtual void OpenWinkey(ProgramState& s, Platform& p) = 0;

    // The log loader (app/LogLoader.h), for the File menu: a new log, an opened one or the recent
    // list's choice becomes the current log.
    virtual void LoadLog(AppContext& app, Int16& RecentChoice) = 0;
    // The silent reload of the open log after an edit or a kill (app/LogReload.h).
    virtual bool ReloadLogSilently(AppContext& app) = 0;
};

// The closing window stage of a load: the multiplier windows laid out and painted for the contest.
// The views provide it; without one the stage paints nothing.
class MultWindowStage {
  public:
    virtual ~MultWindowStage() = default;
    virtual void PaintAfterLoad(ProgramState& s, LogWindows& w) = 0;
};

// The parts of the program the services reach once the windows, the radios and the keyer chip are
// made: given whole, the keyer chip's hooks checked when given.
struct ProgramParts {
    ProgramParts(LogWindows& windows, QSOStatsSurface& qsoStats, Clock& clock, ViewlogModel& viewlog,
                 MultWindowStage& multStage, RadioControl& radios, std::function<void()> openWinkey,
                 std::function<void()> closeWinkey);
    LogWindows& windows;
    QSOStatsSurface& qsoStats;
    Clock& clock;
    ViewlogModel& viewlog;
    MultWindowStage& multStage;
    RadioControl& radios;
    std::function<void()> openWinkey, closeWinkey;
};

// What the program runs with.
class DefaultProgramServices : public ProgramServices {
  public:
    FileWriter& Files() override { return RealFiles(); }
    std::string PrepareAppDir(const BuildProfile& profile) override;
    bool LoadSettings(ProgramState& s, Platform& p) override;
    void SaveSettings(ProgramState& s, Platform& p, bool captureWindows) override;
    void LoadCountryFile(ProgramState& s, Platform& p) override;
    void LoadSCPFile(ProgramState& s, Platform& p) override;
    void LoadCallMatchFile(ProgramState& s) override;
    void LoadDataFile(ProgramState& s, Platform& p) override;
    void SetUpContestOnLoad(ProgramState& s) override;
    bool OpenExistingLog(ProgramState& s, Platform& p, Int16& recentChoice) override;
    bool ChooseLogToOpen(ProgramState& s, Platform& p, const std::string& recentPath) override;
    void RebuildLog(ProgramState& s) override;
    void ShowTotals(ProgramState& s, LogFormModel& form) override;
    void PaintMultWindows(ProgramState& s, LogWindows& w) override;
    void UpdateQSOStats(ProgramState& s, bool toNow) override;
    void ViewlogFormResize(ProgramState& s, LogWindows& w) override;
    void StartActiveRadios(ProgramState& s) override;
    void CloseWinkey(ProgramState& s) override;
    void OpenWinkey(ProgramState& s, Platform& p) override;
    void LoadLog(AppContext& app, Int16& RecentChoice) override;
    bool ReloadLogSilently(AppContext& app) override;

    // The program's parts, once it has made them. Before that a save records no window places.
    void Attach(const ProgramParts& parts);

  protected:
    // Single parts, for tests that assemble only some of the program.
    // The windows whose places a save with capture records.
    void SetWindows(LogWindows* windows) { windows_ = windows; }
    // The log browser that ViewlogFormResize lays out; none: nothing to lay out.
    void SetViewlog(ViewlogModel* viewlog) { viewlog_ = viewlog; }
    // The statistics window the updates fill and the clock they read; none: updates do nothing.
    void SetQSOStats(QSOStatsSurface* window, Clock* clock) {
        qsoStats_ = window;
        clock_ = clock;
    }
    void SetRadios(RadioControl* radios) { radios_ = radios; }
    void SetMultWindowStage(MultWindowStage* stage) { multStage_ = stage; }
    // The keyer chip's open and close (the Winkey menu, File/Exit); none: they do nothing.
    void SetWinkey(std::function<void()> open, std::function<void()> close) {
        openWinkey_ = std::move(open);
        closeWinkey_ = std::move(close);
    }

  private:
    const BuildProfile* profile_ = nullptr;  // set by PrepareAppDir
    LogWindows* windows_ = nullptr;
    QSOStatsSurface* qsoStats_ = nullptr;
    Clock* clock_ = nullptr;
    ViewlogModel* viewlog_ = nullptr;
    RadioControl* radios_ = nullptr;
    MultWindowStage* multStage_ = nullptr;
    std::function<void()> openWinkey_, closeWinkey_;
};

}  // namespace zob
