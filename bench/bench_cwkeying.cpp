// How close the keying thread puts each CW edge to its deadline, and what processor time it takes for
// it: "CQ TEST DE Q1ABC" at 20 and 50 WPM with "QueryPerf" (74 edges) on a line that notes
// CLOCK_MONOTONIC at every switch, the processor idle and with every core kept busy. The error of an
// edge is |recorded - scheduled|, scheduled being the message's start plus the lengths of the elements
// and gaps before it, so drift counts. cpu_pct is the keying thread's processor time
// (CLOCK_THREAD_CPUTIME_ID) from its start to its last edge as a share of that time, in percent of one
// processor. The keying thread's involuntary context switches and page faults during the messages are
// counted too: an edge that is late with neither was held up outside the process (a virtual CPU not
// running).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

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

std::int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The message's start on the keying thread: its first clock reading, and the thread's processor time
// then.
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
        cpuAtStart = ThreadCpuNs();
        noteNext_ = true;
        return rt;
    }
    std::int64_t start = 0;
    std::int64_t cpuAtStart = 0;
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
        cpuAtLastEdge = ThreadCpuNs();
        return true;
    }
    bool SoundsWholeElement() const override { return false; }
    std::vector<std::int64_t> times;
    rusage atLastEdge{};
    std::int64_t cpuAtLastEdge = 0;

  private:
    StartNotingTimer& timer_;
};

// Edge offsets from the message's start: at 50 WPM dot 24 ms, dash 72, gaps 24 / 72, space 168; at 20
// WPM two and a half times as long.
std::vector<std::int64_t> ScheduledEdges(int wpm) {
    const std::int64_t dot = 1'200'000'000 / wpm;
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

KeyingSnapshot Snapshot(int wpm) {
    KeyingSnapshot s;
    s.speed = {static_cast<Int16>(wpm), 1000, DotLengthAt(1000, static_cast<Int16>(wpm))};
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
    const int wpm = static_cast<int>(state.range(1));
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
    const std::vector<std::int64_t> scheduled = ScheduledEdges(wpm);
    std::vector<double> errorsUs;
    bool rt = false;
    long switches = 0, faults = 0;
    std::int64_t cpuNs = 0, keyedNs = 0;
    // One engine for all the messages, as the program keys every message on one.
    StartNotingTimer timer;
    KeyPolls keys;
    KeyingEngine engine(timer, keys);
    for (auto _ : state) {
        TimedLine line(timer);
        KeyingJob job;
        job.body = kMessage;
        engine.Start(Snapshot(wpm), job, &line);
        engine.Finish();
        rt = timer.rt;
        switches += line.atLastEdge.ru_nivcsw - timer.atStart.ru_nivcsw;
        faults += line.atLastEdge.ru_minflt - timer.atStart.ru_minflt + line.atLastEdge.ru_majflt - timer.atStart.ru_majflt;
        if (!line.times.empty()) {
            cpuNs += line.cpuAtLastEdge - timer.cpuAtStart;
            keyedNs += line.times.back() - timer.start;
        }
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
    state.counters["cpu_pct"] =
        keyedNs > 0 ? 100.0 * static_cast<double>(cpuNs) / static_cast<double>(keyedNs) : 0.0;
    state.counters["rt"] = rt ? 1 : 0;
    state.counters["preempted"] = static_cast<double>(switches);  // involuntary switches, all messages
    state.counters["faults"] = static_cast<double>(faults);       // page faults on the keying thread
}
// Nine messages at 50 WPM (34 s), three at 20 (28 s).
BENCHMARK(BM_CWEdgeError)
    ->ArgNames({"busy", "wpm"})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CWEdgeError)
    ->ArgNames({"busy", "wpm"})
    ->Args({0, 20})
    ->Args({1, 20})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zob
