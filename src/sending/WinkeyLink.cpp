#include "sending/WinkeyLink.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "sending/KeyingEngine.h"
#include "sending/KeyedCall.h"
#include "sending/WinkeyProtocol.h"
#include "state/BuildProfile.h"
#include "settings/DevicesIni.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

const std::map<std::string, std::string>& StatusTexts() {
    static const std::map<std::string, std::string> texts = {
        {"Not Activated", "Open Failed.  Before opening Winkeyer, you must activate it from the File|Preferences menu."},
        {"Not A CW Contest", "Open Failed.  This is not a CW contest, so you can't use Winkeyer."},
        {"Open Failed", "The Winkeyer did not respond to the Open command.  Check port ID. Make sure Winkeyer is connected."},
        {"No Echo", "No echo character was received from the Winkeyer."},
        {"No Version Number Returned", "Open Failed.  Winkey didn't return a version number."},
        {"Error Sending Winkeyer Command",
         "There was an error sending a command to Winkeyer.  Check cables and re-open Winkeyer."},
        {"Winkeyer Not Answering",
         "The Winkeyer stopped answering while sending.  The message was stopped; check cables and re-open Winkeyer."},
    };
    return texts;
}

const SerialLineSettings kWinkeyLine{1200, SerialParity::None, 8, 1};

}  // namespace

WinkeyLink::WinkeyLink(ProgramState& s, Platform& p, const BuildProfile& profile, KeyerLabels& labels)
    : s_(s), p_(p), profile_(profile), labels_(&labels) {}

WinkeyLink::~WinkeyLink() {
    // Whatever way the program ends, the chip is left with an empty buffer and out of host mode.
    if (port_ && port_->IsOpen()) {
        port_->Write(WinkeyCommandBytes(kWkClearBuffer) + WinkeyCommandBytes(kWkAdmin, kWkAdminHostClose));
        port_->Flush(kWinkeyCloseMs);
        port_->SetDtr(false);
        port_->Close();
    }
}

std::int64_t WinkeyLink::Now() const { return p_.clock.MonotonicMs(); }

bool WinkeyLink::Passing() const { return s_.keyer.WinkeyOpening || s_.keyer.WinkeyPortOpen; }

bool WinkeyLink::IsOpen() const { return s_.keyer.WinkeyPortOpen; }

// ---- the port ----

bool WinkeyLink::EnsurePort() {
    if (port_) return true;
    if (!p_.serial) return false;
    port_ = p_.serial->Create();
    if (!port_) return false;
    port_->OnReceive([this] { ComWinkey_OnComm(); });
    // A read or write to be tried again leaves the chip's link as it is: the port reads on.
    port_->OnError([this](SerialError e) {
        if (e != SerialError::Transient) PortFailed();
    });
    return true;
}

bool WinkeyLink::OpenPort() {
    if (!EnsurePort()) return false;
    if (port_->IsOpen()) port_->Close();
    std::optional<std::string> device = DeviceMap::Load(s_.log.AppDir).ComDevice(s_.settings.WinkeyComPort);
    if (!device) return false;
    SerialError e = port_->Open(*device, kWinkeyLine);
    // Our own port already open goes on; every other failure (no device, permission, held by another
    // program, refused settings) is an open that failed.
    if (e != SerialError::None && e != SerialError::AlreadyOpen) return false;
    port_->Clear();
    // A port without modem lines (a pseudo-terminal, some adapters) refuses these: no error.
    port_->SetDtr(true);
    port_->SetRts(false);
    portFailed_ = false;
    return true;
}

void WinkeyLink::ReleasePort() {
    if (port_ && port_->IsOpen()) {
        port_->SetDtr(false);
        port_->Close();
    }
}

// The port failed (unplugged, I/O error): it is released at once and the link is closed. A wait that
// is running reports it; otherwise it is reported here.
void WinkeyLink::PortFailed() {
    const bool wasPassing = Passing();
    portFailed_ = true;
    ReleasePort();
    s_.keyer.SendingCW = false;
    if (!wasPassing) return;
    s_.keyer.WinkeyPortOpen = false;
    labels_->ShowClosed();
    if (!sending_ && !s_.keyer.WinkeyOpening) WinkeyStatusMessage("Error Sending Winkeyer Command");
}

bool WinkeyLink::WriteBytes(const std::string& bytes) {
    if (!port_ || !port_->IsOpen()) {
        PortFailed();
        return false;
    }
    if (port_->Write(bytes) != SerialError::None) {
        PortFailed();
        return false;
    }
    return true;
}

// ---- the procedures of the link ----

void WinkeyLink::WinkeyCommand(int command, int param1, int param2) {
    if (!Passing()) return;
    WriteBytes(WinkeyCommandBytes(command, param1, param2));
}

void WinkeyLink::WinkeyWait(int ms) {
    if (p_.wait) p_.wait->Wait(ms);
}

void WinkeyLink::WinkeyStatusMessage(const std::string& key) {
    auto it = StatusTexts().find(key);
    std::string text = it != StatusTexts().end() ? it->second : key;
    // The one box that reports success is information; the others are warnings.
    const bool opened = key == "Winkey Opened";
    if (opened) text = "Winkey is now open, version number " + std::to_string(s_.keyer.WinkeyVersion) + "!";
    p_.prompt.ShowMsgBox(text, MsgButtons::OK, opened ? MsgIcon::Information : MsgIcon::Exclamation, key);
}

void WinkeyLink::WinkeyOpen() {
    KeyerState& k = s_.keyer;
    const SettingsData& st = s_.settings;
    // The chip opens only when it has a job.
    if (profile_.WinkeyOpens == WinkeyOpenRule::CWContestAndOutput) {
        if (!s_.contest.ModeAllowed[2]) return WinkeyStatusMessage("Not A CW Contest");
        if (!(st.CWActivated && st.WinkeyActivated)) return WinkeyStatusMessage("Not Activated");
    } else {
        const bool voicePtt = st.SSBPTTActivated && st.SSBPTTByWinkey;
        const bool job = st.CWActivated ? st.CWSendbyWinkey || (st.CWPTTActivated && st.CWPTTByWinkey) || voicePtt
                                        : voicePtt;
        if (!job) return WinkeyStatusMessage("Not Activated");
    }
    const bool wasOpen = k.WinkeyPortOpen;
    k.WinkeyOpening = true;
    // Ends of the open: the link keeps the state it had unless the port itself was lost.
    auto fail = [&](const char* key) {
        k.WinkeyOpening = false;
        if (portFailed_) {
            k.WinkeyPortOpen = false;
            labels_->ShowClosed();
        } else {
            k.WinkeyPortOpen = wasOpen && port_ && port_->IsOpen();
        }
        if (key) WinkeyStatusMessage(key);
    };
    // The port, set up anew.
    k.WinkeyPortOpen = false;
    if (!OpenPort()) return fail("Open Failed");
    // Parser in step, then the echo test.
    WinkeyWait(kWinkeySettleMs);
    WinkeySendText(std::string(4, static_cast<char>(kWkNull)));
    WinkeyWait(kWinkeyNullsMs);
    k.WinkeyEcho.clear();
    WinkeySendText(WinkeyCommandBytes(kWkAdmin, kWkAdminEcho, 'C'));
    if (portFailed_) return fail("Open Failed");
    if (p_.wait) p_.wait->WaitUntil(kWinkeyEchoWindowMs, [&] { return portFailed_ || k.WinkeyEcho.find('C') != std::string::npos; });
    if (portFailed_) return fail("Open Failed");
    if (k.WinkeyEcho.find('C') == std::string::npos) return fail("No Echo");
    // WK2 mode, host open, the version.
    WinkeyCommand(kWkAdmin, kWkAdminWK2Mode);
    WinkeyWait(kWinkeyModeMs);
    k.WinkeyVersion = 0;
    versionSeen_ = 0;
    WinkeyCommand(kWkAdmin, kWkAdminHostOpen);
    if (p_.wait) p_.wait->WaitUntil(kWinkeyVersionWindowMs, [&] { return portFailed_ || versionSeen_ > 0; });
    if (portFailed_) return fail("Open Failed");
    const Int16 version = versionSeen_;
    if (!(version > 10 && version < 31)) return fail("No Version Number Returned");
    k.WinkeyVersion = version;
    WinkeyStatusMessage("Winkey Opened");
    // Open: settings, speed to the pot. The port may fail meanwhile, the box's time included: then
    // the link is closed with the program's message and the labels show the program's speed.
    if (!portFailed_) {
        k.WinkeyPortOpen = true;
        WinkeyLoadSettings();
    }
    if (!portFailed_) {
        k.WinkeySpeedMode = 2;
        WinkeySpeedSource();
    }
    if (portFailed_) return fail("Error Sending Winkeyer Command");
    k.WinkeyOpening = false;
}

void WinkeyLink::WinkeyClose() {
    KeyerState& k = s_.keyer;
    if (port_ && port_->IsOpen()) {
        // The buffer emptied first, so nothing the chip still holds is keyed after the host closes.
        port_->Write(WinkeyCommandBytes(kWkClearBuffer) + WinkeyCommandBytes(kWkAdmin, kWkAdminHostClose));
        WinkeyWait(kWinkeyCloseMs);
        port_->Flush(kWinkeyCloseMs);
    }
    ReleasePort();
    k.WinkeyPortOpen = false;
    k.WinkeyOpening = false;
    labels_->ShowClosed();
}

void WinkeyLink::WinkeySendText(const std::string& text) {
    const KeyerState& k = s_.keyer;
    if (!Passing()) return;
    int speed = s_.keyer.CWSpeed;
    // Before the pot has reported a speed, mode 2 starts from the program's speed.
    if (k.WinkeySpeedMode == 2 && potSpeed_) speed = *potSpeed_;
    WriteBytes(WinkeyTextBytes(text, speed, s_.settings.WinkeyPotSpeedMin, s_.settings.WinkeyPotSpeedMax));
}

void WinkeyLink::WinkeySpeedSource() {
    const KeyerState& k = s_.keyer;
    std::optional<KeyerSpeedColours> colours = WinkeySpeedColours(k.WinkeySpeedMode);
    if (!colours) return;
    WinkeyCommand(kWkClearBuffer);
    WinkeyCommand(kWkSpeed, k.WinkeySpeedMode == 2 ? 0 : k.CWSpeed);
    labels_->ShowSpeedSource(*colours);
}

void WinkeyLink::WinkeyLoadSettings() {
    WinkeyUpload u = WinkeyUploadCommands(s_.settings, s_.keyer.WinkeyOutputPort, profile_.WinkeyPins);
    for (const WinkeyCommandArgs& c : u.commands) {
        if (!Passing() || portFailed_) return;  // the port failed: reported once, nothing more to send
        WinkeyCommand(c.command, c.param1, c.param2);
        if (c.command == kWkPinConfig && profile_.WinkeyPins == WinkeyPinRule::ChosenOutputKept)
            s_.keyer.WinkeyPinConfig = static_cast<Int16>(c.param1);
    }
    if (!u.complete && Passing()) {
        s_.keyer.SendingCW = false;
        if (profile_.WinkeyUploadErrorCloses) s_.keyer.WinkeyPortOpen = false;
        WinkeyStatusMessage("Error Sending Winkeyer Command");
    }
}

// ---- receiving ----

void WinkeyLink::ComWinkey_OnComm() {
    KeyerState& k = s_.keyer;
    k.WinkeyStatus = 0;
    k.WinkeyVersion = 0;
    if (!port_) return;
    std::string bytes = port_->ReadAll();
    if (bytes.empty()) return;
    lastByteMs_ = Now();
    WinkeyBytesRead r = ClassifyWinkeyBytes(bytes);
    k.WinkeyVersion = r.version;
    k.WinkeyStatus = r.status;
    if (r.version && !versionSeen_) versionSeen_ = r.version;
    // Idle ends a message only after the chip was busy with it: the clear written at the hand-over
    // may be answered with an idle status of its own before keying starts.
    for (char c : bytes) {
        const int b = static_cast<unsigned char>(c);
        if (b == kWinkeyIdle) {
            idleSeen_ = busySeen_;
        } else if ((b >= 0xC0 && b <= 0xDF && (b & 0x04)) || (b >= 0x20 && b <= 0x7F)) {
            busySeen_ = true;
            idleSeen_ = false;
        }
    }
    if (!r.echo.empty() && k.WinkeyEcho.size() < kWinkeyEchoCap)
        k.WinkeyEcho += r.echo.substr(0, kWinkeyEchoCap - k.WinkeyEcho.size());
    if (r.potSpeedStep) {
        potSpeed_ = s_.settings.WinkeyPotSpeedMin + *r.potSpeedStep;
        labels_->ShowPotSpeed(std::to_string(*potSpeed_));
    }
}

// ---- a message ----

// The slowest speed the chip may key at: the pot's lowest, or the program's speed below it.
int WinkeyLink::SlowestWpm() const {
    return std::max<int>(5, std::min<int>(s_.settings.WinkeyPotSpeedMin, s_.keyer.CWSpeed));
}

int WinkeyLink::SilenceLimitMs() const {
    return std::max<int>(0, s_.settings.WinkeyLeadTime) + std::max(2000, 40 * 1200 / SlowestWpm());
}

int WinkeyLink::LastCharacterLimitMs() const {
    // The longest character with its gap is 22 dots; weighting and ratio may stretch it, and the chip
    // may hold its busy status through the PTT tail.
    return 30 * 1200 / SlowestWpm() + std::max<int>(0, s_.settings.WinkeyTailTime) + 500;
}

KeyerMessageEnd WinkeyLink::SendMessage(const KeyerMessage& m, const std::function<void()>& endSteps) {
    KeyerState& k = s_.keyer;
    if (!k.WinkeyPortOpen) return KeyerMessageEnd::NotOpen;
    sending_ = true;
    portFailed_ = false;
    lastByteMs_ = Now();
    if (k.WinkeySpeedMode != 2) {
        WinkeyCommand(kWkClearBuffer);
        WinkeyCommand(kWkSpeed, k.CWSpeed);
    }
    WinkeyCommand(kWkClearBuffer);
    k.WinkeyEcho.clear();
    // Only keyable characters go out as text: a control byte would be a command to the chip.
    std::string call = WinkeyKeyableText(m.call);
    const std::string text = m.beginsWithAt ? call : WinkeyKeyableText(m.body);
    WinkeySendText(text);
    KeyerMessageEnd end = WinkeySendMessage(text, call, m.beginsWithAt, m.trailingDigitsRemoved, WinkeyKeyableText(m.rest));
    sending_ = false;
    if (end == KeyerMessageEnd::NotAnswering) heldProblem_ = "Winkeyer Not Answering";
    // No box while the sender may still hold PTT: its end steps come first.
    if (endSteps) {
        endSteps();
        ShowHeldProblem();
    }
    return end;
}

void WinkeyLink::ShowHeldProblem() {
    if (heldProblem_.empty()) return;
    WinkeyStatusMessage(std::exchange(heldProblem_, {}));
}

KeyerMessageEnd WinkeyLink::WinkeySendMessage(const std::string& text, std::string& call, bool beginsWithAt,
                                              bool trailingDigitsRemoved, const std::string& rest) {
    KeyerState& k = s_.keyer;
    auto take = [&](SendKey key) { return keys_ && keys_->Take(key); };
    // Keys pressed before the message do not count (Page Up does: it is not read here).
    for (SendKey key : {SendKey::Esc, SendKey::KeypadPlus, SendKey::KeypadMinus, SendKey::PageDown}) take(key);
    k.WinkeyStatus = 0;
    idleSeen_ = false;
    busySeen_ = false;
    bool restSent = false;
    int extraLength = 0;
    const auto callLength = static_cast<int>(call.size());
    const int expected = beginsWithAt ? WinkeyEchoLength(rest) : WinkeyEchoLength(text);
    // The chip's status read until the message ends. The chip echoes a character as it begins to key
    // it: after the last echo the wait goes on until the chip says idle, so that nothing written
    // after the message (the pot's speed, the next message's clear, the end steps' PTT release) cuts
    // that character; a chip that never says idle is taken as done after the longest character.
    //
    // A message that begins with the call holds its rest back until the call is keyed: until the rest
    // is written the message has not ended, whatever the chip says. A chip that ran dry on the call
    // (the wait was held while a box came up) gets the rest then, under the PTT still keyed; its idle
    // before the rest was written ends nothing. A message cut or lost first writes none of it: Esc and
    // the port are looked at after every wait, before the rest goes out.
    int poll = 1;
    KeyerMessageEnd end = KeyerMessageEnd::Sent;
    std::optional<std::int64_t> lastCharacterUntil;
    for (;;) {
        if (beginsWithAt && !restSent && (idleSeen_ || static_cast<int>(k.WinkeyEcho.size()) >= callLength)) {
            restSent = true;
            SendRestOfCall(call, extraLength, trailingDigitsRemoved, rest);
            // With text written, only the chip's word about keying it counts.
            if (extraLength + expected > 0) {
                idleSeen_ = false;
                busySeen_ = false;
            }
        }
        const auto echoed = static_cast<int>(k.WinkeyEcho.size());
        if (idleSeen_) break;
        if (!lastCharacterUntil && echoed == (beginsWithAt ? callLength + extraLength + expected : expected))
            lastCharacterUntil = Now() + LastCharacterLimitMs();
        if (lastCharacterUntil && Now() >= *lastCharacterUntil) break;
        if (portFailed_ || !k.WinkeyPortOpen) {
            end = KeyerMessageEnd::NotAnswering;
            break;
        }
        WinkeyWait(kWinkeyTickMs);
        poll = poll == 4 ? 1 : poll + 1;
        if (take(SendKey::Esc)) {
            k.CWSendAborted = true;
            ClearAndDrain();
            end = KeyerMessageEnd::Stopped;
            break;
        }
        // A chip that said it keys is answering until it says idle (or Esc): a chip that keys without
        // echoing is silent for the whole message. Only a failed port, or a chip that never said busy,
        // ends the wait here.
        if (portFailed_ || (!busySeen_ && Now() - lastByteMs_ > SilenceLimitMs())) {
            // The chip is gone or never began: drop what it holds, so it keys nothing when it comes back.
            ClearAndDrain();
            k.CWSendAborted = true;
            end = KeyerMessageEnd::NotAnswering;
            break;
        }
        if (poll == 1 && k.WinkeySpeedMode != 2) SpeedKeys();
    }
    if (end != KeyerMessageEnd::NotAnswering && k.WinkeySpeedMode == 3)
        EndMessageInMode3(end == KeyerMessageEnd::Stopped || idleSeen_);
    if (end == KeyerMessageEnd::NotAnswering) k.SendingCW = false;
    return end;
}

void WinkeyLink::SendRestOfCall(std::string& call, int& extraLength, bool trailingDigitsRemoved,
                                const std::string& rest) {
    const auto callLength = call.size();
    if (s_.settings.TypingEnabled && !trailingDigitsRemoved) {
        std::string field = CallAsKeyed(s_, callField_ ? callField_() : std::string());
        if (field.size() > callLength) {
            const std::string extra = WinkeyKeyableText(TypedTextAsCW(field.substr(callLength)));
            WinkeySendText(extra);
            extraLength = WinkeyEchoLength(extra);
            call = field;
        }
        s_.keyer.SentCall = field;
    }
    WinkeySendText(rest);
}

bool WinkeyLink::SpeedKeys() {
    KeyerState& k = s_.keyer;
    const SettingsData& st = s_.settings;
    const double step = NumericValue(st.CWSpeedIncrement);
    const int whole = static_cast<int>(step);
    bool changed = false;
    auto take = [&](SendKey key) { return keys_ && keys_->Take(key); };
    const bool up = take(SendKey::KeypadPlus) | take(SendKey::PageUp);
    if (up) {
        if (k.CWSpeed + step <= st.WinkeyPotSpeedMax) k.CWSpeed = static_cast<Int16>(k.CWSpeed + whole);
        WinkeyCommand(kWkSpeed, k.CWSpeed);
        labels_->ShowCWSpeed(std::to_string(k.CWSpeed));
        changed = true;
    }
    const bool down = take(SendKey::KeypadMinus) | take(SendKey::PageDown);
    if (down) {
        if (k.CWSpeed - step >= st.WinkeyPotSpeedMin) k.CWSpeed = static_cast<Int16>(k.CWSpeed - whole);
        WinkeyCommand(kWkSpeed, k.CWSpeed);
        labels_->ShowCWSpeed(std::to_string(k.CWSpeed));
        changed = true;
    }
    return changed;
}

// The pot's speed back. The clear goes only to a chip that keys nothing: one stopped by Esc or one that
// said idle; a chip that never said so may still key the last character.
void WinkeyLink::EndMessageInMode3(bool keyingNothing) {
    if (keyingNothing) WinkeyCommand(kWkClearBuffer);
    WinkeyCommand(kWkSpeed, 0);
}

// ---- KeyerChip ----

void WinkeyLink::SetSpeed(int wpm) { WinkeyCommand(kWkSpeed, wpm); }

void WinkeyLink::Stop() {
    ClearAndDrain();
}

bool WinkeyLink::ClearFromAnyThread() {
    // The port is made once, at the first open, and lives as long as the link; a link that is not open
    // has nothing to clear.
    if (!port_ || !s_.keyer.WinkeyPortOpen) return true;
    return port_->WriteFromAnyThread(WinkeyCommandBytes(kWkClearBuffer), kWinkeyClearDrainMs);
}

// The clear has left the port when this returns (the chip has read it, or the wait is over): whatever
// is written after it, the end steps' PTT release on a radio's port above all, reaches its device only
// after the chip was told to stop. Left in the port's buffer, the clear went out when the event loop
// next ran, after the release that a CAT port writes through at once.
void WinkeyLink::ClearAndDrain() {
    WinkeyCommand(kWkClearBuffer);
    if (port_ && port_->IsOpen() && !portFailed_) port_->Flush(kWinkeyClearDrainMs);
}

void WinkeyLink::Command(int command, int param1, int param2) { WinkeyCommand(command, param1, param2); }

}  // namespace zob
