// The whole program as both executables build it: every window, device link and sender wired to the
// others, started, then handed to the event loop. Tests build the same program and drive it in place
// of the event loop.
#pragma once

#include <functional>

#include "sending/VoicePanelAddOn.h"
#include "state/BuildProfile.h"

namespace zob {

class ClipPlayer;
class KeyingPorts;
class LogForm;
class ProgramEnd;
class SerialPorts;
class SplashWindow;
class ZobApplication;
struct ProgramState;

// What a driver of the built program reaches.
struct RunningProgram {
    ProgramState& state;
    LogForm& logForm;
    // What the termination signals' watchdog runs on its own thread before it ends the process (a
    // second signal, a window thread that does not answer), with the signal's number.
    const std::function<void(int sig)>& releaseFromAnyThread;
};

// Builds the program, runs the start procedure (with `splash`; none: the about box), then `run` (the
// executables: the event loop), and runs the exit hooks after it, as every other end of the program
// does. Returns what `run` returned. The keying lines go out on `keyingPorts`, the serial ports are
// made by `serialPorts` (none: this computer's), the voice sounds on `clipPlayer` (none: ALSA), and the
// program's own ends (File/Exit, the close box, a signal) go to `end` (none: the process ends).
int BuildAndRunProgram(ZobApplication& app, const BuildProfile& profile, const AddOnMaker& addOns,
                       SplashWindow* splash, const std::function<int(RunningProgram&)>& run,
                       KeyingPorts* keyingPorts = nullptr, SerialPorts* serialPorts = nullptr,
                       ClipPlayer* clipPlayer = nullptr, ProgramEnd* end = nullptr);

}  // namespace zob
