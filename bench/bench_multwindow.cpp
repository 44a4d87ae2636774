// The multiplier window's NAQP map: one painting into the display list and its replay into the
// window's pixels, 371 x 180 at 96 dpi (5560 x 2700 twips), as a band change does it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "OffscreenApp.h"
#include <QImage>
#include <QPainter>
#include <string>

#include "refdata/DataFile.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "views/MultViews.h"
#include "views/qt/DisplayListView.h"

namespace zob {
namespace {

QApplication& App() {
    return bench::OffscreenApp();
}

// A file that cannot be opened gives an empty string, the same as an empty file, so the caller
// sees no separate error.
std::string ReadAll(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    if (!f) return text;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

void BM_PaintNAQPMap(benchmark::State& state) {
    // Qt needs its application object before a QPainter can draw text, so this comes first.
    App();
    auto st = MakeProgramState();
    FillBandNames(*st);
    if (!ParseDataText(*st, ReadAll(std::string(ZOB_DATA_FILE)))) {
        state.SkipWithError("zobwin126.dat did not load");
        return;
    }
    st->ref.MapColorNeeded = 0;
    st->ref.MapColorWorked = 255;
    // Odd entries get "Y" and even ones "N", 36 of each, in column 3, the same number ShowNAQPMap
    // is given below.
    for (int i = 1; i <= 72; ++i) st->ref.NAQPMults(i, 3) = i % 2 ? "Y" : "N";
    ViewMultModel viewMult;
    PaintedWindow mvcty{"MVCTY", ""}, usve{"ViewARRLUSVEMults", ""};
    ZnCtyModel znCty;
    MultViews views{*st, viewMult, mvcty, znCty, usve};
    QImage screen(371, 180, QImage::Format_RGB32);
    for (auto _ : state) {
        // Fills viewMult's display list, which Replay then draws from; painting, clearing the
        // image and replaying are all timed.
        views.ShowNAQPMap(3);
        screen.fill(Qt::white);
        // Ends with each iteration, so no painter is active on the image at the next fill.
        QPainter p(&screen);
        DisplayListView::Replay(p, viewMult.List(), 96.0);
    }
    state.counters["texts"] = static_cast<double>(viewMult.List().Items().size());
}
BENCHMARK(BM_PaintNAQPMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zob
