// A hang in a seeded mutator's case would stop the suite without a word, so a watchdog thread times
// each case: one that spends more than its budget of CPU time in the thread that runs it (a loop that
// does not end), or that stays more than a minute without ending (a wait that does not end), is
// reported with its name and input and ends the test program. CPU time and not the wall clock is the
// budget, so that a loaded machine does not fail a case that is merely kept waiting. The budget is a
// second, and a second more per whole megabyte of input: a reader takes time in step with its input,
// and a mutator makes files of several megabytes.
#pragma once

#include <pthread.h>
#include <unistd.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zob::test {

class CaseWatchdog {
  public:
    // Created by the thread that runs the cases.
    explicit CaseWatchdog(std::chrono::milliseconds cpuBudget = std::chrono::seconds(1))
        : cpuBudget_(cpuBudget) {
        if (pthread_getcpuclockid(pthread_self(), &cpuClock_) != 0) cpuClock_ = CLOCK_THREAD_CPUTIME_ID;
        watcher_ = std::thread([this] { Watch(); });
    }
    ~CaseWatchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }
    CaseWatchdog(const CaseWatchdog&) = delete;
    CaseWatchdog& operator=(const CaseWatchdog&) = delete;

    // A case begins; `what` and `input` are what the report of a hang shows and keeps.
    void Start(std::string what, std::string_view input) {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        input_ = input;
        budget_ = cpuBudget_ * static_cast<long long>(1 + input.size() / 1000000);
        cpuStart_ = CpuNow();
        wallStart_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    // The case ended; the CPU time it took.
    std::chrono::nanoseconds Stop() {
        std::lock_guard lock(mutex_);
        running_ = false;
        return CpuNow() - cpuStart_;
    }

    // The budget of the case begun last.
    std::chrono::nanoseconds Budget() {
        std::lock_guard lock(mutex_);
        return budget_;
    }

  private:
    std::chrono::nanoseconds CpuNow() const {
        timespec t{};
        clock_gettime(cpuClock_, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }

    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            wake_.wait_for(lock, std::chrono::milliseconds(20));
            if (!running_) continue;
            const auto cpu = CpuNow() - cpuStart_;
            const auto wall = std::chrono::steady_clock::now() - wallStart_;
            if (cpu <= budget_ && wall <= kWallBudget) continue;
            const std::string kept =
                (std::filesystem::temp_directory_path() / ("zob-hang-" + std::to_string(::getpid()) + ".bin")).string();
            std::ofstream(kept, std::ios::binary).write(input_.data(), static_cast<std::streamsize>(input_.size()));
            std::fprintf(stderr, "%s did not end: %lld ms of CPU time, %lld ms in all; its input is kept in %s\n",
                         what_.c_str(), static_cast<long long>(cpu.count() / 1000000),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count()),
                         kept.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }

    static constexpr std::chrono::seconds kWallBudget{60};
    const std::chrono::nanoseconds cpuBudget_;
    clockid_t cpuClock_{};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false, running_ = false;
    std::string what_;
    std::string_view input_;
    std::chrono::nanoseconds budget_{};
    std::chrono::nanoseconds cpuStart_{};
    std::chrono::steady_clock::time_point wallStart_{};
    std::thread watcher_;
};

}  // namespace zob::test
