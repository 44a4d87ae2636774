// The program's services with only the parts a test or benchmark assembles; the program attaches
// all of them at once.
#pragma once

#include "state/ProgramServices.h"

namespace zob::test {

class PartlyAttachedServices : public DefaultProgramServices {
  public:
    using DefaultProgramServices::SetMultWindowStage;
    using DefaultProgramServices::SetQSOStats;
    using DefaultProgramServices::SetViewlog;
    using DefaultProgramServices::SetWindows;
};

}  // namespace zob::test
