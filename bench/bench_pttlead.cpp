// The PTT lead as the program keys it: from the moment its transmit command went to the radio's port (the
// program's own write, noted by the serial tap) to the first CW element, for a message "E" with PTT by
// CAT to a simulated K3 (zob-radiosim on a pseudo-terminal, the real serial port and radio link) and a
// lead of two calibrated 28-WPM dots (85 ms), keyed either by the keyer chip (zob-keyersim, the real chip
// link: its first character's start, which the chip notes in whole milliseconds) or by the program (the
// keying thread on the real keying timer: its first key-down on a line that notes the steady clock).
// The simulator's own time of reading the command is not used: starved of the processor it reads late,
// and the lead looked shorter than it was. Each path's lead is printed as its median, least and
// greatest, the processor idle and with every core kept busy.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "OffscreenApp.h"
#include "platform/KeyPolls.h"
#include "platform/linux/LinuxKeyingTimer.h"
#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtTimer.h"
#include "radio/RigCommands.h"
#include "sending/CWSender.h"
#include "sending/KeyLines.h"
#include "sending/KeyingCases.h"
#include "sending/KeyingEngine.h"
#include "sending/WinkeyLink.h"
#include "state/ProgramState.h"
#include "support/CWSenderFakes.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/KeyerSim.h"
#include "support/QuietKeyerLabels.h"
#include "support/QuietWindows.h"
#include "support/RadioFixture.h"
#include "support/RadioSim.h"
#include "support/WrittenSerialPorts.h"

namespace zob {
namespace {

long long SteadyNs() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// The radio's CAT through the link; the rest of the station's actions as the recorder has them.
class LinkedRadio : public CWRadios {
  public:
    LinkedRadio(ProgramState& st, RadioLink& link) : CWRadios(st), st_(st), link_(link) {}
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        link_.SendRigCommand(radio, command, purpose);
    }
    void SetRadioPolling(bool enabled) override { link_.SetRadioPolling(enabled); }
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return zob::RigPTTCommand(st_, radio, code);
    }

  private:
    ProgramState& st_;
    RadioLink& link_;
};

struct Station {
    explicit Station(bool chip) {
        ProgramState& s = *st;
        test::SetUpRadioState(s, 300);
        test::FillKeyerTables(s);
        s.log.AppDir = dir.path().toStdString() + "/";
        std::ofstream(s.log.AppDir + "devices.ini") << "[Com]\r\nCom05=" << keyer.Path() << "\r\n";
        SettingsData& in = s.settings;
        in.Radio[1].Name = "Elecraft K3";
        in.CWActivated = true;
        in.CWSpeakerEnabled = false;
        in.CWPTTActivated = true;
        in.PTTByRigControl = true;
        in.Radio1Delay = 2;
        in.TimingMethod = "QueryPerf";
        in.CWComport = "Com06";
        in.WinkeyActivated = chip;
        in.CWSendbyWinkey = chip;
        in.WinkeyComPort = "Com05";
        in.WinkeyDashDotRatio = "3";  // as delivered
        in.WinkeyPotSpeedMin = 20;
        in.WinkeyPotSpeedMax = 40;
        s.contest.ContestType = CQWW;
        s.radio.CurBand = 3;  // 20 m CW
        s.keyer.RefDotLength = 1000;
        s.keyer.Weight = 3.0f;
        s.keyer.CWSpeed = 28;
        s.keyer.DotLength = DotLengthAt(1000, 28);
        link = std::make_unique<RadioLink>(
            RadioLink::Seams{s, BuildProfile::Current(), fake.prompt, serial, timers, view, views,
                             [this](const std::string& name) {
                                 return name == "Com03" ? std::optional(k3.Path()) : std::nullopt;
                             }});
        radio = std::make_unique<LinkedRadio>(s, *link);
        sender = std::make_unique<CWSender>(CWSenderSeams{s, &entry, *radio, window, lines, line, timer,
                                                          engine, keys, wait, fake.prompt, "ZOBWIN130",
                                                          nullptr, chip ? &winkey : nullptr});
    }
    // False when a simulator, the radio or the chip did not come up.
    bool Ready(bool chip) {
        if (k3.Path().empty() || keyer.Path().empty()) return false;
        link->MenuStart(1);
        if (!st->radio.RadioActive[1]) return false;
        if (chip) {
            fake.prompt.Answer(MsgResult::OK);  // "Winkey is now open"
            winkey.WinkeyOpen();
            if (!st->keyer.WinkeyPortOpen) return false;
        }
        wait.WaitUntil(500, [] { return false; });  // the first polls answered
        return true;
    }
    // One message "E": the radio's PTT-on to its first element, in ms; negative when either is missing.
    double Lead(bool chip) {
        const long long sentAt = SteadyNs();
        keyer.Mark();
        const std::size_t edges = line.edges.size();
        sender->SendCWMessage("E", false);
        long long first = -1;
        if (chip) {
            wait.WaitUntil(2000, [&] {
                for (const std::string& l : keyer.Lines())
                    if (l.find(" key E start") != std::string::npos) first = keyer.SteadyMs(l) * 1'000'000LL;
                return first >= 0;
            });
        } else if (line.edges.size() > edges) {
            first = line.edges[edges].ns;
        }
        long long pttOn = -1;
        for (const WrittenSerialPorts::Written& w : serial.Writes())
            if (w.ns >= sentAt && w.device == k3.Path() && w.bytes.find("TX;") != std::string::npos) {
                pttOn = w.ns;
                break;
            }
        if (first < 0 || pttOn < 0) return -1;
        wait.WaitUntil(300, [] { return false; });  // the release answered; the next message starts afresh
        return static_cast<double>(first - pttOn) / 1e6;
    }

    // First: the simulators below are found by it.
    const bool toolsDir = [] {
        bench::OffscreenApp();
        setenv("ZOB_TOOLS_DIR", ZOB_TOOLS_DIR_DEFAULT, 0);
        return true;
    }();
    QTemporaryDir dir;
    std::unique_ptr<ProgramState> st = MakeProgramState();
    test::RadioSim k3{{"--family", "k3", "--freq", "14025"}};
    test::KeyerSim keyer{{"--pot", "20"}};
    FakePlatform fake;
    WrittenSerialPorts serial;
    QtTimers timers;
    QtEventWait wait;
    test::RecordingRadioView view;
    RecordingLogViews views;
    std::unique_ptr<RadioLink> link;
    std::unique_ptr<LinkedRadio> radio;
    LinuxKeyingTimer timer;
    KeyPolls keys;
    KeyingEngine engine{timer, keys};
    RecordingKeyingPorts line{[] { return SteadyNs(); }};
    RecordingRadioDTR radioDtr;
    KeyLines lines{*st, FixedDevicesIni("[Com]\nCom06=/dev/cw\n"), line, radioDtr, fake.prompt, "ZOBWIN130"};
    Platform platform{fake.prompt, fake.clock, fake.end, nullptr, &serial, &wait};
    QuietKeyerLabels labels;
    WinkeyLink winkey{*st, platform, BuildProfile::Current(), labels};
    QuietCWWindow window;
    CWEntryView entry;
    std::unique_ptr<CWSender> sender;
};

void BM_PTTLead(benchmark::State& state) {
    const bool chip = state.range(0) != 0, busy = state.range(1) != 0;
    Station station(chip);
    if (!station.Ready(chip)) {
        state.SkipWithError("a simulator, the radio or the chip did not come up");
        return;
    }
    std::atomic<bool> stopSpinning{false};
    std::vector<std::thread> spinners;
    if (busy)
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            spinners.emplace_back([&] {
                volatile std::uint64_t n = 0;
                while (!stopSpinning.load(std::memory_order_relaxed)) n = n + 1;
            });
    std::vector<double> leads;
    for (auto _ : state) {
        const double lead = station.Lead(chip);
        if (lead < 0) {
            state.SkipWithError("no PTT or no element seen");
            break;
        }
        leads.push_back(lead);
    }
    stopSpinning = true;
    for (std::thread& t : spinners) t.join();
    if (leads.empty()) return;
    std::sort(leads.begin(), leads.end());
    state.counters["set_ms"] = 85;
    state.counters["median_ms"] = leads[leads.size() / 2];
    state.counters["min_ms"] = leads.front();
    state.counters["max_ms"] = leads.back();
}
BENCHMARK(BM_PTTLead)
    ->ArgNames({"program0_chip1", "busy"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zob
