// The operations of the settings file, the reference files and the later phases of the log loader
// that the start procedure, the loader and the File menu call, gathered behind one interface. The
// program uses DefaultProgramServices; tests override single operations to observe or script them.
#pragma once

#include <array>
#include <string>

#include "core/LogWindows.h"
#include "core/Types.h"
#include "mainwindow/LogFormModel.h"
#include "platform/Platform.h"

namespace zob {

struct ProgramState;
struct BuildProfile;

class ProgramServices {
  public:
    virtual ~ProgramServices() = default;

    // The per-user program folder, created and seeded with the delivered files it lacks. Ends with "/".
    virtual std::string PrepareAppDir(const BuildProfile& profile) = 0;

    // Settings file. LoadSettings returns false when the file is missing or cannot be read.
    virtual bool LoadSettings(ProgramState& s, Platform& p) = 0;
    virtual void SaveSettings(ProgramState& s, Platform& p, bool captureWindows) = 0;
    // Settings the start procedure completes and the windows read.
    virtual void ValidateTimingMethod(ProgramState& s) = 0;
    virtual void CompleteRadioSettings(ProgramState& s) = 0;
    virtual void SetRepeatIntervals(ProgramState& s, Int16 cw, Int16 ssb) = 0;
    virtual TwipRect SavedWindow(const ProgramState& s, int contestType, int window) = 0;
    // What the main window's load routine reads of the settings.
    virtual LogFormInputs FormInputs(const ProgramState& s) = 0;
    virtual std::string OpenFilePath(const ProgramState& s) = 0;
    // After Save As: the path heads the recent list unless it already does; its folder is remembered.
    virtual void RememberSavedLog(ProgramState& s, const std::string& path) = 0;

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
    // The rebuild pass over the records read, up to its last entry.
    virtual void RebuildLog(ProgramState& s) = 0;
    // Totals and score labels.
    virtual void ShowTotals(ProgramState& s, LogFormModel& form) = 0;
    // The multiplier windows painted for the contest.
    virtual void PaintMultWindows(ProgramState& s, LogWindows& w) = 0;
    virtual void UpdateQSOStats(ProgramState& s, bool toNow) = 0;

    // Devices of the main window.
    virtual void StartRadio(ProgramState& s, int radio) = 0;
    virtual void CloseWinkey(ProgramState& s) = 0;
};

// What the program runs with: the pieces that exist, and quiet stand-ins for those still to come.
class DefaultProgramServices : public ProgramServices {
  public:
    std::string PrepareAppDir(const BuildProfile& profile) override;
    bool LoadSettings(ProgramState& s, Platform& p) override;
    void SaveSettings(ProgramState& s, Platform& p, bool captureWindows) override;
    void ValidateTimingMethod(ProgramState& s) override;
    void CompleteRadioSettings(ProgramState& s) override;
    void SetRepeatIntervals(ProgramState& s, Int16 cw, Int16 ssb) override;
    TwipRect SavedWindow(const ProgramState& s, int contestType, int window) override;
    LogFormInputs FormInputs(const ProgramState& s) override;
    std::string OpenFilePath(const ProgramState& s) override;
    void RememberSavedLog(ProgramState& s, const std::string& path) override;
    void LoadCountryFile(ProgramState& s, Platform& p) override;
    void LoadSCPFile(ProgramState& s, Platform& p) override;
    void LoadCallMatchFile(ProgramState& s) override;
    void LoadDataFile(ProgramState& s, Platform& p) override;
    void SetUpContestOnLoad(ProgramState& s) override;
    bool OpenExistingLog(ProgramState& s, Platform& p, Int16& recentChoice) override;
    void RebuildLog(ProgramState& s) override;
    void ShowTotals(ProgramState& s, LogFormModel& form) override;
    void PaintMultWindows(ProgramState& s, LogWindows& w) override;
    void UpdateQSOStats(ProgramState& s, bool toNow) override;
    void StartRadio(ProgramState& s, int radio) override;
    void CloseWinkey(ProgramState& s) override;

    // Settings file name of the build, set by PrepareAppDir.
    std::string settingsFileName;
};

}  // namespace zob
