// The station as the entry box sees it, with the program's own CW: messages go to the CW sender, the
// speed keys step the keyer's speed, Esc stops a message being keyed, the speed-source key and the
// voice macros go to the keyer chip and the voice keyer. The radios are the RadioActions it is given.
#pragma once

#include <functional>
#include <string>

#include "entry/StationActions.h"

namespace zob {

struct ProgramState;
class CWSender;

// What the entry keys reach beside the CW: the keyer chip's speed source and the spoken macros.
struct KeyerVoiceHooks {
    KeyerVoiceHooks(std::function<void()> winkeySpeedSource,
                    std::function<void(const std::string& macro, int callLength)> playDVKMessage);
    std::function<void()> winkeySpeedSource;
    std::function<void(const std::string& macro, int callLength)> playDVKMessage;
};

class CWStationActions : public RadiosFrom<StationActions> {
  public:
    CWStationActions(ProgramState& st, RadioActions& radio, CWSender& sender, KeyerVoiceHooks hooks)
        : RadiosFrom(radio), st_(st), sender_(sender), hooks_(std::move(hooks)) {}

    // A message of F1-F7, F11 and F12 on a CW band-mode is keyed once on the radio as it is set; the
    // other keys, phone and the other radio are the function keys' sender's (FunctionKeyStation).
    void SendFunctionKeyMessage(int keyCode, int otherRadio) override;
    void SendCWMessage(const std::string& text, bool twoRadio) override;
    void ChangeCWSpeed(int step) override;
    void WinkeySpeedSource() override { hooks_.winkeySpeedSource(); }
    void PlayDVKMessage(const std::string& macro, int callLength) override { hooks_.playDVKMessage(macro, callLength); }
    // Stops a message being keyed; true when one was.
    bool CancelButtonClick() override;

  private:
    ProgramState& st_;
    CWSender& sender_;
    KeyerVoiceHooks hooks_;
};

// The station with the function keys' sender and the Esc path in front: the keys' messages with their
// repeats, the phone memories and the two-radio cycle; Esc stopping all of it.
class FunctionKeys;
class FunctionKeyStation : public CWStationActions {
  public:
    FunctionKeyStation(ProgramState& st, RadioActions& radio, CWSender& sender, KeyerVoiceHooks hooks,
                       FunctionKeys& keys)
        : CWStationActions(st, radio, sender, std::move(hooks)), keys_(keys) {}
    void SendFunctionKeyMessage(int keyCode, int otherRadio) override;
    bool CancelButtonClick() override;

  private:
    FunctionKeys& keys_;
};

// The message number of a function key: F1-F7 are 1-7, F11 is 8, F12 is 9; 0 for other keys.
int MessageNumberOfKey(int keyCode);

}  // namespace zob
