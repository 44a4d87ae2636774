// The one QApplication of a benchmark that times windows or replays their drawing: made on first
// use, on the offscreen platform unless the environment names another.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace zob::bench {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "zob-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace zob::bench
