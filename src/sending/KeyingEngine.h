// The keying thread: keys the characters of a CW message element by element at absolute deadlines on
// the keying timer, so a dot stays a dot whatever the windows do. It never touches the program state:
// it keys from a snapshot of the timing values and patterns, reads the stop and speed-key requests and
// the call being typed between elements, and hands back its speed changes, the call it sent and any
// failure of the key output, which the user-interface thread writes into the state.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "base/Types.h"
#include "sending/CWTiming.h"

namespace zob {

class KeyingTimer;
struct KeyPolls;

// Key down / key up of the element's output: the CW line, the sidetone gate or the PC speaker.
class KeyOutput {
  public:
    virtual ~KeyOutput() = default;
    // False when the output failed: the message stops there.
    virtual bool Key(bool down) = 0;
    // The PC speaker sounds for the element itself (tone on and off), whatever the timing method.
    virtual bool SoundsWholeElement() const = 0;
};

// The values the thread keys from.
struct KeyingSnapshot {
    CWSpeedValues speed;
    CWSpeedLimits limits;
    Single Weight = 3.0f;
    TimingMethodKind method = TimingMethodKind::None;
    std::array<Single, 33> ditMsByWPM{};  // DitMsByWPM(18..50)
    std::array<std::string, 42> patterns;  // CWCharacters(1..42)
    int speedKeyStep = 0;                  // the whole number of CWSpeedIncrement
};

// What the operator typed (a call, the own call, characters added while the call goes out), as the
// senders key it: text, never a macro. A "." is a query, and "+" and "-" key as the space, as any
// character without a pattern does, instead of changing the speed.
std::string TypedTextAsCW(std::string_view typed);

// One message to key.
struct KeyingJob {
    std::string body;
    // The end of the PTT lead on the keying timer: the first element starts no earlier. Counted from
    // the moment PTT was keyed, so that nothing done between that and the thread's start adds to it.
    std::int64_t leadUntilNs = 0;
    // The call being typed while it is sent (a body that begins with "@").
    bool beginsWithCall = false;
    bool followTypedCall = false;  // TypingEnabled, and no WPX trailing digits were removed
    bool readTypedCall = false;    // TypingEnabled: SentCall follows the call field
    std::string callAsTyped;
    std::string rest;
};

// What a job did, read by the user-interface thread when it is done.
struct KeyingResult {
    bool aborted = false;       // Esc or a stop request
    bool lineFailed = false;    // the key output failed and the run stopped there
    bool failureIgnored = false;  // it failed and the run went on as answered: the line may be down
    bool speedChanged = false;  // by "+" or "-" in the body
    CWSpeedValues speedAtEnd;
    bool sentCallRead = false;
    std::string sentCall;  // the call field as read at the end of the call
};

class KeyingEngine {
  public:
    KeyingEngine(KeyingTimer& timer, KeyPolls& keys);
    ~KeyingEngine();
    KeyingEngine(const KeyingEngine&) = delete;
    KeyingEngine& operator=(const KeyingEngine&) = delete;

    // Starts keying a job on the thread. The snapshot's speed is the thread's from then on. With
    // `holdOnFailure` a failed output holds the thread, key up, until Answer says whether to go on;
    // without it the run stops at the failure.
    void Start(const KeyingSnapshot& snapshot, KeyingJob job, KeyOutput* output, bool holdOnFailure = false);
    // The thread holds after its output failed and waits for Answer.
    bool Held() const { return held_.load(); }
    // Ends a hold: `goOn` keys on from the next element after `leadNs`, and later failures of the run
    // are ignored without holding (their elements go unkeyed); otherwise the run stops as failed.
    void Answer(bool goOn, std::int64_t leadNs);
    bool Running() const { return running_.load(); }
    bool Done() const { return !running_.load(); }
    // Keys the output down for `widthNs` on the thread, at absolute deadlines, and up again whatever
    // happens (a Stop ends it early, key up). False when a message is being keyed. The output must
    // live until Done; Finish gives lineFailed.
    bool StartPulse(KeyOutput* output, std::int64_t widthNs);
    // Waits for the thread and gives the outer job's result.
    KeyingResult Finish();

    // Asks the thread to stop now, even inside an element, with the key up. Returns once the thread
    // has ended or `timeoutMs` has passed (false then).
    bool Stop(int timeoutMs);

    // The user-interface thread publishes the call field's trimmed text at each change.
    void PublishCall(const std::string& call);
    // A speed set on the window while keying: taken between two elements.
    void RequestSpeed(Int16 speed) { requested_ = speed; }
    // The speed and dot count the thread keys at now, and a counter of the elements keyed.
    CWSpeedValues CurrentSpeed() const;
    std::uint64_t ElementCount() const { return elements_.load(); }

  private:
    void ThreadMain(KeyingJob job);
    // Keys one job's body; false when the whole run must end (stop, Esc, failure).
    bool KeyBody(KeyingJob& job, KeyingResult& result);
    // False when stopped meanwhile. A silent wait (the lead, a gap, a space: the key up) ends at once
    // on Esc or a cut as well, which it takes; a wait with the key down keys its element whole. The
    // last `spinNs` of the wait are spun, not slept.
    bool WaitUntil(std::int64_t deadline, bool silent, std::int64_t spinNs = 0);
    // What a wait inside the text spins: under real-time scheduling a margin above the worst lateness
    // of the thread's recent wake-ups, at most a dot (see kSpinRoomNs); nothing without it.
    std::int64_t SpinOf(const ElementLengths& len) const;
    // A sleep of the thread returned `lateNs` after its deadline, at `now`.
    void NoteWake(std::int64_t now, std::int64_t lateNs);
    // False when the run ends here: the output failed and the run is not to go on.
    bool KeyEdge(bool down);
    bool AfterFailure();
    void SetSpeed(CWSpeedValues v);
    std::string ReadCall();

    KeyingTimer& timer_;
    KeyPolls& keys_;
    KeyingSnapshot snap_;
    KeyOutput* output_ = nullptr;
    std::int64_t t_ = 0;  // the next deadline
    bool realTime_ = false;  // the keying thread runs under real-time scheduling
    // The worst lateness of a wake-up in each second on the keying timer, for the last kLatenessSlots
    // seconds: kept from one message to the next (only the keying thread touches it).
    static constexpr std::int64_t kLatenessSlots = 2;
    struct LatenessSlot {
        std::int64_t second = -1;
        std::int64_t worstNs = 0;
    };
    std::array<LatenessSlot, kLatenessSlots> lateness_{};
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> aborted_{false};
    std::atomic<bool> held_{false};
    bool holdOnFailure_ = false;
    bool ignoreFailures_ = false;  // the run goes on past failures (answered once)
    int answer_ = 0;               // 0 none yet, 1 go on, 2 stop; under mutex_
    std::int64_t resumeLeadNs_ = 0;
    std::condition_variable answered_;
    std::atomic<int> speed_{0};
    std::atomic<int> requested_{0};
    std::atomic<Int32> dotLength_{0};
    std::atomic<std::uint64_t> elements_{0};
    KeyingResult outer_;

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::string publishedCall_;
};

}  // namespace zob
