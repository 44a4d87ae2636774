#pragma once

#include "state/BuildProfile.h"

namespace zob {

// The program's life for one build: state, platform, and (once built) the start procedure.
int RunProgram(int argc, char** argv, const BuildProfile& profile);

}  // namespace zob
