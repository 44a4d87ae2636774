// The Icom memory pulse: the "IcomDVK" line keyed for 50 ms by the keying thread while the UI waits.
// One pulse per iteration onto a line that notes CLOCK_MONOTONIC at each switch; "/busy" runs a 30 ms
// handler inside the UI's wait (a message box, a slow repaint), which must not stretch the pulse. The
// manual time of an iteration is |width - 50 ms|; max_us is the worst of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "platform/EventWait.h"
#include "platform/KeyPolls.h"
#include "platform/linux/LinuxKeyingTimer.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "sending/RadioMemories.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"

namespace zob {
namespace {

std::int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// The UI's wait: a handler of `handlerMs` runs first (holding the UI thread), then events are polled
// until the pulse is done or the time is up.
class HandlerWait : public EventWait {
  public:
    explicit HandlerWait(int handlerMs) : handlerMs_(handlerMs) {}
    bool Await(int ms, const std::function<bool()>& done) override {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        if (handlerMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(handlerMs_));
        while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::microseconds(200));
        return done();
    }

  private:
    int handlerMs_;
};

void BM_IcomPulse(benchmark::State& state, bool busy) {
    auto st = MakeProgramState();
    st->settings.IcomDVKComPort = "Com05";
    RecordingKeyingPorts ports(MonotonicNs);
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    KeyLines lines(*st, FixedDevicesIni("[Com]\nCom05=/dev/icom\n"), ports, radioDtr, prompt, "ZOBWIN130");
    lines.OpenKeyPort("IcomDVK");
    LinuxKeyingTimer timer;
    KeyPolls keys;
    KeyingEngine engine(timer, keys);
    HandlerWait wait(busy ? 30 : 0);
    double worstUs = 0;
    for (auto _ : state) {
        const std::size_t before = ports.Edges().size();
        if (!PulseIcomDVK(&lines, &engine, wait)) state.SkipWithError("the line failed");
        const auto edges = ports.Edges();
        if (edges.size() != before + 2) {
            state.SkipWithError("not one pulse");
            break;
        }
        const double errorUs = std::abs(static_cast<double>(edges.back().ns - edges[before].ns) - 50e6) / 1e3;
        worstUs = std::max(worstUs, errorUs);
        state.SetIterationTime(errorUs / 1e6);
    }
    state.counters["max_us"] = worstUs;
}
BENCHMARK_CAPTURE(BM_IcomPulse, idle, false)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IcomPulse, busy, true)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zob
