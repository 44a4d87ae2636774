// The older build's voice panel: every message button has a WAV file that a click, or a function key
// on phone, plays through the sound card with PTT and the microphone switch keyed, on the radio the
// label's colour names; F1..F4 may instead play radio 1's K3 voice memories (the "&K3 Msg" menu's
// side, K3MemoryKeys). The player returns once the sound runs; the panel's status tick ends the
// message and releases what was keyed.
#pragma once

#include <functional>
#include <string>

#include "sending/VoiceKeyer.h"
#include "sending/VoicePanelAddOn.h"

namespace zob {

class AudioModel;

// The K3 memories of F1..F4 as the "&K3 Msg" menu keeps them; null until it exists.
class K3MemoryKeys {
  public:
    virtual ~K3MemoryKeys() = default;
    virtual void PanelLoaded() = 0;        // activation cleared, texts set
    virtual bool Active(int m) const = 0;  // memory m (1..4) of radio 1 activated
    virtual void ButtonPlay(int m) = 0;    // panel click: 300 ms check, then the memory
    // Function key: play, wait on K3MsgPlaying; false = refused or Esc (ends the sending).
    virtual bool KeyPlay(int m) = 0;
};

struct OlderVoicePanelSeams {
    ProgramState& st;
    Prompt& prompt;
    std::string title;
    EventWait& wait;
    RadioActions& station;  // SelectRadio, CAT PTT, radio polling
    KeyLines& lines;          // PTT and the microphone switch
    VoiceKeyer& voice;        // the panel's player
    AudioModel& panel;        // Label1, lblNotPlaying, ProgressBar1 and the status ticks
    LogFormModel& form;       // StopRequested
    std::function<void()> focusForm{};
};

// Played clips are awaited no longer than they last plus this, should the status ticks never say so.
inline constexpr int kWavEndGraceMs = 1000;

// The function keys ask the add-on per repetition (PlayPhoneMessage) rather than handing it the whole
// sending: the counter, the " [Pause]" and Esc between repetitions stay the keys' own, one loop for
// both builds.
class OlderVoicePanel : public VoicePanelAddOn {
  public:
    explicit OlderVoicePanel(OlderVoicePanelSeams seams);

    void SetK3(K3MemoryKeys* k3) { k3_ = k3; }

    // Starts button n's (0..8) WAV and returns once it sounds; twoRadio: the caller chose the radio.
    // The file is read and the sound device opened before anything is keyed; false when nothing
    // plays (a CW band-mode, a file that will not play, a Cancel at a port's prompt), with every line
    // keyed for it released again.
    bool PlayWavMessage(int n, bool twoRadio);

    // VoicePanelAddOn.
    void PanelLoaded() override;
    bool ButtonClick(int i) override;
    PhonePlay PlayPhoneMessage(int slot, bool twoRadio) override;
    bool EndMessage() override;
    bool MessageKeyed() const override { return mine_; }

  private:
    void Release();

    OlderVoicePanelSeams x_;
    K3MemoryKeys* k3_ = nullptr;
    bool mine_ = false;  // the panel's clip is this player's message
    VoiceKeying keyed_;
};

}  // namespace zob
