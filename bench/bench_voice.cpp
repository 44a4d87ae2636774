// The spoken call's first sound: from Insert (PlayDVKMessage with "@Q6XYZ/(#05": call, portable,
// greeting, number) to the first frames handed to ALSA's "null" device, with the recordings already
// read (warm) and with an empty cache, every recording read from disk (cold: the recordings lie in a
// folder on a disk, as for bench_commit, and the page cache's copy of them is dropped before each
// start). Manual time: the sound thread notes the moment.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "BenchDisk.h"

#include "support/QuietStationActions.h"
#include "entry/StationActions.h"
#include "platform/EventWait.h"
#include "platform/linux/AlsaClipPlayer.h"
#include "platform/linux/SystemClock.h"
#include "sending/VoiceKeyer.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace zob {
namespace {

constexpr const char* kMacro = "@Q6XYZ/(#05";
constexpr int kCallLength = 7;

// The recordings the macro speaks, 300 ms tones at 16 kHz, in `dir`; their paths.
std::vector<std::string> MakeSet(const std::filesystem::path& dir) {
    std::vector<std::string> paths;
    const char* names[] = {"Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav", "portble.wav",
                           "goodmrn.wav", "goodaft.wav", "goodeve.wav", "Num_0.wav", "5_ss.wav"};
    int k = 0;
    for (const char* name : names) {
        SF_INFO info{};
        info.samplerate = 16000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((dir / name).c_str(), SFM_WRITE, &info);
        std::vector<short> s(4800);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<short>(8000 * std::sin(2 * 3.14159 * (400 + 20 * k) * static_cast<double>(i) / 16000));
        sf_writef_short(f, s.data(), static_cast<sf_count_t>(s.size()));
        sf_close(f);
        paths.push_back((dir / name).string());
        ++k;
    }
    return paths;
}

// The clip wait of the UI: it lasts until the first frames are out, then stops the list as Esc would.
class FirstFrameWait : public EventWait {
  public:
    FirstFrameWait(AlsaClipPlayer& player, ProgramState& st) : player_(player), st_(st) {}
    bool Await(int, const std::function<bool()>&) override {
        for (int i = 0; i < 200000 && player_.FirstWriteNs() == 0 && !player_.Failed(); ++i) std::this_thread::yield();
        st_.voice.DVKStop = true;
        return true;
    }

  private:
    AlsaClipPlayer& player_;
    ProgramState& st_;
};

std::int64_t NowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void BM_VoiceFirstFrame(benchmark::State& state, bool warm) {
    auto st = MakeProgramState();
    st->contest.ContestType = 5;
    st->settings.DVKCallExchMode = 1;
    st->settings.DVKOverlapMsec = 40;
    namespace fs = std::filesystem;
    std::optional<fs::path> dir;
    if (warm) {
        dir = fs::temp_directory_path() / "zob-bench-voice";
        fs::create_directories(*dir);
    } else if (!(dir = bench::DiskFolderOrSkip(state, "bench_voice"))) {
        return;
    }
    const std::vector<std::string> files = MakeSet(*dir);
    st->settings.AudioPath = dir->string();
    QuietStationActions station;
    ScriptedPrompt prompt;
    SystemClock clock;
    AlsaSoundDevice device;
    AlsaClipPlayer player(device);
    SndfileClipReader reader;
    FirstFrameWait wait(player, *st);
    const std::string devices = "[Sound]\nVoice=null\n";
    auto makeKeyer = [&] {
        return std::make_unique<VoiceKeyer>(VoiceKeyerSeams{*st, station, nullptr, wait, clock, player, reader, prompt,
                                                            "bench", nullptr, [&] { return DeviceMap::Parse(devices); }});
    };
    auto keyer = makeKeyer();
    keyer->PlayDVKMessage(kMacro, kCallLength);  // the device opened, the cache filled
    for (auto _ : state) {
        if (!warm) {
            keyer = makeKeyer();
            for (const std::string& f : files) bench::DropFromPageCache(f);
        }
        const std::int64_t start = NowNs();
        keyer->PlayDVKMessage(kMacro, kCallLength);
        const std::int64_t first = player.FirstWriteNs();
        if (first == 0) {
            state.SkipWithError(("no frame reached the device: " + player.Error()).c_str());
            break;
        }
        state.SetIterationTime(static_cast<double>(first - start) * 1e-9);
    }
    if (!prompt.shown.empty()) state.SkipWithError(prompt.shown[0].text.c_str());
    if (!warm) fs::remove_all(*dir);
}

BENCHMARK_CAPTURE(BM_VoiceFirstFrame, warm, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_VoiceFirstFrame, cold, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace zob
