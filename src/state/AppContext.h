// Everything a handler of the program needs in one reference: the state, the build, the platform, the
// windows and the services. The application owns one; tests build their own from fakes.
#pragma once

#include "state/BuildProfile.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"
#include "state/RadioControl.h"
#include "platform/Platform.h"

namespace zob {

struct AppContext {
    ProgramState& state;
    const BuildProfile& profile;
    Platform& platform;
    LogWindows& windows;
    ProgramServices& services;
    // The radio links; none where a test does not build them.
    RadioControl* radios = nullptr;

    // The working file: AppDir & BackupFileName.
    std::string WorkingFilePath() const { return state.log.AppDir + state.log.BackupFileName; }
    bool LogIsInWorkingFile() const { return state.log.LogFilePath == WorkingFilePath(); }
};

}  // namespace zob
