// zobwin127's WAV message start: from PlayWavMessage (a panel click on a 60 s recording, PTT keyed on a
// serial line) to the first samples handed to the sound sink, with the recording already read (warm)
// and read from disk at every start (cold: the recording lies in a folder on a disk, as for
// bench_commit, and the page cache's copy of it is dropped before each start). The sink notes the
// moment it is handed the stream.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "BenchDisk.h"

#include "support/QuietStationActions.h"
#include "older/OlderVoicePanel.h"
#include "platform/linux/AlsaClipPlayer.h"
#include "sending/AudioModel.h"
#include "sending/FunctionKeys.h"
#include "sending/KeyLines.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/FakeTimers.h"
#include "support/RecordingStationActions.h"

namespace zob {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;

std::int64_t NowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// A 60 s tone, 16-bit mono, in `dir`.
std::string MakeWav(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / "zob-bench-cq60.wav";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<short> s(static_cast<std::size_t>(kRate) * kSeconds);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<short>(8000 * std::sin(2 * 3.14159 * 600 * static_cast<double>(i) / kRate));
    sf_writef_short(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
    return path.string();
}

// A sound sink that notes when it is handed a stream.
class SinkPlayer : public ClipPlayer {
  public:
    bool Open(const std::string&, unsigned, unsigned) override { return true; }
    bool Play(std::shared_ptr<const std::vector<std::int16_t>> samples) override {
        firstNs = NowNs();
        frames = samples->size();
        return true;
    }
    void Stop() override {}
    bool Failed() const override { return false; }
    std::string Error() const override { return {}; }
    void Close() override {}
    std::int64_t firstNs = 0;
    std::size_t frames = 0;
};

class NoWait : public EventWait {
  public:
    bool Await(int, const std::function<bool()>& done) override { return done(); }
};

struct Panel {
    explicit Panel(ProgramState& st, SinkPlayer& player, SndfileClipReader& reader)
        : lines(st, FixedDevicesIni("[Com]\nCom3=/dev/null\n"), ports, radioDtr, prompt, "bench"),
          voice(VoiceKeyerSeams{st, station, &lines, wait, clock, player, reader, prompt, "bench", nullptr, {}}),
          model(AudioSeams{st, prompt, "bench", timers, &station, &lines, &voice}),
          older(OlderVoicePanelSeams{st, prompt, "bench", wait, station, lines, voice, model, form}) {}
    QuietStationActions station;
    RecordingKeyingPorts ports;
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    FakeClock clock;
    NoWait wait;
    VirtualTimers timers;
    KeyLines lines;
    VoiceKeyer voice;
    LogFormModel form;
    AudioModel model;
    OlderVoicePanel older;
};

void BM_PlayWavStart(benchmark::State& state, bool warm) {
    auto st = MakeProgramState();
    st->radio.CurBand = 9;
    st->radio.TXRadio = 1;
    st->settings.SSBPTTActivated = true;
    st->settings.PTTComPort = "Com3";
    namespace fs = std::filesystem;
    std::optional<fs::path> dir;
    if (warm) {
        dir = fs::temp_directory_path();
    } else if (!(dir = bench::DiskFolderOrSkip(state, "bench_older_voice"))) {
        return;
    }
    const std::string wav = MakeWav(*dir);
    st->voice.WavPath[4] = wav;
    SinkPlayer player;
    SndfileClipReader reader;
    auto panel = std::make_unique<Panel>(*st, player, reader);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            panel = std::make_unique<Panel>(*st, player, reader);
            bench::DropFromPageCache(wav);
            state.ResumeTiming();
        }
        player.firstNs = 0;
        const std::int64_t start = NowNs();
        panel->older.PlayWavMessage(4, false);
        if (player.firstNs == 0 || player.frames != static_cast<std::size_t>(kRate) * kSeconds) {
            state.SkipWithError(panel->prompt.shown.empty() ? "nothing was played" : panel->prompt.shown[0].text.c_str());
            break;
        }
        state.SetIterationTime(static_cast<double>(player.firstNs - start) * 1e-9);
        panel->model.CmdStop_Click();
    }
    if (!warm) fs::remove_all(*dir);
}

BENCHMARK_CAPTURE(BM_PlayWavStart, warm, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_PlayWavStart, cold, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace zob
