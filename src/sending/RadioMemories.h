// The radios' own voice memories: a K3 plays memory M1..M4 on a CAT text, an Icom on a 50 ms pulse of
// its "IcomDVK" line. The players choose the radio by the voice panel's label colour, refuse what
// cannot play (with the memory boxes) and start the panel's progress display; the calibration times
// the K3's memories by asking its transmit state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sending/FunctionKeys.h"

namespace zob {

class KeyLines;
class KeyingEngine;
class EventWait;
class Clock;
class Prompt;
class Timer;
class TimerFactory;
struct ProgramState;

// The K3's memory commands, each written as one raw CAT write.
namespace K3MessageCommands {
inline constexpr std::string_view kExtended = "K31;";  // before every play and stop, and calibration
inline constexpr std::array<std::string_view, 4> kPlay = {"swt21;", "swt31;", "swt35;", "swt39;"};
inline constexpr std::string_view kStop = "swt42;";
inline constexpr std::string_view kHold = "swh18;";  // around the auto calibration
inline constexpr std::string_view kTxQuery = "TQ;";  // "TQ0;" answers: the transmitter is off
}  // namespace K3MessageCommands
// What stops a K3's playing memory, in one write: kExtended, then kStop.
std::string K3StopText();

inline constexpr int kIcomPulseMs = 50;
// How long the UI lets events through for the pulse beyond its width; then it joins the thread.
inline constexpr int kIcomPulseSlackMs = 200;

// The "IcomDVK" line keyed by the keying thread for kIcomPulseMs at absolute deadlines, the UI waiting
// meanwhile and letting events through. False when the line failed or the keying thread is busy; a
// line set to nothing counts as pulsed.
bool PulseIcomDVK(KeyLines* lines, KeyingEngine* engine, EventWait& wait);

// Memories shorter than this cannot be played: the display would end before a second.
inline constexpr int kK3MinPlayMs = 1050;
// The longest length kept (9.9 s), and how long the calibration waits for one memory to end.
inline constexpr int kMaxMemoryMs = 9900;
inline constexpr int kCalibrationLimitMs = 12000;
inline constexpr int kK3CalibratePollMs = 20;
inline constexpr int kCalibrationPauseMs = 100;

// The boxes about a radio memory: title the key, text chosen by it, exclamation icon, OK.
void K3MsgBox(Prompt& prompt, const std::string& key);
void IcomMsgBox(Prompt& prompt, const std::string& key);

// How long a playback's display runs: the stored length less the shortening when that leaves more
// than a second, else the stored length.
int MemoryRunMs(int lengthMs, int adjustmentMs);
// A run as the voice panel's Label1 shows it: seconds with one decimal and "s" ("4.9s").
std::string SecondsText(std::int64_t ms);
// The voice panel's display of a memory ends at this share of its run, and the memory counts as
// played: Esc no longer stops it.
inline constexpr int kMemoryDisplayEndPercent = 95;
// How long after its start a memory of that run is still stopped as Esc would stop it (0 for a run of
// 100 ms or less, whose display ends at the first tick).
int MemoryStoppableMs(int runMs);
// The length a playback shows, as the voice panel's Label1 reads it ("4.9s"), of MemoryRunMs.
std::string MemoryDisplayText(int lengthMs, int adjustmentMs);
// A length as the set-up dialog's labels show it: seconds with one decimal ("2.3").
std::string LengthLabel(int lengthMs);

// The voice panel's progress display of a memory (Label1, lblNotPlaying, ProgressBar1 and the 50 ms
// timers TimerK3MsgTime / TimerIcomMsgTime, which clear the playing flag at 95 % of `runMs`; a run
// of 100 ms or less ends at the first tick).
class MemoryDisplay {
  public:
    virtual ~MemoryDisplay() = default;
    virtual void StartMemoryDisplay(bool icom, const std::string& lengthText, std::int32_t runMs) = 0;
};

// Radio polling stops while the memory commands go out and starts again however the routine ends.
class PollingPaused {
  public:
    explicit PollingPaused(RadioActions& station);
    ~PollingPaused();
    PollingPaused(const PollingPaused&) = delete;
    PollingPaused& operator=(const PollingPaused&) = delete;

  private:
    RadioActions& station_;
};

// How the timing of one K3 memory ended.
enum class K3TimingEnd {
    Ended,       // the radio reported its transmitter off
    NotWritten,  // the play text did not go out (port closed or failing)
    Limit,       // still no report at the time limit
    Silent,      // the radio sent nothing for the silence time
    Stopped,     // the operator stopped it
};
struct K3Timing {
    K3TimingEnd end = K3TimingEnd::Ended;
    std::int64_t elapsedMs = 0;  // from the play text to the report
};
struct K3TimingBounds {
    int limitMs = kCalibrationLimitMs;
    int silenceMs = 0;            // 0: the radio's silence is not watched
    std::function<bool()> stop{};  // asked after every event
};

struct RadioMemorySeams {
    ProgramState& st;
    RadioActions& station;  // SelectRadio, SetRadioPolling, WriteRigRaw
    EventWait& wait;
    Clock& clock;
    Prompt& prompt;
    TimerFactory& timers;
    VoicePanelSeam* panel = nullptr;  // the key labels' colours
    MemoryDisplay* display = nullptr;
    KeyLines* lines = nullptr;
    KeyingEngine* engine = nullptr;
};

// A radio voice memory playing is stopped as Esc stops it: a K3's "K31;" and "swt42;" to the radio it
// plays on (the one not transmitting when it was started there), an Icom's second pulse (`pulseIcom`);
// the playing flags clear, and a forced end has nothing left to stop. `station`, `lines` may be none.
// False when no memory was playing.
bool StopPlayingMemory(ProgramState& st, RadioActions* station, KeyLines* lines, const std::function<void()>& pulseIcom);

class RadioMemories : public VoiceMemorySeam {
  public:
    explicit RadioMemories(RadioMemorySeams seams);
    ~RadioMemories() override;

    // Memory `slot` (1..4) of the K3 / Icom; keepRadio: the caller chose the radio, the key label's
    // colour is not read. False when refused (the box said why, the playing flag is clear). Radio
    // polling is on again at every exit.
    bool PlayK3Message(int slot, bool keepRadio) override;
    bool PlayIcomMessage(int slot, bool keepRadio) override;
    int MemoryLengthMs(int radio, int slot) override;
    void StopTimers() override {}

    // Times the K3 memories of `radio` that are active or whose box is ticked (`ticked`[m - 1]),
    // "TQ;" every 20 ms until "TQ0;" (at most kCalibrationLimitMs each); `showLength`(m, text) gets
    // every memory's length. False when it ended early (the box said why).
    // `stop` (may be empty), asked while a memory plays and between memories, ends it at once: the
    // memory goes off the air and nothing more is timed or written.
    bool K3MsgAutoCalibrate(int radio, const std::array<bool, 4>& ticked,
                            const std::function<void(int memory, const std::string& text)>& showLength,
                            const std::function<bool()>& stop = {});
    // Times memory `memory` (1..4) of the K3 of `radio`: its play text, then "TQ;" every 20 ms from
    // TimerK3Calibrate until "TQ0;" (the timer then sends one more) or a bound ends the wait (the timer
    // stopped). No box is shown.
    K3Timing TimeK3Memory(int radio, int memory, const K3TimingBounds& bounds);
    // The tick of TimerK3Calibrate.
    void TimerK3CalibrateTick();
    Timer& CalibrateTimer() { return *calibrate_; }
    // One raw write to the K3 of a radio; false (with the K3 box) when it did not go out.
    bool WriteK3(int radio, std::string_view text);

  private:
    // The key label's colour may make radio 1 or 2 the transmitting one; green answers true.
    bool ApplyLabelColour(int slot, bool keepRadio, bool withGreen);

    RadioMemorySeams x_;
    std::unique_ptr<Timer> calibrate_;
};

}  // namespace zob
