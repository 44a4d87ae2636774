// What the CW message sender, Esc and the voice keyer ask of the keyer chip on its serial port. The
// chip's link (WinkeyLink.h) implements it; tests replace it with a recorder.
#pragma once

#include <functional>
#include <string>

#include "sending/WinkeyProtocol.h"

namespace zob {

// One CW message handed to the chip.
struct KeyerMessage {
    // For a message that begins with "@": the call as typed, then `rest` once the call is keyed.
    // Otherwise `body` is the whole expanded message. "+" and "-" are speed marks in both.
    bool beginsWithAt = false;
    std::string body;
    std::string call;
    std::string rest;
    // CQ WPX with the call's trailing digits removed: the call field is not read while keying.
    bool trailingDigitsRemoved = false;
};

// How a message ended.
enum class KeyerMessageEnd {
    Sent,         // every character echoed, or the chip reported idle
    Stopped,      // Esc
    NotAnswering, // no byte from the chip for too long, or its port failed: stopped, CWSendAborted set
    NotOpen,      // the chip's link is not open: nothing was written
};

// Keys the message wait polls, each "pressed since the last reading or down now".
enum class SendKey { Esc, KeypadPlus, KeypadMinus, PageUp, PageDown };

class SendKeyLatches {
  public:
    virtual ~SendKeyLatches() = default;
    // True when the key went down since the last Take of it or is down now; the latch is cleared.
    virtual bool Take(SendKey key) = 0;
};

class KeyerChip {
  public:
    virtual ~KeyerChip() = default;

    // The link is open (WinkeyPortOpen): CW goes to the chip instead of the program's own keying.
    virtual bool IsOpen() const = 0;
    // A message is being keyed (inside SendMessage).
    virtual bool Busy() const = 0;

    // Hands a message to the chip and waits, letting events through, until it is keyed, Esc was
    // pressed (the chip's clear has then left its port), or the chip stopped answering. `endSteps` (PTT
    // release and the rest of the sender's end) runs after the wait and before any message box, on
    // every way out except NotOpen.
    // Sets SentCall when the operator extends the call while it is keyed; CWSendAborted on Esc and
    // when the chip stops answering.
    // With no `endSteps` the message box of a chip that stopped answering is held until
    // ShowHeldProblem, which the caller runs after its own end steps.
    virtual KeyerMessageEnd SendMessage(const KeyerMessage& message, const std::function<void()>& endSteps) = 0;
    virtual void ShowHeldProblem() = 0;

    // Speed in WPM (0 gives the speed to the chip's pot).
    virtual void SetSpeed(int wpm) = 0;
    // Empties the chip's buffer: what it has not keyed yet is dropped (Esc, end of a voice clip). The
    // command has left the port when it returns, so a PTT release written next comes after it.
    virtual void Stop() = 0;
    // Any command of the host protocol (1000 in a parameter: not sent); nothing while closed.
    virtual void Command(int command, int param1, int param2) = 0;
};

// A parameter of KeyerChip::Command that is not sent.
inline constexpr int kKeyerNoParam = 1000;

}  // namespace zob
