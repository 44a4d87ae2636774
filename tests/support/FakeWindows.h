// Recording stand-ins for the windows and services of the start, the loader and the File menu, and a
// fixture that wires them to a fresh state in a temporary program folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/PartlyAttachedServices.h"
#include "support/PlainToolWindow.h"
#include "state/AppContext.h"
#include "state/FixedTables.h"
#include "base/FolderLookup.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "state/LogFormModel.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob::test {

class FakeMainWindow : public MainWindowView {
  public:
    LogFormModel model;
    bool visible = false;
    bool enabled = true;
    bool waitCursor = false;
    bool active = false;
    int renders = 0, shows = 0, activations = 0, callFieldFocus = 0, entryBoxEmptied = 0;
    std::vector<TwipRect> applied;

    LogFormModel& Model() override { return model; }
    void Render() override { ++renders; }
    void ApplyGeometry() override { applied.push_back({model.Left, model.Top, model.Width, model.Height}); }
    void CaptureGeometry() override {}
    void Show() override {
        visible = true;
        ++shows;
    }
    bool IsVisible() const override { return visible; }
    bool IsEnabled() const override { return enabled; }
    bool IsActive() const override { return active; }
    void Activate() override { ++activations; }
    void FocusCallField() override { ++callFieldFocus; }
    void EmptyEntryBox() override { ++entryBoxEmptied; }
    void SetWaitCursor(bool wait) override { waitCursor = wait; }
};

class FakeProgress : public ProgressWindow {
  public:
    std::string label1, label2;
    int height = 0, lastNumber = -1, numbers = 0;
    bool visible = false;
    int charWidth = 100;  // twips per character, for the caption shortening
    void SetHeight(int twips) override { height = twips; }
    void SetLabels(const std::string& a, const std::string& b) override {
        label1 = a;
        label2 = b;
    }
    int Label1Width(const std::string& caption) override {
        return static_cast<int>(caption.size()) * charWidth;
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void ShowEntryNumber(int n) override {
        lastNumber = n;
        ++numbers;
    }
};

// The contest dialog answered by a function of the test; no function cancels.
class ScriptedContestDialog : public ContestDialog {
  public:
    std::function<void(ProgramState&)> choose;
    int shown = 0;
    void ShowModal(ProgramState& s) override {
        ++shown;
        s.log.LogChoiceCancelled = false;
        if (choose)
            choose(s);
        else
            s.log.LogChoiceCancelled = true;
    }
};

// The preferences dialog as a counter of its openings.
class RecordingSetupDialog : public SetupDialog {
  public:
    int shown = 0;
    void ShowModal(AppContext&) override { ++shown; }
};

// The program's services with the settings held in memory and the files found in the program folder.
class FakeServices : public PartlyAttachedServices {
  public:
    std::string appDir;
    bool settingsReadable = true;
    int settingsSaves = 0;
    std::vector<std::string> calls;  // names of the later phases called, in order
    std::vector<int> radiosStarted;
    int winkeyOpens = 0, winkeyCloses = 0, viewlogResizes = 0, statsUpdates = 0;
    // Opening an existing log; unset, the program's own phase runs.
    std::function<bool(ProgramState&, Platform&, Int16&)> openExisting;
    // The writer of every file; unset, the real one.
    FileWriter* files = nullptr;

    FileWriter& Files() override { return files ? *files : DefaultProgramServices::Files(); }

    std::string PrepareAppDir(const BuildProfile&) override { return appDir; }
    bool LoadSettings(ProgramState&, Platform&) override { return settingsReadable; }
    // The reference files are left out; their readers have tests of their own.
    void LoadCountryFile(ProgramState&, Platform&) override {}
    void LoadSCPFile(ProgramState&, Platform&) override {}
    // A delivered data file counts as read; a missing one takes the real reader's message and end.
    void LoadDataFile(ProgramState& s, Platform& p) override {
        if (!FindFileAnyCase(s.log.AppDir, "zobwin126.dat")) DefaultProgramServices::LoadDataFile(s, p);
    }
    void SaveSettings(ProgramState&, Platform&, bool) override { ++settingsSaves; }
    // With realLoad the loader's phases run for real (set-up, rebuild, totals); they are recorded either way.
    bool realLoad = false;
    void SetUpContestOnLoad(ProgramState& s) override {
        calls.push_back("SetUpContestOnLoad");
        if (realLoad) DefaultProgramServices::SetUpContestOnLoad(s);
    }
    void RebuildLog(ProgramState& s) override {
        calls.push_back("RebuildLog");
        if (realLoad) DefaultProgramServices::RebuildLog(s);
    }
    void ShowTotals(ProgramState& s, LogFormModel& form) override {
        calls.push_back("ShowTotals");
        if (realLoad) DefaultProgramServices::ShowTotals(s, form);
    }
    void PaintMultWindows(ProgramState& s, LogWindows& w) override {
        calls.push_back("PaintMultWindows");
        DefaultProgramServices::PaintMultWindows(s, w);
    }
    void StartActiveRadios(ProgramState& s) override {
        for (int radio = 1; radio <= 2; ++radio)
            if (s.radio.RadioActive[radio]) radiosStarted.push_back(radio);
    }
    bool OpenExistingLog(ProgramState& s, Platform& p, Int16& recentChoice) override {
        return openExisting ? openExisting(s, p, recentChoice)
                            : DefaultProgramServices::OpenExistingLog(s, p, recentChoice);
    }
    void UpdateQSOStats(ProgramState&, bool toNow) override {
        if (toNow) ++statsUpdates;
    }
    void ViewlogFormResize(ProgramState&, LogWindows&) override { ++viewlogResizes; }
    void OpenWinkey(ProgramState& s, Platform&) override {
        ++winkeyOpens;
        s.keyer.WinkeyPortOpen = true;
    }
    void CloseWinkey(ProgramState& s) override {
        ++winkeyCloses;
        s.keyer.WinkeyPortOpen = false;
    }
};

// A fresh program in a temporary program folder, with recording windows and scripted prompts.
struct AppFixture {
    TempDir dir;
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    FakeMainWindow logForm;
    PlainToolWindow viewMult{"ViewMult"}, qsoStats{"QSOStats"}, viewlog{"Viewlog"}, mvcty{"MVCTY"},
        viewMac{"ViewMac"}, audio{"Audio"}, viewZnCty{"ViewZnCty"}, partial{"Partial"},
        usve{"ViewARRLUSVEMults"};
    FakeProgress bkgdForm;
    ScriptedContestDialog contestDialog;
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
    FakeServices services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    RecordingSetupDialog setupDialog;

    AppFixture() {
        windows.Setup = &setupDialog;
        services.appDir = dir.Path().string() + "/";
        state->log.AppDir = services.appDir;
        state->log.BackupFileName = "!temp%!!.zbb";
        FillBandNames(*state);
        FillBandModeIndexes(*state);
    }
    std::string WorkingFile() const { return app.WorkingFilePath(); }
};

}  // namespace zob::test
