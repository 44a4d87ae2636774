// One message on the air at a time, and never an older one after a newer: the rule every message of
// the station is started under (the CW messages, a function key's messages with their repeats and
// pauses, the spoken call and exchange).
//
// A message started while another is being sent (in its PTT lead, keyed, played, between its repeats)
// cuts that one as Esc does and goes out once it has ended: the cut one stops, releases its PTT as its
// own end steps do and never goes on. Of messages started while one is being cut, only the newest goes
// out; the others end before anything of them is sent. A message's own steps (a function key's
// repeats, each a CW message) are that message's, not messages of their own.
#pragma once

#include <cstdint>
#include <functional>

namespace zob {

class EventWait;

class MessageTurns {
  public:
    explicit MessageTurns(EventWait& wait) : wait_(wait) {}

    // What stops the message being sent as Esc does, leaving the entry as it is.
    void SetCut(std::function<void()> cut) { cut_ = std::move(cut); }
    // A message that plays on after its turn has ended (the voice panel's WAV message, a radio's voice
    // memory: their turn ends once they are started) is on the air: a newer message cuts it as it cuts
    // one still in its turn.
    void SetOnAirApart(std::function<bool()> onAir) { onAirApart_ = std::move(onAir); }
    // What runs each time a message has ended (cut or not), before the next one goes out.
    void SetEnded(std::function<void()> ended) { ended_ = std::move(ended); }
    // Sends `message` (a whole message, from its start to its end) in its turn, run apart from the
    // caller (EventWait::RunApart). Returns once it has been sent or cut, or passed over by a newer one;
    // when the caller runs inside the message being cut (a box of its own is up), at once: it then goes
    // out once that message has ended.
    void Run(std::function<void()> message);
    // A message is being sent (or cut).
    bool Sending() const { return sending_; }

  private:
    void RunHere(const std::function<void()>& message);

    EventWait& wait_;
    std::function<void()> cut_;
    std::function<void()> ended_;
    std::function<bool()> onAirApart_;
    bool sending_ = false;
    std::uint64_t latest_ = 0;    // the number of the newest message started
    std::function<void()> next_;  // started where the message being cut could not be waited out
};

}  // namespace zob
