// The preferences dialog against the settings file on disk, in both builds: what OK writes, and that
// Cancel, a refused check and a failing disk leave the file's bytes and the settings as they were.
#include <gtest/gtest.h>

#include "support/QuietSetupHooks.h"
#include "preferences/SetupModel.h"
#include "settings/SettingsFile.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FailingFileWriter.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

// A first start: the delivered settings file in the program folder, read into a fresh state.
struct OnDisk {
    const BuildProfile& build;
    TempDir dir;
    std::unique_ptr<ProgramState> s = MakeProgramState();
    FakePlatform platform;
    PosixFileWriter disk;
    std::string before;  // the file's bytes before the dialog
    std::string loaded;  // what a save would write of the settings as loaded

    explicit OnDisk(const BuildProfile& b) : build(b) {
        WriteFileBytes(Path(), ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + build.SettingsFileName));
        SettingsIo io{platform.prompt, disk, nullptr};
        EXPECT_TRUE(LoadSettings(*s, dir.Path().string(), build, io).io);
        before = ReadFileBytes(Path());
        loaded = SettingsText(*s, build);
    }
    std::string Path() const { return SettingsPath(dir.Path().string(), build); }

    // The operator's edits on several tabs.
    static void Edit(SetupModel& m) {
        m.SetText("CallBox", "n0xyz");
        m.SetText("TextLatitude", "33.9");
        m.SetChecked("CheckLatSouth", true);
        m.ChooseOption("OptionSCP", 2);
        m.SetChecked("CheckCWPTT", true);
        m.StepDelay(1, 1);
    }
    bool OK(SetupModel& m, FileWriter& writer) {
        const SetupServices services(
            [&] {
                SettingsIo io{platform.prompt, writer, nullptr};
                SaveSettings(*s, false, dir.Path().string(), build, io);
            },
            [](const std::string&) { return true; }, [] {}, test::QuietSetupHooks());
        return m.OK(*s, platform.prompt, services);
    }
};

// `text` with each "Key=..." line given a new value.
std::string WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [key, value] : lines) {
        const std::string start = "\r\n" + key + "=";
        const auto at = text.find(start);
        EXPECT_NE(at, std::string::npos) << key;
        if (at == std::string::npos) continue;
        const auto end = text.find("\r\n", at + start.size());
        text.replace(at + start.size(), end - at - start.size(), value);
    }
    return text;
}

TEST(SetupOnDisk, OKWritesTheEditsAndNothingElseCancelAndRefusalsWriteNothing) {
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        SCOPED_TRACE(build->SettingsFileName);
        OnDisk d(*build);
        {  // Cancel after edits: the model is dropped.
            SetupModel m(*build);
            m.Load(*d.s);
            OnDisk::Edit(m);
        }
        {  // A refused check, then Cancel.
            SetupModel m(*build);
            m.Load(*d.s);
            OnDisk::Edit(m);
            m.SetText("TextLongitude", "181");
            d.platform.prompt.Answer(MsgResult::OK);
            EXPECT_FALSE(d.OK(m, d.disk));
            ASSERT_FALSE(d.platform.prompt.shown.empty());
            EXPECT_EQ(d.platform.prompt.shown.back().title, "Invalid Longitude");
        }
        EXPECT_EQ(ReadFileBytes(d.Path()), d.before);
        EXPECT_EQ(SettingsText(*d.s, *build), d.loaded);

        {  // OK through a disk that fails: the old file stays, the failure is told once.
            SetupModel m(*build);
            m.Load(*d.s);
            OnDisk::Edit(m);
            FailingFileWriter failing(FailingFileWriter::AfterBytes{100});
            d.platform.prompt.shown.clear();
            d.platform.prompt.Answer(MsgResult::Cancel);
            EXPECT_TRUE(d.OK(m, failing));
            EXPECT_EQ(ReadFileBytes(d.Path()), d.before);
            ASSERT_EQ(d.platform.prompt.shown.size(), 1u);
            EXPECT_EQ(d.platform.prompt.shown[0].title, "File or Disk Error");
        }
        SetupModel m(*build);
        m.Load(*d.s);
        OnDisk::Edit(m);
        ASSERT_TRUE(d.OK(m, d.disk));
        // The stored correction of 0 moved the bar at the load, which wrote its label " 0"; OK takes the label.
        const std::vector<std::pair<std::string, std::string>> lines = {
            {"YourCall", "N0XYZ"},      {"StationLatitude", "-33.9"}, {"SCPSelection", "DX"},
            {"CWPTTActivated", "True"}, {"TimeCorrection", " 0"},
            {"Radio1Delay", std::to_string(d.s->settings.Radio1Delay)}};
        EXPECT_EQ(ReadFileBytes(d.Path()), WithLines(d.loaded, lines));
        EXPECT_TRUE(d.platform.prompt.AllAnswersUsed());
    }
}

}  // namespace
}  // namespace zob::test
