/*
 * Runs the serial link to two radios: opens and closes the ports, polls on timers, writes commands
 * and applies the replies to the program state. A timer tick goes through PollRadio to
 * SendRigCommand; the answer comes in through OnReceive, which has the family decode it, stores it
 * with ApplyReply and then sends one queued request. Radios and ports are numbered apart, since
 * two Icoms may share a port, and PortOf maps one to the other. A failed port is opened again by
 * its own timer. What a forced end has to send is stored under forcedEndMutex_, as another thread
 * may send it.
 */
#include "radio/RadioLink.h"

#include <algorithm>

#include "entry/StationActions.h"
#include "platform/ProgramEnd.h"
#include "platform/Prompt.h"
#include "radio/CatFamily.h"
#include "radio/RigCommands.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kDefaultPollMs = 1000;
constexpr int kMinPollMs = 200, kMaxPollMs = 10000;

std::string Digit(int radio) {
    return std::to_string(radio);
}

// The decimal text of a frequency as a Single prints it: 14025.5, 7025.
std::string FreqText(Single f) {
    char buf[32];
    // Two decimals are printed for every value, so the zeros cut below are decimals: 7000.00 is
    // cut to "7000." and then to "7000", and the zeros before the point stay.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The system's words for an open error, as the operator knows them.
std::string ErrorReason(SerialError e, const SerialPort& port) {
    switch (e) {
        case SerialError::NoDevice: return "No such file or directory";
        case SerialError::PermissionDenied: return "Permission denied";
        case SerialError::Busy: return "Device or resource busy";
        case SerialError::BadSettings: return "invalid line settings";
        default: return port.ErrorText();
    }
}

}  // namespace

// Sets up both ports and their timers; no port is opened here. The number that the port and reopen
// callbacks capture is a port number, which differs from the radio's when a port is shared; the
// poll timer's number is a radio.
RadioLink::RadioLink(Seams seams) : s_(std::move(seams)) {
    for (int i = 0; i < 2; ++i) {
        const int radio = i + 1;
        port_[i] = s_.ports.Create();
        port_[i]->OnReceive([this, radio] {
            const std::string piece = port_[radio - 1]->ReadAll();
            if (!piece.empty()) OnReceive(radio, piece);
        });
        // A device that went away or refuses its I/O. A read or write to be tried again is no loss:
        // the port reads on, and so does the link.
        port_[i]->OnError([this, radio](SerialError e) {
            if (e == SerialError::Io || e == SerialError::NoDevice) OnFailure(radio);
        });
        pollTimer_[i] = s_.timers.CreateTimer();
        pollTimer_[i]->onTick = [this, radio] { PollRadio(radio); };
        reopen_[i] = s_.timers.CreateTimer();
        reopen_[i]->SetInterval(kReopenMs);
        reopen_[i]->onTick = [this, radio] { TryReopen(radio); };
    }
    rigDelay_ = s_.timers.CreateTimer();
    rigDelay_->SetInterval(300);
    rigDelay_->onTick = [this] { s_.st.radio.RigDelayDone = true; };
    SetPollIntervals();
    // Whatever way the program ends, no radio is left transmitting.
    if (s_.end) exitHook_ = s_.end->AddExitHook("radios to receive", [this] { TakeRadiosToReceive(); });
}

RadioLink::~RadioLink() {
    // The exit hook and the port callbacks capture this, so they are taken away before the members
    // go.
    if (s_.end) s_.end->RemoveExitHook(exitHook_);
    // Closing a port drops what it has not sent yet.
    for (int p = 1; p <= 2; ++p)
        if (PortHoldsUnsent(p)) port_[p - 1]->Flush(kReceiveFlushMs);
    for (auto& p : port_) {
        p->OnReceive(nullptr);
        p->OnError(nullptr);
    }
}

bool RadioLink::SetRadioDTR(int control, bool on) {
    // control picks the port directly. PortOf is left out, since it reads the program state.
    if (control < 1 || control > 2) return false;
    // The ports are made with the link and live as long as it: only the port's own lock is needed.
    return port_[control - 1]->SetDtr(on);
}

const CatFamily* RadioLink::FamilyOf(int radio) const {
    return FamilyOfType(s_.st.settings.Radio[radio].Name);
}

// Returns a reference into the program state, so callers both read and set the flag through it. A
// family whose poll empties the buffer uses the Yaesu flag, which takes in the FT-817; the others,
// and an unknown type, get the Kenwood one.
bool& RadioLink::WaitFlag(int radio) {
    RadioState& r = s_.st.radio;
    const CatFamily* f = FamilyOf(radio);
    const bool yaesu = f && f->PollEmptiesBuffer();
    if (radio == 1) return yaesu ? r.Radio1YaesuReply : r.Radio1KenwoodReply;
    return yaesu ? r.Radio2YaesuReply : r.Radio2KenwoodReply;
}

// Radio1SharesPort means that radio 2 rides on port 1, not that radio 1 has moved: with that flag
// alone set, both PortOf(1) and PortOf(2) are 1. StartRadio sets at most one of the two flags.
int RadioLink::PortOf(int radio) const {
    const RadioState& r = s_.st.radio;
    if (radio == 1) return r.Radio2SharesPort ? 2 : 1;
    return r.Radio1SharesPort ? 1 : 2;
}

// Counted by port, so two radios that share one read the same number.
std::uint64_t RadioLink::BytesReceived(Int16 radio) const {
    return radio == 1 || radio == 2 ? received_[PortOf(radio) - 1] : 0;
}

bool RadioLink::PortOpen(int radio) const {
    return port_[PortOf(radio) - 1]->IsOpen();
}

bool RadioLink::PortLost(int radio) const {
    if ((radio != 1 && radio != 2) || !s_.st.radio.RadioActive[radio]) return false;
    // Either sign is enough: failed_ drops as soon as the reopen timer closes the port, while the
    // status stays PortLost until the port is open again.
    return status_[radio - 1] == Status::PortLost || failed_[PortOf(radio) - 1];
}

void RadioLink::ShowPortLost(int radio, const std::string& what, bool bandFollows) {
    const int p = PortOf(radio);
    const std::string portName = p == 1 ? s_.st.settings.Radio1ComPort : s_.st.settings.Radio2ComPort;
    const std::string device = device_[p - 1].empty() ? std::string() : ", " + device_[p - 1];
    s_.prompt.ShowMsgBox(what + ": the port of Radio " + Digit(radio) + " (" + portName + device +
                             ") is lost.  The program opens it again as soon as it is back" +
                             (bandFollows ? ", and the entry follows the band the radio reports then." : "."),
                         MsgButtons::OK, MsgIcon::Exclamation, "Radio " + Digit(radio) + " Port Lost");
}

void RadioLink::ShowOtherNotReleased(int radio, const std::string& what) {
    const int other = radio == 1 ? 2 : 1;
    const int p = PortOf(other);
    const std::string portName = p == 1 ? s_.st.settings.Radio1ComPort : s_.st.settings.Radio2ComPort;
    const std::string device = device_[p - 1].empty() ? std::string() : ", " + device_[p - 1];
    s_.prompt.ShowMsgBox(what + ": Radio " + Digit(other) + " may still be transmitting, since its receive command " +
                             "had not left its port (" + portName + device + ") after " +
                             std::to_string(kReleaseDrainMs) + " ms, so Radio " + Digit(radio) +
                             " was not told to transmit.  The port is not lost: send the message again once Radio " +
                             Digit(other) + " is receiving.",
                         MsgButtons::OK, MsgIcon::Exclamation, "Radio " + Digit(other) + " Not Released");
}

bool RadioLink::StartFailed(int radio) const {
    if (radio != 1 && radio != 2) return false;
    // MenuStop clears the reason, so a radio stopped from there does not count as one whose start
    // failed.
    return !s_.st.radio.RadioActive[radio] && !startFailure_[radio - 1].empty();
}

void RadioLink::ShowStartFailed(int radio, const std::string& what) {
    s_.prompt.ShowMsgBox(what + ": Radio " + Digit(radio) + " is not started, since its start failed (" +
                             startFailure_[radio - 1] +
                             ").  Start it again from the Radio/WK menu once that is put right.",
                         MsgButtons::OK, MsgIcon::Exclamation, "Radio " + Digit(radio) + " Not Started");
}

// ---- Start and stop ----

bool RadioLink::StartRadio(int n) {
    // Sees to it that the radio has an open port. Marking the radio active and starting its polls
    // is left to MenuStart after a true return. Each false return has first filled startRefusal_
    // and shown a message box.
    ProgramState& st = s_.st;
    const RadioSettings& rs = st.settings.Radio[n];
    // No radio chosen.
    if (rs.Name == "[none]" || rs.Name.empty()) {
        startRefusal_ = "no radio is selected for it";
        s_.prompt.ShowMsgBox("There is no radio selected to use as Radio " + Digit(n) +
                                 ".  Select a radio from the File|Preferences menu.",
                             MsgButtons::OK, MsgIcon::Critical, "No Radio Selected");
        return false;
    }
    // An Icom address that is not hexadecimal would address another radio on the bus.
    const CatFamily* family = FamilyOf(n);
    if (family && family->SharesPort() && !CivAddressOf(rs.Address)) {
        startRefusal_ = "its CI-V address is not valid";
        s_.prompt.ShowMsgBox("The CI-V address of Radio " + Digit(n) + " (\"" + rs.Address +
                                 "\") is not one or two hexadecimal digits.  Set it in the radio's "
                                 "details under File|Preferences.",
                             MsgButtons::OK, MsgIcon::Critical, "Can't Start Radio " + Digit(n));
        return false;
    }
    // Already open: polling only.
    if (port_[n - 1]->IsOpen()) return true;
    // The device, and the other radio already on it.
    const std::string portName = n == 1 ? st.settings.Radio1ComPort : st.settings.Radio2ComPort;
    // Ports are compared by device and not by name, so two names that lead to one device count as
    // the same port.
    const std::optional<std::string> device = s_.deviceOf(portName);
    const int other = 3 - n;
    SerialPort& otherPort = *port_[other - 1];
    if (device && otherPort.IsOpen() && device_[other - 1] == *device) {
        const CatFamily* otherFamily = FamilyOf(other);
        if (family && family->SharesPort() && otherFamily && otherFamily->SharesPort()) {
            // Starting radio 2 on radio 1's device sets Radio1SharesPort, and the other way round.
            // The flags must be set before ReleaseCatPTT, which finds the port through PortOf;
            // otherwise the command would go to this radio's own closed port.
            st.radio.Radio1SharesPort = n == 2;
            st.radio.Radio2SharesPort = n == 1;
            ReleaseCatPTT(n);
            return true;
        }
        startRefusal_ = "its port is open for the other radio";
        s_.prompt.ShowMsgBox("Both radios are set to use the same comport, which is already open for the other "
                             "radio. This is allowed only when both are Icoms.  Please select another com port "
                             "for this radio.",
                             MsgButtons::OK, MsgIcon::Critical, "Can't Start Radio " + Digit(n));
        return false;
    }
    // Open it.
    st.radio.Radio1SharesPort = st.radio.Radio2SharesPort = false;
    std::string reason;
    if (!device) reason = (portName.empty() ? std::string("[none]") : portName) + ": no such serial port";
    else if (!OpenPort(n)) reason = *device + ": " + lastOpenError_;
    if (!reason.empty()) {
        startRefusal_ = "its port could not be opened: " + reason;
        s_.prompt.ShowMsgBox("Error attempting to open port for Radio" + Digit(n) +
                                 ". Check Settings in File|Preferences menu and Comm Port availability.\n\n" +
                                 reason,
                             MsgButtons::OK, MsgIcon::Exclamation, "Error in Attempting to Open Comm Port");
        return false;
    }
    return true;
}

// Opens port n with the line settings of radio n; on failure the reason is left in lastOpenError_.
// StartRadio and TryReopen both come through here, so a port that came back gets the same modem
// lines and PTT release as at a first start.
bool RadioLink::OpenPort(int n) {
    const ProgramState& st = s_.st;
    const RadioSettings& rs = st.settings.Radio[n];
    const std::string portName = n == 1 ? st.settings.Radio1ComPort : st.settings.Radio2ComPort;
    const std::optional<std::string> device = s_.deviceOf(portName);
    if (!device) {
        lastOpenError_ = "no such serial port";
        return false;
    }
    SerialLineSettings line;
    line.baud = rs.BaudRate;
    const std::string parity = rs.Parity.Trimmed();
    // Only the first letter counts, and only as a capital: "Even" gives E, an empty text gives N.
    // N and letters not listed below mean no parity.
    const char p = parity.empty() ? 'N' : parity[0];
    line.parity = p == 'E' ? SerialParity::Even
                  : p == 'O' ? SerialParity::Odd
                  : p == 'M' ? SerialParity::Mark
                  : p == 'S' ? SerialParity::Space
                             : SerialParity::None;
    line.dataBits = rs.WordLen;
    line.stopBits = rs.StopBits;
    // Half a reply left from an earlier connection would otherwise be joined to the first bytes of
    // this one.
    buffer_[n - 1].clear();
    SerialPort& port = *port_[n - 1];
    const SerialError e = port.Open(*device, line);
    if (e != SerialError::None) {
        lastOpenError_ = ErrorReason(e, port);
        return false;
    }
    // Noted only after a successful open: StartRadio compares the other radio's device with it,
    // and the messages about a lost port name it.
    device_[n - 1] = *device;
    // A pseudo-terminal has no modem lines; that is no fault of the link.
    port.SetDtr(rs.DTRHigh);
    port.SetRts(rs.RTSHigh);
    // Radio n is released although it may not be active yet, since MenuStart marks it so only
    // after the open. The other radio gets a release only when it is active and rides on this
    // port.
    for (int r = 1; r <= 2; ++r)
        if (PortOf(r) == n && (r == n || st.radio.RadioActive[r])) ReleaseCatPTT(r);
    return true;
}

void RadioLink::ReleaseCatPTT(int radio) {
    // A CAT PTT is a state the radio keeps: a program that died while it transmitted (kill -9, a
    // crash, a pulled cable) left it on, and nothing else would ever take it off.
    if (!s_.st.settings.PTTByRigControl) return;
    SendRigCommand(static_cast<Int16>(radio), RigPTTCommand(s_.st, static_cast<Int16>(radio), kRigReceive), kRigReceive);
}

void RadioLink::StopRadio(int n) {
    ProgramState& st = s_.st;
    // Sent first, while the port is still open; once closed it could no longer carry the command.
    if (transmitting_[n - 1]) SendRigCommand(n, RigPTTCommand(st, n, kRigReceive), kRigReceive);
    const int other = 3 - n;
    // A radio that rode on the other radio's port: that port closes when neither uses it any more.
    if (PortOf(n) == other) {
        if (!st.radio.RadioActive[other] && port_[other - 1]->IsOpen()) {
            port_[other - 1]->Close();
            buffer_[other - 1].clear();
        }
        return;
    }
    SerialPort& own = *port_[n - 1];
    if (!own.IsOpen()) return;
    const std::string otherName = other == 1 ? st.settings.Radio1ComPort : st.settings.Radio2ComPort;
    const std::optional<std::string> otherDevice = s_.deviceOf(otherName);
    // The other radio is active on the same device, so the port stays open for it.
    if (st.radio.RadioActive[other] && otherDevice && *otherDevice == device_[n - 1]) return;
    own.Close();
    buffer_[n - 1].clear();
}

void RadioLink::MenuStart(int n) {
    if (!StartRadio(n)) {
        // startRefusal_ is overwritten by the next refused start of either radio, so the reason is
        // copied to this radio's own slot for StartFailed and ShowStartFailed.
        startFailure_[n - 1] = startRefusal_;
        return;
    }
    startFailure_[n - 1].clear();
    s_.st.radio.RadioActive[n] = true;
    SetPollIntervals();
    pollTimer_[n - 1]->Start();
    pollsWithoutReply_[n - 1] = 0;
    // Only a stopped radio changes here; one shown as silent or lost keeps that until a reply or a
    // reopened port. Answering is assumed at first, and the label stays the bare name until a
    // reading fills it.
    if (status_[n - 1] == Status::Stopped) SetStatus(n, Status::Answering);
}

void RadioLink::MenuStop(int n) {
    // Dropped first, so that bytes arriving from now on are no longer decoded for this radio.
    s_.st.radio.RadioActive[n] = false;
    startFailure_[n - 1].clear();
    if (failed_[n - 1]) {
        port_[n - 1]->Close();
        failed_[n - 1] = false;
    }
    pollTimer_[n - 1]->Stop();
    StopRadio(n);
    if (!port_[n - 1]->IsOpen()) reopen_[n - 1]->Stop();
    DropRequestsOf(n);
    SetStatus(n, Status::Stopped);
}

void RadioLink::StartActiveRadios() {
    for (int n = 1; n <= 2; ++n)
        if (s_.st.radio.RadioActive[n]) MenuStart(n);
}

void RadioLink::SetPollIntervals() {
    const SettingsData& set = s_.st.settings;
    const int periods[2] = {set.Radio1ComPollInterval, set.Radio2ComPollInterval};
    for (int i = 0; i < 2; ++i) {
        // A setting outside 200 to 10000 ms gives 1000 and not the nearest limit: 100 and 20000
        // both become 1000.
        const int ms = periods[i] >= kMinPollMs && periods[i] <= kMaxPollMs ? periods[i] : kDefaultPollMs;
        if (pollTimer_[i]->Interval() != ms) pollTimer_[i]->SetInterval(ms);
    }
}

// Pauses or resumes the poll timers and leaves the radios' status alone. Resuming starts only the
// timers of active radios, and a timer already running is not started again.
void RadioLink::SetRadioPolling(bool enabled) {
    for (int n = 1; n <= 2; ++n) {
        if (!enabled) pollTimer_[n - 1]->Stop();
        else if (s_.st.radio.RadioActive[n] && !pollTimer_[n - 1]->IsActive()) pollTimer_[n - 1]->Start();
    }
}

void RadioLink::TakeRadiosToReceive() {
    // Indexed by port and not by radio, so two radios on one port need one flush.
    bool flush[2] = {false, false};
    for (int n = 1; n <= 2; ++n) {
        if (!transmitting_[n - 1]) continue;
        if (SendRigCommand(n, RigPTTCommand(s_.st, n, kRigReceive), kRigReceive) == RigWrite::Written)
            flush[PortOf(n) - 1] = true;
    }
    // Whoever wrote a port's last bytes (a message that took its radio to receive itself, a poll), they
    // reach the radio before the process may end, which would drop them.
    for (int p = 0; p < 2; ++p)
        if (flush[p] || PortHoldsUnsent(p + 1)) port_[p]->Flush(kReceiveFlushMs);
}

// Sends what a forced end still owes the radios. It works with what was stored under
// forcedEndMutex_ beforehand and reads no program state, so it does not depend on the thread that
// runs the link. Returns the radios for which a write failed, each at most once.
std::vector<int> RadioLink::ReleaseCatPttFromAnyThread() {
    std::lock_guard lock(forcedEndMutex_);
    // Set under the lock: a transmit command waiting for its turn in SendRigCommand then finds it
    // and is refused, so it cannot undo the release.
    catPttReleasedForEnd_ = true;
    std::vector<int> notReleased;
    const auto now = std::chrono::steady_clock::now();
    // Stored texts go out ahead of the receive commands, and only while their time has not run
    // out.
    for (int n = 1; n <= 2; ++n) {
        ForcedEndText& t = forcedEndText_[n - 1];
        if (t.port != 0 && now < t.until && !port_[t.port - 1]->WriteFromAnyThread(t.text, kReceiveFlushMs))
            notReleased.push_back(n);
        // Emptied whether or not the write worked, so a second call does not send the text again.
        t = {};
    }
    for (int n = 1; n <= 2; ++n) {
        ForcedEndReceive& r = forcedEndReceive_[n - 1];
        if (r.port == 0) continue;
        // The ports are made with the link and live as long as it; a closed one refuses the write.
        if (!port_[r.port - 1]->WriteFromAnyThread(r.command, kReceiveFlushMs) &&
            std::find(notReleased.begin(), notReleased.end(), n) == notReleased.end())
            notReleased.push_back(n);
        r = {};
    }
    return notReleased;
}

// Stores a text that a forced end within the next forMs milliseconds still has to send. A new call
// for the same radio replaces the old text, and an empty text or a time of 0 or less withdraws it.
// The port is settled now, so the sending thread need not ask PortOf.
void RadioLink::WriteAtForcedEnd(int radio, const std::string& text, int forMs) {
    if (radio != 1 && radio != 2) return;
    std::lock_guard lock(forcedEndMutex_);
    ForcedEndText& t = forcedEndText_[radio - 1];
    if (text.empty() || forMs <= 0) {
        t = {};
        return;
    }
    t = {PortOf(radio), text, std::chrono::steady_clock::now() + std::chrono::milliseconds(forMs)};
}

// p is the port about to key a radio. A release pending on p itself does not matter, as bytes on
// one port leave in order; one stuck in the other port gets up to kReleaseDrainMs to leave. On
// false the mark stays, so the next attempt waits again.
bool RadioLink::OtherReleasesOut(int p) {
    for (int q = 1; q <= 2; ++q) {
        if (q == p || !releaseUnsent_[q - 1]) continue;
        SerialPort& other = *port_[q - 1];
        // A port that is closed or failed takes nothing more: waiting would key nothing sooner.
        if (other.IsOpen() && !failed_[q - 1] && !other.Flush(kReleaseDrainMs)) return false;
        releaseUnsent_[q - 1] = false;
    }
    return true;
}

bool RadioLink::PortHoldsUnsent(int p) const {
    const SerialPort& port = *port_[p - 1];
    return port.IsOpen() && !failed_[p - 1] && port.BytesToWrite() > 0;
}

// ---- Writing ----

RigWrite RadioLink::SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) {
    // Writes a command under its purpose code, which decides whether the PTT rules below apply. An
    // empty command, as the families return for what they do not offer, is not written and gives
    // NotWritten.
    if (radio != 1 && radio != 2) return RigWrite::NotWritten;
    const Int16 highest = s_.profile.RigTestIcomButton ? kRigIcomTest : kRigSetPower;
    RigWrite result = RigWrite::NotWritten;
    if (purpose >= 0 && purpose <= highest && !command.empty()) {
        const int p = PortOf(radio);
        SerialPort& port = *port_[p - 1];
        // A PTT command and the release at a forced end take their turns; after that release nothing
        // takes a radio to transmit again.
        std::unique_lock<std::mutex> ptt(forcedEndMutex_, std::defer_lock);
        // The lock is held over the write and the notes after it, so a forced end sees either
        // nothing of a transmit command or the command together with the receive command that ends
        // it.
        const bool isPtt = purpose == kRigTransmit || purpose == kRigReceive;
        if (isPtt) ptt.lock();
        if (isPtt && catPttReleasedForEnd_ && purpose == kRigTransmit) {
            result = RigWrite::NotWritten;
        } else if (purpose == kRigTransmit && !OtherReleasesOut(p)) {
            // The other radio may still transmit: this one is not keyed.
            result = RigWrite::OtherNotReleased;
        } else if (!port.IsOpen() || failed_[p - 1]) {
            result = RigWrite::PortNotOpen;
        } else {
            // A reply now belongs to this command: the first port's unread input is stale and goes. What
            // was written before stays, so that a command written just before this one (RCL's
            // frequency before its power) reaches the radio; only the output of a radio that stopped
            // taking bytes goes.
            if (p == 1) {
                port.ClearInput();
                if (port.BytesToWrite() > kMaxUnsentBytes) DiscardPortBuffers(1);
            }
            // On port 1 the discard above may have made room. On port 2 nothing waiting is thrown
            // away, and a command that finds more than kMaxUnsentBytes ahead of it is dropped
            // itself.
            if (port.BytesToWrite() > kMaxUnsentBytes) result = RigWrite::Dropped;
            else result = port.Write(command) == SerialError::None ? RigWrite::Written : RigWrite::Failed;
        }
        if (result == RigWrite::Written && isPtt) {
            // Out of the port's buffer and through its driver now, not when the event loop next runs:
            // what is keyed next goes on its own clock, and a release reaches its radio before the
            // other radio's port takes the next message's transmit command.
            const bool out = port.Flush(kTransmitFlushMs);
            // A release that did not leave in time is marked, and OtherReleasesOut holds back a
            // transmit command on the other port for it.
            if (purpose == kRigReceive) releaseUnsent_[p - 1] = !out;
            transmitting_[radio - 1] = purpose == kRigTransmit;
            // The receive command is built now and kept with its port until a receive command has
            // been written, so the forced end has only to send it.
            forcedEndReceive_[radio - 1] = purpose == kRigTransmit
                ? ForcedEndReceive{p, RigPTTCommand(s_.st, radio, kRigReceive)}
                : ForcedEndReceive{};
        }
    }
    // Reported whatever became of the command, even an empty one. The PTT lock ended with the
    // block above, so a handler that sends a PTT command itself does not wait on it.
    if (onSent) onSent(radio, command);
    return result;
}

void RadioLink::DiscardPortBuffers(int p) {
    SerialPort& port = *port_[p - 1];
    if (!port.IsOpen() || failed_[p - 1]) return;
    // A command written a moment ago is still on its way; only what the radio does not take is stale.
    if (port.BytesToWrite() > 0) port.Flush(kDrainBeforeDiscardMs);
    port.Clear();
}

// Writes a text that has no purpose code: no input is cleared and no PTT state is noted. A port
// with more than kMaxUnsentBytes waiting gives Failed, the same as a write that went wrong.
RawWrite RadioLink::WriteRigRaw(Int16 radio, const std::string& text) {
    if (radio != 1 && radio != 2) return RawWrite::PortNotOpen;
    const int p = PortOf(radio);
    SerialPort& port = *port_[p - 1];
    RawWrite result = RawWrite::Failed;
    if (!port.IsOpen() || failed_[p - 1]) result = RawWrite::PortNotOpen;
    else if (port.BytesToWrite() <= kMaxUnsentBytes && port.Write(text) == SerialError::None) result = RawWrite::Written;
    if (onSent) onSent(radio, text);
    return result;
}

// For a raw text that takes a radio to receive. Whether it left in time goes into releaseUnsent_,
// as in SendRigCommand, so the other port's next transmit command waits for it. transmitting_
// stays as it was.
RawWrite RadioLink::WriteRigRelease(Int16 radio, const std::string& text) {
    const RawWrite result = WriteRigRaw(radio, text);
    if (result != RawWrite::Written) return result;
    const int p = PortOf(radio);
    std::lock_guard<std::mutex> ptt(forcedEndMutex_);
    releaseUnsent_[p - 1] = !port_[p - 1]->Flush(kTransmitFlushMs);
    return result;
}

// ---- Polling and the request queue ----

void RadioLink::PollRadio(int n) {
    ProgramState& st = s_.st;
    st.radio.LastPolledRadio = static_cast<Int16>(n);
    const CatFamily* f = FamilyOf(n);
    // A lost port gets no polls, and none are counted against the radio; TryReopen sets the status
    // to Answering and so lets them begin again.
    if (!f || status_[n - 1] == Status::PortLost) return;
    // The count goes up with each poll and back to 0 in ApplyReply. At the limit the label turns
    // grey, but the polls go on, so a radio switched on later is noticed.
    if (pollsWithoutReply_[n - 1] >= kPollsBeforeNoReply && status_[n - 1] != Status::NoReply) {
        SetStatus(n, Status::NoReply);
        DropRequestsOf(n);
    }
    ++pollsWithoutReply_[n - 1];
    PrepareStatusPoll(n);
    SendRigCommand(static_cast<Int16>(n), RigReadFreqCommand(st, n), kRigReadFreq);
    // The queue moves only when a reply arrives, so the mode poll normally follows the answer to
    // this frequency poll. For a silent radio it would only fill a slot.
    if (f->QueuesModePoll() && status_[n - 1] != Status::NoReply) QueueRequest(3, n, 0, 0);
}

void RadioLink::PrepareStatusPoll(int n) {
    const CatFamily* f = FamilyOf(n);
    if (!f || !f->HasStatusReply()) return;
    // One status reply is let through for each poll; with the flag left up the decoder would pass
    // over the later ones. Only families without an end mark need an empty buffer, since their
    // replies are told apart by length alone.
    WaitFlag(n) = false;
    if (f->PollEmptiesBuffer()) buffer_[PortOf(n) - 1].clear();
}

void RadioLink::QueueRequest(Int16 request, Int16 radio, Single freq, Int16 mode) {
    auto& q = s_.st.radio.RigQueue;
    // One mode poll per radio is enough; more only crowd out another radio's set commands.
    if (request == 3)
        for (int i = 1; i <= 4; ++i)
            if (q[i].InUse && q[i].Request == 3 && q[i].RadioNr == radio) return;
    // The requests fill slots 1 to 4 without gaps, in order of arrival. When all four are in use
    // the new request is dropped.
    for (int i = 1; i <= 4; ++i) {
        if (q[i].InUse) continue;
        q[i].InUse = true;
        q[i].Request = request;
        q[i].RadioNr = radio;
        q[i].Freq = freq;
        q[i].Mode = mode;
        return;
    }
}

void RadioLink::ShiftRigQueue() {
    auto& q = s_.st.radio.RigQueue;
    for (int i = 1; i <= 3; ++i) q[i] = q[i + 1];
    // Only the last slot needs freeing: a free slot copied forward stays free.
    q[4].InUse = false;
}

void RadioLink::DropRequestsOf(int radio) {
    auto& q = s_.st.radio.RigQueue;
    // i stays put after a removal, because the next entry has moved into slot i. Dropping radio 1
    // from entries for radios 1, 1, 2 leaves radio 2 in slot 1, the only slot ServeQueue looks at.
    for (int i = 1; i <= 4;) {
        if (q[i].InUse && q[i].RadioNr == radio) {
            for (int j = i; j < 4; ++j) q[j] = q[j + 1];
            q[4].InUse = false;
        } else {
            ++i;
        }
    }
}

void RadioLink::ServeQueue() {
    ProgramState& st = s_.st;
    // Copied before the shift overwrites slot 1. The request leaves the queue before it is sent,
    // so a write that fails is not tried again.
    const RigQueueEntry head = st.radio.RigQueue[1];
    if (!head.InUse) return;
    ShiftRigQueue();
    switch (head.Request) {
        case 1: SendRigCommand(head.RadioNr, RigSetModeCommand(st, head.RadioNr, head.Mode), kRigSetMode); break;
        case 2: SendRigCommand(head.RadioNr, RigSetFreqCommand(st, head.RadioNr, head.Freq), kRigSetFreq); break;
        case 3: SendRigCommand(head.RadioNr, RigReadModeCommand(st, head.RadioNr), kRigReadMode); break;
        default: break;
    }
}

// ---- Receiving ----

void RadioLink::OnReceive(int p, const std::string& piece) {
    ProgramState& st = s_.st;
    received_[p - 1] += piece.size();
    // The active radios that port p serves, each with a copy of its wait flag. Decode changes the
    // copies, which are written back to the program state after it.
    std::vector<PortRadio> radios;
    for (int r = 1; r <= 2; ++r) {
        if (PortOf(r) != p || !st.radio.RadioActive[r]) continue;
        PortRadio pr;
        pr.radio = r;
        if (auto a = CivAddressOf(st.settings.Radio[r].Address))
            pr.civAddress = static_cast<Int16>(*a);
        pr.waitFlag = FamilyOf(r) && FamilyOf(r)->HasStatusReply() && WaitFlag(r);
        radios.push_back(pr);
    }
    if (onReceived) onReceived(radios.empty() ? p : radios.front().radio, piece);
    if (radios.empty()) return;
    // StartRadio lets a port be shared only when both families allow it, which only Icom does, so
    // the first radio's decoder serves both.
    const CatFamily* f = FamilyOf(radios.front().radio);
    if (!f) return;
    std::string& buf = buffer_[p - 1];
    buf += piece;
    DecodeResult out;
    f->Decode(buf, radios, out);
    // Bytes that complete no reply must not pile up, so the oldest go: of 1100 bytes held, 76 are
    // cut and the newest 1024 stay.
    if (buf.size() > kReplyBufferLimit) buf.erase(0, buf.size() - kReplyBufferLimit);
    for (const PortRadio& pr : radios)
        if (FamilyOf(pr.radio) && FamilyOf(pr.radio)->HasStatusReply()) WaitFlag(pr.radio) = pr.waitFlag;
    if (out.transmitEnded) st.voice.K3TxEnded = true;
    if (out.transmitOn) k3Transmitting_[radios.front().radio - 1] = *out.transmitOn;
    if (out.power) st.radio.QuickMem.Power = *out.power;
    // The reply is applied before the queue moves, so a queued command is built from the updated
    // state. Two replies in one piece send up to two requests.
    for (const RadioReply& reply : out.replies) {
        ApplyReply(p, reply.radio, reply);
        ServeQueue();
    }
}

void RadioLink::ApplyReply(int p, int r, const RadioReply& reply) {
    ProgramState& st = s_.st;
    // Any reply counts as a sign of life, even an acknowledgement or a status reply without a
    // reading. The status is set directly, since ShowLabel below draws it once the new text is
    // ready.
    pollsWithoutReply_[r - 1] = 0;
    status_[r - 1] = Status::Answering;
    st.radio.RadioSilent[r] = false;
    // A reply may hold only one of the two; the other keeps its last value, so the label can show
    // both.
    if (reply.freqKHz) st.radio.RadioFreq[r] = *reply.freqKHz;
    if (reply.mode) st.radio.RadioMode[r] = *reply.mode;
    if (reply.freqKHz || reply.mode) {
        // The first port's label brings the frequency to two decimals; the second shows it as it comes.
        const std::string f = FreqText(st.radio.RadioFreq[r]);
        labelText_[r - 1] = "R" + Digit(r) + " " + (p == 1 ? FormatFreq(f) : f) + " " + st.radio.RadioMode[r];
    }
    ShowLabel(r);
    // The band follows on a mode reply and uses the stored frequency, which for an Icom came in an
    // earlier reply. An empty mode is passed over, as BandIndexFromFreqMode would take it for
    // phone.
    if (reply.mode && !reply.mode->empty()) {
        const Single f = st.radio.RadioFreq[r];
        RadioBandUpdate(st, s_.view, s_.views, static_cast<Int16>(r), BandIndexFromFreqMode(st, f, *reply.mode), f);
    }
}

void RadioLink::OnFailure(int p) {
    // Closed on the reopen timer's tick, not inside the port's own error event; a failing port
    // repeats its error, which must not keep restarting that timer.
    if (failed_[p - 1]) return;
    // From here on SendRigCommand and WriteRigRaw refuse the port, although it is still open until
    // the timer's tick.
    failed_[p - 1] = true;
    buffer_[p - 1].clear();
    for (int r = 1; r <= 2; ++r)
        if (PortOf(r) == p && s_.st.radio.RadioActive[r]) SetStatus(r, Status::PortLost);
    reopen_[p - 1]->Start();
}

// One tick of port p's reopen timer: closes the port if it failed, then tries to open it. The
// timer stops once the port is open or no active radio needs it; after a failed open it runs on
// for the next try.
void RadioLink::TryReopen(int p) {
    ProgramState& st = s_.st;
    bool wanted = false;
    for (int r = 1; r <= 2; ++r) wanted = wanted || (PortOf(r) == p && st.radio.RadioActive[r]);
    if (failed_[p - 1]) {
        port_[p - 1]->Close();
        failed_[p - 1] = false;
    }
    if (!wanted || port_[p - 1]->IsOpen()) {
        reopen_[p - 1]->Stop();
        return;
    }
    if (!OpenPort(p)) return;
    reopen_[p - 1]->Stop();
    for (int r = 1; r <= 2; ++r) {
        if (PortOf(r) != p || !st.radio.RadioActive[r]) continue;
        // The radio starts afresh: no unanswered polls held against it, and the bare name as its
        // label until it answers.
        pollsWithoutReply_[r - 1] = 0;
        labelText_[r - 1].clear();
        SetStatus(r, Status::Answering);
    }
}

// ---- The labels ----

void RadioLink::SetStatus(int r, Status s) {
    status_[r - 1] = s;
    // Derived from the status here so that the two agree; ApplyReply, which sets the status by
    // itself, also clears this flag itself.
    s_.st.radio.RadioSilent[r] = s == Status::NoReply || s == Status::PortLost;
    if (s == Status::Stopped) labelText_[r - 1].clear();
    ShowLabel(r);
}

void RadioLink::ShowLabel(int r) {
    const std::string name = "R" + Digit(r);
    switch (status_[r - 1]) {
        case Status::NoReply: s_.view.ShowFreqLabel(r, name + " no reply", true); return;
        case Status::PortLost: s_.view.ShowFreqLabel(r, name + " port lost", true); return;
        case Status::Stopped: s_.view.ShowFreqLabel(r, name, false); return;
        case Status::Answering:
            // The text is empty between a start or a reopened port and the first reading, and the
            // name alone is shown until then.
            s_.view.ShowFreqLabel(r, labelText_[r - 1].empty() ? name : labelText_[r - 1], false);
            return;
    }
}

}  // namespace zob
