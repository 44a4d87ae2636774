// The post-contest sheets on full-size logs, after the load-and-tally pass:
//   BM_SummaryRate9000   the summary and rate-sheet bytes of a 9000-QSO WPX log (goal < 10 ms);
//   BM_ListingDupes9000  the listing and dupe-sheet bytes of a 9000-QSO CQ WW log (goal < 30 ms);
//   BM_ReadCabrillo      a 10,000-QSO Cabrillo log read into the rate sheet's tallies (goal < 20 ms);
//   BM_CompareLogs       two 10,000-QSO CQ WW Cabrillo logs compared on 20 m (goal < 50 ms);
//   BM_CabrilloExport9000, BM_AdifExport9000   a tallied 9000-QSO CQ WW log to its .LOG / .adi,
//                        written atomically through the run's output file (goal < 20 ms each).
// Calls carry real cty.dat countries and zones (/usr/share/hamradio-files/cty.dat).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchCalls.h"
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
#include "postcontest/SummarySheet.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "refdata/WPXPrefix.h"
#include "state/FixedTables.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

// The date code (month, day, last digit of the year) of day `d` from 28 November 2026 on: the log runs
// over more than two days, into December.
Int16 DateCodeOfDay(int d) {
    const int day = 28 + d;
    return static_cast<Int16>(day <= 30 ? 11000 + day * 10 + 6 : 12000 + (day - 30) * 10 + 6);
}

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
        std::mt19937 rng(30);
        std::vector<LogEntry60> qsos;
        int minute = 0;
        for (int n = 1; n <= MaxQSOs; ++n) {
            LogEntry60 q;
            minute += 1 + static_cast<int>(rng() % 2);
            const int m = minute % 1440;
            q.QSODate = DateCodeOfDay(minute / 1440);
            q.QSOTime = static_cast<Int16>((m / 60) * 100 + m % 60);
            q.BandModeIndex = static_cast<Int16>(1 + rng() % 6);
            q.Call = bench::RandomCall(rng);
            bench::StoreCountryAndZone(s, q);
            if (contest == WPX) q.Mult = GetWPXPrefix(q.Call.Trimmed());
            q.Points = rng() % 3 == 0 ? "1" : "3";
            q.MyNr = static_cast<Int16>(n);
            qsos.push_back(q);
        }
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

void BM_ListingDupes9000(benchmark::State& st) {
    Rig r;
    if (!r.Load(st)) return;
    r.TallyLog(CQWW);
    std::size_t bytes = 0;
    for (auto _ : st) {
        bytes = PostAscFile(r.s, r.p).size();
        for (const auto& f : PostDupeFiles(r.s)) bytes += f.second.size();
        benchmark::DoNotOptimize(bytes);
    }
    st.counters["QSOs"] = r.s.log.QSONr - 1;
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListingDupes9000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
        std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
            return {};
        }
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

// The whole writer as the dialog runs it: the QSOs collected, the bytes made, the file written
// atomically (temporary file, flush, rename) beside the log.
void BM_ExportFile9000(benchmark::State& st, PostWriterFn writer, const char* extension) {
    Rig r;
    if (!r.Load(st)) return;
    r.TallyLog(CQWW);
    r.p.OutputBaseName = (r.dir / "LOG9000").string();
    const std::string path = r.p.OutputBaseName + extension;
    for (auto _ : st) {
        OutputFile out({r.s.log.LogFilePath});
        PostRun run{r.s, r.p, out, r.prompt};
        writer(run);
        if (out.Written().size() != 1) {
            st.SkipWithError("the file was not written");
            break;
        }
    }
    st.counters["QSOs"] = r.s.log.QSONr - 1;
    st.counters["bytes"] = static_cast<double>(fs::exists(path) ? fs::file_size(path) : 0);
}
BENCHMARK_CAPTURE(BM_ExportFile9000, CabrilloExport9000, &PostCabrilloFile, ".LOG")
    ->Name("BM_CabrilloExport9000")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ExportFile9000, AdifExport9000, &PostAdifFile, ".adi")
    ->Name("BM_AdifExport9000")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
