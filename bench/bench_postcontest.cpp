// The post-contest pass on a 9000-QSO log: from the dialog reading the header to the totals and
// score, with no file ticked (the file read, every QSO tallied, the clock and per-hour tables).
// CQ WW with real cty.dat prefixes and zones; the generic log with the country look-up of each call
// and the continent classes. Goal: under 20 ms each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchCalls.h"
#include "base/TextFile.h"
#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "postcontest/PostContest.h"
#include "refdata/CountryFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/DataFile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

// 9000 QSOs over two days on six bands, CW and phone, each with its country's prefix and zone.
std::vector<LogEntry60> MakeQSOs(ProgramState& s) {
    std::mt19937 rng(28);
    std::vector<LogEntry60> qsos;
    int minute = 0;
    for (int n = 1; n <= MaxQSOs; ++n) {
        LogEntry60 q;
        const std::string call = bench::RandomCall(rng);
        minute += 1 + static_cast<int>(rng() % 2);
        const int m = minute % 1440;
        q.QSODate = static_cast<Int16>(0x4C20 + minute / 1440);
        q.QSOTime = static_cast<Int16>((m / 60) * 100 + m % 60);
        q.BandModeIndex = static_cast<Int16>(1 + rng() % 6 + (rng() % 4 == 0 ? 8 : 0));
        q.Call = call;
        bench::StoreCountryAndZone(s, q);
        q.Points = rng() % 3 == 0 ? "1" : "3";
        qsos.push_back(q);
    }
    return qsos;
}

void BM_PostTally9000(benchmark::State& st, Int16 contest) {
    int err = 0;
    const std::optional<std::string> cty = ReadWholeFile("/usr/share/hamradio-files/cty.dat", err);
    const std::optional<std::string> data = ReadWholeFile(std::string(ZOB_SOURCE_DIR) + "/data/zobwin126.dat", err);
    if (!cty || !data) {
        st.SkipWithError("hamradio-files or the data file is missing");
        return;
    }
    auto state = MakeProgramState();
    ProgramState& s = *state;
    ParseDataText(s, *data);
    ParseCountryText(s, *cty);
    const fs::path dir = fs::temp_directory_path() / ("zob-bench-post-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "LOG9000.ZOB").string();
    ContestOptions o;
    o.ContestType = contest;
    o.CW = true;
    WriteLog(path, NewLogHeader(o), RecordForm::Full60, MakeQSOs(s));
    ScriptedPrompt prompt;
    PostContestState p;
    PostWriters& writers = DefaultPostWriters();
    for (auto _ : st) {
        s.log.LogFilePath = path;
        PostContest dialog(s, p, prompt, writers, {});
        dialog.Form_Load();
        if (contest == GenericLog) prompt.Answer(MsgResult::No);  // not a CWT
        dialog.CmdOK_Click();
        benchmark::DoNotOptimize(s.score.Score);
    }
    if (s.log.QSONr != MaxQSOs + 1) st.SkipWithError("the log was not read whole");
    st.counters["QSOs"] = s.log.QSONr - 1;
    st.counters["mults"] = s.score.TotalMults;
    st.counters["score"] = s.score.Score;
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_PostTally9000, CQWW, Int16{CQWW})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_PostTally9000, Generic, Int16{GenericLog})->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
