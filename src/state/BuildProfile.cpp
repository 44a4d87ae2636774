/*
 * Holds two fixed sets of build-dependent values, each built on the first call of its function and
 * shared by reference afterwards.
 */
#include "state/BuildProfile.h"

namespace zob {

const BuildProfile& BuildProfile::Current() {
    // Members not named here keep the defaults BuildProfile declares, so a changed default there
    // changes this build too.
    static const BuildProfile p{
        .ProgramName = "ZOBWIN130",
        .SettingsFileName = "zobwin129.ini",
        .HelpFileName = "zobwin130Help",
    };
    return p;
}

const BuildProfile& BuildProfile::Older() {
    // The members must stay in the order BuildProfile declares them, or the initializer does not
    // compile.
    static const BuildProfile p{
        .ProgramName = "ZOBWIN127",
        .SettingsFileName = "zobwin125.ini",
        .HelpFileName = "zobwin127Help",
        .SettingsKeys = SettingsKeySet::Older,
        .CabrilloCreatedBy = "ZOBWIN VER. 12.7",
        .DateCodeDecade = 1990,
        .HasIcomVoiceLine = false,
        .HasWinkeyOutputChoice = false,
        .SplitWinkeyPTT = false,
        .ComPortCount = 8,
        .TwoDigitComNames = false,
        .WinkeyChoiceInActivated = true,
        .WinkeyOpens = WinkeyOpenRule::CWContestAndOutput,
        .WinkeyPins = WinkeyPinRule::KeyOutput1Sent,
        .WinkeyUploadErrorCloses = true,
        .CapsLockKeyboardCW = true,
        .SelectRadioLineModes = false,
        .RigTestIcomButton = false,
        .RadioMemorySetup = false,
    };
    return p;
}

}  // namespace zob
