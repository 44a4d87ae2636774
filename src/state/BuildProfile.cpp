#include "state/BuildProfile.h"

namespace zob {

const BuildProfile& BuildProfile::Current() {
    static const BuildProfile p{"ZOBWIN130", "zobwin129.ini", "zobwin130Help", false,
                                SettingsKeySet::Current};
    return p;
}

const BuildProfile& BuildProfile::Older() {
    static const BuildProfile p{"ZOBWIN127", "zobwin125.ini", "zobwin127Help", true,
                                SettingsKeySet::Older, false, false, false, 8, false, true};
    return p;
}

}  // namespace zob
