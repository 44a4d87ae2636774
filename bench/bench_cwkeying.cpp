// How close the keying thread puts each CW edge to its deadline: "CQ TEST DE Q1ABC" at 50 WPM with
// "QueryPerf" (74 edges) on a line that notes CLOCK_MONOTONIC at every switch, the processor idle
// and with every core kept busy. The error of an edge is |recorded - scheduled|, scheduled being the
// message's start plus the lengths of the elements and gaps before it, so drift counts. The keying
// thread's involuntary context switches and page faults during the messages are counted too: an edge
// that is late with neither was held up outside the process (a virtual CPU not running).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/KeyPolls.h"
#include "platform/linux/LinuxKeyingTimer.h"
#include "sending/KeyingEngine.h"

namespace zob {
namespace {

constexpr const char* kMessage = "CQ TEST DE Q1ABC";

const char* PatternOf(char c) {
    switch (c) {
        case 'A': return "13";
        case 'B': return "3111";
        case 'C': return "3131";
        case 'D': return "311";
        case 'E': return "1";
        case 'Q': return "3313";
        case 'S': return "111";
        case 'T': return "3";
        case '1': return "13333";
        default: return "0";
    }
}

// The message's start on the keying thread: its first clock reading.
class StartNotingTimer : public LinuxKeyingTimer {
  public:
    std::int64_t NowNs() override {
        const std::int64_t now = LinuxKeyingTimer::NowNs();
        if (noteNext_) {
            start = now;
            noteNext_ = false;
        }
        return now;
    }
    bool EnterKeyingThread() override {
        rt = LinuxKeyingTimer::EnterKeyingThread();
        getrusage(RUSAGE_THREAD, &atStart);
        noteNext_ = true;
        return rt;
    }
    std::int64_t start = 0;
    bool rt = false;
    rusage atStart{};

  private:
    bool noteNext_ = false;
};

class TimedLine : public KeyOutput {
  public:
    explicit TimedLine(StartNotingTimer& timer) : timer_(timer) { times.reserve(128); }
    bool Key(bool) override {
        times.push_back(timer_.LinuxKeyingTimer::NowNs());
        getrusage(RUSAGE_THREAD, &atLastEdge);  // after the edge's time: it delays only the next sleep
        return true;
    }
    bool SoundsWholeElement() const override { return false; }
    std::vector<std::int64_t> times;
    rusage atLastEdge{};

  private:
    StartNotingTimer& timer_;
};

// Edge offsets from the message's start at 50 WPM: dot 24 ms, dash 72, gaps 24 / 72, space 168.
std::vector<std::int64_t> ScheduledEdges() {
    constexpr std::int64_t ms = 1'000'000, dot = 24 * ms;
    std::vector<std::int64_t> edges;
    std::int64_t t = 0;
    for (const char* c = kMessage; *c; ++c) {
        const std::string p = PatternOf(*c);
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '0') {
                t += 7 * dot;
            } else {
                edges.push_back(t);
                t += p[i] == '3' ? 3 * dot : dot;
                edges.push_back(t);
            }
            if (i + 1 < p.size()) t += dot;
        }
        if (p.back() != '0') t += 3 * dot;
    }
    return edges;
}

KeyingSnapshot Snapshot() {
    KeyingSnapshot s;
    s.speed = {50, 1000, 560};
    s.method = TimingMethodKind::QueryPerf;
    s.Weight = 3.0f;
    for (int w = 18; w <= 50; ++w) s.ditMsByWPM[static_cast<std::size_t>(w - 18)] = std::round(120000.0f / w) / 100;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *";
    for (std::size_t i = 0; i < 42; ++i) s.patterns[i] = PatternOf(alphabet[i]);
    s.patterns[40] = "0";
    return s;
}

void BM_CWEdgeError(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    std::atomic<bool> stopSpinning{false};
    std::vector<std::thread> spinners;
    if (busy) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            spinners.emplace_back([&] {
                volatile std::uint64_t n = 0;
                while (!stopSpinning.load(std::memory_order_relaxed)) n = n + 1;
            });
    }
    const std::vector<std::int64_t> scheduled = ScheduledEdges();
    std::vector<double> errorsUs;
    bool rt = false;
    long switches = 0, faults = 0;
    for (auto _ : state) {
        StartNotingTimer timer;
        KeyPolls keys;
        KeyingEngine engine(timer, keys);
        TimedLine line(timer);
        KeyingJob job;
        job.body = kMessage;
        engine.Start(Snapshot(), job, &line);
        engine.Finish();
        rt = timer.rt;
        switches += line.atLastEdge.ru_nivcsw - timer.atStart.ru_nivcsw;
        faults += line.atLastEdge.ru_minflt - timer.atStart.ru_minflt + line.atLastEdge.ru_majflt - timer.atStart.ru_majflt;
        const std::size_t n = std::min(line.times.size(), scheduled.size());
        for (std::size_t i = 0; i < n; ++i)
            errorsUs.push_back(std::abs(static_cast<double>(line.times[i] - (timer.start + scheduled[i]))) / 1e3);
    }
    stopSpinning = true;
    for (std::thread& t : spinners) t.join();
    std::sort(errorsUs.begin(), errorsUs.end());
    auto at = [&](double q) {
        return errorsUs.empty() ? 0.0 : errorsUs[static_cast<std::size_t>(q * static_cast<double>(errorsUs.size() - 1))];
    };
    state.counters["edges"] = static_cast<double>(scheduled.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = errorsUs.empty() ? 0.0 : errorsUs.back();
    state.counters["rt"] = rt ? 1 : 0;
    state.counters["preempted"] = static_cast<double>(switches);  // involuntary switches, all messages
    state.counters["faults"] = static_cast<double>(faults);       // page faults on the keying thread
}
BENCHMARK(BM_CWEdgeError)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zob
