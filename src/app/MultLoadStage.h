// The closing window stage of a load: ViewMult gets its font and character cell, then the contest's
// maps, grids, country lines or prefix pages, with the companion windows and their View items; last
// the statistics window is created.
#pragma once

#include "state/ProgramServices.h"

namespace zob {

class MultViews;

class MultLoadStage : public MultWindowStage {
  public:
    explicit MultLoadStage(MultViews& views) : views_(views) {}
    void PaintAfterLoad(ProgramState& s, LogWindows& w) override;

  private:
    MultViews& views_;
};

}  // namespace zob
