// The program's real main window, BkgdForm and contest dialog over a fresh state in a temporary
// program folder, shared by the window tests; each test adds its own start-up steps and helpers.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "support/PlainToolWindow.h"
#include "app/StartProcedure.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/LogForm.h"
#include "support/FakeWindows.h"

namespace zob::test {

// The tests have no splash to watch; the start goes on as if it had been shown.
class NoSplash : public SplashWindow {
  public:
    void ShowSplash() override {}
};

// The path of a PNG left for a person to look at after the run.
inline std::string OutputPng(const std::string& name) {
    return (TestOutputDir() / name).string();
}

inline void SavePng(QWidget& w, const std::string& name) {
    w.grab().save(QString::fromStdString(OutputPng(name)));
}

// Runs `act` on the modal dialog once it is up; the test's own call blocks in the dialog meanwhile.
inline void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        act(w);
    });
}

// The statistics window of the loader's window list: the recording stand-in, or a real window made over
// the program's state.
template <class Stats>
Stats MakeStatsWindow(const ProgramState& s) {
    if constexpr (std::is_constructible_v<Stats, const ProgramState&>)
        return Stats(s);
    else
        return Stats("QSOStats");
}

// The tool windows are recording stand-ins and prompts are scripted. `Services` is FakeServices or a
// test's subclass of it; `Stats` the statistics window the loader and the log reset see. The members are
// declared in the order the windows must be built and torn down. The build is the current one unless
// another is given.
template <class Services = FakeServices, class Stats = PlainToolWindow>
struct ProgramWindows {
    const BuildProfile& profile;
    TempDir dir;
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{profile};
    PlainToolWindow viewMult{"ViewMult"};
    Stats qsoStats = MakeStatsWindow<Stats>(*state);
    PlainToolWindow viewlog{"Viewlog"}, mvcty{"MVCTY"}, viewMac{"ViewMac"}, audio{"Audio"},
        viewZnCty{"ViewZnCty"}, partial{"Partial"}, usve{"ViewARRLUSVEMults"};
    BkgdForm bkgdForm{profile, &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
    Services services;
    AppContext app{*state, profile, platform, windows, services};
    RecordingSetupDialog setupDialog;

    explicit ProgramWindows(const BuildProfile& build = BuildProfile::Current()) : profile(build) {
        windows.Setup = &setupDialog;
        services.appDir = dir.Path().string() + "/";
        logForm.SetApp(&app);
    }
    ~ProgramWindows() {
        logForm.SetApp(nullptr);
        logForm.hide();
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // The program's own start, up to the main window waiting for the operator.
    void Start() {
        NoSplash splash;
        Main(app, splash);
    }
    QAction* Action(const std::string& name) { return logForm.Action(name); }
    QString Text(const char* label) { return qobject_cast<QLabel*>(logForm.Control(label))->text(); }
};

}  // namespace zob::test
