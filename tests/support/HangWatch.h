// A time budget per case for the seeded mutators: a case still running after its budget is a hang. The
// stuck case cannot be stopped from outside, so the watch writes the case's input out (hex) and aborts
// the run, which fails the test with the input to replay.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace zob::test {

class HangWatch {
  public:
    explicit HangWatch(std::chrono::milliseconds budget) : budget_(budget), thread_([this] { Watch(); }) {}
    ~HangWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    // A case begins: `name` says what it is, `input` is written out should it hang.
    void Begin(std::string name, std::string input) {
        std::lock_guard lock(mutex_);
        name_ = std::move(name);
        input_ = std::move(input);
        startedAt_ = std::chrono::steady_clock::now();
        running_ = true;
        wake_.notify_all();
    }
    void End() {
        std::lock_guard lock(mutex_);
        running_ = false;
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (!running_) {
                wake_.wait(lock);
                continue;
            }
            const auto deadline = startedAt_ + budget_;
            if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && running_ &&
                std::chrono::steady_clock::now() >= startedAt_ + budget_) {
                std::fprintf(stderr, "HANG: %s ran past %lld ms; its input (hex):\n", name_.c_str(),
                             static_cast<long long>(budget_.count()));
                for (unsigned char c : input_) std::fprintf(stderr, "%02x", c);
                std::fprintf(stderr, "\n");
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::milliseconds budget_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false, running_ = false;
    std::string name_, input_;
    std::chrono::steady_clock::time_point startedAt_;
    std::thread thread_;  // last: starts when everything above is ready
};

}  // namespace zob::test
