// The parts of the program's start, told as each one ends to whoever listens (the start-up benchmark,
// which times them); nothing is told while no one listens.
#pragma once

namespace zob {

enum class StartPart {
    Windows,         // the main window and the tool windows made
    Links,           // the keyer chip's and the radios' links, the keying lines, the senders, the sound
                     // player and the dialogs over them made
    Splash,          // the per-user folder made and seeded, the splash shown and gone
    Settings,        // the fixed tables filled, the settings file read
    ReferenceFiles,  // cty.dat, MASTER.SCP, the call match file and the start-up data file read
    MainWindow,      // the main window shown without a log, the crash copy looked for
};
inline constexpr int kStartParts = 6;

using StartPartListener = void (*)(StartPart);
inline StartPartListener startPartListener = nullptr;

inline void StartPartDone(StartPart part) {
    if (startPartListener) startPartListener(part);
}

}  // namespace zob
