// The tool windows the entry box and the commit refresh, as the program has them so far: the
// partial-check window searches and shows; the windows still to come paint nothing yet.
#pragma once

#include <string>

#include "entry/StationActions.h"
#include "views/qt/Partial.h"

namespace zob {

class PartialLogViews : public QuietLogViews {
  public:
    PartialLogViews(ProgramState& st, Partial& partial) : st_(st), partial_(partial) {}
    void ShowPartialMatches(const std::string& fragment) override { partial_.Search(st_, fragment); }
    void ClearPartialMatches(bool onlyWhenVisible) override { partial_.Clear(onlyWhenVisible); }

  private:
    ProgramState& st_;
    Partial& partial_;
};

// Wires the partial-check window to the main window: a clicked call goes into the call field, the
// close box unticks the View item and switches the search off.
class LogForm;
void ConnectPartialWindow(Partial& partial, LogForm& logForm, ProgramState& st);

}  // namespace zob
