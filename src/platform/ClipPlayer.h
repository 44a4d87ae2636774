// The voice keyer's sound: WAV recordings read into 16-bit frames, and a player that streams one
// prepared run of frames to a sound device. The program reads with libsndfile and plays on ALSA
// (platform/linux/AlsaClipPlayer.h) on a thread of its own; tests record the streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zob {

// One recording: interleaved 16-bit frames.
struct SoundClip {
    std::vector<std::int16_t> samples;
    unsigned rate = 0;
    unsigned channels = 0;
    std::int64_t Frames() const { return channels ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

class ClipReader {
  public:
    virtual ~ClipReader() = default;
    // The recording of `path`; false with `error` (the reader's reason) when it cannot be read.
    virtual bool Read(const std::string& path, SoundClip& clip, std::string& error) = 0;
};

class ClipPlayer {
  public:
    virtual ~ClipPlayer() = default;
    // Opens the device (kept open while name, rate and channels stay the same); false with Error()
    // when it cannot be used. Returns within a second.
    virtual bool Open(const std::string& pcmName, unsigned rate, unsigned channels) = 0;
    // Starts streaming the frames and returns at once; a stream still playing is cut.
    virtual bool Play(std::shared_ptr<const std::vector<std::int16_t>> samples) = 0;
    // Cuts the stream at once.
    virtual void Stop() = 0;
    // The stream has failed since the last Play (the device went away or made no progress for
    // 500 ms); Error() says why.
    virtual bool Failed() const = 0;
    virtual std::string Error() const = 0;
    // Closes the device.
    virtual void Close() = 0;
};

}  // namespace zob
