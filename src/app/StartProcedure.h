// The start of the program: fixed tables, the program folder, the settings and reference files, the
// main window without a log, and the offer to take over the working log an abnormal end left behind.
#pragma once

namespace zob {

struct AppContext;
struct ProgramState;
class SplashWindow;

// Runs once before the event loop. Returns with the main window shown; a missing settings or start-up
// data file ends the program through the platform instead.
void Main(AppContext& app, SplashWindow& splash);

// Steps of the start that stand on their own.
void ShowMainWindowWithoutLog(AppContext& app);
void CheckCrashBackup(AppContext& app);
// A timing method other than the four known names (exact case), or none, becomes "Winmm".
void ValidateTimingMethod(ProgramState& s);
// Each radio takes the user's serial settings of its radio type; its type name stays.
void CompleteRadioSettings(ProgramState& s);

}  // namespace zob
