// The start of the program as zobwin130 makes it: RunProgram builds the application object, every
// window, the radio links, the keyer chip's link, the CW and voice senders and the voice panel, then
// runs the start in a fresh per-user folder (created and seeded: settings, start-up data file, cty.dat
// and MASTER.SCP; the settings, reference files and data file read) up to the main window shown. The
// time ends when the program's event loop takes its first event with the main window shown. Offscreen;
// the splash is closed as soon as it shows, so that its deliberate wait is not counted. Goal: under
// 50 ms.
//
// The start's parts are counters, each its mean in ms over the starts, so that a part that grows shows
// at once: app (the application object), windows (the main and tool windows made), links (the keyer
// chip's and radios' links, keying lines, senders, sound player), splash (the per-user folder seeded,
// the splash shown), settings, reffiles (cty.dat, MASTER.SCP, call match and data file read), shown (the
// main window shown, the crash copy looked for) and loop (from there to the event loop's first event).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "app/AppMain.h"
#include "app/StartParts.h"
#include "state/BuildProfile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one start saw: when the application object was made, when each part of the start ended, when
// the event loop first ran with the main window shown.
struct StartWatch {
    Clock::time_point appMade;
    Clock::time_point partDone[zob::kStartParts];
    bool partSeen[zob::kStartParts] = {};
    Clock::time_point shown;
    bool mainWindowShown = false;
};
StartWatch* watch = nullptr;

bool MainWindowShown() {
    const QString name = QString::fromStdString(zob::BuildProfile::Current().ProgramName);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == name) return true;
    return false;
}

// Closes the splash as it shows; ends the program once its own event loop runs with the main window.
class StartFilter : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QDialog*>(o); d && d->windowTitle() == "WELCOME")
                QTimer::singleShot(0, d, [d] { d->done(0); });
        return false;
    }
};

void LookForTheMainLoop() {
    if (!watch) return;
    // The splash's own loop and any wait before the program's loop run at a deeper level.
    if (QThread::currentThread()->loopLevel() == 1 && MainWindowShown()) {
        watch->shown = Clock::now();
        watch->mainWindowShown = true;
        QCoreApplication::exit(0);  // quit() would close the windows and ask about the log
        return;
    }
    QTimer::singleShot(0, &LookForTheMainLoop);
}

// Runs as each application object is made, inside RunProgram.
void OnApplicationMade() {
    if (!watch) return;
    watch->appMade = Clock::now();
    QCoreApplication* app = QCoreApplication::instance();
    auto* filter = new StartFilter;
    filter->setParent(app);
    app->installEventFilter(filter);
    QTimer::singleShot(0, &LookForTheMainLoop);
}

void OnStartPart(zob::StartPart part) {
    if (!watch) return;
    const auto i = static_cast<int>(part);
    watch->partDone[i] = Clock::now();
    watch->partSeen[i] = true;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_ProgramStart(benchmark::State& st) {
    if (!fs::exists("/usr/share/hamradio-files/cty.dat")) {
        st.SkipWithError("hamradio-files is not installed");
        return;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qAddPreRoutine(&OnApplicationMade);
    zob::startPartListener = &OnStartPart;
    // The parts in the order they run, each timed from the end of the one before.
    using zob::StartPart;
    const std::pair<StartPart, const char*> parts[] = {
        {StartPart::Windows, "windows"},         {StartPart::Links, "links"},
        {StartPart::Splash, "splash"},           {StartPart::Settings, "settings"},
        {StartPart::ReferenceFiles, "reffiles"}, {StartPart::MainWindow, "shown"},
    };
    double partMs[std::size(parts) + 2] = {};
    const fs::path base = fs::temp_directory_path() / ("zob-bench-start-" + std::to_string(getpid()));
    int round = 0;
    static char name[] = "zobwin130";
    for (auto _ : st) {
        const fs::path home = base / std::to_string(round++);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        StartWatch seen;
        watch = &seen;
        int argc = 1;
        char* argv[] = {name, nullptr};
        const Clock::time_point start = Clock::now();
        zob::RunProgram(argc, argv, zob::BuildProfile::Current());
        watch = nullptr;
        if (!seen.mainWindowShown) {
            st.SkipWithError("the start did not end with the main window shown");
            break;
        }
        st.SetIterationTime(std::chrono::duration<double>(seen.shown - start).count());
        Clock::time_point before = seen.appMade;
        partMs[0] += Ms(seen.appMade - start);
        const char* untold = nullptr;
        for (std::size_t i = 0; i < std::size(parts) && !untold; ++i) {
            const auto p = static_cast<int>(parts[i].first);
            if (!seen.partSeen[p]) untold = parts[i].second;
            partMs[i + 1] += Ms(seen.partDone[p] - before);
            before = seen.partDone[p];
        }
        if (untold) {
            const std::string why = std::string("the start did not tell the end of its part ") + untold;
            st.SkipWithError(why.c_str());
            break;
        }
        partMs[std::size(parts) + 1] += Ms(seen.shown - before);
        fs::remove_all(home);
    }
    fs::remove_all(base);
    zob::startPartListener = nullptr;
    st.counters["app"] = benchmark::Counter(partMs[0], benchmark::Counter::kAvgIterations);
    for (std::size_t i = 0; i < std::size(parts); ++i)
        st.counters[parts[i].second] = benchmark::Counter(partMs[i + 1], benchmark::Counter::kAvgIterations);
    st.counters["loop"] =
        benchmark::Counter(partMs[std::size(parts) + 1], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
