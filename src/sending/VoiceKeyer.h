// The spoken call and exchange on phone: the voice macro ("@" call, "(" greeting, ")" thanks, "#"
// exchange) becomes a list of recordings in the voice folder, which are read and checked before
// anything is keyed, joined into one stream and played with PTT and the microphone switch keyed
// around them. The UI waits clip by clip on TimerDVKCallExch, so Esc (DVKStop) and a failing sound
// device cut the list at once; the lines are released on every way out.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Types.h"
#include "sending/VoiceClips.h"
#include "settings/DevicesIni.h"

namespace zob {

struct ProgramState;
class LogFormModel;
class RadioActions;
class KeyLines;
class EventWait;
class Clock;
class Prompt;
class Timer;

// The file names a macro speaks, in order, at most 20; sets DVKFast. `hour` is the clock's hour of day.
std::vector<std::string> VoiceMacroFiles(ProgramState& st, const std::string& macro, int callLength, int hour);
// CurCall is one of the calls recorded whole; an empty call never is.
bool CallHasRecording(const ProgramState& st);

// A Windows path ("C:\Voice\cq.wav") in the folder devices.ini maps its drive to, the file's name
// matched in any letter case; any other path as it is. Empty with `error` set when the drive is not
// mapped.
std::string LocalPath(const std::string& path, const DeviceMap& devices, std::string& error);

// The folder of the recordings: AudioPath as is when absolute; AppDir + "voice" when empty; under
// AppDir when relative; a Windows path ("C:\Voice\K1") in the folder devices.ini maps drive C to.
// Empty with `error` set when the drive is not mapped.
std::string VoiceFolder(const ProgramState& st, const DeviceMap& devices, std::string& error);
// The folder of the recordings while AudioPath is empty: the program folder's voice/.
std::string DefaultVoiceFolder(const ProgramState& st);

// What a voice message keyed, so that its end releases exactly that.
struct VoiceKeying {
    Int16 catRadio = 0;  // PTT by CAT on this radio, polling switched off
    bool pttLine = false;
    bool micSwitch = false;
    Int16* onAir = nullptr;  // the state's OnAirRadio, set while PTT is keyed
};
// Keys PTT (by CAT with polling off, or its line) when SSBPTTActivated, then the microphone switch when
// DVKMicSwitchActivated; false when the operator cancelled at a port's prompt, with whatever was keyed
// released again, or when PTT goes by CAT to a radio whose port is lost (nothing keyed, the operator
// told). `lines` none: no line is keyed.
bool KeyVoiceLines(ProgramState& st, RadioActions& station, KeyLines* lines, VoiceKeying& keyed);
// Releases what `keyed` holds (the CAT receive command to the radio keyed, whatever F9 made the
// transmitting one since, then polling on again) and clears it. This record is the only release of a voice
// message: a stop that finds none (the spoken call's last clip sounding on after its own release)
// releases nothing, and no radio gets a receive command that no message keyed.
void ReleaseVoiceLines(RadioActions& station, KeyLines* lines, VoiceKeying& keyed);
struct VoiceKeyerSeams {
    ProgramState& st;
    RadioActions& station;  // PTT by CAT, radio polling
    KeyLines* lines;          // PTT and microphone switch
    EventWait& wait;
    Clock& clock;
    ClipPlayer& player;
    ClipReader& reader;
    Prompt& prompt;
    std::string title;
    Timer* timerDVKCallExch = nullptr;  // the main window's one-shot; none: the wait times itself
    std::function<DeviceMap()> devices{};  // devices.ini as it is now
};

class VoiceKeyer {
  public:
    explicit VoiceKeyer(VoiceKeyerSeams seams);

    // Speaks a macro; returns when the list has played, was stopped or failed. Does nothing while a
    // list plays.
    void PlayDVKMessage(const std::string& macro, int callLength);
    // Plays DVKPlayList with keying.
    void PlayDVKList();
    // The main window's TimerDVKCallExch: one tick per start.
    void TimerDVKCallExch_Timer();

    // One recording for the panel's player: read, and the sound device opened for it, nothing sounding
    // yet; false with `error` (the reason) when the file cannot be read or the device not used.
    bool PrepareClip(const std::string& path, std::string& error);
    // Starts the prepared recording, cutting what sounds, and returns at once: its length in ms.
    std::int64_t PlayPrepared();

    // The player sounds (on the program's clock: the stream's start plus its length).
    bool Playing() const;
    // Cuts the sound at once.
    void StopSound();
    // Closes the sound device (the panel unloaded).
    void ClosePlayer();
    // The length of the last stream started.
    std::int64_t SoundLengthMs() const { return soundLengthMs_; }
    bool ListRunning() const { return running_; }
    // The device a list plays on: devices.ini [Sound] Radio1/Radio2 by TXRadio, else Voice, else
    // "default".
    std::string PcmName(const DeviceMap& devices) const;

  private:
    void Release();
    void Start(std::shared_ptr<const std::vector<std::int16_t>> samples, unsigned rate);
    void SayOnce(const std::string& key, const std::string& text);
    // One box for the recordings of a message that cannot be played (path, why), each named once a run.
    void SayUnplayable(const std::vector<std::pair<std::string, std::string>>& bad);

    VoiceKeyerSeams x_;
    ClipCache cache_;
    bool running_ = false;
    std::int64_t soundUntilMs_ = 0;
    std::int64_t soundLengthMs_ = 0;
    std::set<std::string> said_;
    std::shared_ptr<const SoundClip> prepared_;
    VoiceKeying keyed_;
};

// The main window's voice boxes and test mode.
void CheckCall_Click(ProgramState& st, const LogFormModel& form);
void CheckExchange_Click(ProgramState& st, const LogFormModel& form);
// "Quit Test Mode"; the caller puts the focus in the call field afterwards.
void DVKTestButton_Click(ProgramState& st, LogFormModel& form);

}  // namespace zob
