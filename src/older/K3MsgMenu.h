// The "&K3 Msg" menu of the older voice panel: the keys F1..F4 may play radio 1's K3 voice memories
// M1..M4 instead of their WAV messages ("Use K3 Messages"), each memory is timed over CAT
// ("Calibrate K3 Messages") and a saved adjustment in ms shortens what is shown ("Set Length
// Adjustment" and its frame). Only radio 1 is served. The model holds the menu's ticks, the frame's
// controls and the measured lengths; the Qt side (older/qt) shows them and forwards the clicks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Types.h"
#include "older/OlderVoicePanel.h"
#include "sending/AudioModel.h"
#include "sending/RadioMemories.h"

namespace zob {

struct ProgramState;
class LogFormModel;
class RadioActions;
class EventWait;
class Clock;
class Prompt;
class TimerFactory;
class KeyLabelSeam;

// The message-box keys of the menu.
inline constexpr const char* kK3NotConnectedKey = "K3 Not Connected or Activated";
inline constexpr const char* kK3MustCalibrateKey = "Must Calibrate K3 Message before playing";
inline constexpr const char* kK3InvalidAdjustmentKey = "Invalid Adjustment Value";

// A panel button plays an active memory only when its length less the adjustment reaches this.
inline constexpr int kK3MinButtonMs = 300;
// Lengths above this have the adjustment taken off when they are measured.
inline constexpr int kK3AdjustAboveMs = 2000;
inline constexpr int kK3MaxAdjustmentMs = 1000;
// A calibration gives up on a K3 that has said nothing for this long.
inline constexpr int kK3SilenceMs = 2000;

// The adjustment frame's text as a whole number 0..1000 (blanks around it allowed; empty is 0);
// nothing for any other text.
std::optional<int> ParseK3Adjustment(const std::string& text);

struct K3MsgMenuSeams {
    ProgramState& st;
    RadioActions& station;  // radio 1's raw writes, radio polling, SelectRadio
    EventWait& wait;
    Clock& clock;  // timeGetTime
    Prompt& prompt;
    TimerFactory& timers;
    KeyLabelSeam* labels = nullptr;    // the panel's ButtonLabel(0..3)
    MemoryDisplay* display = nullptr;  // the panel's progress display
    LogFormModel* form = nullptr;      // StopRequested: Esc
    std::function<void()> saveSettings{};  // SaveSettings (false)
    std::function<void()> render{};        // the menu and the frame show the model
};

class K3MsgMenu : public K3MemoryKeys {
  public:
    explicit K3MsgMenu(K3MsgMenuSeams seams);
    ~K3MsgMenu() override;
    K3MsgMenu(const K3MsgMenu&) = delete;
    K3MsgMenu& operator=(const K3MsgMenu&) = delete;

    // The panel loaded: nothing active, no ticks, the frame placed and hidden with the stored
    // adjustment in its text box.
    void PanelLoaded() override;
    // Memory m (1..4) of radio 1 takes its key.
    bool Active(int m) const override;
    // A panel button of an active memory: refused under 300 ms after the adjustment, else played.
    void ButtonPlay(int m) override;
    // A function key of an active memory: plays it and waits, letting events through, until it has
    // played; false when it was refused or Esc ended it (the sending ends).
    bool KeyPlay(int m) override;

    // n = 0: all four memories; 1..4 one; other values do nothing.
    void K3MsgActivate(int n);
    // Times the memories (n = 0: all four, 1..4 one). Refused while one runs.
    void K3MsgCalibrate(int n);
    void K3MsgBox(const std::string& key);
    // Plays memory m on radio 1 (made the transmitting radio first); false when refused.
    bool PlayK3Message(int m);
    // The tick of TimerK3Calibrate (20 ms while a memory is timed).
    void Audio_TimerK3Calibrate_Timer();

    void menuK3MsgActivateAll_Click() { K3MsgActivate(0); }
    void menuK3MsgActivateF1_Click() { K3MsgActivate(1); }
    void menuK3MsgActivateF2_Click() { K3MsgActivate(2); }
    void menuK3MsgActivateF3_Click() { K3MsgActivate(3); }
    void menuK3MsgActivateF4_Click() { K3MsgActivate(4); }
    void menuK3MsgCalibrateAll_Click() { K3MsgCalibrate(0); }
    void menuK3MsgCalibrateF1_Click() { K3MsgCalibrate(1); }
    void menuK3MsgCalibrateF2_Click() { K3MsgCalibrate(2); }
    void menuK3MsgCalibrateF3_Click() { K3MsgCalibrate(3); }
    void menuK3MsgCalibrateF4_Click() { K3MsgCalibrate(4); }
    void menuK3MsgLengthAdjust_Click();
    // OK reads TextK3MsgAdjust.caption (what the text box holds).
    void cmdK3MsgAdjustOK_Click();
    void cmdK3MsgAdjustCancel_Click();

    bool Calibrating() const { return calibrating_; }

    // What the menu shows: the ticks of "Use F1 (M1) Only" .. "Use F4 (M4) Only"; every item is
    // disabled while a calibration runs.
    std::array<bool, 4> menuK3MsgActivateChecked{};
    bool menuK3MsgEnabled = true;
    // The adjustment frame (twips; its controls relative to it).
    AudioPanelControl FrameK3MsgAdjust, LabelK3MsgAdjust, TextK3MsgAdjust, cmdK3MsgAdjustOK, cmdK3MsgAdjustCancel;

    // The measured lengths of M1..M4 in ms; 0 = not calibrated. They live for the run of the
    // program (never saved), held in 32 bits: a memory may play longer than 32.7 s.
    Arr<std::int32_t, 1, 4> K3MsgLength;

    Timer& TimerK3Calibrate() { return memories_.CalibrateTimer(); }

  private:
    void TakeOver(int m);
    void GiveBack(int m);
    void Render();

    K3MsgMenuSeams x_;
    RadioMemories memories_;  // TimerK3Calibrate and the timing of one memory
    Arr<std::string, 1, 4> K3SavedCaption;
    Arr<int, 1, 4> K3SavedColor;
    bool calibrating_ = false;
};

}  // namespace zob
