#include "sending/CWStation.h"

#include "sending/CWSender.h"
#include "sending/CWTiming.h"
#include "sending/FunctionKeys.h"
#include "state/ProgramState.h"

namespace zob {

int MessageNumberOfKey(int keyCode) {
    if (keyCode >= kKeyF1 && keyCode <= kKeyF1 + 6) return keyCode - kKeyF1 + 1;
    if (keyCode == kKeyF1 + 10) return 8;
    if (keyCode == kKeyF1 + 11) return 9;
    return 0;
}

void CWStationActions::SendFunctionKeyMessage(int keyCode, int otherRadio) {
    const int k = MessageNumberOfKey(keyCode);
    if (IsPhoneBandMode(st_.radio.CurBand) || k == 0 || otherRadio != 0) {
        inner_.SendFunctionKeyMessage(keyCode, otherRadio);
        return;
    }
    if (st_.contest.ContestType < 1 || st_.contest.ContestType > ContestCount) return;
    sender_.SendCWMessage(st_.settings.CWMacros(st_.contest.ContestType, k), false);
}

void CWStationActions::SendCWMessage(const std::string& text, bool twoRadio) { sender_.SendCWMessage(text, twoRadio); }

void CWStationActions::ChangeCWSpeed(int step) { zob::ChangeCWSpeed(st_, step); }

bool CWStationActions::CancelButtonClick() {
    if (st_.keyer.SendingCW) sender_.RequestStop();
    return inner_.CancelButtonClick();
}

void FunctionKeyStation::SendFunctionKeyMessage(int keyCode, int otherRadio) {
    keys_.SendFunctionKeyMessage(keyCode, otherRadio != 0);
}

bool FunctionKeyStation::CancelButtonClick() { return keys_.CancelButtonClick(); }

}  // namespace zob
