// The CAT links of the two radios: opening and closing their ports (two Icoms may share one CI-V
// bus), the poll timers, the queue of requests that wait for a radio's next reply, the reply buffers
// and their decoders, and what the operator sees of a radio that does not answer or whose port went
// away. Everything runs on the UI thread: timer ticks and receive events never overlap.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Types.h"
#include "entry/StationActions.h"
#include "platform/KeyingPorts.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"
#include "radio/BandTracking.h"
#include "state/RadioControl.h"

namespace zob {

struct ProgramState;
struct BuildProfile;
class Prompt;
class LogViewSeams;
class CatFamily;
class ProgramEnd;

// What became of one command.
// OtherNotReleased: a transmit command not written, since the other radio's release did not leave its
// port in time.
enum class RigWrite { Written, NotWritten, PortNotOpen, Failed, Dropped, OtherNotReleased };

// Polls without a complete reply before a radio is shown as not answering.
inline constexpr int kPollsBeforeNoReply = 3;
// A lost port is tried again this often while its radio is started.
inline constexpr int kReopenMs = 2000;
// A port with more than this unsent drops new commands (a radio that stopped taking them).
inline constexpr std::size_t kMaxUnsentBytes = 4096;
// How long the exit waits for what was written to a port to leave it.
inline constexpr int kReceiveFlushMs = 300;
// How long output still leaving a port may take before the port's buffers are emptied (a 16-byte
// command at 4800 baud takes 33 ms).
inline constexpr int kDrainBeforeDiscardMs = 50;
// How long a command taking a radio to transmit may take to leave its port: the CW or voice keyed
// after it (the lead counted from its return) must not reach a radio still on receive.
inline constexpr int kTransmitFlushMs = 50;
// How long a command taking a radio to transmit waits for a receive command still in the other radio's
// port to leave it: one radio is told to transmit only once the other has been told to receive.
inline constexpr int kReleaseDrainMs = 500;

class RadioLink : public RadioControl, public RadioDTR {
  public:
    struct Seams {
        ProgramState& st;
        const BuildProfile& profile;
        Prompt& prompt;
        SerialPorts& ports;
        TimerFactory& timers;
        RadioView& view;
        LogViewSeams& views;
        // The device of a port name ("Com03" -> "/dev/ttyUSB0"); nothing when it names none.
        std::function<std::optional<std::string>(const std::string& portName)> deviceOf;
        // The program's exit path: the link hooks its take-to-receive there for as long as it lives.
        ProgramEnd* end = nullptr;
    };

    explicit RadioLink(Seams seams);
    ~RadioLink() override;

    // The Start and Stop items of the Radio/WK menu.
    void MenuStart(int radio) override;
    void MenuStop(int radio) override;
    // After New and Open: the radios marked active are started again (their ports stay open).
    void StartActiveRadios() override;
    // Opens the radio's port or joins the other radio's; false with the program's message when it
    // cannot.
    bool StartRadio(int radio);
    void StopRadio(int radio);

    RigWrite SendRigCommand(Int16 radio, const std::string& command, Int16 purpose);
    // A text written as it is, in one write, to the port that carries the radio (the K3's memory
    // commands): no purpose, no queue, the port's unread input kept (a reply may be awaited).
    RawWrite WriteRigRaw(Int16 radio, const std::string& text);
    // A raw text that takes the radio off the air (a voice memory's stop): written, and out of the port
    // as a receive command is, within kTransmitFlushMs; one still in it then is waited out before the
    // other radio is told to transmit.
    RawWrite WriteRigRelease(Int16 radio, const std::string& text);
    // The K3's last "TQ" reply said it transmits.
    bool K3Transmitting(Int16 radio) const { return (radio == 1 || radio == 2) && k3Transmitting_[radio - 1]; }
    // Bytes received on the port that carries the radio since the link was made.
    std::uint64_t BytesReceived(Int16 radio) const;
    // Drops the unread input and the output not yet sent of port 1 or 2 (Radio1Comm, Radio2Comm),
    // once output written a moment ago has had kDrainBeforeDiscardMs to leave.
    void DiscardPortBuffers(int port);
    // Polls stop (false) and start again (true) for the radios that are started.
    void SetRadioPolling(bool enabled);
    // The poll periods of the settings, 200..10000 ms (else 1000), set without starting or stopping.
    void SetPollIntervals();
    // Every radio whose last PTT command was transmit gets receive (the program's exit); that command,
    // and whatever else was written to a port and has not left it, is waited out (at most
    // kReceiveFlushMs per port), since the process may end next.
    void TakeRadiosToReceive() override;
    // From any thread, while the window thread may be anywhere (the process ends without it): a radio
    // given a text by WriteAtForcedEnd, still within its time, gets that text first (a voice memory's
    // stop); every radio whose last PTT command by rig control was transmit gets its receive command;
    // each straight on its port, waited out at most kReceiveFlushMs, and no transmit command is written
    // after it. The radios (1, 2) whose text or command did not leave.
    std::vector<int> ReleaseCatPttFromAnyThread();
    // For the next `forMs` (a voice memory playing on the radio, for as long as it lasts), a forced end
    // writes `text` to the radio before its receive command; an empty text or 0 ms takes it back.
    void WriteAtForcedEnd(int radio, const std::string& text, int forMs);

    // The poll tick of a radio; the timers call it.
    void PollRadio(int radio);
    // What goes before a status poll of a Yaesu, Kenwood or Elecraft: the reply-wait flag cleared,
    // a Yaesu port's buffer emptied. The poll and the test window's "freq?" and "mode?" call it.
    void PrepareStatusPoll(int radio);
    // The request queue: added in the first free slot (dropped when full); served after a reply.
    void QueueRequest(Int16 request, Int16 radio, Single freq, Int16 mode);
    void ShiftRigQueue();

    // The swap delay timer (TimerRigDelay): each tick sets RigDelayDone.
    Timer& RigDelayTimer() { return *rigDelay_; }
    Timer& PollTimer(int radio) { return *pollTimer_[radio - 1]; }

    // The DTR wire of CAT port 1 or 2 (Radio1Comm, Radio2Comm), lent to the keying lines: called on
    // the keying thread while this link uses the port on the UI thread. False when the port is not
    // open or refuses; dropping it on a closed port succeeds (the close dropped it).
    bool SetRadioDTR(int control, bool on) override;

    bool PortOpen(int radio) const;
    // The radio is started and the port that carries it went away (it is tried again meanwhile).
    bool PortLost(int radio) const;
    // Tells the operator that `what` did not happen because the radio's port is lost; `bandFollows`
    // adds that the entry follows the band the radio reports once it is back (a QSY, a swap).
    void ShowPortLost(int radio, const std::string& what, bool bandFollows = true);
    // Tells the operator that `what` did not happen on `radio`: the other radio's receive command did not
    // leave its port within kReleaseDrainMs, so that radio may still transmit and this one was not keyed.
    void ShowOtherNotReleased(int radio, const std::string& what);
    // The operator's last Start of the radio failed (its port never opened, or was never tried), and
    // no Start or Stop came since: a CAT command to it goes nowhere.
    bool StartFailed(int radio) const;
    // Tells the operator that `what` did not happen because the radio's start failed, and why.
    void ShowStartFailed(int radio, const std::string& what);
    // Radio n's condition as its label shows it.
    enum class Status { Stopped, Answering, NoReply, PortLost };
    Status StatusOf(int radio) const { return status_[radio - 1]; }
    // The port buffer of a port (1 or 2), for tests.
    const std::string& ReplyBuffer(int port) const { return buffer_[port - 1]; }

    // CAT traffic for the communications test window: every piece received on a port (as it came,
    // also one the wait flags drop) and every command handed to SendRigCommand.
    std::function<void(int radio, const std::string& bytes)> onReceived;
    std::function<void(int radio, const std::string& command)> onSent;

  private:
    int PortOf(int radio) const;  // the port (1, 2) that carries radio n's traffic
    void OnReceive(int port, const std::string& piece);
    void OnFailure(int port);
    // Port 1 or 2 is open and usable and holds bytes written that have not left it.
    bool PortHoldsUnsent(int port) const;
    // Every receive command written to a port other than `port` has left it, waited out at most
    // kReleaseDrainMs each; false when one is still in its port.
    bool OtherReleasesOut(int port);
    void TryReopen(int port);
    bool OpenPort(int radio);
    // With PTT by rig control, the radio's PTT-off command: the first thing a new link sends it.
    void ReleaseCatPTT(int radio);
    void ApplyReply(int port, int radio, const struct RadioReply& reply);
    void ServeQueue();
    void ShowLabel(int radio);
    void SetStatus(int radio, Status s);
    void DropRequestsOf(int radio);
    const CatFamily* FamilyOf(int radio) const;
    bool& WaitFlag(int radio);

    Seams s_;
    std::unique_ptr<SerialPort> port_[2];
    std::unique_ptr<Timer> pollTimer_[2];
    std::unique_ptr<Timer> reopen_[2];
    std::unique_ptr<Timer> rigDelay_;
    std::string buffer_[2];
    std::string labelText_[2];  // "R1 14025.00 CW" when a reply was shown
    int pollsWithoutReply_[2] = {0, 0};
    Status status_[2] = {Status::Stopped, Status::Stopped};
    bool transmitting_[2] = {false, false};
    // A receive command written to the port (1, 2) that had not left it when the write returned.
    bool releaseUnsent_[2] = {false, false};
    // Guarded by forcedEndMutex_, for ReleaseCatPttFromAnyThread: per radio taken to transmit and not
    // back, the port (1, 2) and the receive command it gets; the release done.
    struct ForcedEndReceive {
        int port = 0;
        std::string command;
    };
    // Per radio, what WriteAtForcedEnd gave: the port, the text and until when it is written.
    struct ForcedEndText {
        int port = 0;
        std::string text;
        std::chrono::steady_clock::time_point until;
    };
    std::mutex forcedEndMutex_;
    ForcedEndReceive forcedEndReceive_[2];
    ForcedEndText forcedEndText_[2];
    bool catPttReleasedForEnd_ = false;
    bool k3Transmitting_[2] = {false, false};
    std::uint64_t received_[2] = {0, 0};  // bytes per port
    std::string lastOpenError_;
    std::string startRefusal_;     // why StartRadio last refused, in a few words
    std::string startFailure_[2];  // per radio: why its last Start failed; empty when it did not
    std::string device_[2];  // the device each port was last opened on
    bool failed_[2] = {false, false};  // the port failed and waits to be closed and reopened
    int exitHook_ = 0;
};

}  // namespace zob
