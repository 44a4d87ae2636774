// The function keys' messages and the Esc stop path. A key sends its contest message on CW as often as
// its prefix says, with the repeat pause between and the sending counter shown; on phone it plays the
// radio's voice memory as the voice panel's label says; with Shift it alternates both radios. Esc stops
// whatever goes out and releases the lines, or tells the caller that nothing did (it then clears the
// entry).
#pragma once

#include <functional>
#include <string>

#include "base/Types.h"
#include "sending/VoicePanelAddOn.h"

namespace zob {

struct ProgramState;
class LogFormModel;
class StationActions;
class RadioActions;
class EventWait;
class KeyLines;
class KeyingEngine;
class MessageTurns;
struct KeyPolls;
class Prompt;

// The voice panel's labels (caption and colour of ButtonLabel) and its clip player.
class VoicePanelSeam {
  public:
    virtual ~VoicePanelSeam() = default;
    virtual std::string ButtonCaption(int slot) = 0;
    virtual int ButtonColour(int slot) = 0;  // 0xRRGGBB
    virtual bool ClipPlaying() = 0;
    // The player stopped and its display reset (progress bar hidden, "not playing" shown).
    virtual void StopClip() = 0;
    virtual void ResetDisplay() = 0;
};

// The radios' voice memories, where the build has them.
class VoiceMemorySeam {
  public:
    virtual ~VoiceMemorySeam() = default;
    // Starts memory `slot` (1..4); false when the player refused (nothing plays).
    virtual bool PlayK3Message(int slot, bool twoRadio) = 0;
    virtual bool PlayIcomMessage(int slot, bool twoRadio) = 0;
    // The memory's measured length on that radio in ms; 0 when not known.
    virtual int MemoryLengthMs(int radio, int slot) = 0;
    // The players' own timers stop (TimerK3MsgTime, TimerIcomMsgTime).
    virtual void StopTimers() = 0;
};

struct FunctionKeySeams {
    ProgramState& st;
    LogFormModel& form;
    std::function<void()> render;  // the main window shows its model
    StationActions& station;       // SendCWMessage, SelectRadio, the CAT writes
    EventWait& wait;               // Timer2 and TimerWinkey
    KeyLines* lines = nullptr;
    KeyPolls* keys = nullptr;  // the Esc latch the keying thread and the keyer's wait read
    VoicePanelSeam* panel = nullptr;
    VoiceMemorySeam* memories = nullptr;
    KeyingEngine* engine = nullptr;  // the keying thread, which times the Icom pulse
    VoicePanelAddOn* addOn = nullptr;  // what the build adds to the phone messages
    Prompt* prompt = nullptr;          // a key on phone with no radio voice memory to play says so
    MessageTurns* turns = nullptr;     // the station's; none: run apart with no turn taken
};

// The extra time a started voice memory is awaited beyond its measured length.
inline constexpr int kVoiceMemoryGraceMs = 1000;

class FunctionKeys {
  public:
    explicit FunctionKeys(FunctionKeySeams seams) : x_(std::move(seams)) {}

    // keyCode 112..118 (F1-F7), 122 (F11), 123 (F12); twoRadio: Shift, the two-radio cycle.
    void SendFunctionKeyMessage(int keyCode, bool twoRadio);
    // Esc and the Cancel button: stops what goes out; false when nothing did (the entry is cleared by
    // the caller). The sending labels are restored either way.
    bool CancelButtonClick();
    // The "IcomDVK" line keyed for 50 ms by the keying thread while the UI waits letting events
    // through, so a handler run meanwhile cannot hold the line. False when the line failed (or the
    // keying thread is busy keying CW); a line set to nothing counts as pulsed.
    bool PulseIcomDVK();

  private:
    void SendMessages(int keyCode, bool twoRadio);
    void ShowCounter(const std::string& caption, bool red);
    void RestoreLabels();
    bool Pause(int ms);
    // Plays memory `slot` on radio r; false: the message ends here. `icomBusyEnds`: an Icom memory
    // still playing from another start ends the message instead of being played over.
    bool PlayMemory(int slot, int radio, bool twoRadio, bool cycle, bool icomBusyEnds);
    void NoMemorySetUp(int slot, int radio);
    // One phone play of `slot`: the build's add-on first, else the radio's memory; false: the message
    // ends here.
    bool PlayPhone(int slot, int radio, bool twoRadio, bool cycle, bool icomBusyEnds);
    void SendCW(int slot, bool twoRadio);
    void PhoneMessage(int slot);
    void TwoRadioCycle(int slot);
    int PanelRadio(int slot);

    FunctionKeySeams x_;
};

}  // namespace zob
