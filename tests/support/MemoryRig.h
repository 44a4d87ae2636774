// Two K3s (or Icoms) on the real radio link over fake ports, the memory players and calibration on the
// virtual clock, with a recording station, key-label colours, progress display and Icom line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/KeyPolls.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "sending/RadioMemories.h"
#include "support/FakeK3.h"
#include "support/FakeKeying.h"
#include "support/RadioFixture.h"
#include "support/VirtualEventWait.h"

namespace zob {

// Raw writes go through the link and are logged "@<ms> <radio> <text>" (with " not written" when
// they did not go out); polling switches the link's poll timers; SelectRadio sets TXRadio.
class MemoryStation : public RecordingStationActions {
  public:
    MemoryStation(ProgramState& st, RadioLink& link, FakeClock& clock)
        : RecordingStationActions(st), st_(st), link_(link), clock_(clock) {}
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override {
        const RawWrite r = link_.WriteRigRaw(radio, text);
        calls.push_back("@" + std::to_string(clock_.monotonicMs) + " " + std::to_string(radio) + " " + text +
                        (r == RawWrite::Written ? "" : " not written"));
        return r;
    }
    bool K3Transmitting(Int16 radio) override { return link_.K3Transmitting(radio); }
    std::uint64_t BytesReceived(Int16 radio) override { return link_.BytesReceived(radio); }
    bool PortLost(Int16 radio) override { return link_.PortLost(radio); }
    void ShowPortLost(Int16 radio, const std::string& what) override { link_.ShowPortLost(radio, what, false); }
    bool StartFailed(Int16 radio) override { return link_.StartFailed(radio); }
    void ShowStartFailed(Int16 radio, const std::string& what) override { link_.ShowStartFailed(radio, what); }
    void WriteAtForcedEnd(Int16 radio, const std::string& text, int forMs) override {
        RecordingStationActions::WriteAtForcedEnd(radio, text, forMs);
        link_.WriteAtForcedEnd(radio, text, forMs);
    }
    void SetRadioPolling(bool enabled) override {
        RecordingStationActions::SetRadioPolling(enabled);
        link_.SetRadioPolling(enabled);
    }
    void SelectRadio(Int16 radio, bool recheck) override {
        RecordingStationActions::SelectRadio(radio, recheck);
        if (radio == 1 || radio == 2) st_.radio.TXRadio = st_.radio.LogRadio = radio;
        if (afterSelect) afterSelect();
    }
    // Runs after each radio switch, as the window events that the switch lets run.
    std::function<void()> afterSelect;
    // The raw writes alone, without their times.
    std::vector<std::string> Writes() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c[0] == '@') out.push_back(c.substr(c.find(' ') + 1));
        return out;
    }

  private:
    ProgramState& st_;
    RadioLink& link_;
    FakeClock& clock_;
};

class LabelColours : public VoicePanelSeam {
  public:
    std::string ButtonCaption(int slot) override { return captions[slot]; }
    int ButtonColour(int slot) override { return colours[slot]; }
    bool ClipPlaying() override { return false; }
    void StopClip() override {}
    void ResetDisplay() override {}
    std::map<int, std::string> captions;
    std::map<int, int> colours;
};

// The panel's display: shown as "K3 4.9s" / "Icom 1.1s"; like the panel's timers it clears the
// playing flag at 95 % of the shown length.
class RecordingMemoryDisplay : public MemoryDisplay {
  public:
    RecordingMemoryDisplay(ProgramState& st, FakeClock& clock) : st_(st), clock_(clock) {}
    void StartMemoryDisplay(bool icom, const std::string& lengthText, std::int32_t /*runMs*/) override {
        shown.push_back(std::string(icom ? "Icom " : "K3 ") + lengthText);
        flag_ = icom ? &st_.voice.IcomMsgPlaying : &st_.voice.K3MsgPlaying;
        endAt_ = clock_.monotonicMs + static_cast<std::int64_t>(std::stod(lengthText) * 950);
    }
    void Tick(std::int64_t now) {
        if (flag_ && now >= endAt_) {
            *flag_ = false;
            flag_ = nullptr;
        }
    }
    std::vector<std::string> shown;

  private:
    ProgramState& st_;
    FakeClock& clock_;
    bool* flag_ = nullptr;
    std::int64_t endAt_ = 0;
};

struct MemoryRig {
    test::RadioFixture f;
    FakeClock& clock = f.fake.clock;
    ScriptedPrompt& prompt = f.fake.prompt;
    VirtualEventWait wait{f.fake.clock, 1};
    MemoryStation station{*f.st, f.Link(), f.fake.clock};
    LabelColours panel;
    RecordingMemoryDisplay display{*f.st, f.fake.clock};
    VirtualKeyingTimer keyingTimer;
    RecordingKeyingPorts ports{[this] { return keyingTimer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    KeyLines lines{*f.st, FixedDevicesIni("[Com]\nCom05=/dev/icom\n"), ports, radioDtr, f.fake.prompt, "ZOBWIN130"};
    KeyPolls polls;
    KeyingEngine engine{keyingTimer, polls};
    FakeK3 k3[2] = {FakeK3(f.Port(1)), FakeK3(f.Port(2))};
    RadioMemories memories{RadioMemorySeams{*f.st, station, wait, f.fake.clock, f.fake.prompt, f.timers, &panel,
                                            &display, &lines, &engine}};
    ProgramState& st = *f.st;

    explicit MemoryRig(const std::string& type1 = "Elecraft K3", const std::string& type2 = "Elecraft K3") {
        f.Radio(1, type1, "Com03");
        f.Radio(2, type2, "Com04");
        f.Link().MenuStart(1);
        f.Link().MenuStart(2);
        st.settings.IcomDVKComPort = "Com05";
        wait.onTick = [this](std::int64_t now) {
            f.timers.Advance(now - f.timers.now);
            k3[0].Tick(now);
            k3[1].Tick(now);
            display.Tick(now);
        };
    }
    bool Polling() { return f.Link().PollTimer(1).IsActive() && f.Link().PollTimer(2).IsActive(); }
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> t;
        for (const ShownBox& b : f.fake.prompt.shown) t.push_back(b.title);
        return t;
    }
};

}  // namespace zob
