// The eleven data fields of a user profile after its name, in the order of the settings keys and of the
// user-information window's boxes, with the width each is cut to.
#pragma once

#include <array>
#include <string>

#include "state/Settings.h"

namespace zob {

struct UserProfileField {
    const char* name;  // the settings key after "UserProfile."
    const char* label;  // the window's label
    void (*set)(UserProfileRecord&, const std::string&);  // cut to the field's width
    std::string (*get)(const UserProfileRecord&);         // trimmed
};

#define ZOB_PROFILE_FIELD(f, label)                                                                   \
    UserProfileField {                                                                                \
        #f, label, [](UserProfileRecord& p, const std::string& v) { p.f = v; },                       \
            [](const UserProfileRecord& p) { return p.f.Trimmed(); }                                  \
    }

// The name, then the eleven fields of the window's boxes 0..10.
inline const std::array<UserProfileField, 12>& UserProfileFields() {
    static const std::array<UserProfileField, 12> fields = {
        ZOB_PROFILE_FIELD(ProfileName, ""),          ZOB_PROFILE_FIELD(Callsign, "Callsign Used:"),
        ZOB_PROFILE_FIELD(Operators, "Operators:"),  ZOB_PROFILE_FIELD(Location, "Location:"),
        ZOB_PROFILE_FIELD(Name, "Name:"),            ZOB_PROFILE_FIELD(Address, "Address:"),
        ZOB_PROFILE_FIELD(City, "City/State/Zip:"),  ZOB_PROFILE_FIELD(Country, "Country:"),
        ZOB_PROFILE_FIELD(Club, "Club/Team:"),       ZOB_PROFILE_FIELD(Rig, "Rig:"),
        ZOB_PROFILE_FIELD(Ant, "Antennas:"),         ZOB_PROFILE_FIELD(Email, "E-Mail:")};
    return fields;
}

#undef ZOB_PROFILE_FIELD

}  // namespace zob
