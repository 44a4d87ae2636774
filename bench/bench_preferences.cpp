// The InstaMatch call list filled from the preferences dialog's "Select": a 10,000-line call-list
// file in random order into an empty list (it stops at 9,998 calls with its message), and the calls of
// a 9000-QSO log of 60-byte records. Goal: each under 20 ms. Also the dialog's OK, and the dialog
// created, loaded and shown offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

#include "support/QuietSetupHooks.h"
#include "BenchCalls.h"
#include "OffscreenApp.h"
#include "preferences/qt/Setup.h"
#include "state/AppContext.h"
#include "state/ProgramServices.h"
#include "support/FakeDeviceProbe.h"
#include "support/QuietWindows.h"
#include "preferences/CallLists.h"
#include "preferences/SetupModel.h"
#include "state/BuildProfile.h"
#include "settings/SettingsFile.h"
#include "state/LogRecord.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("zob-bench-prefs-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

std::vector<std::string> UniqueCalls(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::set<std::string> seen;
    std::vector<std::string> calls;
    while (calls.size() < n) {
        std::string c = bench::RandomCall(rng);
        if (seen.insert(c).second) calls.push_back(c);
    }
    return calls;
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void BM_LoadCallList(benchmark::State& state) {
    Folder dir;
    std::string text;
    for (const std::string& c : UniqueCalls(10000, 7)) text += c + " WW14\r\n";
    const fs::path file = dir.path / "calls.zb2";
    WriteBytes(file, text);
    auto s = MakeProgramState();
    for (auto _ : state) {
        state.PauseTiming();
        s->ref.InstaMatchCount = 0;
        state.ResumeTiming();
        CallListLoad r = LoadCallListFile(*s, file.string());
        benchmark::DoNotOptimize(r.added);
        if (!r.full || s->ref.InstaMatchCount != InstaMatchFillLimit) state.SkipWithError("the list did not fill");
    }
}
BENCHMARK(BM_LoadCallList)->Unit(benchmark::kMillisecond);

void BM_ImportLog9000(benchmark::State& state) {
    Folder dir;
    LogHeader h;
    h.FormatFlag = 1;
    h.ContestID = "WW CW";
    std::string bytes(60, '\0');
    // Record 1 is the header in the 26-byte layout; QSO n starts at byte n * 60.
    LogEntry60 header;
    static_cast<LogEntry26&>(header) = h.ToRecord();
    EncodeRecord(header, RecordForm::Short26, reinterpret_cast<unsigned char*>(bytes.data()));
    for (const std::string& c : UniqueCalls(9000, 11)) {
        LogEntry60 q;
        q.Call = c;
        q.HisNr = 14;
        q.BandModeIndex = 3;
        std::string rec(60, '\0');
        EncodeRecord(q, RecordForm::Full60, reinterpret_cast<unsigned char*>(rec.data()));
        bytes += rec;
    }
    const fs::path file = dir.path / "big.ZOB";
    WriteBytes(file, bytes);
    auto s = MakeProgramState();
    for (auto _ : state) {
        state.PauseTiming();
        s->ref.InstaMatchCount = 0;
        state.ResumeTiming();
        CallListLoad r = ImportLogCalls(*s, file.string());
        benchmark::DoNotOptimize(r.added);
        if (s->ref.InstaMatchCount != 9000) state.SkipWithError("not every call was taken");
    }
}
BENCHMARK(BM_ImportLog9000)->Unit(benchmark::kMillisecond);

// The preferences dialog's OK on a loaded dialog: every check, every value stored, and the settings
// file's text made (not written). Goal: under 2 ms.
void BM_PreferencesOK(benchmark::State& state) {
    auto s = MakeProgramState();
    s->settings.Radio1ComPollInterval = s->settings.Radio2ComPollInterval = 1000;
    s->settings.RepeatIntervalCW = s->settings.RepeatIntervalSSB = 1000;
    s->settings.BackUpDrive = "[none]";
    SetupModel model(BuildProfile::Current());
    model.Load(*s);
    ScriptedPrompt prompt;
    std::size_t bytes = 0;
    const SetupServices services([&] { bytes += SettingsText(*s, BuildProfile::Current()).size(); },
                                 [](const std::string&) { return true; }, [] {}, test::QuietSetupHooks());
    for (auto _ : state) {
        if (!model.OK(*s, prompt, services)) state.SkipWithError("OK refused");
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PreferencesOK)->Unit(benchmark::kMicrosecond);

// Ctrl+P on a state whose every station setting is in use: the dialog made, its eight tabs and their
// controls built, loaded from the state, its port lists told where each name leads (a devices.ini and
// a computer with serial ports), shown offscreen and closed. Goal: under 100 ms.
void BM_OpenPreferences(benchmark::State& state) {
    bench::OffscreenApp();
    Folder folder;
    WriteBytes(folder.path / "devices.ini", "[Com]\nCom05=/dev/ttyUSB0\nCom06=/dev/ttyUSB1\n[Drives]\nE=/media/stick\n");
    auto s = MakeProgramState();
    SettingsData& st = s->settings;
    s->log.AppDir = folder.path.string();
    st.YourCall = "W1XYZ";
    st.BackUpDrive = "E";
    st.CWActivated = st.CWPTTActivated = st.SSBPTTActivated = true;
    st.CWComport = "Com05";
    st.PTTComPort = "Com06";
    st.Radio1ComActivated = st.Radio2ComActivated = true;
    st.Radio1ComPort = "Com01";
    st.Radio2ComPort = "Com02";
    st.Radio1ComPollInterval = st.Radio2ComPollInterval = 750;
    st.RepeatIntervalCW = st.RepeatIntervalSSB = 1200;
    st.Radio1Delay = 3;
    st.Radio2Delay = 4;
    st.AudioPath = folder.path.string();
    FakePlatform fake;
    FakeDeviceProbe probe;
    probe.serialPorts = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0"};
    Platform platform = fake.Get();
    platform.devices = &probe;
    QuietLogWindows quiet;
    DefaultProgramServices services;
    AppContext app{*s, BuildProfile::Current(), platform, quiet.windows, services};
    for (auto _ : state) {
        Setup dialog(app, test::QuietSetupHooks(), nullptr);
        dialog.show();
        QApplication::processEvents();
        dialog.close();
    }
}
BENCHMARK(BM_OpenPreferences)->Unit(benchmark::kMillisecond);

}  // namespace
