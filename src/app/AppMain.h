#pragma once

#include "sending/VoicePanelAddOn.h"
#include "state/BuildProfile.h"

namespace zob {

// The program's life for one build: the whole program built and started (app/qt/Program.h), then the
// event loop. `addOns` makes what the build adds to the shared windows, once their parts exist; none:
// nothing is added.
int RunProgram(int argc, char** argv, const BuildProfile& profile, const AddOnMaker& addOns = {});

}  // namespace zob
