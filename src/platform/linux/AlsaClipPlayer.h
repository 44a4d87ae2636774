// The voice keyer's player on ALSA. One thread of its own makes every call of the sound device: it
// opens the device without blocking (a busy hardware device answers at once instead of hanging the
// open), keeps it open, asks for 30 ms of latency, and streams the frames it is given, waiting in
// poll() on the device and on an eventfd so that Stop and a new stream land at once. A stream that
// makes no progress for 500 ms counts as failed. The WAV files are read with libsndfile. The device is
// the program's AlsaSoundDevice; tests step the player through a device of their own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ClipPlayer.h"
#include "platform/linux/SoundDevice.h"

namespace zob {

class SndfileClipReader : public ClipReader {
  public:
    bool Read(const std::string& path, SoundClip& clip, std::string& error) override;
};

// ALSA's PCM playback: the device the program plays on.
class AlsaSoundDevice : public SoundDevice {
  public:
    AlsaSoundDevice();
    ~AlsaSoundDevice() override;
    AlsaSoundDevice(const AlsaSoundDevice&) = delete;
    AlsaSoundDevice& operator=(const AlsaSoundDevice&) = delete;

    bool Open(const std::string& name, unsigned rate, unsigned channels, std::string& error) override;
    void Close() override;
    long Avail() override;
    long Write(const std::int16_t* samples, std::size_t frames) override;
    int Recover(int err) override;
    void Drop() override;
    void Drain() override;
    void AddPollDescriptors(std::vector<pollfd>& fds) override;
    std::string ErrorText(int err) const override;

  private:
    void* pcm_ = nullptr;  // snd_pcm_t*
};

class AlsaClipPlayer : public ClipPlayer {
  public:
    // `device` outlives the player; only the player's sound thread calls it.
    explicit AlsaClipPlayer(SoundDevice& device);
    ~AlsaClipPlayer() override;
    AlsaClipPlayer(const AlsaClipPlayer&) = delete;
    AlsaClipPlayer& operator=(const AlsaClipPlayer&) = delete;

    bool Open(const std::string& pcmName, unsigned rate, unsigned channels) override;
    bool Play(std::shared_ptr<const std::vector<std::int16_t>> samples) override;
    void Stop() override;
    bool Failed() const override { return playSeq_ != 0 && failedSeq_ == playSeq_; }
    std::string Error() const override;
    void Close() override;

    // Steady-clock nanoseconds at which the last stream's first frames were handed to the device; 0 before.
    std::int64_t FirstWriteNs() const { return firstWriteNs_; }
    // The last stream has been handed to the device whole (or cut, or failed).
    bool StreamDone() const { return streamDoneSeq_ >= playSeq_; }

  private:
    enum class Cmd { Open, Play, Stop, Close, Quit };
    struct Request {
        explicit Request(Cmd c) : cmd(c) {}
        Cmd cmd;
        std::string name;
        unsigned rate = 0, channels = 0;
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        std::uint64_t seq = 0;
    };

    std::uint64_t Post(Request r);
    bool AwaitDone(std::uint64_t seq, int ms);
    void Run();
    void Handle(Request& r);
    void Pump();
    void CloseDevice();
    void Fail(const std::string& why);

    int event_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable doneCv_;
    std::deque<Request> queue_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t doneSeq_ = 0;
    bool lastOpenOk_ = false;
    std::string error_;
    // A stream's outcome is told by its Play request's number: an older stream that fails or ends after
    // a newer Play was asked for (before the sound thread took it) says nothing of the newer one.
    std::uint64_t playSeq_ = 0;  // the last Play's request (the caller's thread)
    std::atomic<std::uint64_t> failedSeq_{0};
    std::atomic<std::uint64_t> streamDoneSeq_{0};
    std::atomic<std::int64_t> firstWriteNs_{0};

    // Sound thread only.
    SoundDevice& device_;
    bool open_ = false;
    std::string name_;
    unsigned rate_ = 0, channels_ = 0;
    std::shared_ptr<const std::vector<std::int16_t>> stream_;
    std::uint64_t streamSeq_ = 0;  // the Play request of stream_ (or of the last one)
    std::size_t pos_ = 0;          // samples handed over
    std::int64_t lastProgressMs_ = 0;
};

}  // namespace zob
