// The radio links. BM_ParseRadioReply: one complete reply of each family, on a fake port, to the
// label and the band. The others run the real Qt serial ports against zob-radiosim on
// pseudo-terminals: the band following a tuned radio, the event loop with one radio silent and the
// other gone, a QSY typed in the call field to its command at the radio, and the swap of two radios.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "OffscreenApp.h"
#include "entry/CommitEntry.h"
#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtTimer.h"
#include "radio/CatFamily.h"
#include "radio/RadioStation.h"
#include "state/AppContext.h"
#include "state/ProgramState.h"
#include "support/QuietStationActions.h"
#include "support/QuietWindows.h"
#include "support/RadioFixture.h"
#include "support/RadioSim.h"
#include "support/RecordingEntryView.h"

namespace zob {
namespace {

using test::B;
using test::RadioFixture;
using test::RadioSim;
using test::RecordingRadioView;

// ---- Decoding on a fake port ----

struct ReplyCase {
    const char* type;
    std::string reply[2];  // two replies at 14 025 and 7 025 kHz, taken in turn
};

void BM_ParseRadioReply(benchmark::State& state, const ReplyCase& c) {
    RadioFixture f;
    f.Radio(1, c.type, "Com03");
    f.Link().MenuStart(1);
    const CatFamily* family = FamilyOfType(c.type);
    const Int16 bands[2] = {3, 4};
    int i = 0;
    for (auto _ : state) {
        // A status-reply family's poll clears the wait flag (and a Yaesu's buffer) before each reply.
        if (family->HasStatusReply()) f.Link().PrepareStatusPoll(1);
        f.Port(1).Receive(c.reply[i]);
        if (f.st->radio.CurBand != bands[i]) {
            state.SkipWithError("the reply did not reach the band");
            break;
        }
        i ^= 1;
    }
    state.SetLabel(f.view.label[1]);
}

const std::string kIcomFreq14 = B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD});
const std::string kIcomFreq7 = B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD});
const std::string kIcomModeCW = B({0xFE, 0xFE, 0xE0, 0x5C, 0x04, 0x03, 0x01, 0xFD});
std::string YaesuStatus(int b1, int b2, int b3) {
    return B({0x00, b1, b2, b3, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0});
}
std::string KenwoodIF(const std::string& hz11) {
    return "IF" + hz11 + "     +0000" + "00" + " 00" + "0" + "3" + "000001 ;";
}

// An Icom answers a poll with two frames (frequency, then mode to the queued mode poll): one reply.
const ReplyCase kIcom{"Icom Generic-A", {kIcomFreq14 + kIcomModeCW, kIcomFreq7 + kIcomModeCW}};
// 14 025.00 and 7 025.00 kHz in 10 Hz units, high byte first.
const ReplyCase kYaesu{"Yaesu FT-1000", {YaesuStatus(0x15, 0x66, 0x84), YaesuStatus(0x0A, 0xB8, 0x24)}};
const ReplyCase kFT817{"Yaesu FT-817", {B({0x01, 0x40, 0x25, 0x00, 0x03}), B({0x00, 0x70, 0x25, 0x00, 0x03})}};
const ReplyCase kKenwood{"Kenwood Generic", {KenwoodIF("00014025000"), KenwoodIF("00007025000")}};

BENCHMARK_CAPTURE(BM_ParseRadioReply, icom, kIcom)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ParseRadioReply, yaesu, kYaesu)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ParseRadioReply, ft817, kFT817)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ParseRadioReply, kenwood, kKenwood)->Unit(benchmark::kNanosecond);

// ---- Real ports against the simulator ----

// Two radio links on real ports and Qt timers; radio n's port is simulator n's terminal.
struct LiveRadios {
    LiveRadios() {
        bench::OffscreenApp();
        if (!std::getenv("ZOB_TOOLS_DIR")) setenv("ZOB_TOOLS_DIR", ZOB_TOOLS_DIR_DEFAULT, 0);
        test::SetUpRadioState(*st, 200);
        link = std::make_unique<RadioLink>(RadioLink::Seams{
            *st, BuildProfile::Current(), fake.prompt, ports, timers, view, views,
            [this](const std::string& name) -> std::optional<std::string> {
                if (name == "Com03" && !device[1].empty()) return device[1];
                if (name == "Com04" && !device[2].empty()) return device[2];
                return std::nullopt;
            }});
    }
    bool WaitFor(int ms, const std::function<bool()>& done) { return wait.WaitUntil(ms, done); }
    // Starts radio n on the simulator's terminal; false (with the benchmark's error) when it cannot.
    bool Start(benchmark::State& state, int n, RadioSim& sim, const char* type, Int16 baud = 9600) {
        if (sim.Path().empty()) {
            state.SkipWithError("zob-radiosim did not start");
            return false;
        }
        device[n] = sim.Path();
        st->settings.Radio[n].Name = type;
        st->settings.Radio[n].BaudRate = baud;
        link->MenuStart(n);
        if (!st->radio.RadioActive[n]) {
            state.SkipWithError("the radio did not start");
            return false;
        }
        return true;
    }

    std::unique_ptr<ProgramState> st = MakeProgramState();
    FakePlatform fake;
    QtSerialPorts ports;
    QtTimers timers;
    QtEventWait wait;
    RecordingRadioView view;
    RecordingLogViews views;
    std::string device[3];
    std::unique_ptr<RadioLink> link;
};

// The longest gap between the ticks of a 1 ms timer while it runs: how long the event loop stalled.
class StallMeter {
  public:
    StallMeter() {
        timer_.setInterval(1);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) maxNs_ = std::max(maxNs_, now - last_);
            last_ = now;
        });
    }
    void Start() {
        last_ = -1;
        maxNs_ = 0;
        clock_.start();
        timer_.start();
    }
    void Stop() { timer_.stop(); }
    double MaxMs() const { return static_cast<double>(maxNs_) / 1e6; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1, maxNs_ = 0;
};

void BM_BandFollow(benchmark::State& state, const char* family, const char* type, const char* baud) {
    LiveRadios l;
    RadioSim sim({"--family", family, "--freq", "14025", "--mode", "CW", "--baud", baud});
    if (!l.Start(state, 1, sim, type, static_cast<Int16>(std::atoi(baud)))) return;
    if (!l.WaitFor(3000, [&] { return l.st->radio.CurBand == 3; })) {
        state.SkipWithError("the radio never answered");
        return;
    }
    const char* freqs[2] = {"freq 7025", "freq 14025"};
    const Int16 bands[2] = {4, 3};
    int i = 0;
    for (auto _ : state) {
        const int shown = l.view.qsoNrShown;
        sim.Send(freqs[i]);
        if (!l.WaitFor(3000, [&] { return l.st->radio.CurBand == bands[i] && l.view.qsoNrShown > shown; })) {
            state.SkipWithError("the band did not follow");
            break;
        }
        i ^= 1;
    }
    l.link->MenuStop(1);
}
BENCHMARK_CAPTURE(BM_BandFollow, icom, "icom", "Icom Generic-A", "9600")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);
BENCHMARK_CAPTURE(BM_BandFollow, kenwood, "kenwood", "Kenwood Generic", "4800")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

void BM_PollDeadRadio(benchmark::State& state) {
    LiveRadios l;
    RadioSim silent({"--family", "kenwood", "--silent"});
    auto gone = std::make_unique<RadioSim>(std::vector<std::string>{"--family", "icom"});
    if (!l.Start(state, 1, silent, "Kenwood Generic") || !l.Start(state, 2, *gone, "Icom Generic-A")) return;
    gone.reset();  // killed: its terminal hangs up under the open port
    // Each iteration lets the event loop run for a second beside the two dead radios; its time is
    // the longest stall of the loop in that second.
    StallMeter meter;
    double worst = 0;
    for (auto _ : state) {
        meter.Start();
        l.wait.Wait(1000);
        meter.Stop();
        state.SetIterationTime(meter.MaxMs() / 1000.0);
        worst = std::max(worst, meter.MaxMs());
    }
    state.counters["max_stall_ms"] = worst;
    state.SetLabel(l.view.label[1] + " / " + l.view.label[2]);
    l.link->MenuStop(1);
    l.link->MenuStop(2);
}
BENCHMARK(BM_PollDeadRadio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The radio-selection seams as a quiet main window has them.
class NoSelection : public RadioSelectionSeams {
  public:
    bool OpenF9Port() override { return true; }
    void F9LineOn() override {}
    void F9LineOff() override {}
    void ShowSelectedRadio(Int16) override {}
    void AfterSelection(bool) override {}
};

void BM_QSYToWire(benchmark::State& state) {
    LiveRadios l;
    RadioSim k3({"--family", "k3", "--freq", "14025"});
    ProgramState& st = *l.st;
    st.contest.ContestType = CQWW;
    if (!l.Start(state, 1, k3, "Elecraft K3")) return;
    if (!l.WaitFor(3000, [&] { return st.radio.CurBand == 3; })) {
        state.SkipWithError("the radio never answered");
        return;
    }
    NoSelection selection;
    TwoRadio two(st, BuildProfile::Current(), *l.link, l.view, l.views, selection, &l.wait);
    LogFormModel form;
    RadioStation radios(st, *l.link, two, form, l.wait);
    RadioOnlyStation station(radios);
    Platform platform = l.fake.Get();
    QuietLogWindows quiet;
    DefaultProgramServices services;
    AppContext app{st, BuildProfile::Current(), platform, quiet.windows, services};
    RecordingEntryView view;
    EntrySeams seams{view, station, l.views};
    StallMeter ticks;  // its 1 ms ticks let the wait look at the simulator's log between port events
    ticks.Start();
    const char* typed[2] = {"7030", "14030"};
    const char* logged[2] = {"set freq=7030.00", "set freq=14030.00"};
    int i = 0;
    for (auto _ : state) {
        const std::size_t before = k3.Lines(logged[i]).size();
        view.text[0] = typed[i];
        CommitEntry(app, seams, 0, 0);
        if (!l.WaitFor(2000, [&] { return k3.Lines(logged[i]).size() > before; })) {
            state.SkipWithError("the simulator did not log the set-frequency");
            break;
        }
        i ^= 1;
    }
    l.link->MenuStop(1);
}
BENCHMARK(BM_QSYToWire)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_SwapRadios(benchmark::State& state) {
    LiveRadios l;
    RadioSim k3({"--family", "k3", "--freq", "14025"});
    RadioSim icom({"--family", "icom", "--freq", "21025"});
    ProgramState& st = *l.st;
    st.settings.RadioSwapDelayMsec = 100;
    if (!l.Start(state, 1, k3, "Elecraft K3") || !l.Start(state, 2, icom, "Icom Generic-A")) return;
    if (!l.WaitFor(3000, [&] { return st.radio.Radio1Band == 3 && st.radio.Radio2Band == 2; })) {
        state.SkipWithError("the radios never answered");
        return;
    }
    NoSelection selection;
    TwoRadio two(st, BuildProfile::Current(), *l.link, l.view, l.views, selection, &l.wait);
    StallMeter meter;
    double worst = 0;
    Single f1 = 14025, f2 = 21025;
    for (auto _ : state) {
        // Each radio logs two sets: its frequency, then its mode.
        const std::size_t k3Sets = k3.Lines(" set ").size(), icomSets = icom.Lines(" set ").size();
        meter.Start();
        two.SwapRadioFrequencies();

        const bool done = l.WaitFor(2000, [&] {
            return k3.Lines(" set ").size() >= k3Sets + 2 && icom.Lines(" set ").size() >= icomSets + 2;
        });
        meter.Stop();
        if (!done) {
            state.SkipWithError("the simulators did not log both set-modes");
            break;
        }
        worst = std::max(worst, meter.MaxMs());
        // The next swap starts from what the radios report after this one, as an operator's would.
        state.PauseTiming();
        std::swap(f1, f2);
        meter.Start();  // its ticks let the wait look at the radios between port events
        const bool polled = l.WaitFor(3000, [&] {
            return st.radio.RadioFreq[1] == f1 && st.radio.RadioFreq[2] == f2 && !two.Swapping();
        });
        meter.Stop();
        state.ResumeTiming();
        if (!polled) {
            state.SkipWithError("the radios did not report the exchanged frequencies");
            break;
        }
    }
    state.counters["max_stall_ms"] = worst;
    l.link->MenuStop(1);
    l.link->MenuStop(2);
}
BENCHMARK(BM_SwapRadios)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace zob
