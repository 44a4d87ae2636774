// A station that does nothing: no radio answers, nothing is sent, no port is open. The base of the
// tests' recorders and the benchmarks' quiet station.
#pragma once

#include <cstdint>
#include <string>

#include "entry/StationActions.h"

namespace zob {

class QuietStationActions : public StationActions {
  public:
    void SendFunctionKeyMessage(int, int) override {}
    void SendCWMessage(const std::string&, bool) override {}
    void ChangeCWSpeed(int) override {}
    void WinkeySpeedSource() override {}
    void PlayDVKMessage(const std::string&, int) override {}
    bool CancelButtonClick() override { return false; }
    Int16 FreqToBandIndex(Single) override { return 0; }
    QSYResult QSYRadio(Int16, bool, Single) override { return QSYResult::Tuned; }
    void SelectRadio(Int16, bool) override {}
    void SwapRadioFrequencies() override {}
    void SendRigCommand(Int16, const std::string&, Int16) override {}
    // Taken as every other write here is: as if it went out.
    PttWrite SendPTTCommand(Int16, bool) override { return PttWrite::Written; }
    void SetRadioPolling(bool) override {}
    void Pause(int) override {}
    std::string RigSetModeCommand(Int16, Int16) override { return {}; }
    std::string RigReadPowerCommand(Int16) override { return {}; }
    std::string RigSetPowerCommand(Int16, const std::string&) override { return {}; }
    std::string RigPTTCommand(Int16, Int16) override { return {}; }
    std::string RigClearRITCommand(Int16) override { return {}; }
    std::string OtherRadioFreqKHz() override { return {}; }
    RawWrite WriteRigRaw(Int16, const std::string&) override { return RawWrite::PortNotOpen; }
    RawWrite WriteRigRelease(Int16 radio, const std::string& text) override { return WriteRigRaw(radio, text); }
    bool K3Transmitting(Int16) override { return false; }
    std::uint64_t BytesReceived(Int16) override { return 0; }
    bool PortLost(Int16) override { return false; }
    void ShowPortLost(Int16, const std::string&) override {}
    void ShowOtherNotReleased(Int16, const std::string&) override {}
    bool StartFailed(Int16) override { return false; }
    void ShowStartFailed(Int16, const std::string&) override {}
    void WriteAtForcedEnd(Int16, const std::string&, int) override {}
};

// The radios of a RadioActions as a station that sends nothing: for the entry box over real radios.
class RadioOnlyStation : public RadiosFrom<QuietStationActions> {
  public:
    using RadiosFrom::RadiosFrom;
};

}  // namespace zob
