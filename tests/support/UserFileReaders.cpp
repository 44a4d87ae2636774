#include "support/UserFileReaders.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/AtomicFile.h"
#include "platform/SilentPrompt.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "refdata/SCPList.h"
#include "sending/RecordedCalls.h"
#include "state/BuildProfile.h"
#include "settings/SettingsFile.h"

namespace zob {

namespace {

// Records every box and answers it with OK, or with the answer that changes nothing.
class AnsweringPrompt : public Prompt {
  public:
    std::vector<ShownBox> shown;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override {
        shown.push_back({text, buttons, icon, title});
        return AnswerThatChangesNothing(buttons);
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// The settings reader rewrites a file whose profiles lack names; a flush per input would be all the
// time a run takes, and the folder is thrown away anyway.
class UnflushedFileWriter : public PosixFileWriter {
  public:
    IoResult Sync() override { return IoResult::Ok(); }
    IoResult SyncFolder(const std::string&) override { return IoResult::Ok(); }
};

const BuildProfile& ProfileOf(UserFile file) {
    return file == UserFile::Settings127 ? BuildProfile::Older() : BuildProfile::Current();
}

}  // namespace

const char* UserFileName(UserFile file) {
    switch (file) {
        case UserFile::Settings130:
        case UserFile::Settings127:
            return "settings file";
        case UserFile::DataFile:
            return "start-up data file";
        case UserFile::CountryFile:
            return CountryFileName;
        case UserFile::SCPFile:
            return SCPFileName;
        case UserFile::CallMatchFile:
            return CallMatchFileName;
    }
    return "";
}

UserFileReaders::UserFileReaders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zob-readers.XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern + "/";
}

UserFileReaders::~UserFileReaders() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

ReaderRun UserFileReaders::Read(UserFile file, std::string_view bytes) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) std::filesystem::remove_all(e.path(), ec);
    *state_ = *pristine_;
    ProgramState& s = *state_;
    s.log.AppDir = folder_;

    std::string name;
    switch (file) {
        case UserFile::Settings130:
        case UserFile::Settings127:
            name = ProfileOf(file).SettingsFileName;
            break;
        case UserFile::DataFile:
            name = "ZOBWIN126.DAT";
            break;
        default:
            name = UserFileName(file);
    }
    std::ofstream(folder_ + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    AnsweringPrompt prompt;
    FakeClock clock;
    FakeProgramEnd end;
    Platform platform{prompt, clock, end, nullptr};
    ReaderRun run;
    try {
        switch (file) {
            case UserFile::Settings130:
            case UserFile::Settings127: {
                UnflushedFileWriter writer;
                SettingsIo io{prompt, writer, nullptr};
                run.refused = !LoadSettings(s, folder_, ProfileOf(file), io).io.ok;
                break;
            }
            case UserFile::DataFile:
                LoadDataFile(s, platform);
                break;
            case UserFile::CountryFile:
                LoadCountryFile(s, prompt);
                run.refused = !prompt.shown.empty();
                break;
            case UserFile::SCPFile:
                LoadSCPFile(s, prompt);
                run.refused = !s.ref.SCPLoaded;
                break;
            case UserFile::CallMatchFile:
                LoadCallMatchFile(s);
                break;
        }
    } catch (const ProgramEndRequested&) {
        run.endedProgram = run.refused = true;
    }
    run.boxes = std::move(prompt.shown);
    return run;
}

}  // namespace zob
