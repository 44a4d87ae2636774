// The start of the program up to the shown main window without a log: a fresh per-user folder is
// created and seeded (settings, start-up data file, cty.dat and MASTER.SCP), the settings, the
// reference files and the data file are read, the main window is built and shown. Offscreen, no
// splash wait, prompts scripted (none is expected). Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "OffscreenApp.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "state/AppContext.h"
#include "state/BuildProfile.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"
#include "app/StartProcedure.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/LogForm.h"
#include "support/FakePlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

class NoSplash : public SplashWindow {
  public:
    void ShowSplash() override {}
};

QApplication& App() {
    return bench::OffscreenApp();
}

// What RunProgram builds, over a scripted platform.
struct Program {
    const BuildProfile& profile = BuildProfile::Current();
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{profile};
    PlainToolWindow viewMult{"ViewMult"}, qsoStats{"QSOStats"}, viewlog{"Viewlog"}, mvcty{"MVCTY"},
        viewMac{"ViewMac"}, audio{"Audio"}, viewZnCty{"ViewZnCty"}, partial{"Partial"},
        usve{"ViewARRLUSVEMults"};
    BkgdForm bkgdForm{profile, &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
    DefaultProgramServices services;
    AppContext app{*state, profile, platform, windows, services};

    Program() {
        services.SetWindows(&windows);
        logForm.SetApp(&app);
    }
    ~Program() { logForm.SetApp(nullptr); }
};

void BM_StartUp(benchmark::State& st) {
    App();
    if (!fs::exists("/usr/share/hamradio-files/cty.dat")) {
        st.SkipWithError("hamradio-files is not installed");
        return;
    }
    fs::path base = fs::temp_directory_path() / ("zob-bench-start-" + std::to_string(getpid()));
    int round = 0;
    for (auto _ : st) {
        st.PauseTiming();
        fs::path home = base / std::to_string(round++);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        st.ResumeTiming();

        auto program = std::make_unique<Program>();
        NoSplash splash;
        Main(program->app, splash);
        if (!program->logForm.isVisible() || !program->state->ref.SCPLoaded ||
            program->state->ref.CountryCount < 300)
            st.SkipWithError("the start did not end with the main window shown");

        st.PauseTiming();
        if (!program->fake.prompt.shown.empty()) st.SkipWithError("the start asked something");
        program.reset();
        fs::remove_all(home);
        st.ResumeTiming();
    }
    fs::remove_all(base);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
