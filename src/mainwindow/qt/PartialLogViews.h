// The tool windows the entry box and the commit refresh: the partial-check window searches and shows,
// the multiplier windows paint through MultViews, the log browser moves to its last page.
#pragma once

#include <string>

#include "views/MultViews.h"
#include "views/qt/Partial.h"
#include "views/qt/Viewlog.h"

namespace zob {

class PartialLogViews : public MultLogViews {
  public:
    PartialLogViews(ProgramState& st, Partial& partial, MultViews& mult)
        : MultLogViews(mult), st_(st), partial_(partial) {}
    void ShowPartialMatches(const std::string& fragment) override { partial_.Search(st_, fragment); }
    void ClearPartialMatches(bool onlyWhenVisible) override { partial_.Clear(onlyWhenVisible); }
    // The log browser, shown or hidden, moves to the last page with the new QSO selected.
    void ShowLogEnd(Int16) override {
        if (viewlog_ && viewlog_->Loaded()) viewlog_->Model().UpdateLogDisplay();
    }
    void SetViewlog(Viewlog* viewlog) { viewlog_ = viewlog; }

  private:
    ProgramState& st_;
    Partial& partial_;
    Viewlog* viewlog_ = nullptr;
};

// Wires the partial-check window to the main window: a clicked call goes into the call field, the
// close box unticks the View item and switches the search off, and the search showing the window
// ticks it.
class LogForm;
void ConnectPartialWindow(Partial& partial, LogForm& logForm, ProgramState& st);

// Wires the painted multiplier windows to the main window: the close box of each unticks its View
// item; on the county window a click or double-click anywhere puts it away too, unticks its View item
// and gives the main window the focus.
struct MultWindows;
void ConnectMultWindows(MultWindows& windows, LogForm& logForm);

}  // namespace zob
