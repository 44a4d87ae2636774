// The two builds, field by field: every difference between zobwin130 and zobwin127 is one of these.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/BuildProfile.h"

namespace zob::test {
namespace {

const char* Text(bool b) {
    return b ? "yes" : "no";
}

// Each field of a profile as a name and a text, in the order of the table below.
std::vector<std::pair<std::string, std::string>> Fields(const BuildProfile& p) {
    return {
        {"ProgramName", p.ProgramName},
        {"SettingsFileName", p.SettingsFileName},
        {"HelpFileName", p.HelpFileName},
        {"SettingsKeys", p.SettingsKeys == SettingsKeySet::Current ? "current" : "older"},
        {"CabrilloCreatedBy", p.CabrilloCreatedBy},
        {"DateCodeDecade", std::to_string(p.DateCodeDecade)},
        {"HasIcomVoiceLine", Text(p.HasIcomVoiceLine)},
        {"HasWinkeyOutputChoice", Text(p.HasWinkeyOutputChoice)},
        {"SplitWinkeyPTT", Text(p.SplitWinkeyPTT)},
        {"ComPortCount", std::to_string(p.ComPortCount)},
        {"TwoDigitComNames", Text(p.TwoDigitComNames)},
        {"WinkeyChoiceInActivated", Text(p.WinkeyChoiceInActivated)},
        {"WinkeyOpens", p.WinkeyOpens == WinkeyOpenRule::WhenItHasAJob ? "job" : "CW contest and output"},
        {"WinkeyPins", p.WinkeyPins == WinkeyPinRule::ChosenOutputKept ? "chosen, kept" : "output 1, sent"},
        {"WinkeyUploadErrorCloses", Text(p.WinkeyUploadErrorCloses)},
        {"CapsLockKeyboardCW", Text(p.CapsLockKeyboardCW)},
        {"SelectRadioLineModes", Text(p.SelectRadioLineModes)},
        {"RigTestIcomButton", Text(p.RigTestIcomButton)},
        {"RadioMemorySetup", Text(p.RadioMemorySetup)},
    };
}

struct Row {
    const char* field;
    const char* current;
    const char* older;
};
constexpr int kNamedFields = 3;  // the names come first; every other field defaults to the current build

const Row kBuilds[] = {
    {"ProgramName", "ZOBWIN130", "ZOBWIN127"},
    {"SettingsFileName", "zobwin129.ini", "zobwin125.ini"},
    {"HelpFileName", "zobwin130Help", "zobwin127Help"},
    {"SettingsKeys", "current", "older"},
    {"CabrilloCreatedBy", "ZOBWIN VER. 13.0", "ZOBWIN VER. 12.7"},
    {"DateCodeDecade", "2020", "1990"},
    {"HasIcomVoiceLine", "yes", "no"},
    {"HasWinkeyOutputChoice", "yes", "no"},
    {"SplitWinkeyPTT", "yes", "no"},
    {"ComPortCount", "16", "8"},
    {"TwoDigitComNames", "yes", "no"},
    {"WinkeyChoiceInActivated", "no", "yes"},
    {"WinkeyOpens", "job", "CW contest and output"},
    {"WinkeyPins", "chosen, kept", "output 1, sent"},
    {"WinkeyUploadErrorCloses", "no", "yes"},
    {"CapsLockKeyboardCW", "no", "yes"},
    {"SelectRadioLineModes", "yes", "no"},
    {"RigTestIcomButton", "yes", "no"},
    {"RadioMemorySetup", "yes", "no"},
};

TEST(BuildProfile, TheTwoBuildsFieldByField) {
    const auto current = Fields(BuildProfile::Current());
    const auto older = Fields(BuildProfile::Older());
    const auto unnamed = Fields(BuildProfile{});
    ASSERT_EQ(current.size(), std::size(kBuilds));
    for (size_t i = 0; i < current.size(); ++i) {
        const Row& row = kBuilds[i];
        ASSERT_EQ(current[i].first, row.field);
        EXPECT_EQ(current[i].second, row.current) << row.field;
        EXPECT_EQ(older[i].second, row.older) << row.field;
        // A profile made in code without naming a field behaves as the current build.
        if (i >= kNamedFields) {
            EXPECT_EQ(unnamed[i].second, row.current) << row.field;
        }
    }
}

}  // namespace
}  // namespace zob::test
