// The statistics window's update in a full log: 9000 CQ WW QSOs over 48 hours, the clock five minutes
// after the last QSO so that the present-minute path runs; the update and the window's labels set,
// offscreen, per iteration.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "OffscreenApp.h"
#include <cstdlib>
#include <memory>

#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "logfile/DateCode.h"
#include "views/qt/QSOStats.h"

namespace zob {
namespace {

QApplication& App() {
    return bench::OffscreenApp();
}

// Fills the score and log arrays directly instead of committing QSOs, so the totals set after the
// loop must agree by hand with what the loop adds up. Call texts stay unset.
std::unique_ptr<ProgramState> FullCQWWLog(FakeClock& clock) {
    auto s = MakeProgramState();
    FillBandNames(*s);
    FillBandModeIndexes(*s);
    s->contest.ContestType = CQWW;
    s->contest.ModeAllowed[2] = true;
    for (int slot = 1; slot <= 6; ++slot) s->contest.BandEnabled[slot] = true;
    s->contest.OffTimeThreshold = 15;
    s->settings.IsGMTFlag = "True";
    s->log.NewFormat = true;
    const LocalDateTime day1{2025, 11, 29, 0, 0, 0}, day2{2025, 11, 30, 0, 0, 0};
    for (int n = 1; n <= MaxQSOs; ++n) {
        // Integer division spreads the QSOs evenly and in rising order, about three to a minute:
        // QSOs 1 to 4 get minute 0, QSO 5 gets minute 1.
        const int minute = (n - 1) * (48 * 60) / MaxQSOs;  // 0 .. 2879
        s->score.QSOMinutes[n] = static_cast<Int16>(minute);
        s->log.Log60[n].QSODate = GetGMTDate(minute < 1440 ? day1 : day2, 0);
        s->log.Log60[n].Points = "3";
        // Cycles through band-modes 1 to 6 (QSO 1 goes to 2, QSO 6 to 1). With 9000 QSOs each gets
        // 1500 QSOs and 4500 points, which fits an Int16.
        const int bm = 1 + n % 6;
        ++s->score.QSOsPerBandMode[bm];
        s->score.PointsPerBandMode[bm] = static_cast<Int16>(s->score.PointsPerBandMode[bm] + 3);
        s->score.BandModePoints[bm] = static_cast<Int16>(s->score.BandModePoints[bm] + 3);
        s->score.OnTimeByBandMode[bm] += 0.3f;
    }
    // QSONr is the number of the next QSO, one past the last one logged.
    s->log.QSONr = MaxQSOs + 1;
    s->contest.ContestDay = 2;
    s->score.QSOPoints = 3 * MaxQSOs;
    s->score.TotalMults = 250;
    s->score.OnTimeMinutes = 2800;
    const int last = s->score.QSOMinutes[MaxQSOs] - 1440 + 5;
    clock.now = LocalDateTime{2025, 11, 30, last / 60, last % 60, 0};
    return s;
}

void BM_UpdateQSOStats9000(benchmark::State& state) {
    // The application object must exist before the window is made.
    App();
    FakeClock clock;
    auto s = FullCQWWLog(clock);
    QSOStats window(*s);
    window.Show();
    // The window is made and shown once outside the loop, so an iteration times only the refresh.
    for (auto _ : state) RefreshQSOStats(*s, true, clock, window);
    window.Unload();
}
BENCHMARK(BM_UpdateQSOStats9000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zob
