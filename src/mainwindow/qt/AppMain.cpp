#include "app/AppMain.h"

#include <QApplication>

#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "platform/linux/ExitProgramEnd.h"
#include "platform/linux/SystemClock.h"
#include "platform/qt/QtPrompt.h"

namespace zob {

int RunProgram(int argc, char** argv, const BuildProfile& profile) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("zobwin");
    QApplication::setApplicationDisplayName(QString::fromStdString(profile.ProgramName));
    auto state = MakeProgramState();
    QtPrompt prompt;
    SystemClock clock;
    ExitProgramEnd end;
    Platform platform{prompt, clock, end};
    (void)platform;
    // The start procedure and the main window are not built yet: the program constructs its state
    // and ends.
    return 0;
}

}  // namespace zob
