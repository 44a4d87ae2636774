// The few calls the voice keyer's player makes of its sound device, all from the player's sound
// thread. The program's device is ALSA's (AlsaSoundDevice in platform/linux/AlsaClipPlayer.h); tests
// give the player a device that they step through.
#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zob {

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // Opens `name` for playback of interleaved 16-bit frames without blocking; false with the
    // device's reason in `error`.
    virtual bool Open(const std::string& name, unsigned rate, unsigned channels, std::string& error) = 0;
    virtual void Close() = 0;
    // Frames the device takes now, or a negative error number.
    virtual long Avail() = 0;
    // Hands over up to `frames` frames: the number taken, -EAGAIN when the device takes none now, or
    // another negative error number.
    virtual long Write(const std::int16_t* samples, std::size_t frames) = 0;
    // Brings the device back after the error `err`; negative when it cannot.
    virtual int Recover(int err) = 0;
    // Cuts what the device holds and makes it ready for a new stream.
    virtual void Drop() = 0;
    // Everything is handed over: starts the device if it has not started and lets it play out.
    virtual void Drain() = 0;
    // Appends the descriptors to poll for the device's wake-ups.
    virtual void AddPollDescriptors(std::vector<pollfd>& fds) = 0;
    virtual std::string ErrorText(int err) const = 0;
};

}  // namespace zob
