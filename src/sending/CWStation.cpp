/*
 * Turns function keys into the running contest's stored macros for the CW sender and relays text,
 * speed steps and Esc; the derived station sends function keys and Esc through FunctionKeys
 * instead.
 */
#include "sending/CWStation.h"

#include "base/Required.h"
#include "sending/CWSender.h"
#include "sending/CWTiming.h"
#include "sending/FunctionKeys.h"
#include "state/ProgramState.h"

namespace zob {

KeyerVoiceHooks::KeyerVoiceHooks(std::function<void()> winkeySpeedSource,
                                 std::function<void(const std::string& macro, int callLength)> playDVKMessage)
    : winkeySpeedSource(Required(std::move(winkeySpeedSource), "the keyer chip's speed source")),
      playDVKMessage(Required(std::move(playDVKMessage), "the voice keyer's macros")) {}

int MessageNumberOfKey(int keyCode) {
    // The key codes run on from F1, so F3 is offset 2 and gives message 3.
    if (keyCode >= kKeyF1 && keyCode <= kKeyF1 + 6) return keyCode - kKeyF1 + 1;
    if (keyCode == kKeyF1 + 10) return 8;
    if (keyCode == kKeyF1 + 11) return 9;
    return 0;
}

void CWStationActions::SendFunctionKeyMessage(int keyCode, int otherRadio) {
    const int k = MessageNumberOfKey(keyCode);
    if (IsPhoneBandMode(st_.radio.CurBand) || k == 0 || otherRadio != 0) return;
    // Contest types count from 1; any other value must not reach the macro lookup.
    if (st_.contest.ContestType < 1 || st_.contest.ContestType > ContestCount) return;
    // False lets a radio digit in the macro's own prefix take effect.
    sender_.SendCWMessage(st_.settings.CWMacros(st_.contest.ContestType, k), false);
}

void CWStationActions::SendCWMessage(const std::string& text, bool twoRadio) { sender_.SendCWMessage(text, twoRadio); }

// Unqualified, the name would find this one-argument member and not compile.
void CWStationActions::ChangeCWSpeed(int step) { zob::ChangeCWSpeed(st_, step); }

bool CWStationActions::CancelButtonClick() {
    if (!st_.keyer.SendingCW) return false;
    // Only raises the stop flag; keying may still be ending when this returns true.
    sender_.RequestStop();
    return true;
}

void FunctionKeyStation::SendFunctionKeyMessage(int keyCode, int otherRadio) {
    // Any nonzero radio number counts as the other radio.
    keys_.SendFunctionKeyMessage(keyCode, otherRadio != 0);
}

bool FunctionKeyStation::CancelButtonClick() { return keys_.CancelButtonClick(); }

}  // namespace zob
