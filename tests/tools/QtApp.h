// The Qt core application that the real serial ports and waits need, made once for the suite.
#pragma once

#include <QCoreApplication>

namespace zob::test {

inline void EnsureQtApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_tools";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

}  // namespace zob::test
