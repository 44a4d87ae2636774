// What tells the two builds apart. main() picks one; nothing changes it afterwards.
#pragma once

#include <string>

namespace zob {

struct BuildProfile {
    std::string ProgramName;       // "ZOBWIN130" / "ZOBWIN127"
    std::string SettingsFileName;  // in AppDir
    std::string HelpFileName;      // in AppDir
    bool IsOlderBuild = false;

    static const BuildProfile& Current();  // zobwin130
    static const BuildProfile& Older();    // zobwin127
};

}  // namespace zob
