// The painted multiplier windows in one piece: the models the painters write (ViewMult, MVCTY,
// ViewZnCty and ViewARRLUSVEMults), the Qt windows that show them over the main window, and the
// painters, MultViews, that write the models.
#pragma once

#include "views/MultViews.h"
#include "views/PaintedWindow.h"
#include "views/qt/PaintedToolWindow.h"
#include "views/qt/ViewMult.h"
#include "views/qt/ViewZnCty.h"

namespace zob {

struct MultWindows {
    // `parent` parents the windows; `mainWindow` takes the keyboard back from the painters (both are
    // the main window in the program).
    MultWindows(ProgramState& st, QWidget* parent, MainWindowView* mainWindow)
        : viewMult(viewMultModel, parent),
          mvcty(mvctyModel, parent),
          usve(usveModel, parent),
          viewZnCty(znCtyModel, parent),
          mult(st, viewMultModel, mvctyModel, znCtyModel, usveModel, mainWindow) {}
    MultWindows(const MultWindows&) = delete;
    MultWindows& operator=(const MultWindows&) = delete;

    ViewMultModel viewMultModel;
    PaintedWindow mvctyModel{"MVCTY", "MV Counties ", TwipRect{0, 0, 3650, 2660}};
    ZnCtyModel znCtyModel;
    PaintedWindow usveModel{"ViewARRLUSVEMults", "ARRL -- US/VE Mults by Band", TwipRect{0, 0, 4500, 9500}};
    ViewMult viewMult;
    PaintedToolWindow mvcty, usve;
    ViewZnCty viewZnCty;
    MultViews mult;
};

}  // namespace zob
