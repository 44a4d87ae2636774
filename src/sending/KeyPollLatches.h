// The keyer chip's message wait reads the keys the program's own keying polls: one set of latches,
// so Esc stops a message whichever of the two keys it.
#pragma once

#include "platform/KeyPolls.h"
#include "sending/KeyerChip.h"

namespace zob {

class KeyPollLatches : public SendKeyLatches {
  public:
    explicit KeyPollLatches(KeyPolls& keys) : keys_(keys) {}
    // The speed keys are latched by direction: keypad plus and Page Up share one latch, as do keypad
    // minus and Page Down.
    bool Take(SendKey key) override {
        switch (key) {
            case SendKey::Esc:
                return KeyPolls::Take(keys_.esc);
            case SendKey::KeypadPlus:
            case SendKey::PageUp:
                return KeyPolls::Take(keys_.faster);
            case SendKey::KeypadMinus:
            case SendKey::PageDown:
                return KeyPolls::Take(keys_.slower);
        }
        return false;
    }

  private:
    KeyPolls& keys_;
};

}  // namespace zob
