// A sound device for the voice keyer's player that a test steps through: it takes every frame it is
// offered at once and keeps them, and it stops the player's sound thread in a chosen call until the
// test lets it go on, so that the test places its own requests between the device's calls without
// waiting on the clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/SoundDevice.h"

namespace zob::test {

class SteppedSoundDevice : public SoundDevice {
  public:
    enum class Call { Write, Drain };

    // The sound thread stops in the next call of `call` until Release().
    void HoldNext(Call call) {
        std::lock_guard lock(mutex_);
        hold_ = call;
    }
    // Waits until the sound thread stands in the held call; false after `within`.
    bool WaitHeld(std::chrono::milliseconds within) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, within, [&] { return held_; });
    }
    // Lets the held call go on. A held Write answers `writeError` when it is not 0 (a negative error
    // number, which the device cannot recover from) and takes the frames otherwise.
    void Release(long writeError = 0) {
        std::lock_guard lock(mutex_);
        held_ = false;
        writeError_ = writeError;
        changed_.notify_all();
    }
    // Every call from now on goes through: for the player's end, also after a test failed mid-way.
    void Unblock() {
        std::lock_guard lock(mutex_);
        unblocked_ = true;
        held_ = false;
        changed_.notify_all();
    }
    // The samples taken, in order.
    std::vector<std::int16_t> Written() const {
        std::lock_guard lock(mutex_);
        return written_;
    }

    bool Open(const std::string&, unsigned, unsigned channels, std::string&) override {
        std::lock_guard lock(mutex_);
        channels_ = channels;
        return true;
    }
    void Close() override {}
    long Avail() override { return 1 << 20; }
    long Write(const std::int16_t* samples, std::size_t frames) override {
        std::unique_lock lock(mutex_);
        writeError_ = 0;
        HoldHere(lock, Call::Write);
        if (writeError_ < 0) return writeError_;
        written_.insert(written_.end(), samples, samples + frames * channels_);
        return static_cast<long>(frames);
    }
    int Recover(int err) override { return err; }
    void Drop() override {}
    void Drain() override {
        std::unique_lock lock(mutex_);
        HoldHere(lock, Call::Drain);
    }
    void AddPollDescriptors(std::vector<pollfd>&) override {}
    std::string ErrorText(int err) const override { return "error " + std::to_string(err); }

  private:
    void HoldHere(std::unique_lock<std::mutex>& lock, Call call) {
        if (unblocked_ || hold_ != call) return;
        hold_.reset();
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Call> hold_;
    bool held_ = false;
    bool unblocked_ = false;
    long writeError_ = 0;
    unsigned channels_ = 1;
    std::vector<std::int16_t> written_;
};

}  // namespace zob::test
