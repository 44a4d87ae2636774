// libFuzzer target of the log loader: any bytes as the working log taken over after a crash, opened,
// read and rebuilt to the score behind window seams. Built with clang only:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZOB_FUZZ=ON -DZOB_SANITIZE=ON \
//         -DZOB_BUILD_TESTS=OFF -DZOB_BUILD_BENCH=OFF && cmake --build build-fuzz --target fuzz-openlog
//   build-fuzz/tools/fuzz-openlog -max_total_time=60
// A refusal is a message box (answered), an old DOS-era file ends the program (caught); anything else
// that escapes - an index outside a table, a sanitizer report - is a fault.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/PartlyAttachedServices.h"
#include "state/AppContext.h"
#include "state/BuildProfile.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "app/LogLoader.h"
#include "state/LogStateReset.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"
#include "state/LogFormModel.h"
#include "platform/ProgramEnd.h"
#include "support/QuietWindows.h"

namespace {

using namespace zob;

// Yes to every question, OK to every message.
class AnsweringPrompt : public Prompt {
  public:
    MsgResult ShowMsgBox(const std::string&, MsgButtons b, MsgIcon, const std::string&) override {
        return b == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
};

class StillClock : public Clock {
  public:
    LocalDateTime Now() override { return {}; }
    std::int64_t MonotonicMs() override { return 0; }
    std::int64_t MonotonicNs() override { return 0; }
};

class ThrowingEnd : public ProgramEnd {
  protected:
    [[noreturn]] void Terminate(int code) override { throw ProgramEndRequested(code); }
};

class NoSettings : public test::PartlyAttachedServices {
  public:
    void SaveSettings(ProgramState&, Platform&, bool) override {}
};

const char* const kDeliveredCty = "/usr/share/hamradio-files/cty.dat";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Harness {
    std::unique_ptr<ProgramState> state = MakeProgramState();
    AnsweringPrompt prompt;
    StillClock clock;
    ThrowingEnd end;
    Platform platform{prompt, clock, end};
    QuietLogWindows quiet;
    LogWindows& windows = quiet.windows;
    NoSettings services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    std::string folder;
    std::unique_ptr<ProgramState> pristine;

    explicit Harness(const std::string& countryFile, const char* name) {
        folder = (std::filesystem::temp_directory_path() / ("zob-fuzz-" + std::to_string(getpid()) + name)).string();
        std::filesystem::create_directories(folder);
        ProgramState& s = *state;
        s.log.AppDir = folder + "/";
        s.log.BackupFileName = "!temp%!!.zbb";
        ParseDataText(s, ReadAll(ZOB_SOURCE_DIR "/data/zobwin126.dat"));
        ParseCountryText(s, ReadAll(countryFile));
        services.SetWindows(&windows);
    }
};

void OpenAsWorkingLog(Harness& h, const std::uint8_t* data, std::size_t size) {
    ProgramState& s = *h.state;
    // A fresh working file each time; the kept copies of conversions go with it.
    for (const auto& e : std::filesystem::directory_iterator(h.folder)) std::filesystem::remove(e.path());
    const std::string path = s.log.AppDir + s.log.BackupFileName;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    s.log.ReloadingLog = false;
    s.log.LogChoiceCancelled = false;
    s.log.LogFilePath = path;
    s.log.LogState = LogInWorkingFile;
    s.log.PreviousLogOpen = true;  // the log of the run before is cleared by the loader
    try {
        Int16 none = 0;
        LoadLog(h.app, none);
    } catch (const ProgramEndRequested&) {
        ResetLogState(s, &h.windows);  // an old DOS-era file
    }
}

}  // namespace

// Each input is opened with the small test country file and, where hamradio-files is installed, with
// the delivered cty.dat, whose thousands of aliases name countries the small file lacks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness small(ZOB_SOURCE_DIR "/tests/fixtures/refdata/small_cty.dat", "-small");
    static const bool haveDelivered = std::filesystem::exists(kDeliveredCty);
    static Harness delivered(haveDelivered ? kDeliveredCty : ZOB_SOURCE_DIR "/tests/fixtures/refdata/small_cty.dat",
                             "-delivered");
    OpenAsWorkingLog(small, data, size);
    if (haveDelivered) OpenAsWorkingLog(delivered, data, size);
    return 0;
}
