// The windows of the start, the reset and the loader as quiet stand-ins that draw nothing: for the
// benchmarks and the fuzz target, which time or shake the logic behind the windows, not the windows.
#pragma once

#include <string>

#include "support/PlainToolWindow.h"
#include "state/LogWindows.h"
#include "state/ProgramState.h"
#include "state/LogFormModel.h"

namespace zob {

class QuietMainWindow : public MainWindowView {
  public:
    LogFormModel model;
    LogFormModel& Model() override { return model; }
    void Render() override {}
    void ApplyGeometry() override {}
    void CaptureGeometry() override {}
    void Show() override {}
    bool IsVisible() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool IsActive() const override { return false; }
    void Activate() override {}
    void FocusCallField() override {}
    void EmptyEntryBox() override {}
    void SetWaitCursor(bool) override {}
};

class QuietProgress : public ProgressWindow {
  public:
    int last = 0;  // the last entry number shown
    void SetHeight(int) override {}
    void SetLabels(const std::string&, const std::string&) override {}
    int Label1Width(const std::string& caption) override { return static_cast<int>(caption.size()) * 90; }
    void Show() override {}
    void Hide() override {}
    void ShowEntryNumber(int n) override { last = n; }
};

// A new log is never chosen: the dialog answers Cancel.
class CancellingContestDialog : public ContestDialog {
  public:
    void ShowModal(ProgramState& s) override { s.log.LogChoiceCancelled = true; }
};

// Every window of LogWindows, quiet.
struct QuietLogWindows {
    QuietMainWindow logForm;
    PlainToolWindow viewMult{"ViewMult"}, qsoStats{"QSOStats"}, viewlog{"Viewlog"}, mvcty{"MVCTY"},
        viewMac{"ViewMac"}, audio{"Audio"}, viewZnCty{"ViewZnCty"}, partial{"Partial"},
        usve{"ViewARRLUSVEMults"};
    QuietProgress bkgdForm;
    CancellingContestDialog contestDialog;
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
};

}  // namespace zob
