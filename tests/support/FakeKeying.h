// Fakes of the keying platform: a virtual keying clock, recording outputs (every line change with its
// time), a scripted busy loop and an event wait that only polls. The keying thread runs for real on
// the virtual clock, which it moves itself, so the recorded times are exact and repeatable.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/BusyLoop.h"
#include "platform/EventWait.h"
#include "platform/KeyingPorts.h"
#include "platform/KeyingTimer.h"
#include "platform/Sidetone.h"
#include "settings/DevicesIni.h"

namespace zob {

// The keying thread's clock, moved only by its sleeps. Hooks run on the keying thread when the clock
// reaches their time (Esc pressed mid-element, a call typed while it is sent).
class VirtualKeyingTimer : public KeyingTimer {
  public:
    std::int64_t NowNs() override { return now_.load(); }
    void SleepUntilNs(std::int64_t deadline) override {
        if (deadline > now_.load()) now_ = deadline + wakeLateNs.load();
        RunHooks();
    }
    void NapUntilNs(std::int64_t deadline) override { SleepUntilNs(deadline); }
    void SpinUntilNs(std::int64_t deadline) override {
        if (deadline > now_.load()) {
            spunNs += deadline - now_.load();
            now_ = deadline;
        }
        RunHooks();
    }
    bool EnterKeyingThread() override {
        if (onEnter) onEnter();
        return realTime;
    }
    void Set(std::int64_t ns) { now_ = ns; }
    bool realTime = false;           // what EnterKeyingThread answers
    std::atomic<std::int64_t> spunNs{0};  // the time passed in spins
    std::atomic<std::int64_t> wakeLateNs{0};  // a sleep that waits returns this much after its deadline
    std::function<void()> onEnter;  // as a keying thread starts (one that starts late moves the clock)
    void At(std::int64_t ns, std::function<void()> hook) {
        std::lock_guard lock(mutex_);
        hooks_.push_back({ns, std::move(hook)});
    }

  private:
    void RunHooks() {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(mutex_);
            for (auto it = hooks_.begin(); it != hooks_.end();) {
                if (it->first <= now_.load()) {
                    due.push_back(std::move(it->second));
                    it = hooks_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& h : due) h();
    }
    std::atomic<std::int64_t> now_{0};
    std::mutex mutex_;
    std::vector<std::pair<std::int64_t, std::function<void()>>> hooks_;
};

// devices.ini holding `text`, as the keying lines read it at each open.
inline std::function<DeviceMap()> FixedDevicesIni(std::string text) {
    return [text = std::move(text)] { return DeviceMap::Parse(text); };
}

// One change of an output: which output, on or off, when (ns on the keying clock).
struct LineEdge {
    std::string output;
    bool on = false;
    std::int64_t ns = 0;
    bool operator==(const LineEdge&) const = default;
};

// Outputs that record every change. Serial ports are "DTR <device>", relays "Relay n", the parallel
// port "LPT <device>" with the byte written into a register of its own (0xC4 at first), the PC
// speaker "Speaker" with its tone.
class RecordingKeyingPorts : public KeyingPorts {
  public:
    explicit RecordingKeyingPorts(std::function<std::int64_t()> now = {}) : now_(std::move(now)) {}

    int OpenSerial(const std::string& device, std::string& error) override {
        std::lock_guard lock(mutex_);
        opened.push_back(device);
        if (failingDevices.count(device)) {
            error = "Device or resource busy";
            return -1;
        }
        devices_.push_back(device);
        return static_cast<int>(devices_.size()) - 1;
    }
    // A closed handle takes no more switches; its DTR drops with the close.
    void CloseSerial(int handle) override {
        std::lock_guard lock(mutex_);
        if (handle < 0 || handle >= static_cast<int>(devices_.size())) return;
        closed.push_back(devices_[static_cast<std::size_t>(handle)]);
        devices_[static_cast<std::size_t>(handle)].clear();
    }
    bool SetSerialDTR(int handle, bool on) override {
        std::lock_guard lock(mutex_);
        if (handle < 0 || handle >= static_cast<int>(devices_.size())) return false;
        if (devices_[static_cast<std::size_t>(handle)].empty()) return false;
        if (failingDevices.count(devices_[static_cast<std::size_t>(handle)])) return false;
        if (failAfterEdges >= 0 && static_cast<int>(edges.size()) >= failAfterEdges) return false;
        Record("DTR " + devices_[static_cast<std::size_t>(handle)], on);
        return true;
    }
    bool FrobParallelControl(const std::string& device, std::uint8_t mask, std::uint8_t value) override {
        std::lock_guard lock(mutex_);
        if (failingDevices.count(device)) return false;
        lptRegister = static_cast<std::uint8_t>((lptRegister & ~mask) | (value & mask));
        lptWrites.push_back(lptRegister);
        Record("LPT " + device, (value & mask) != 0);
        return true;
    }
    bool SetRelay(int relay, bool on) override {
        std::lock_guard lock(mutex_);
        if (!relayBoardPresent) return false;
        Record("Relay " + std::to_string(relay), on);
        return true;
    }
    bool SpeakerTone(int hz) override {
        std::lock_guard lock(mutex_);
        if (hz > 0) toneHz = hz;
        Record("Speaker", hz > 0);
        return true;
    }

    // A device that fails from now on (safe while the keying thread switches).
    void FailDevice(const std::string& device) {
        std::lock_guard lock(mutex_);
        failingDevices.insert(device);
    }
    std::vector<LineEdge> Edges() {
        std::lock_guard lock(mutex_);
        return edges;
    }
    std::vector<LineEdge> EdgesOf(const std::string& output) {
        std::vector<LineEdge> out;
        for (const LineEdge& e : Edges())
            if (e.output == output) out.push_back(e);
        return out;
    }

    std::set<std::string> failingDevices;
    int failAfterEdges = -1;  // DTR switches fail once this many edges were recorded
    bool relayBoardPresent = true;
    std::uint8_t lptRegister = 0xC4;
    std::vector<std::uint8_t> lptWrites;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    std::vector<LineEdge> edges;
    int toneHz = 0;
    // Called with every change as it is recorded (a child process logs it to a pipe).
    std::function<void(const LineEdge&)> onEdge;

  private:
    void Record(const std::string& output, bool on) {
        edges.push_back({output, on, now_ ? now_() : 0});
        if (onEdge) onEdge(edges.back());
    }
    std::function<std::int64_t()> now_;
    std::mutex mutex_;
    std::vector<std::string> devices_;
};

class RecordingRadioDTR : public RadioDTR {
  public:
    bool SetRadioDTR(int control, bool on) override {
        if (!open[control == 2 ? 1 : 0]) return false;
        calls.push_back("Radio" + std::to_string(control) + "Comm DTR " + (on ? "on" : "off"));
        return true;
    }
    bool open[2] = {true, true};
    std::vector<std::string> calls;
};

// The calibration's runs, answered from a list of seconds (the last one repeats).
class ScriptedBusyLoop : public BusyLoop {
  public:
    void DelayLoop(std::int64_t count) override { delays.push_back(count); }
    double TimePasses(std::int64_t count) override {
        counts.push_back(count);
        const std::size_t i = std::min(counts.size() - 1, seconds.size() - 1);
        return seconds.empty() ? 2.0 : seconds[i];
    }
    std::vector<double> seconds;
    std::vector<std::int64_t> counts;
    std::vector<std::int64_t> delays;
};

// The event-letting wait of the keying tests: returns at once (the keying thread runs on its own
// virtual clock); `onEvents` stands for the window events handled meanwhile. `depth` counts waits
// inside waits (a message started by a key during another's wait).
class PollingEventWait : public EventWait {
  public:
    bool Await(int, const std::function<bool()>& done) override {
        const int d = ++depth;
        if (d > maxDepth.load()) maxDepth = d;
        ++waits;
        if (onEvents) onEvents();
        std::this_thread::yield();
        --depth;
        return done();
    }
    std::function<void()> onEvents;
    std::atomic<int> waits{0};
    std::atomic<int> depth{0};
    std::atomic<int> maxDepth{0};
};

class RecordingSidetone : public Sidetone {
  public:
    explicit RecordingSidetone(std::function<std::int64_t()> now) : now_(std::move(now)) {}
    bool Open(const std::string& file) override {
        std::lock_guard lock(mutex_);
        openedFile = file;
        open_ = works;
        return works;
    }
    void Gate(bool open) override {
        std::lock_guard lock(mutex_);
        edges.push_back({"Sidetone", open, now_()});
    }
    void Rewind() override {
        std::lock_guard lock(mutex_);
        ++rewinds;
    }
    bool IsOpen() const override { return open_; }
    std::string Error() const override { return works ? "" : "no sound device"; }
    bool works = true;
    std::string openedFile;
    std::vector<LineEdge> edges;
    int rewinds = 0;

  private:
    std::function<std::int64_t()> now_;
    std::mutex mutex_;
    bool open_ = false;
};

}  // namespace zob
