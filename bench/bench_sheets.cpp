// The post-contest sheets on full-size logs, after the load-and-tally pass:
//   BM_SummaryRate9000   the summary and rate-sheet bytes of a 9000-QSO WPX log (goal < 10 ms);
//   BM_ReadCabrillo      a 10,000-QSO Cabrillo log read into the rate sheet's tallies (goal < 20 ms);
//   BM_CompareLogs       two 10,000-QSO CQ WW Cabrillo logs compared on 20 m (goal < 50 ms);
//   BM_ListingDupes9000, BM_CabrilloExport9000, BM_AdifExport9000   a tallied 9000-QSO CQ WW log to
//                        its listing and dupe sheets / .LOG / .adi, each file made by its writer as
//                        the dialog runs it and written atomically through the run's output file.
// The last three also time a raw write of the same bytes in the same folder (each file created,
// written whole, flushed with fsync, closed) in every iteration; the counter x_raw is the writers'
// time over the raw write's (goal <= 5). Their files lie in a folder on a disk (ZOB_BENCH_DIR, else
// the working folder), as bench_commit's log.
// Calls carry real cty.dat countries and zones (/usr/share/hamradio-files/cty.dat).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchCalls.h"
#include "BenchDisk.h"
#include "base/TextFile.h"
#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "postcontest/AdifFile.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/CabrilloReader.h"
#include "postcontest/CompareLogs.h"
#include "postcontest/ListingSheets.h"
#include "postcontest/OutputFile.h"
#include "postcontest/PostWriters.h"
#include "postcontest/PostContest.h"
#include "postcontest/RateSheet.h"
#include "postcontest/SheetWriters.h"
#include "postcontest/SummarySheet.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "refdata/WPXPrefix.h"
#include "state/FixedTables.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

struct Rig {
    bool Load(benchmark::State& st) {
        int err = 0;
        const auto cty = ReadWholeFile("/usr/share/hamradio-files/cty.dat", err);
        const auto data = ReadWholeFile(std::string(ZOB_SOURCE_DIR) + "/data/zobwin126.dat", err);
        if (!cty || !data) {
            st.SkipWithError("hamradio-files or the data file is missing");
            return false;
        }
        ParseDataText(s, *data);
        ParseCountryText(s, *cty);
        FillBandNames(s);
        fs::create_directories(dir);
        return true;
    }
    ~Rig() { fs::remove_all(dir); }
    // A 9000-QSO log of the contest over two days, tallied by the dialog's pass with no file ticked.
    void TallyLog(Int16 contest) {
        std::vector<LogEntry60> qsos = bench::ContestQSOs(s, MaxQSOs, 30);
        if (contest == WPX)
            for (LogEntry60& q : qsos) q.Mult = GetWPXPrefix(s.ref, q.Call.Trimmed());
        const std::string path = (dir / "LOG9000.ZOB").string();
        ContestOptions o;
        o.ContestType = contest;
        o.CW = true;
        WriteLog(path, NewLogHeader(o), RecordForm::Full60, qsos);
        s.log.LogFilePath = path;
        PostContest dialog(s, p, prompt, DefaultPostWriters(), {});
        dialog.Form_Load();
        dialog.CmdOK_Click();
    }
    // A Cabrillo log of `n` CQ WW QSO lines on six bands over two dates.
    std::string CabrilloLog(int n, unsigned seed) {
        static const char* const kFreq[] = {"28025", "21025", "14025", "7025", "3525", "1825"};
        std::mt19937 rng(seed);
        std::string t = "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: K1ZZ\r\n";
        for (int i = 0; i < n; ++i) {
            const int minute = i * 2880 / n;
            char time[8];
            std::snprintf(time, sizeof time, "%02d%02d", minute % 1440 / 60, minute % 60);
            LogEntry60 q;
            q.Call = bench::RandomCall(rng);
            bench::StoreCountryAndZone(s, q);
            t += std::string("QSO: ") + kFreq[rng() % 6] + " CW " + (minute < 1440 ? "2026-11-28 " : "2026-11-29 ") +
                 time + " K1ZZ 599 05 " + q.Call.Trimmed() + " 599 " + std::to_string(q.HisNr) + "\r\n";
        }
        return t + "END-OF-LOG:\r\n";
    }
    std::unique_ptr<ProgramState> state = MakeProgramState();
    ProgramState& s = *state;
    PostContestState p;
    ScriptedPrompt prompt;
    fs::path dir = fs::temp_directory_path() / ("zob-bench-sheets-" + std::to_string(getpid()));
};

void BM_SummaryRate9000(benchmark::State& st) {
    Rig r;
    if (!r.Load(st)) return;
    r.TallyLog(WPX);
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string sum = PostSummary(r.s, r.p);
        r.p.BandTotals.Fill(0);
        r.p.SecondBandTotals.Fill(0);
        const std::string brk = PostBrkFile(r.s, r.p);
        bytes = sum.size() + brk.size();
        benchmark::DoNotOptimize(bytes);
    }
    st.counters["QSOs"] = r.s.log.QSONr - 1;
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SummaryRate9000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReadCabrillo(benchmark::State& st) {
    Rig r;
    if (!r.Load(st)) return;
    const std::string path = (r.dir / "RIVAL.LOG").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string log = r.CabrilloLog(10000, 31);
        std::fwrite(log.data(), 1, log.size(), f);
        std::fclose(f);
    }
    r.s.log.LogFilePath = path;
    for (auto _ : st) {
        const CabrilloReadResult res = PostReadFileCabrillo(r.s, r.p);
        benchmark::DoNotOptimize(res.ok);
    }
    st.counters["QSOs"] = std::stod(r.p.TotalQSOsText);
}
BENCHMARK(BM_ReadCabrillo)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CompareLogs(benchmark::State& st) {
    Rig r;
    if (!r.Load(st)) return;
    const std::string base = (r.dir / "BASE.LOG").string(), other = (r.dir / "OTHER.LOG").string();
    for (const auto& [path, seed] : {std::pair{base, 32u}, std::pair{other, 33u}}) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string log = r.CabrilloLog(10000, seed);
        std::fwrite(log.data(), 1, log.size(), f);
        std::fclose(f);
    }
    // Every box answered OK (replace the earlier file, the 300-line limit); the logs and the output
    // chosen in turn.
    struct Answers : Prompt {
        MsgResult ShowMsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override { return MsgResult::OK; }
        std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return paths[next++ % 2]; }
        std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return out; }
        std::optional<std::string> InputBox(const InputBoxRequest&) override { return {}; }
        std::string paths[2], out;
        int next = 0;
    } answers;
    answers.paths[0] = base;
    answers.paths[1] = other;
    answers.out = (r.dir / "cmp.txt").string();
    std::size_t lines = 0;
    for (auto _ : st) {
        CompareLogs w(r.s, answers);
        w.bandIndex = 2;
        w.cmdReadLog1_Click();
        w.cmdSelectLog2_Click();
        w.cmdCompare_Click();
        lines = w.lines.size();
    }
    st.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CompareLogs)->Unit(benchmark::kMillisecond)->MinTime(1.0);

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The raw write the writers are held against: `bytes` to `path`, created or emptied, written whole,
// flushed, closed. False when a step fails.
bool RawWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The writers as the dialog runs them on a tallied 9000-QSO CQ WW log (the QSOs collected, the bytes
// made, each file written atomically beside the log), then the raw write of the same files' bytes.
void WritersAgainstRaw(benchmark::State& st, std::initializer_list<PostWriterFn> writers) {
    Rig r;
    const std::optional<fs::path> folder = bench::DiskFolderOrSkip(st, "bench_sheets");
    if (!folder) return;
    r.dir = *folder;
    if (!r.Load(st)) return;
    r.TallyLog(CQWW);
    r.p.OutputBaseName = (r.dir / "LOG9000").string();
    auto run = [&](OutputFile& out) {
        PostRun pass{r.s, r.p, out, r.prompt};
        for (PostWriterFn w : writers) w(pass);
    };
    // The files and bytes of one run, for the raw write.
    std::vector<std::pair<std::string, std::string>> files;
    {
        OutputFile out({r.s.log.LogFilePath});
        run(out);
        for (const std::string& path : out.Written()) {
            int err = 0;
            files.emplace_back(path + ".raw", ReadWholeFile(path, err).value_or(std::string()));
        }
    }
    double writerSeconds = 0, rawSeconds = 0;
    std::size_t bytes = 0;
    for (auto _ : st) {
        const Clock::time_point start = Clock::now();
        OutputFile out({r.s.log.LogFilePath});
        run(out);
        const double seconds = SecondsSince(start);
        st.SetIterationTime(seconds);
        writerSeconds += seconds;
        if (out.Written().size() != files.size() || !out.Failures().empty()) {
            st.SkipWithError("the files were not written");
            break;
        }
        const Clock::time_point rawStart = Clock::now();
        bytes = 0;
        for (const auto& [path, text] : files) {
            if (!RawWrite(path, text)) st.SkipWithError("the raw write failed");
            bytes += text.size();
        }
        rawSeconds += SecondsSince(rawStart);
    }
    st.counters["QSOs"] = r.s.log.QSONr - 1;
    st.counters["files"] = static_cast<double>(files.size());
    st.counters["bytes"] = static_cast<double>(bytes);
    if (rawSeconds > 0) {
        st.counters["x_raw"] = writerSeconds / rawSeconds;
        st.counters["raw_ms"] = rawSeconds * 1e3 / static_cast<double>(st.iterations());
    }
}

void BM_ListingDupes9000(benchmark::State& st) {
    WritersAgainstRaw(st, {&WriteListing, &WriteDupeSheets});
}
BENCHMARK(BM_ListingDupes9000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

void BM_CabrilloExport9000(benchmark::State& st) {
    WritersAgainstRaw(st, {&PostCabrilloFile});
}
BENCHMARK(BM_CabrilloExport9000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

void BM_AdifExport9000(benchmark::State& st) {
    WritersAgainstRaw(st, {&PostAdifFile});
}
BENCHMARK(BM_AdifExport9000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
