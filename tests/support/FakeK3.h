// A K3's voice memories behind a fake serial line, on the virtual clock. A play text starts its memory
// for the memory's length; "TQ;" is answered "TQ1;" while one plays and "TQ0;" after, each answer cut
// at `splitAt` bytes with the rest a tick later; "swt42;" stops the memory. Call Tick at every step
// of the virtual wait, after the timers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/FakeSerialPort.h"

namespace zob {

class FakeK3 {
  public:
    explicit FakeK3(FakeSerialLine& line) : line_(line) {}

    void Tick(std::int64_t now) {
        if (!rest_.empty()) line_.Receive(std::exchange(rest_, {}));
        for (; seen_ < line_.writes.size(); ++seen_) {
            const std::string w = line_.writes[seen_];
            static const char* plays[] = {"swt21;", "swt31;", "swt35;", "swt39;"};
            for (int m = 0; m < 4; ++m)
                if (w == plays[m] && memoryMs[static_cast<std::size_t>(m)] > 0)
                    until_ = now + memoryMs[static_cast<std::size_t>(m)];
            if (w == "swt42;") until_ = 0;
            if (w != "TQ;" || silent) continue;
            const std::string reply = now < until_ ? "TQ1;" : "TQ0;";
            if (splitAt > 0 && splitAt < reply.size()) {
                line_.Receive(reply.substr(0, splitAt));
                rest_ = reply.substr(splitAt);
            } else {
                line_.Receive(reply);
            }
        }
    }
    bool Playing(std::int64_t now) const { return now < until_; }

    std::array<int, 4> memoryMs{};  // 0: an empty memory
    std::size_t splitAt = 0;
    bool silent = false;

  private:
    FakeSerialLine& line_;
    std::size_t seen_ = 0;
    std::int64_t until_ = 0;
    std::string rest_;
};

}  // namespace zob
