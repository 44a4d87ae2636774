// Reading a full log and logging one QSO, on a real disk: the log read lives in a folder beside the
// benchmark binary (the build tree); the appended log in a folder on a disk (ZOB_BENCH_DIR, else the
// working folder), never in a memory file system, so that fsync costs what it costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "logfile/LogFile.h"

namespace {

using namespace zob;
namespace fs = std::filesystem;

fs::path BenchFolder() {
    static const fs::path dir = [] {
        fs::path d = fs::read_symlink("/proc/self/exe").parent_path() / "bench-files";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

LogHeader Header() {
    LogHeader h;
    h.FormatFlag = 1;
    h.ContestID = "WW CW";
    h.CategoryDigit = "6";
    return h;
}

LogEntry60 Qso(int nr) {
    LogEntry60 q;
    q.QSODate = 12106;
    q.QSOTime = static_cast<Int16>(1200 + nr % 60);
    q.BandModeIndex = static_cast<Int16>(1 + nr % 6);
    q.Call = "DL" + std::to_string(nr) + "ABC";
    q.MyNr = static_cast<Int16>(nr);
    q.HisNr = 14;
    q.Mult = "14";
    q.Points = "3";
    q.Freq = "14025.5";
    q.Radio = "1";
    return q;
}

void BM_ReadLog9000(benchmark::State& state) {
    const std::string path = (BenchFolder() / "read9000.zob").string();
    std::vector<LogEntry60> written;
    for (int n = 1; n <= 9000; ++n) written.push_back(Qso(n));
    if (!WriteLog(path, Header(), RecordForm::Full60, written)) {
        state.SkipWithError("could not write the log");
        return;
    }
    std::vector<LogEntry60> qsos;
    for (auto _ : state) {
        LogHeader h;
        if (!ReadLogHeader(path, h) || !ReadLogQsos(path, LogRecordForm(h), qsos)) {
            state.SkipWithError("could not read the log");
            break;
        }
        benchmark::DoNotOptimize(qsos.data());
    }
    if (qsos.size() != 9000) state.SkipWithError("wrong QSO count");
    state.SetItemsProcessed(state.iterations() * 9000);
    fs::remove(path);
}
BENCHMARK(BM_ReadLog9000)->Unit(benchmark::kMicrosecond);

// Each iteration appends one 60-byte QSO and flushes it with fsync, as the commit does.
void BM_AppendQso(benchmark::State& state) {
    const std::optional<fs::path> folder = bench::DiskFolderOrSkip(state, "bench_append");
    if (!folder) return;
    const std::string path = (*folder / "append.zob").string();
    state.SetLabel(folder->string());
    int nr = 1;
    if (!CreateLog(path, Header())) {
        state.SkipWithError("could not create the log");
        return;
    }
    for (auto _ : state) {
        if (!AppendQso(path, nr, Qso(nr))) {
            state.SkipWithError("could not append");
            break;
        }
        if (++nr > 9000) {  // a full log: start a new one, untimed
            state.PauseTiming();
            nr = 1;
            if (!CreateLog(path, Header())) state.SkipWithError("could not create the log");
            state.ResumeTiming();
        }
    }
    fs::remove_all(*folder);
}
BENCHMARK(BM_AppendQso)->Unit(benchmark::kMicrosecond);

}  // namespace
