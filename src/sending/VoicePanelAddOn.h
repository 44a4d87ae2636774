// What a build may add to the voice panel and the phone function keys: the panel and the keys call an
// add-on at fixed points, and a build that hands none keeps the plain behaviour. A build's main makes
// its add-ons from the program's parts (AddOnParts) through RunProgram's maker.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zob {

struct ProgramState;
struct BuildProfile;
class Prompt;
class TimerFactory;
class EventWait;
class Clock;
class ProgramEnd;
class RadioActions;
class KeyLines;
class ClipPlayer;
class ClipReader;
class VoiceKeyer;
class LogFormModel;
class DeviceMap;
class Audio;

class VoicePanelAddOn {
  public:
    virtual ~VoicePanelAddOn() = default;

    // The panel has loaded: its captions, the memories' activation and their K3 commands are set.
    virtual void PanelLoaded() = 0;
    // A click on message button i (0..8); true when the add-on took it (the panel then does nothing).
    virtual bool ButtonClick(int i) = 0;

    // One repetition of a phone function-key message of `slot` (1..9), played and waited for; twoRadio:
    // the two-radio cycle has chosen the radio.
    enum class PhonePlay {
        NotMine,  // the key's own path plays it
        Played,   // played to its end: the next repetition may follow
        Ended,    // refused, abandoned or stopped: the whole sending ends here
    };
    virtual PhonePlay PlayPhoneMessage(int slot, bool twoRadio) = 0;

    // The panel's clip has stopped (the player's status tick saw it end, Stop or Esc cut it): the
    // add-on releases what it keyed for its own message. True when the message was the add-on's and
    // is released; the panel then releases nothing more.
    virtual bool EndMessage() = 0;
    // The add-on's own message has its lines keyed (one its panel button started plays, or is about to).
    virtual bool MessageKeyed() const = 0;
};

// What a build's add-ons may use of the program. Made by the program once every part exists.
struct AddOnParts {
    ProgramState& st;
    const BuildProfile& profile;
    Prompt& prompt;
    std::string title;
    TimerFactory& timers;
    EventWait& wait;  // lets events run while a message plays
    Clock& clock;
    ProgramEnd& end;
    RadioActions& station;  // SelectRadio, the CAT PTT and raw writes, radio polling
    KeyLines& lines;          // PTT and the microphone switch
    ClipPlayer& player;       // the sound device
    ClipReader& reader;       // WAV files
    VoiceKeyer& voice;        // the panel's player (MMControl1)
    LogFormModel& form;       // the sending counter, StopRequested, PauseElapsed
    Audio& audio;             // the panel's window: its menu bar and surface
    std::function<void()> renderForm;    // the main window shows its model
    std::function<void()> focusForm;     // the main window takes the focus when visible and enabled
    std::function<void()> saveSettings;  // the settings file is written (SaveSettings false)
    std::function<DeviceMap()> devices;  // devices.ini as it is now
};

// The add-ons of one build; they live as long as the program.
class BuildAddOns {
  public:
    virtual ~BuildAddOns() = default;
    // What the build adds to the voice panel and the phone keys.
    virtual VoicePanelAddOn* Panel() = 0;
};

using AddOnMaker = std::function<std::unique_ptr<BuildAddOns>(AddOnParts&)>;

}  // namespace zob
