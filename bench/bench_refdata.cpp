// Reference data on the real files of Debian's hamradio-files: loading cty.dat and MASTER.SCP whole,
// and one country look-up per iteration over the first 10,000 calls of MASTER.SCP.
// Goals: each load under 15 ms, FindCountry under 2 microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "refdata/CountryFile.h"
#include "state/ProgramState.h"
#include "base/TextFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/SCPList.h"
#include "platform/Prompt.h"

namespace {

// Both the existence check and the loads take their files from this folder: each benchmark checks
// that the files are there, then gives its own fresh program state the folder as AppDir. Message
// boxes raised during a load are counted rather than shown, so the two load benchmarks can report
// a failed load once their timing loop has ended.
const char* const Dir = "/usr/share/hamradio-files";

class SilentPrompt : public zob::Prompt {
  public:
    int boxes = 0;
    zob::MsgResult ShowMsgBox(const std::string&, zob::MsgButtons, zob::MsgIcon,
                              const std::string&) override {
        // Counted over all iterations, so one box in any of them is enough to mark a load
        // benchmark as failed.
        ++boxes;
        return zob::MsgResult::OK;
    }
    // An empty optional means nothing was chosen or typed, so no dialog can hold up a run.
    std::optional<std::string> OpenFileDialog(const zob::FileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFileDialog(const zob::FileDialogRequest&) override { return {}; }
    std::optional<std::string> InputBox(const zob::InputBoxRequest&) override { return {}; }
};

bool HaveFiles(benchmark::State& state) {
    // Both files must exist, even for a benchmark that reads only one of them.
    if (std::filesystem::exists(std::string(Dir) + "/cty.dat") &&
        std::filesystem::exists(std::string(Dir) + "/MASTER.SCP"))
        return true;
    state.SkipWithError("hamradio-files is not installed");
    return false;
}

void BM_LoadCountryFile(benchmark::State& state) {
    if (!HaveFiles(state)) return;
    auto st = zob::MakeProgramState();
    st->log.AppDir = Dir;
    SilentPrompt prompt;
    for (auto _ : state) {
        // Every iteration loads into the same state, so from the second on the tables are already
        // filled.
        zob::LoadCountryFile(*st, prompt);
        benchmark::DoNotOptimize(st->ref.PrefixCount);
    }
    if (prompt.boxes) state.SkipWithError("cty.dat did not load");
    state.counters["aliases"] = static_cast<double>(st->ref.PrefixCount);
    state.counters["countries"] = st->ref.CountryCount;
}
BENCHMARK(BM_LoadCountryFile)->Unit(benchmark::kMillisecond);

void BM_LoadSCP(benchmark::State& state) {
    if (!HaveFiles(state)) return;
    auto st = zob::MakeProgramState();
    st->log.AppDir = Dir;
    SilentPrompt prompt;
    for (auto _ : state) {
        zob::LoadSCPFile(*st, prompt);
        benchmark::DoNotOptimize(st->ref.SCPCount);
    }
    if (prompt.boxes) state.SkipWithError("MASTER.SCP did not load");
    state.counters["calls"] = static_cast<double>(st->ref.SCPCount);
}
BENCHMARK(BM_LoadSCP)->Unit(benchmark::kMillisecond);

void BM_FindCountry(benchmark::State& state) {
    if (!HaveFiles(state)) return;
    auto st = zob::MakeProgramState();
    st->log.AppDir = Dir;
    SilentPrompt prompt;
    // Loaded once before the loop, so the look-up times leave out reading cty.dat.
    zob::LoadCountryFile(*st, prompt);
    int err = 0;
    auto text = zob::ReadWholeFile(std::string(Dir) + "/MASTER.SCP", err);
    std::vector<std::string> calls;
    zob::LineReader lines(*text);
    std::string_view line;
    // The count is tested first, so no line is read once 10,000 calls are held; blank and # lines
    // do not count towards them.
    while (calls.size() < 10000 && lines.Next(line))
        if (!line.empty() && line[0] != '#') calls.emplace_back(line);
    std::string call;
    std::size_t i = 0;
    zob::Int16 country = 0;
    for (auto _ : state) {
        // The look-up gets a copy, so the list stays as read; the time includes this copy.
        call.assign(calls[i]);
        zob::FindCountry(*st, call, country, zob::CountryAliases::All);
        benchmark::DoNotOptimize(country);
        // With 10,000 calls, index 9,999 is followed by 0.
        if (++i == calls.size()) i = 0;
    }
    state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_FindCountry)->Unit(benchmark::kNanosecond);

}  // namespace
