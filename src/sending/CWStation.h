// The station as the entry box sees it, with the program's own CW: messages go to the CW sender, the
// speed keys step the keyer's speed, Esc stops a message being keyed. Everything else (radios,
// Winkeyer, voice) goes to the station it wraps.
#pragma once

#include "entry/StationActions.h"

namespace zob {

struct ProgramState;
class CWSender;

class CWStationActions : public StationActions {
  public:
    CWStationActions(ProgramState& st, StationActions& inner, CWSender& sender)
        : st_(st), inner_(inner), sender_(sender) {}

    // A message of F1-F7, F11 and F12 on a CW band-mode is keyed once on the radio as it is set.
    void SendFunctionKeyMessage(int keyCode, int otherRadio) override;
    Int16 FreqToBandIndex(Single freqKHz) override { return inner_.FreqToBandIndex(freqKHz); }
    void QSYRadio(Int16 radio, bool checkBand, Single freqKHz) override { inner_.QSYRadio(radio, checkBand, freqKHz); }
    void SelectRadio(Int16 radio, bool recheck) override { inner_.SelectRadio(radio, recheck); }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        inner_.SendRigCommand(radio, command, purpose);
    }
    void SetRadioPolling(bool enabled) override { inner_.SetRadioPolling(enabled); }
    void Pause(int milliseconds) override { inner_.Pause(milliseconds); }
    void SendCWMessage(const std::string& text, bool twoRadio) override;
    void ChangeCWSpeed(int step) override;
    void WinkeySpeedSource() override { inner_.WinkeySpeedSource(); }
    void SwapRadioFrequencies() override { inner_.SwapRadioFrequencies(); }
    void PlayDVKMessage(const std::string& macro, int callLength) override { inner_.PlayDVKMessage(macro, callLength); }
    bool CancelButtonClick() override;
    std::string RigSetModeCommand(Int16 radio, Int16 mode) override { return inner_.RigSetModeCommand(radio, mode); }
    std::string RigReadPowerCommand(Int16 radio) override { return inner_.RigReadPowerCommand(radio); }
    std::string RigSetPowerCommand(Int16 radio, const std::string& power) override {
        return inner_.RigSetPowerCommand(radio, power);
    }
    std::string RigPTTCommand(Int16 radio, Int16 code) override { return inner_.RigPTTCommand(radio, code); }
    std::string RigClearRITCommand(Int16 radio) override { return inner_.RigClearRITCommand(radio); }
    std::string OtherRadioFreqKHz() override { return inner_.OtherRadioFreqKHz(); }
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override { return inner_.WriteRigRaw(radio, text); }
    bool K3Transmitting(Int16 radio) override { return inner_.K3Transmitting(radio); }
    std::uint64_t BytesReceived(Int16 radio) override { return inner_.BytesReceived(radio); }

  private:
    ProgramState& st_;
    StationActions& inner_;
    CWSender& sender_;
};

// The station with the function keys' sender and the Esc path in front: the keys' messages with their
// repeats, the phone memories and the two-radio cycle; Esc stopping all of it.
class FunctionKeys;
class FunctionKeyStation : public CWStationActions {
  public:
    FunctionKeyStation(ProgramState& st, StationActions& inner, CWSender& sender, FunctionKeys& keys)
        : CWStationActions(st, inner, sender), keys_(keys) {}
    void SendFunctionKeyMessage(int keyCode, int otherRadio) override;
    bool CancelButtonClick() override;

  private:
    FunctionKeys& keys_;
};

// The message number of a function key: F1-F7 are 1-7, F11 is 8, F12 is 9; 0 for other keys.
int MessageNumberOfKey(int keyCode);

}  // namespace zob
