// The CW message sender: a message text becomes Morse on the air. It expands the macro characters,
// corrects the call after "TU", chooses the radio by the message's prefix, keys PTT with its lead,
// and hands the text to the keyer chip or to the keying thread, waiting with the event-letting wait
// while the thread keys. The end steps run on every way out.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "sending/KeyingEngine.h"

namespace zob {

struct ProgramState;
class EntryView;
class RadioActions;
class KeyLines;
class KeyingPorts;
class KeyingTimer;
class EventWait;
class Prompt;
class Sidetone;
class KeyerChip;
class MessageTurns;
struct KeyPolls;

// What the sender shows on the main window.
class CWSenderWindow {
  public:
    virtual ~CWSenderWindow() = default;
    // lblSpeedCW shows the speed (leading space) and ScrollCWPC takes it; a different bar value runs
    // the bar's change handling.
    virtual void ShowCWSpeed(Int16 speed) = 0;
    // NeedPfxLabel, the timing display.
    virtual std::string TimingDisplayCaption() const = 0;
    virtual void ShowTimingDisplay(const std::string& caption) = 0;
    virtual void HideTimingDisplay() = 0;
};

struct CWSenderSeams {
    ProgramState& st;
    EntryView* view;  // the entry box; set once the main window has built it
    RadioActions& radio;  // SelectRadio, the CAT commands and the polling timers
    CWSenderWindow& window;
    KeyLines& lines;
    KeyingPorts& ports;  // the PC speaker
    KeyingTimer& timer;
    KeyingEngine& engine;
    KeyPolls& keys;
    EventWait& wait;
    Prompt& prompt;
    std::string title;   // the program's title, over message boxes
    Sidetone* sidetone = nullptr;
    KeyerChip* keyer = nullptr;  // the keyer chip: an open link takes the messages
    MessageTurns* turns = nullptr;  // the station's; none: the sender's own, cut by Esc's stop
};

class CWSender {
  public:
    explicit CWSender(CWSenderSeams seams);
    ~CWSender();

    // `twoRadio` True: the caller chose the radio, the prefix's radio digit is ignored.
    void SendCWMessage(const std::string& message, bool twoRadio);
    void SetEntryView(EntryView& view) { x_.view = &view; }
    void SidetoneOn();
    void SidetoneOff();

    // Esc: the keying stops between two elements.
    void RequestStop();
    // The program ends: the keying thread is stopped (at most timeoutMs) and every line released.
    // Returns the outputs that could not be released.
    std::vector<std::string> StopAndReleaseForExit(int timeoutMs = 200);

  private:
    struct Message;
    void Send(const std::string& message, bool twoRadio);
    void SplitPrefix(Message& m, const std::string& message, bool twoRadio);
    void CheckPendingCorrection(Message& m);
    void LookUpCall(Message& m);
    void ExpandMacros(Message& m);
    void CorrectCallAfterTU(Message& m);
    bool SelectRadioAndLines(Message& m);
    std::int64_t LeadNs(Int16 radio) const;
    void HandOver(Message& m);
    void KeyOnThread(Message& m);
    void PollWhileKeying(Message& m);
    // The keying thread holds at a failed CW line: the lines go up and the operator is asked
    // whether to ignore the failure (the message goes on) or to abort the message.
    void AskAboutFailedLine(const Message& m);
    void EndSteps(Message& m);
    KeyingSnapshot Snapshot() const;
    std::string CallFieldText() const;

    CWSenderSeams x_;
    bool sidetoneFailed_ = false;     // this message found the sound device unusable
    bool sidetoneFailureShown_ = false;  // said once per run
    std::string lastCallField_;  // the call field as the keying last read it
    std::string lastPublishedCall_;
    std::uint64_t lastElement_ = 0;
    Int16 lastShownSpeed_ = 0;  // the speed the state and the thread last agreed on
    Int16 requestedSpeed_ = 0;  // a speed of the bar that the thread has not taken yet
    std::unique_ptr<KeyOutput> output_;
    std::unique_ptr<MessageTurns> ownTurns_;
};

}  // namespace zob
