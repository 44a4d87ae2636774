// The sound-card sidetone on ALSA: the tone file (read with libsndfile) is streamed in a loop by an
// audio thread in periods of 5 ms or less, through a gate with ramps of about 4 ms that the keying
// thread opens and closes at each edge, so a 24 ms dot sounds as a dot without clicks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sidetone.h"

namespace zob {

class AlsaSidetone : public Sidetone {
  public:
    explicit AlsaSidetone(std::string pcmName = "default") : pcmName_(std::move(pcmName)) {}
    // The device asked for at every open, so a device named while the program runs is used.
    explicit AlsaSidetone(std::function<std::string()> pcmNameNow) : pcmNameNow_(std::move(pcmNameNow)) {}
    ~AlsaSidetone() override;
    bool Open(const std::string& toneFile) override;
    void Gate(bool open) override { gate_ = open; }
    void Rewind() override {
        gate_ = false;
        rewind_ = true;
    }
    bool IsOpen() const override { return open_; }
    // Why the last Open failed ("" when it did not).
    std::string Error() const override { return error_; }

  private:
    void Stream();

    std::string pcmName_;
    std::function<std::string()> pcmNameNow_;
    std::string error_;
    std::vector<std::int16_t> tone_;
    unsigned rate_ = 0;
    void* pcm_ = nullptr;  // snd_pcm_t*
    std::thread thread_;
    std::atomic<bool> gate_{false};
    std::atomic<bool> rewind_{false};
    std::atomic<bool> quit_{false};
    bool open_ = false;
};

}  // namespace zob
