// The start of the program as zobwin130 makes it: RunProgram builds the application object, every
// window, the radio links, the keyer chip's link, the CW and voice senders and the voice panel, then
// runs the start in a fresh per-user folder (created and seeded: settings, start-up data file, cty.dat
// and MASTER.SCP; the settings, reference files and data file read) up to the main window shown. The
// time ends when the program's event loop takes its first event with the main window shown. Offscreen;
// the splash is closed as soon as it shows, so that its deliberate wait is not counted. Goal: under
// 50 ms.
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
#include <string>

#include "app/AppMain.h"
#include "state/BuildProfile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one start saw: when the event loop first ran with the main window shown.
struct StartWatch {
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
    QCoreApplication* app = QCoreApplication::instance();
    auto* filter = new StartFilter;
    filter->setParent(app);
    app->installEventFilter(filter);
    QTimer::singleShot(0, &LookForTheMainLoop);
}

void BM_ProgramStart(benchmark::State& st) {
    if (!fs::exists("/usr/share/hamradio-files/cty.dat")) {
        st.SkipWithError("hamradio-files is not installed");
        return;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qAddPreRoutine(&OnApplicationMade);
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
        fs::remove_all(home);
    }
    fs::remove_all(base);
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
