// What the main window shows: every control's state, the window's geometry and the text printed on
// its surface, all in twips. The load routine lays it out from the program state; the Qt window only
// renders it. A reload of the main window is a fresh model laid out again (Design, then Load).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"

namespace zob {

struct ProgramState;
struct SettingsData;

struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;  // menu check mark, check box tick
    std::string caption;
    std::string toolTip;
    int left = 0, top = 0, width = 0, height = 0;  // twips from the client area's top-left corner
    int foreColor = -1;                            // 0xRRGGBB; -1 the default
    int value = 0;                                 // scroll bar value
    int minimum = 0, maximum = 0;                  // scroll bar range
    bool bold = false;
    int fontPoints = 0;  // 0 the window's font
};

// How far above the window's lower edge the last-QSO line stands, in twips: just above the bottom row.
inline constexpr int kLastQSOLineAboveBottom = 1570;

// Text printed straight onto the window's surface (the last-QSO line).
struct PrintedText {
    int x = 0, y = 0;  // twips
    std::string text;
    bool bold = false;
    double points = 0;
};

// Menu items and controls, each named as the window names it. Arrays are listed separately below.
#define ZOB_LOGFORM_MENUS(X)                                                                                \
    X(mnuFile)                                                                                              \
    X(mnuFileNewLog)                                                                                        \
    X(mnuFileOpenLog) X(mnuFileSave) X(mnuFileBackup) X(Separator1a) X(mnuFileSetup) X(Separator1b)         \
        X(mnuFilePostContest) X(mnuFilePostCQWW) X(mnuFilePostReadCabrilloLog) X(mnuFilePostCompareLogs) X(Separator1d)        \
            X(Separator1e) X(mnuFileExit) X(mnuEdit) X(mnuEditLog) X(mnuEditLastEntry) X(mnuEditCW)         \
                X(mnuEditSelectBands) X(mnuEditKillLastEntry) X(mnuEditKillALLEntries) X(mnuView)           \
                    X(mnuViewLog) X(mnuViewCW) X(mnuViewDvK) X(mnuViewMults) X(mnuViewQSOStats)             \
                        X(mnuviewCheckPartial) X(mnuViewARRLUSVEMults) X(mnuViewMVCounties) X(mnuViewZnCty) \
                            X(mnuRadioWK) X(mnuRadioStart) X(mnuRadio1Start) X(mnuRadio2Start) X(mnuRadioStop) X(mnuRadio1Stop) X(mnuRadio2Stop) X(mnuRadioTest) X(Separator4a) X(mnuWinkey) X(mnuWinkeyOpen) X(mnuWinkeyClose) X(mnuHelp) X(mnuHelpContents)  \
                                X(mnuHelpKeyboardCommands) X(mnuHelpContestRules) X(mnuHelpAbout)

#define ZOB_LOGFORM_CONTROLS(X)                                                                              \
    X(ActiveTXRadioLabel)                                                                                    \
    X(ActiveLogLabel)                                                                                        \
    X(LabelR1Freq) X(LabelR2Freq) X(QSONrLabel) X(ScoreLabel) X(MultsLabel) X(LblWpxCountry) X(NeedPfxLabel) \
        X(lblCallsign) X(lblExchange) X(lblDupe) X(AddButton) X(CancelButton) X(lblCWPC) X(ScrollCWPC)       \
            X(lblSpeedCW) X(lblCWWK) X(lblSpeedWK) X(DVKSpeedLabel) X(CheckCall) X(CheckExchange)            \
                X(CheckGreeting) X(CheckThanks) X(DVKTestBox) X(DVKTestButton) X(DVKTestLabel) X(Modelabel)  \
                    X(CallMatchLabel1) X(CallMatchLabel2) X(OldCallMatchLabel) X(LabelNeededOn) X(Line1)     \
                        X(FileIDLabel) X(TimeGMTLabel) X(TimeLocalLabel) X(LabelSendingMsg)                  \
                            X(KeyboardCWLabel) X(KeyboardCWText) X(MMControl1)

enum class ControlKind { Menu, Label, TextBox, Button, CheckBox, ScrollBar, Line, Hidden };

class LogFormModel {
  public:
    LogFormModel() { Design(); }

    // The entry field (0 call, 1 exchange) and caret to return to when keyboard CW closes.
    int KeyboardCWField = 0;
    int KeyboardCWSelStart = 0;
    // Characters typed into the keyboard-CW box while an earlier one is still being sent, in the order
    // typed; the handler sending that earlier one sends them after it.
    std::string KeyboardCWPending;
    bool KeyboardCWSending = false;

#define ZOB_DECLARE(name) ControlState name;
    ZOB_LOGFORM_MENUS(ZOB_DECLARE)
    ZOB_LOGFORM_CONTROLS(ZOB_DECLARE)
#undef ZOB_DECLARE
    std::array<ControlState, 4> mnuFileArray;  // recent files, elements 0..3
    std::array<ControlState, 2> InData;        // 0 call field, 1 exchange field
    Arr<ControlState, 1, 8> PrevQSO;

    // The window itself.
    std::string Caption;
    int BackColor = 0xE0E0E0;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // outer geometry, twips
    bool Minimized = false;
    bool Placed = false;  // Left and Top hold a place; a window never placed comes up centred
    std::vector<PrintedText> Printed;

    // Variables of one window instance; a reload starts them at zero again.
    bool ExitCancelled = false;
    // The function-key sender's flags: Esc asked it to stop; its repeat pause is over.
    bool StopRequested = false;
    bool PauseElapsed = false;
    bool CabrilloInput = false;
    Int16 StatsTickCount = 0;

    // The designed property values of a fresh window.
    void Design();
    // The load routine: lays the fresh window out for the state of this moment (the log, the contest,
    // the band, the recent files and the voice-keyer settings).
    void Load(const ProgramState& s);
    // The File menu's recent items for the list as it stands (also part of the load): a save changes
    // the list without laying the window out again.
    void ShowRecentFiles(const SettingsData& settings);
    // The last-QSO line, "Last: " and the line, printed just above the bottom row in place of the one before.
    void PrintLastQSOLine(const std::string& line);
    // Keeps the bottom row, and the last-QSO line above it, on the window's lower edge (also part of
    // the load).
    void AnchorBottomRow();
    // Height in twips of the window's outer frame; changes move the bottom row.
    void SetOuterHeight(int twips) {
        Height = twips;
        AnchorBottomRow();
    }

    // Every control with its name ("InData0", "PrevQSO3", "mnuFileArray1"), menus first.
    void ForEachControl(const std::function<void(std::string_view name, ControlKind kind, ControlState&)>& f);
    // The control of that name; nullptr when the window has none.
    ControlState* Find(std::string_view name);
};

// "QSO Nr " & number with its leading blank & "    (" & band & " CW)" or " SSB)".
std::string QSONrLabelText(const ProgramState& s);
// The log name in the caption: "[Unnamed]" for the working file, the path (shortened past 30
// characters to its first 15, "..." and its last 12) for a named log.
std::string ShortLogPath(const std::string& path);
std::string LogCaptionName(const ProgramState& s);

}  // namespace zob
