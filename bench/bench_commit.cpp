// One whole commit of a QSO, Enter to the record flushed on the disk, into a log that already holds
// 8,999 QSOs. The log lives in a folder on a real disk (ZOB_BENCH_DIR, else the working folder; a
// tmpfs folder is refused, since it would hide the flush). State and file are put back outside the
// timed region, so every iteration commits QSO 9,000. BM_CommitWithViews does the same with the real
// statistics window, log browser, multiplier window and zones-and-countries window shown offscreen,
// their repaints forced inside the timed region.
//
// Each iteration also times the disk's own cost of a commit in the same folder: one 60-byte record
// written at the end of a file of the log's size, already open, and flushed with fsync. The counter
// x_raw is the commit's time over that bare append's (goal for BM_Commit: at most 1.2).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

#include "entry/DupeRule.h"
#include "support/PartlyAttachedServices.h"
#include "support/QuietLogViews.h"
#include "support/QuietStationActions.h"
#include "BenchCalls.h"
#include "BenchDisk.h"
#include "OffscreenApp.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "state/AppContext.h"
#include "logfile/CallCodeSum.h"
#include "logfile/ContestCodes.h"
#include "contests/ContestSetup.h"
#include "refdata/CountryFile.h"
#include "state/FixedTables.h"
#include "logfile/LogFile.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "entry/CommitEntry.h"
#include "refdata/WorkedCalls.h"
#include "state/LogFormModel.h"
#include "support/FakePlatform.h"
#include "support/QuietWindows.h"
#include "support/RecordingEntryView.h"
#include "views/qt/QSOStats.h"
#include "views/qt/DisplayListView.h"
#include "views/MultViews.h"
#include "views/qt/Viewlog.h"
#include "views/qt/ViewMult.h"
#include "views/qt/ViewZnCty.h"

namespace zob {
namespace {

using bench::RandomCall;

constexpr const char* kCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n    AA,K,N,W;\n"
    "Canada:                    5:  09:  NA:   44.35:    78.75:     5.0:  VE:\n    VA,VE,VO,VY;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n    DA,DL;\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n    JA,JH;\n";

QApplication& App() {
    return bench::OffscreenApp();
}

// The views the commit refreshes: the statistics window through the services, the browser, the
// multiplier window and the zones-and-countries window through the log-view seam.
struct RealViews {
    QSOStats stats;
    Viewlog browser;
    ViewMultModel viewMultModel;
    PaintedWindow mvctyModel{"MVCTY", "MV Counties "};
    PaintedWindow usveModel{"ViewARRLUSVEMults", "ARRL -- US/VE Mults by Band", TwipRect{0, 0, 4500, 9500}};
    ZnCtyModel znCtyModel;
    ViewMult viewMult{viewMultModel};
    ViewZnCty viewZnCty{znCtyModel};
    MultViews mult;
    struct Seams : MultLogViews {
        using MultLogViews::MultLogViews;
        Viewlog* browser = nullptr;
        void ShowLogEnd(Int16) override { browser->Model().UpdateLogDisplay(); }
        void ShowPartialMatches(const std::string&) override {}
        void ClearPartialMatches(bool) override {}
    } seams{mult};
    RealViews(ProgramState& st, Prompt& prompt)
        : stats(st), browser(st, prompt, false), mult(st, viewMultModel, mvctyModel, znCtyModel, usveModel) {
        seams.browser = &browser;
        stats.Show();
        browser.Show();
        viewMultModel.SetGeometry({0, 0, 5560, 1700});
        viewMultModel.Show();
        znCtyModel.Show();
    }
    void Repaint() {
        stats.repaint();
        browser.Canvas()->repaint();
        viewMult.Canvas()->repaint();
        viewZnCty.Canvas()->repaint();
    }
};

void RunCommit(benchmark::State& state, bool withViews) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> folder = bench::DiskFolderOrSkip(state, "bench_commit");
    if (!folder) return;
    const fs::path& dir = *folder;

    auto st = MakeProgramState();
    FillBandNames(*st);
    FillBandModeIndexes(*st);
    ParseCountryText(*st, kCty);
    st->contest.ContestType = CQWW;
    st->contest.ModeAllowed[2] = true;
    st->contest.OwnContinent = "EU";
    SetupContestOnLoad(*st);
    st->contest.ContestDay = 1;
    st->settings.IsGMTFlag = "True";
    st->radio.LogRadio = 1;
    st->radio.CurBand = 3;
    st->radio.RadioActive[1] = true;
    st->radio.Radio1BandFreq[3] = 14025.5f;
    st->radio.Radio1Band = 3;

    // 8,999 QSOs in memory and on the disk.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> band(1, 6);
    std::vector<LogEntry60> qsos;
    for (int n = 1; n < MaxQSOs; ++n) {
        LogEntry60 q;
        q.Call = RandomCall(rng);
        q.BandModeIndex = static_cast<Int16>(band(rng));
        q.QSOTime = static_cast<Int16>((n / 60 % 24) * 100 + n % 60);
        q.MyNr = static_cast<Int16>(n);
        q.HisNr = 14;
        q.Points = "1";
        q.Freq = "14025";
        q.Radio = "1";
        st->log.Log60[n] = q;
        const std::string call = q.Call.RTrimmed();
        st->calls.CallSum[n] = CallCodeSum(call);
        st->calls.CallText[n] = call;
        Int16 pos = 0;
        FindOrInsertWorkedCall(st->calls, WorkedCallKey(call, q.BandModeIndex), 0, pos);
        qsos.push_back(q);
    }
    ContestOptions o;
    o.ContestType = CQWW;
    o.CW = true;
    o.OwnContinent = "EU";
    const LogHeader header = NewLogHeader(o);
    const std::string path = (dir / "BENCH.ZOB").string();
    if (!WriteLog(path, header, RecordForm::Full60, qsos)) {
        state.SkipWithError("cannot write the log");
        return;
    }
    st->log.LogFilePath = path;
    st->log.CurLogHeader = header.ToRecord();
    st->log.NewFormat = true;
    st->log.LogState = LogInWorkingFile;
    st->log.QSONr = MaxQSOs;
    BringDupeLedgerLevel(*st);  // as the load leaves the log's dupe verdicts
    const auto snapshot = std::make_unique<ProgramState>(*st);
    const auto fullSize = static_cast<off_t>(MaxQSOs) * 60;

    FakePlatform fake;
    fake.clock.now = LocalDateTime{2026, 11, 28, 14, 5, 0};
    Platform platform = fake.Get();
    QuietLogWindows quiet;
    LogWindows& windows = quiet.windows;
    test::PartlyAttachedServices services;
    AppContext app{*st, BuildProfile::Current(), platform, windows, services};
    RecordingEntryView view;
    QuietStationActions station;
    QuietLogViews quietViews;
    std::unique_ptr<RealViews> real;
    if (withViews) {
        App();
        real = std::make_unique<RealViews>(*st, fake.prompt);
        services.SetQSOStats(&real->stats, &fake.clock);
    }
    EntrySeams seams{view, station, real ? static_cast<LogViewSeams&>(real->seams) : quietViews};

    // The bare append: a file of the log's size beside it, open for the whole run.
    const std::string rawPath = (dir / "RAW.ZOB").string();
    const int raw = ::open(rawPath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (raw < 0 || ::ftruncate(raw, fullSize) != 0 || ::fsync(raw) != 0) {
        state.SkipWithError("cannot make the file of the bare append");
        if (raw >= 0) ::close(raw);
        return;
    }
    const char record[60] = "JA1ZZZ";
    using Clock = std::chrono::steady_clock;
    double commitSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        view.text[0] = "JA1ZZZ";
        view.text[1] = "25";
        const Clock::time_point start = Clock::now();
        const bool logged = CommitEntry(app, seams, 0, 0);
        if (real) real->Repaint();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        commitSeconds += seconds;
        if (!logged || st->log.QSONr != MaxQSOs + 1) {
            state.SkipWithError("the commit did not log the QSO");
            break;
        }
        *st = *snapshot;
        if (::truncate(path.c_str(), fullSize) != 0) {
            state.SkipWithError("cannot put the log back");
            break;
        }
        const Clock::time_point rawStart = Clock::now();
        if (::pwrite(raw, record, sizeof record, fullSize) != static_cast<ssize_t>(sizeof record) || ::fsync(raw) != 0) {
            state.SkipWithError("the bare append failed");
            break;
        }
        rawSeconds += std::chrono::duration<double>(Clock::now() - rawStart).count();
        if (::ftruncate(raw, fullSize) != 0) {
            state.SkipWithError("cannot put the file of the bare append back");
            break;
        }
    }
    ::close(raw);
    if (rawSeconds > 0) {
        state.counters["x_raw"] = commitSeconds / rawSeconds;
        state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1e3 / static_cast<double>(state.iterations()));
    }
    state.SetLabel("log in " + dir.string());
    fs::remove_all(dir);
}

void BM_Commit(benchmark::State& state) { RunCommit(state, false); }
void BM_CommitWithViews(benchmark::State& state) { RunCommit(state, true); }
BENCHMARK(BM_Commit)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CommitWithViews)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace zob
