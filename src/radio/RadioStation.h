// The radios of the station: band indexes, tuning and selection, CAT commands through the link,
// polling on and off, the pause of a command, the other radio's frequency.
#pragma once

#include "entry/StationActions.h"
#include "platform/EventWait.h"
#include "radio/CatFamily.h"
#include "radio/RadioLink.h"
#include "radio/RigCommands.h"
#include "radio/TwoRadio.h"
#include "state/LogFormModel.h"

namespace zob {

// Answers the RadioActions interface almost entirely by forwarding. Tuning, selection and swapping
// go to TwoRadio, whatever touches a port or its condition goes to RadioLink, and command texts
// and band indexes are worked out by free functions of the namespace from the program state. A PTT
// command joins two of these: the text is built from the state, then handed to the link. The
// object keeps no state of its own, only references, so everything passed to the constructor must
// outlive it.
class RadioStation : public RadioActions {
  public:
    // `form` holds the radios' frequency labels the "%" of a CW message reads; `wait` lets events
    // through while a command pauses.
    RadioStation(ProgramState& st, RadioLink& link, TwoRadio& two, const LogFormModel& form, EventWait& wait)
        : st_(st), link_(link), two_(two), form_(form), wait_(wait) {}

    QSYResult QSYRadio(Int16 radio, bool checkBand, Single freqKHz) override {
        return two_.QSYRadio(radio, checkBand, freqKHz);
    }
    void SelectRadio(Int16 mode, bool recheck) override { two_.SelectRadio(mode, recheck); }
    void SwapRadioFrequencies() override { two_.SwapRadioFrequencies(); }
    // The captions are read at each call, so the result follows what the two labels show at that
    // moment.
    std::string OtherRadioFreqKHz() override {
        return two_.OtherRadioFreqKHz(form_.LabelR1Freq.caption, form_.LabelR2Freq.caption);
    }

    // The zob:: is needed here and in the Rig... methods below: inside the class the member's name
    // hides the free function of the same name.
    Int16 FreqToBandIndex(Single freqKHz) override { return zob::FreqToBandIndex(st_, freqKHz); }
    // The link's RigWrite is discarded, so a caller doesn't learn from this call that a command
    // was dropped or its port was closed.
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        link_.SendRigCommand(radio, command, purpose);
    }
    PttWrite SendPTTCommand(Int16 radio, bool transmit) override {
        const Int16 code = transmit ? kRigTransmit : kRigReceive;
        // The same code chooses the text and goes along as the purpose, so the two can't disagree
        // about transmit or receive.
        switch (link_.SendRigCommand(radio, zob::RigPTTCommand(st_, radio, code), code)) {
            case RigWrite::Written: return PttWrite::Written;
            case RigWrite::OtherNotReleased: return PttWrite::OtherNotReleased;
            // NotWritten, PortNotOpen, Failed and Dropped all end here; only a missing release of
            // the other radio is told apart.
            default: return PttWrite::NotWritten;
        }
    }
    void SetRadioPolling(bool enabled) override { link_.SetRadioPolling(enabled); }
    // Events run during the wait, so radio state read before a pause may be out of date after it.
    void Pause(int milliseconds) override { wait_.Wait(milliseconds); }
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override { return link_.WriteRigRaw(radio, text); }
    RawWrite WriteRigRelease(Int16 radio, const std::string& text) override {
        return link_.WriteRigRelease(radio, text);
    }
    bool K3Transmitting(Int16 radio) override { return link_.K3Transmitting(radio); }
    std::string RigPTTCommand(Int16 radio, Int16 code) override { return zob::RigPTTCommand(st_, radio, code); }
    std::string RigClearRITCommand(Int16 radio) override { return zob::RigClearRITCommand(st_, radio); }
    std::uint64_t BytesReceived(Int16 radio) override { return link_.BytesReceived(radio); }
    bool PortLost(Int16 radio) override { return link_.PortLost(radio); }
    // The false leaves out the remark that the entry follows the band the radio reports once it is
    // back.
    void ShowPortLost(Int16 radio, const std::string& what) override { link_.ShowPortLost(radio, what, false); }
    void ShowOtherNotReleased(Int16 radio, const std::string& what) override {
        link_.ShowOtherNotReleased(radio, what);
    }
    bool StartFailed(Int16 radio) override { return link_.StartFailed(radio); }
    void ShowStartFailed(Int16 radio, const std::string& what) override { link_.ShowStartFailed(radio, what); }
    void WriteAtForcedEnd(Int16 radio, const std::string& text, int forMs) override {
        link_.WriteAtForcedEnd(radio, text, forMs);
    }
    std::string RigSetModeCommand(Int16 radio, Int16 mode) override { return zob::RigSetModeCommand(st_, radio, mode); }
    std::string RigReadPowerCommand(Int16 radio) override { return zob::RigReadPowerCommand(st_, radio); }
    std::string RigSetPowerCommand(Int16 radio, const std::string& power) override {
        return zob::RigSetPowerCommand(st_, radio, power);
    }

  protected:
    ProgramState& st_;
    RadioLink& link_;
    TwoRadio& two_;
    const LogFormModel& form_;
    EventWait& wait_;
};

}  // namespace zob
