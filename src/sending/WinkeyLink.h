// The keyer chip on its serial port: opening and closing the link, commands, message text, the speed
// source, the settings upload, the receive handler and the wait while a message is keyed. One object
// for the program's one chip; it owns the port.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "sending/KeyerChip.h"
#include "state/KeyerSpeedColours.h"

namespace zob {

struct ProgramState;
struct BuildProfile;

// The main window's speed labels as the chip's link changes them.
class KeyerLabels {
  public:
    virtual ~KeyerLabels() = default;
    // lblSpeedWK: the speed the chip's pot sets.
    virtual void ShowPotSpeed(const std::string& text) = 0;
    // lblSpeedCW: the program's speed.
    virtual void ShowCWSpeed(const std::string& text) = 0;
    // The chip's labels enabled, all four coloured by the speed source.
    virtual void ShowSpeedSource(const KeyerSpeedColours& colours) = 0;
    // The link closed: the chip's labels black and disabled, the program's blue.
    virtual void ShowClosed() = 0;
};

// The waits of the link, in ms.
inline constexpr int kWinkeySettleMs = 1000;
inline constexpr int kWinkeyNullsMs = 250;
inline constexpr int kWinkeyEchoWindowMs = 4000;
inline constexpr int kWinkeyModeMs = 50;
inline constexpr int kWinkeyVersionWindowMs = 2000;
inline constexpr int kWinkeyCloseMs = 200;
inline constexpr int kWinkeyTickMs = 25;
// The longest a clear that stops the keying waits to leave the port (a byte at 1200 baud takes 8 ms).
inline constexpr int kWinkeyClearDrainMs = 100;
// WinkeyEcho keeps at most this much: a wrong device on the port would grow it without end.
inline constexpr std::size_t kWinkeyEchoCap = 4096;

class WinkeyLink : public KeyerChip {
  public:
    WinkeyLink(ProgramState& s, Platform& p, const BuildProfile& profile, KeyerLabels& labels);
    ~WinkeyLink() override;

    // The keys the message wait polls and the call field it reads; none: no key is ever pressed and
    // the call field is empty.
    void SetSendKeys(SendKeyLatches* keys) { keys_ = keys; }
    void SetCallField(std::function<std::string()> read) { callField_ = std::move(read); }
    void SetLabels(KeyerLabels& labels) { labels_ = &labels; }

    void WinkeyOpen();
    void WinkeyClose();
    void WinkeyCommand(int command, int param1 = kNoParam, int param2 = kNoParam);
    void WinkeyWait(int ms);
    void WinkeyStatusMessage(const std::string& key);
    void WinkeySendText(const std::string& text);
    void WinkeySpeedSource();
    void WinkeyLoadSettings();
    // The wait while a handed-over message is keyed; `call` becomes the extended call.
    KeyerMessageEnd WinkeySendMessage(const std::string& text, std::string& call, bool beginsWithAt,
                                      bool trailingDigitsRemoved, const std::string& rest);
    // The receive event of the chip's port.
    void ComWinkey_OnComm();

    // KeyerChip.
    bool IsOpen() const override;
    bool Busy() const override { return sending_; }
    KeyerMessageEnd SendMessage(const KeyerMessage& message, const std::function<void()>& endSteps) override;
    void ShowHeldProblem() override;
    void SetSpeed(int wpm) override;
    void Stop() override;
    void Command(int command, int param1, int param2) override;

    // The chip's serial port is open (it may be open while the link is not, after a failed open).
    bool PortIsOpen() const { return port_ && port_->IsOpen(); }
    // From any thread, while the window thread may be anywhere: command 10 straight on the port of an
    // open link, waited out; false when it did not leave (the port closed meanwhile, or it refused).
    bool ClearFromAnyThread();

    // No byte from the chip for this long while a message is keyed means it stopped answering.
    int SilenceLimitMs() const;
    // After the last character's echo, the longest the wait looks for the chip's idle status.
    int LastCharacterLimitMs() const;

  private:
    static constexpr int kNoParam = kKeyerNoParam;
    bool Passing() const;
    bool WriteBytes(const std::string& bytes);
    // Command 10, out of the port before it returns.
    void ClearAndDrain();
    void PortFailed();
    void ReleasePort();
    bool EnsurePort();
    bool OpenPort();
    void EndMessageInMode3(bool keyingNothing);
    int SlowestWpm() const;
    bool SpeedKeys();
    void SendRestOfCall(std::string& call, int& extraLength, bool trailingDigitsRemoved, const std::string& rest);
    std::int64_t Now() const;

    ProgramState& s_;
    Platform& p_;
    const BuildProfile& profile_;
    KeyerLabels* labels_;
    SendKeyLatches* keys_ = nullptr;
    std::function<std::string()> callField_;
    std::unique_ptr<SerialPort> port_;

    bool sending_ = false;
    bool portFailed_ = false;     // the port failed since the running operation began
    bool busySeen_ = false;       // the chip reported keying (busy status or echo) since the wait began
    bool idleSeen_ = false;       // ... and then reported idle
    // The first version byte since the host open was written: a later receive event zeroes
    // WinkeyVersion, possibly before the wait looks.
    Int16 versionSeen_ = 0;
    std::int64_t lastByteMs_ = 0;
    std::optional<int> potSpeed_;  // the pot speed last reported, WPM
    std::string heldProblem_;      // a status key waiting for ShowHeldProblem
};

}  // namespace zob
