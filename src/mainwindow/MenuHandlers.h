// The main window's File Open, recent-file and Backup items, the View, Winkey, Preferences and Help
// menus, the click on the window's surface and the one-second clock. Each handler is the one call
// the window makes for that user action.
#pragma once

#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "base/Types.h"

namespace zob {

struct AppContext;

// File menu.
void mnuFileOpenLog_Click(AppContext& app);
// Recent-file item `index` (0..3).
void mnuFileArray_Click(AppContext& app, int index);
void mnuFileBackup_Click(AppContext& app);
void mnuFileBackup_Click(AppContext& app, FileWriter& writer);
// Preferences.
void mnuFileSetup_Click(AppContext& app);

// View menu: each item shows its tool window and checks itself, or hides (or closes) the window and
// clears the check.
void mnuViewLog_Click(AppContext& app);
void mnuViewCW_Click(AppContext& app);
void mnuViewDvK_Click(AppContext& app);
void mnuViewMults_Click(AppContext& app);
void mnuViewQSOStats_Click(AppContext& app);
void mnuviewCheckPartial_Click(AppContext& app);
void mnuViewARRLUSVEMults_Click(AppContext& app);
void mnuViewMVCounties_Click(AppContext& app);
void mnuViewZnCty_Click(AppContext& app);
// The View item of that control name ("mnuViewLog", ...); false when the name is not one.
bool ViewMenuItem_Click(AppContext& app, std::string_view name);
// Each View item ticked exactly when its window is up. A minimised main window keeps its ticks: they
// say which windows come back when it is restored.
void ViewMenuFollowsWindows(AppContext& app);
// With no log open no tool window stays up: each goes as its View item puts it away, and is unticked.
void PutAwayToolWindows(AppContext& app);

// Radio/WK menu.
void mnuWinkeyOpen_Click(AppContext& app);
void mnuWinkeyClose_Click(AppContext& app);

// Help menu (the about box is a window of its own).
void mnuHelpContents_Click(AppContext& app);
void mnuHelpKeyboardCommands_Click(AppContext& app);
void mnuHelpContestRules_Click(AppContext& app);

// A click on the bare surface of the main window.
void Form_Click(AppContext& app);

// The main window's one-second timer: the two clocks, and the statistics every tenth tick.
void Timer1_Timer(AppContext& app);

struct ClockTexts {
    std::string gmt;    // TimeGMTLabel
    std::string local;  // TimeLocalLabel
};
// The clock captions for the computer's time hh:mm:ss. With `isGMTFlag` exactly "True" the computer
// keeps UTC and the local hour is the hour less `timeCorrection`; otherwise the computer keeps local
// time and UTC is the hour plus it. Only the hour is corrected, rounded to a whole hour.
ClockTexts ClockCaptions(const std::string& isGMTFlag, const std::string& timeCorrection, int hour, int minute,
                         int second);

}  // namespace zob
