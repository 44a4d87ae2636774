#include "sending/MessageTurns.h"

#include <utility>

#include "platform/EventWait.h"

namespace zob {

namespace {

// How often a message waiting for its turn looks whether the cut one has ended (it also looks after
// each event).
constexpr int kTurnLookMs = 5;

}  // namespace

void MessageTurns::Run(std::function<void()> message) {
    // A step of the message being sent: its own.
    if (sending_ && wait_.InOperation()) {
        message();
        return;
    }
    const std::uint64_t number = ++latest_;
    // Its cut releases its radio before this one keys.
    if (!sending_ && onAirApart_ && onAirApart_() && cut_) cut_();
    if (sending_) {
        if (cut_) cut_();
        // Called from inside the message being cut (a box of its own is up): it cannot end before this
        // returns, so this one goes out after it, from its end.
        if (!wait_.OutsideOperations()) {
            next_ = std::move(message);
            return;
        }
        while (sending_ && latest_ == number)
            wait_.WaitUntil(kTurnLookMs, [&] { return !sending_ || latest_ != number; });
        // A newer one was started meanwhile: this one is cut before it began.
        if (latest_ != number) return;
    }
    wait_.RunApart([&] { RunHere(message); });
}

void MessageTurns::RunHere(const std::function<void()>& message) {
    sending_ = true;
    struct Ended {
        MessageTurns& t;
        ~Ended() {
            t.sending_ = false;
            t.next_ = {};
            if (t.ended_) t.ended_();
        }
    } ended{*this};
    message();
    // Those started inside it go out now, the newest of them.
    while (next_) std::exchange(next_, {})();
}

}  // namespace zob
