// The sound-card sidetone: a tone file streamed in a loop through a gate that the keying thread opens
// and closes at each element's edges.
#pragma once

#include <string>

namespace zob {

class Sidetone {
  public:
    virtual ~Sidetone() = default;
    // Prepares the tone file on the sound device; false (and silence) when either cannot be used.
    virtual bool Open(const std::string& toneFile) = 0;
    // Safe from the keying thread: the tone sounds while the gate is open.
    virtual void Gate(bool open) = 0;
    // The end of a message: gate closed, the tone back to its start.
    virtual void Rewind() = 0;
    virtual bool IsOpen() const = 0;
    // Why the last Open failed.
    virtual std::string Error() const = 0;
};

}  // namespace zob
