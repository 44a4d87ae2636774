// What the operator feels, on the real main window and tool windows shown offscreen: the program
// started in a fresh program folder on a disk (settings, start-up data file, cty.dat and MASTER.SCP
// seeded and read as at a start), a CQ WW log opened through File/Open, and the partial-check window,
// the multiplier window, the zones-and-countries window and the statistics window open. The
// InstaMatch list holds 10,000 calls of MASTER.SCP.
//
//   BM_KeyToPixels          a key typed into the call field until every window that changed has
//                           painted, over a 9000-QSO log: DL1ABC typed and taken back with Backspace.
//                           p50_us and p99_us over the keys (goal: p99 < 2 ms); hints_* is the key's
//                           handling (every hint computed and the windows' texts set), paint_* the
//                           event loop's repaint of what changed after it.
//   BM_EnterToClearedEntry  Enter on a complete QSO until the entry is cleared and every window
//                           shows the new QSO, the log browser open too, over a log of 8,800 QSOs
//                           and more. x_raw as BM_Commit's: its time over a bare append + fsync of
//                           one 60-byte record beside the log (goal: < 1.3x BM_Commit's x_raw).
// The log folder is $ZOB_BENCH_DIR or the working folder, and must be on a disk, not tmpfs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/PartlyAttachedServices.h"
#include "BenchCalls.h"
#include "BenchDisk.h"
#include "OffscreenApp.h"
#include "app/MultLoadStage.h"
#include "app/StartProcedure.h"
#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/LogForm.h"
#include "mainwindow/qt/PartialLogViews.h"
#include "state/AppContext.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "support/FakePlatform.h"
#include "support/QuietStationActions.h"
#include "support/QuietWindows.h"
#include "views/qt/Partial.h"
#include "views/qt/QSOStats.h"
#include "views/qt/MultWindows.h"
#include "views/qt/Viewlog.h"

namespace zob {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class NoSplash : public SplashWindow {
  public:
    void ShowSplash() override {}
};

// The windows of the program as its composition root builds them, over a scripted platform; the
// stations that key and the voice panel are left out: no key of these benchmarks reaches them.
struct Program {
    const BuildProfile& profile = BuildProfile::Current();
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{profile};
    MultWindows mults{*state, &logForm, &logForm};
    MultLoadStage multStage{mults.mult};
    Partial partial{&logForm};
    QSOStats qsoStats{*state, &logForm};
    Viewlog viewlog{*state, fake.prompt, profile.DateCodeDecade, &logForm};
    PlainToolWindow viewMac{"ViewMac"}, audio{"Audio"};
    BkgdForm bkgdForm{profile, &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, mults.viewMult,  qsoStats, viewlog,    mults.mvcty, viewMac,
                       audio,   mults.viewZnCty, partial,  mults.usve, bkgdForm,    contestDialog};
    test::PartlyAttachedServices services;
    AppContext app{*state, profile, platform, windows, services};
    QuietStationActions station;
    PartialLogViews views{*state, partial, mults.mult};

    Program() {
        services.SetWindows(&windows);
        services.SetQSOStats(&qsoStats, &fake.clock);
        services.SetViewlog(&viewlog.Model());
        services.SetMultWindowStage(&multStage);
        logForm.SetApp(&app);
        views.SetViewlog(&viewlog);
        logForm.SetEntrySeams(station, views);
        ConnectPartialWindow(partial, logForm, *state);
        ConnectMultWindows(mults, logForm);
    }
    ~Program() { logForm.SetApp(nullptr); }

    QLineEdit* Field(int n) { return static_cast<QLineEdit*>(logForm.Control("InData" + std::to_string(n))); }
    void ShowByMenu(const char* item) {
        QAction* a = logForm.Action(item);
        if (a && !a->isChecked()) a->trigger();
    }
};

// The program started in `home` with a log of `qsos` CQ WW QSOs opened and the tool windows shown;
// null (the benchmark skipped) when it could not be.
std::unique_ptr<Program> StartWithLog(benchmark::State& state, const fs::path& home, int qsos, bool browser) {
    if (!fs::exists("/usr/share/hamradio-files/MASTER.SCP")) {
        state.SkipWithError("hamradio-files is not installed");
        return nullptr;
    }
    bench::OffscreenApp();
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    auto p = std::make_unique<Program>();
    ProgramState& s = *p->state;
    NoSplash splash;
    Main(p->app, splash);
    if (!s.ref.SCPLoaded || s.ref.CountryCount < 300) {
        state.SkipWithError("cty.dat or MASTER.SCP was not read at the start");
        return nullptr;
    }
    ContestOptions o;
    o.ContestType = CQWW;
    o.CW = true;
    o.OwnContinent = "EU";
    const std::string path = (home / "CQWW.ZOB").string();
    if (!WriteLog(path, NewLogHeader(o), RecordForm::Full60, bench::ContestQSOs(s, qsos, 43))) {
        state.SkipWithError("cannot write the log");
        return nullptr;
    }
    p->fake.prompt.AnswerFile(path);
    p->logForm.Action("mnuFileOpenLog")->trigger();
    if (s.log.QSONr != qsos + 1 || s.contest.ContestType != CQWW) {
        state.SkipWithError("the log did not open");
        return nullptr;
    }
    s.settings.SCPEnabled = true;
    s.settings.SCPSelection = "ALL";
    s.ref.InstaMatchUseCurrentLog = true;
    s.ref.InstaMatchUseFormerLogs = true;
    bench::FillInstaMatchFromSCP(s.ref, 10000);
    p->ShowByMenu("mnuviewCheckPartial");
    p->ShowByMenu("mnuViewMults");
    p->ShowByMenu("mnuViewZnCty");
    p->ShowByMenu("mnuViewQSOStats");
    if (browser) p->ShowByMenu("mnuViewLog");
    p->logForm.activateWindow();
    p->Field(0)->setFocus();
    QApplication::processEvents();
    if (!p->fake.prompt.shown.empty()) {
        state.SkipWithError(("the program asked something: " + p->fake.prompt.shown[0].text).c_str());
        return nullptr;
    }
    return p;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void BM_KeyToPixels(benchmark::State& state) {
    const std::optional<fs::path> home = bench::DiskFolderOrSkip(state, "bench_operator");
    if (!home) return;
    {
        std::unique_ptr<Program> p = StartWithLog(state, *home, MaxQSOs, false);
        if (p) {
            const std::string call = "DL1ABC";
            std::vector<Qt::Key> keys;
            for (char c : call) keys.push_back(static_cast<Qt::Key>(c));
            keys.insert(keys.end(), call.size(), Qt::Key_Backspace);
            QLineEdit* field = p->Field(0);
            std::vector<double> total, hints, paint;
            std::size_t k = 0;
            for (auto _ : state) {
                const Clock::time_point start = Clock::now();
                QTest::keyClick(field, keys[k]);
                const double h = SecondsSince(start);
                QApplication::processEvents();
                const double t = SecondsSince(start);
                state.SetIterationTime(t);
                total.push_back(t * 1e6);
                hints.push_back(h * 1e6);
                paint.push_back((t - h) * 1e6);
                k = (k + 1) % keys.size();
            }
            if (!field->text().isEmpty() && k == 0) state.SkipWithError("the call field did not follow the keys");
            state.counters["p50_us"] = Percentile(total, 0.50);
            state.counters["p99_us"] = Percentile(total, 0.99);
            state.counters["hints_p50_us"] = Percentile(hints, 0.50);
            state.counters["hints_p99_us"] = Percentile(hints, 0.99);
            state.counters["paint_p50_us"] = Percentile(paint, 0.50);
            state.counters["paint_p99_us"] = Percentile(paint, 0.99);
            state.counters["scp_calls"] = p->state->ref.SCPCount;
            state.counters["instamatch"] = p->state->ref.InstaMatchCount;
            state.counters["log_qsos"] = p->state->log.QSONr - 1;
        }
    }
    fs::remove_all(*home);
}
BENCHMARK(BM_KeyToPixels)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// Calls not in the log: JA1 and three letters counted up.
std::string NewCall(int n) {
    std::string call = "JA1";
    for (int i = 0; i < 3; ++i, n /= 26) call.insert(3, 1, static_cast<char>('A' + n % 26));
    return call;
}

constexpr int kEnterLogStart = 8800;

void BM_EnterToClearedEntry(benchmark::State& state) {
    const std::optional<fs::path> home = bench::DiskFolderOrSkip(state, "bench_operator");
    if (!home) return;
    {
        std::unique_ptr<Program> p = StartWithLog(state, *home, kEnterLogStart, true);
        const std::string rawPath = (*home / "RAW.ZOB").string();
        const off_t size = static_cast<off_t>(kEnterLogStart + 1) * 60;
        const int raw = p ? ::open(rawPath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644) : -1;
        if (p && (raw < 0 || ::ftruncate(raw, size) != 0 || ::fsync(raw) != 0))
            state.SkipWithError("cannot make the file of the bare append");
        else if (p) {
            ProgramState& s = *p->state;
            const char record[60] = "JA1AAA";
            double enterSeconds = 0, rawSeconds = 0;
            int n = 0;
            for (auto _ : state) {
                // The QSO typed, untimed: the call and the zone.
                p->Field(0)->setFocus();
                QTest::keyClicks(p->Field(0), QString::fromStdString(NewCall(n++)));
                p->Field(1)->setText("25");
                QApplication::processEvents();
                const int before = s.log.QSONr;
                const Clock::time_point start = Clock::now();
                QTest::keyClick(p->Field(0), Qt::Key_Return);
                QApplication::processEvents();
                const double seconds = SecondsSince(start);
                state.SetIterationTime(seconds);
                enterSeconds += seconds;
                if (s.log.QSONr != before + 1 || !p->Field(0)->text().trimmed().isEmpty()) {
                    state.SkipWithError("Enter did not log the QSO and clear the entry");
                    break;
                }
                // The bare append in the same folder, at the log's end of this iteration.
                const Clock::time_point rawStart = Clock::now();
                if (::pwrite(raw, record, sizeof record, size + 60 * (n - 1)) != static_cast<ssize_t>(sizeof record) ||
                    ::fsync(raw) != 0) {
                    state.SkipWithError("the bare append failed");
                    break;
                }
                rawSeconds += SecondsSince(rawStart);
            }
            if (rawSeconds > 0) {
                state.counters["x_raw"] = enterSeconds / rawSeconds;
                state.counters["raw_ms"] = rawSeconds * 1e3 / static_cast<double>(state.iterations());
            }
            state.counters["log_qsos"] = s.log.QSONr - 1;
        }
        if (raw >= 0) ::close(raw);
    }
    state.SetLabel("log in " + home->string());
    fs::remove_all(*home);
}
BENCHMARK(BM_EnterToClearedEntry)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

}  // namespace
}  // namespace zob
