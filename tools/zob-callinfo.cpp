// zob-callinfo CALL...: one line per call from cty.dat in AppDir, as the program would look it up:
//   WPX prefix | country name | primary prefix | CQ zone | continent | beam heading
// The station is fixed at 40.0 N, 75.0 W; no contest is open; no settings file is read. AppDir is
// seeded first when it lacks its delivered files, as the first start does. Messages go to stderr.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

#include "settings/AppDir.h"
#include "refdata/CountryFile.h"
#include "state/ProgramState.h"
#include "refdata/BeamHeading.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"
#include "platform/Prompt.h"

namespace {

class StderrPrompt : public zob::Prompt {
  public:
    zob::MsgResult ShowMsgBox(const std::string& text, zob::MsgButtons, zob::MsgIcon,
                              const std::string& title) override {
        std::cerr << title << ": " << text << "\n";
        return zob::MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const zob::FileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFileDialog(const zob::FileDialogRequest&) override { return {}; }
    std::optional<std::string> InputBox(const zob::InputBoxRequest&) override { return {}; }
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: zob-callinfo CALL...\n";
        return 2;
    }
    auto dir = zob::DefaultAppDir();
    auto seeded = zob::SeedAppDir(dir, zob::ProgramDataDir(zob::ExecutableDir()));
    if (!seeded.ok) std::cerr << "zob-callinfo: " << seeded.error << "\n";

    auto st = zob::MakeProgramState();
    st->log.AppDir = zob::AppDirText(dir);
    st->settings.StationLatitude = 40.0f;
    st->settings.StationLongitude = -75.0f;
    StderrPrompt prompt;
    zob::LoadCountryFile(*st, prompt);

    for (int i = 1; i < argc; ++i) {
        std::string call = Upper(argv[i]);
        std::string prefix = zob::GetWPXPrefix(st->ref, call);
        const zob::CountryZone place = zob::CountryAndZoneOfCall(*st, call, zob::CountryAliases::All);
        const zob::Int16 c = place.country;
        std::string line = prefix + "|";
        if (c > 0) {
            const zob::CountryRec& r = st->ref.Countries[c];
            line += r.Name.Trimmed() + "|" + r.Prefix.Trimmed() + "|" + std::to_string(place.zone) + "|" +
                    r.Continent.Trimmed() + "|" + std::to_string(zob::BeamHeading(*st, c));
        } else {
            line += "||0||";
        }
        std::cout << line << "\n";
    }
    return 0;
}
