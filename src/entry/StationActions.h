// What the entry box and the commit ask of the station: sending a function-key message, tuning and
// selecting the radios, the radio's power. The radio code implements RadioActions; the sending code puts
// the messages, the speed keys and Esc in front of it (sending/CWStation.h). Tests use the recorders
// of support/RecordingStationActions.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/Types.h"
#include "contests/LogViewSeams.h"

namespace zob {

// Purposes of a rig command, which tell the radio code what a reply belongs to.
inline constexpr Int16 kRigPurposeReadPower = 7;
inline constexpr Int16 kRigPurposeSetPower = 8;

// What became of a raw write to a radio's CAT port.
enum class RawWrite { Written, PortNotOpen, Failed };

// What became of a QSY.
enum class QSYResult {
    Tuned,         // the set-frequency command went to the radio
    NotStarted,    // the radio's CAT link is not started: nothing changed
    NoActiveBand,  // the frequency lies in no band the contest uses: nothing changed
    CannotTune,    // the radio's type has no set-frequency command: only the entry's band followed
    PortLost,      // the radio's port went away: nothing changed, and the operator was told
};

// What became of a command taking a radio to transmit or back to receive.
enum class PttWrite {
    Written,           // it left the radio's port
    OtherNotReleased,  // refused: the other radio's release did not leave its port in time, so that
                       // radio may still transmit
    NotWritten,        // it did not reach the port (lost, closed or refused it, no such command)
};

// What a message on a radio whose port is lost or never opened did, with PTT by rig control: it would
// have gone out with no PTT, so nothing was keyed.
inline constexpr char kMessageNotSentNoCatPtt[] = "The message was not sent and nothing was keyed (PTT goes by rig control)";

// Key codes of the function keys as SendFunctionKeyMessage takes them.
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF6 = 117;

// The radios as the senders, the voice keyers and the entry box use them.
class RadioActions {
  public:
    virtual ~RadioActions() = default;

    // The band-mode of a frequency in kHz by the contest's mode rules, 0 when it lies in no band.
    virtual Int16 FreqToBandIndex(Single freqKHz) = 0;
    // Tunes a radio; with checkBand it first checks that the frequency's band is known and active.
    virtual QSYResult QSYRadio(Int16 radio, bool checkBand, Single freqKHz) = 0;
    // Makes a radio the transmitting and logging one; recheck runs the dupe check of the call field.
    virtual void SelectRadio(Int16 radio, bool recheck) = 0;
    // Exchanges frequency and mode of the two radios.
    virtual void SwapRadioFrequencies() = 0;
    // Queues a CAT command for a radio; an empty command sends nothing.
    virtual void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) = 0;
    // Writes the radio's CAT command that keys its transmitter (true) or releases it (false); anything but
    // Written: nothing was keyed.
    virtual PttWrite SendPTTCommand(Int16 radio, bool transmit) = 0;
    // Stops or restarts the polling of both radios (TimerPollRadio1, TimerPollRadio2).
    virtual void SetRadioPolling(bool enabled) = 0;
    // Waits that long while letting window events through.
    virtual void Pause(int milliseconds) = 0;
    // The CAT text that sets a mode (0 LSB, 1 USB, 3 CW) on that radio's type; empty when none.
    virtual std::string RigSetModeCommand(Int16 radio, Int16 mode) = 0;
    // The power commands of the radio's type ("PC;", "PC" & 1-3 digits & ";"); empty when none.
    virtual std::string RigReadPowerCommand(Int16 radio) = 0;
    virtual std::string RigSetPowerCommand(Int16 radio, const std::string& power) = 0;
    // The CAT text that keys (code 5) or releases (code 6) that radio's transmitter; empty when none.
    virtual std::string RigPTTCommand(Int16 radio, Int16 code) = 0;
    // The CAT text that clears that radio's RIT; empty when its family has none.
    virtual std::string RigClearRITCommand(Int16 radio) = 0;
    // The frequency of the radio that is not transmitting, as a short text for sending; empty when it
    // shows none.
    virtual std::string OtherRadioFreqKHz() = 0;
    // Writes a CAT text as it is, in one write, straight to that radio's port (not through the
    // request queue).
    virtual RawWrite WriteRigRaw(Int16 radio, const std::string& text) = 0;
    // As WriteRigRaw, for a text that takes the radio off the air (a voice memory's stop): it leaves the
    // port now, and the other radio is told to transmit only once it has, as after a receive command.
    virtual RawWrite WriteRigRelease(Int16 radio, const std::string& text) = 0;
    // The K3's last transmit-state reply ("TQ1;") said that radio transmits.
    virtual bool K3Transmitting(Int16 radio) = 0;
    // Bytes received so far on the port that carries that radio: a count that stands still means the
    // radio says nothing.
    virtual std::uint64_t BytesReceived(Int16 radio) = 0;
    // The radio is started and the port that carries it went away (it is opened again as soon as it
    // is back): a CAT command to it goes nowhere.
    virtual bool PortLost(Int16 radio) = 0;
    // Tells the operator that `what` did not happen because the radio's port is lost.
    virtual void ShowPortLost(Int16 radio, const std::string& what) = 0;
    // Tells the operator that `what` did not happen on `radio` because the other radio's release did not
    // leave its port in time (PttWrite::OtherNotReleased).
    virtual void ShowOtherNotReleased(Int16 radio, const std::string& what) = 0;
    // The operator's last Start of the radio failed, so its port never opened: a CAT command to it goes
    // nowhere (until a Start succeeds).
    virtual bool StartFailed(Int16 radio) = 0;
    // Tells the operator that `what` did not happen because the radio's start failed, and why.
    virtual void ShowStartFailed(Int16 radio, const std::string& what) = 0;
    // For the next `forMs` (while a voice memory plays on the radio), an end of the program that has no
    // window thread left writes `text` to the radio (the memory's stop); an empty text or 0 ms takes it
    // back.
    virtual void WriteAtForcedEnd(Int16 radio, const std::string& text, int forMs) = 0;
};

// A radio the program cannot reach by CAT, because its port is lost or never opened (its start failed):
// the operator is told that `what` did not happen and why, and the answer is true.
inline bool TellRadioUnreachable(RadioActions& radio, Int16 r, const std::string& what) {
    if (radio.PortLost(r)) radio.ShowPortLost(r, what);
    else if (radio.StartFailed(r)) radio.ShowStartFailed(r, what);
    else return false;
    return true;
}

// A transmit command that did not go out (`w` not Written): the operator is told that `what` did not
// happen, and why.
inline void TellPTTNotWritten(RadioActions& radio, Int16 r, PttWrite w, const std::string& what) {
    if (w == PttWrite::OtherNotReleased) radio.ShowOtherNotReleased(r, what);
    else radio.ShowPortLost(r, what);
}

// The station as the entry box's keys reach it: the radios and what is sent on them.
class StationActions : public RadioActions {
  public:
    // Sends the current contest's message of a function key (112 = F1 .. 123 = F12); otherRadio 1
    // sends on the radio that is not transmitting. Returns when the message has gone out or was stopped.
    virtual void SendFunctionKeyMessage(int keyCode, int otherRadio) = 0;
    // Sends a text on CW (F8, the Insert key's exchange and dupe messages); returns when it is keyed.
    virtual void SendCWMessage(const std::string& text, bool twoRadio) = 0;
    // Steps the program's CW speed by that many WPM (negative: slower) within its range.
    virtual void ChangeCWSpeed(int step) = 0;
    // The Winkeyer takes its speed as WinkeySpeedMode now says and the speed labels show it.
    virtual void WinkeySpeedSource() = 0;
    // Speaks a voice macro ("@" call, "(" greeting, ")" thanks, "#" number) from the WAV snippets.
    virtual void PlayDVKMessage(const std::string& macro, int callLength) = 0;
    // Esc and the Cancel button: stops whatever is sent or played and restores the sending labels;
    // false when nothing was going on (the entry box then clears the entry).
    virtual bool CancelButtonClick() = 0;
};

// A station whose radios are another RadioActions: every radio member goes to it.
template <class Station>
class RadiosFrom : public Station {
  public:
    explicit RadiosFrom(RadioActions& radio) : radio_(radio) {}
    Int16 FreqToBandIndex(Single freqKHz) override { return radio_.FreqToBandIndex(freqKHz); }
    QSYResult QSYRadio(Int16 radio, bool checkBand, Single freqKHz) override {
        return radio_.QSYRadio(radio, checkBand, freqKHz);
    }
    void SelectRadio(Int16 radio, bool recheck) override { radio_.SelectRadio(radio, recheck); }
    void SwapRadioFrequencies() override { radio_.SwapRadioFrequencies(); }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        radio_.SendRigCommand(radio, command, purpose);
    }
    PttWrite SendPTTCommand(Int16 radio, bool transmit) override { return radio_.SendPTTCommand(radio, transmit); }
    void SetRadioPolling(bool enabled) override { radio_.SetRadioPolling(enabled); }
    void Pause(int milliseconds) override { radio_.Pause(milliseconds); }
    std::string RigSetModeCommand(Int16 radio, Int16 mode) override { return radio_.RigSetModeCommand(radio, mode); }
    std::string RigReadPowerCommand(Int16 radio) override { return radio_.RigReadPowerCommand(radio); }
    std::string RigSetPowerCommand(Int16 radio, const std::string& power) override {
        return radio_.RigSetPowerCommand(radio, power);
    }
    std::string RigPTTCommand(Int16 radio, Int16 code) override { return radio_.RigPTTCommand(radio, code); }
    std::string RigClearRITCommand(Int16 radio) override { return radio_.RigClearRITCommand(radio); }
    std::string OtherRadioFreqKHz() override { return radio_.OtherRadioFreqKHz(); }
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override { return radio_.WriteRigRaw(radio, text); }
    RawWrite WriteRigRelease(Int16 radio, const std::string& text) override {
        return radio_.WriteRigRelease(radio, text);
    }
    bool K3Transmitting(Int16 radio) override { return radio_.K3Transmitting(radio); }
    std::uint64_t BytesReceived(Int16 radio) override { return radio_.BytesReceived(radio); }
    bool PortLost(Int16 radio) override { return radio_.PortLost(radio); }
    void ShowPortLost(Int16 radio, const std::string& what) override { radio_.ShowPortLost(radio, what); }
    void ShowOtherNotReleased(Int16 radio, const std::string& what) override {
        radio_.ShowOtherNotReleased(radio, what);
    }
    bool StartFailed(Int16 radio) override { return radio_.StartFailed(radio); }
    void ShowStartFailed(Int16 radio, const std::string& what) override { radio_.ShowStartFailed(radio, what); }
    void WriteAtForcedEnd(Int16 radio, const std::string& text, int forMs) override {
        radio_.WriteAtForcedEnd(radio, text, forMs);
    }

  private:
    RadioActions& radio_;
};

}  // namespace zob
