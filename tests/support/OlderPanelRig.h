// The older build's voice panel with everything it drives, on a virtual clock: the panel model, the
// function keys, a recording station (SelectRadio changes the transmitting radio), recording keying
// lines, the voice keyer's player and reader as recording fakes, and the panel's timers advanced by
// the event-letting wait.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "older/OlderVoicePanel.h"
#include "sending/AudioModel.h"
#include "sending/FunctionKeys.h"
#include "sending/KeyLines.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"
#include "support/FakeClipPlayer.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/FakeTimers.h"
#include "support/RecordingStationActions.h"
#include "support/VirtualEventWait.h"

namespace zob {

// Radios that key and release by CAT text; selecting a radio makes it the transmitting one. Each
// call is also handed to `note`.
class OlderPanelStation : public RecordingStationActions {
  public:
    explicit OlderPanelStation(ProgramState& st) : RecordingStationActions(st), st_(st) {}
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return (code == 5 ? "TX" : "RX") + std::to_string(radio) + ";";
    }
    void SelectRadio(Int16 radio, bool recheck) override {
        RecordingStationActions::SelectRadio(radio, recheck);
        if (radio == 1 || radio == 2) st_.radio.TXRadio = radio;
        Note();
    }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        RecordingStationActions::SendRigCommand(radio, command, purpose);
        Note();
    }
    void SetRadioPolling(bool enabled) override {
        RecordingStationActions::SetRadioPolling(enabled);
        Note();
    }
    std::function<void(const std::string&)> note;

  private:
    void Note() {
        if (note) note(calls.back());
    }
    ProgramState& st_;
};

struct OlderPanelRig {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    OlderPanelStation station{*st};
    VirtualKeyingTimer keyTimer;
    RecordingKeyingPorts ports{[this] { return keyTimer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    KeyLines lines{*st, FixedDevicesIni("[Com]\nCom3=/dev/ttyUSB3\nCom5=/dev/ttyUSB5\n"), ports, radioDtr, prompt,
                   "ZOBWIN127"};
    FakeClock clock;
    VirtualEventWait wait{clock};
    VirtualTimers timers;
    RecordingClipPlayer player;
    FakeClipReader reader;
    std::string devicesIni = "[Sound]\nVoice=null\n[Drives]\nC=/mnt/c\n";
    VoiceKeyer voice{VoiceKeyerSeams{*st, station, &lines, wait, clock, player, reader, prompt, "ZOBWIN127", nullptr,
                                     [this] { return DeviceMap::Parse(devicesIni); }}};
    LogFormModel form;
    AudioModel panel{AudioSeams{*st, prompt, "ZOBWIN127", timers, &station, &lines, &voice}};
    OlderVoicePanel older{OlderVoicePanelSeams{*st, prompt, "ZOBWIN127", wait, station, lines, voice, panel, form,
                                               [this] { log.push_back(Stamp() + "focus"); }}};
    FunctionKeys keys{FunctionKeySeams{*st, form, [this] { Rendered(); }, station, wait, &lines, nullptr,
                                       &panel, nullptr, nullptr, &older}};
    // Line edges, the station's calls, counters shown and focus, in order, each with its time.
    std::vector<std::string> log;
    std::function<void(std::int64_t)> onTick;

    OlderPanelRig() {
        panel.Wiring().addOn = &older;
        st->radio.TXRadio = 1;
        st->radio.CurBand = 9;
        st->contest.ContestType = 3;
        wait.onTick = [this](std::int64_t now) {
            timers.Advance(now - timers.now);
            if (onTick) onTick(now);
        };
        ports.onEdge = [this](const LineEdge& e) { log.push_back(Stamp() + e.output + (e.on ? " on" : " off")); };
        station.note = [this](const std::string& call) { log.push_back(Stamp() + call); };
        panel.Load();
    }
    std::string Stamp() const { return std::to_string(clock.monotonicMs) + " "; }
    void Rendered() {
        const ControlState& l = form.LabelSendingMsg;
        const std::string shown = l.visible ? l.caption + (l.foreColor == 0xFF0000 ? " red" : "") : "counter hidden";
        if (shown == shown_) return;
        shown_ = shown;
        log.push_back(Stamp() + shown);
    }
    std::string shown_ = "counter hidden";
    // Button n's WAV: `ms` long at 8000 Hz.
    void Wav(int n, const std::string& name, int ms) {
        st->voice.WavPath[n] = "/voice/" + name;
        reader.clips[name] = {ms * 8, static_cast<std::int16_t>(n + 1), 8000, 1};
    }
    // Lets the virtual clock run `ms` with the panel's timers.
    void Run(int ms) { wait.Wait(ms); }
};

}  // namespace zob
