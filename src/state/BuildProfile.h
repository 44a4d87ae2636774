// What tells the two builds apart. main() picks one; nothing changes it afterwards.
#pragma once

#include <string>

namespace zob {

// The keys the settings file of a build holds. The older file has no Icom voice line, no Winkeyer
// PTT for voice and no CW-by-Winkeyer switch, keeps the K3 length adjustment in [Preferences], has a
// WinkeyActivated switch, and has no section of measured voice-memory lengths.
enum class SettingsKeySet { Current, Older };

struct BuildProfile {
    std::string ProgramName;       // "ZOBWIN130" / "ZOBWIN127"
    std::string SettingsFileName;  // in AppDir
    std::string HelpFileName;      // in AppDir: the folder of the help pages
    bool IsOlderBuild = false;
    SettingsKeySet SettingsKeys = SettingsKeySet::Current;
    // The preferences dialog: an Icom voice-memory line, a Winkeyer key-output choice, and separate
    // Winkeyer PTT boxes for CW and SSB (the older build has one for CW).
    bool HasIcomVoiceLine = true;
    bool HasWinkeyOutputChoice = true;
    bool SplitWinkeyPTT = true;
    // Serial ports the dialogs offer: "Com01".."Com16", or "Com1".."Com8" in the older build.
    int ComPortCount = 16;
    bool TwoDigitComNames = true;
    // The CW output's Winkeyer choice is kept in WinkeyActivated (older) instead of CWSendbyWinkey.
    bool WinkeyChoiceInActivated = false;

    static const BuildProfile& Current();  // zobwin130
    static const BuildProfile& Older();    // zobwin127
};

}  // namespace zob
