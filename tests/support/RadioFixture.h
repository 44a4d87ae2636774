// A radio link on fake ports and virtual timers, with recorders for the labels and the maps (no test
// framework: the benchmarks and the fuzz target use it too).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "radio/RadioLink.h"
#include "state/BuildProfile.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/FakeTimers.h"
#include "support/RecordingStationActions.h"

namespace zob::test {

// Bytes as a radio sends them: B({0xFE, 0xFE, 0xE0}).
inline std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

class RecordingRadioView : public RadioView {
  public:
    void ShowFreqLabel(int radio, const std::string& caption, bool grey) override {
        label[radio] = caption;
        this->grey[radio] = grey;
    }
    void ShowQSONrLabel() override { ++qsoNrShown; }
    void ShowSendingRow(bool phone) override { rows.push_back(phone ? "phone" : "CW"); }
    void ActivateWindow() override { ++activations; }
    void ShowCallHintsForBand() override { ++hintsShown; }
    std::map<int, std::string> label;
    int hintsShown = 0;
    std::map<int, bool> grey;
    int qsoNrShown = 0;
    int activations = 0;
    std::vector<std::string> rows;  // the sending rows laid out, in order
};

// A contest with both modes and every band, radio 1 logging, both radios "[none]" at 9600,N,8,1 on
// Com03 and Com04, polled every `pollMs`.
inline void SetUpRadioState(ProgramState& s, Int16 pollMs) {
    FillBandNames(s);
    for (int b = 1; b <= BandSlotCount; ++b) s.contest.BandEnabled[b] = true;
    s.contest.ModeAllowed[1] = s.contest.ModeAllowed[2] = true;
    s.radio.LogRadio = s.radio.TXRadio = 1;
    s.settings.Radio1ComPort = "Com03";
    s.settings.Radio2ComPort = "Com04";
    for (int r = 1; r <= 2; ++r) {
        RadioSettings& rs = s.settings.Radio[r];
        rs.Name = "[none]";
        rs.Address = "5C";
        rs.BaudRate = 9600;
        rs.WordLen = 8;
        rs.Parity = "N";
        rs.StopBits = 1;
    }
    s.settings.Radio1ComPollInterval = s.settings.Radio2ComPollInterval = pollMs;
}

struct RadioFixture {
    explicit RadioFixture(const BuildProfile& profile = BuildProfile::Current()) : profile(profile) {
        SetUpRadioState(*st, 500);
    }

    void Radio(int r, const std::string& type, const std::string& port, const std::string& address = "5C") {
        st->settings.Radio[r].Name = type;
        st->settings.Radio[r].Address = address;
        (r == 1 ? st->settings.Radio1ComPort : st->settings.Radio2ComPort) = port;
    }
    RadioLink& Link() {
        if (!link) {
            link = std::make_unique<RadioLink>(RadioLink::Seams{
                *st, profile, fake.prompt, ports, timers, view, views,
                [this](const std::string& name) -> std::optional<std::string> {
                    if (name.size() < 4 || name.substr(0, 3) != "Com") return std::nullopt;
                    return "/dev/fake" + name.substr(3);
                },
                &fake.end});
        }
        return *link;
    }
    // The fake port of radio n's own link (index 0 radio 1, 1 radio 2).
    FakeSerialLine& Port(int n) { return ports.Line(static_cast<std::size_t>(n - 1)); }

    const BuildProfile& profile;
    std::unique_ptr<ProgramState> st = MakeProgramState();
    FakePlatform fake;
    FakeSerialPorts ports;
    VirtualTimers timers;
    RecordingRadioView view;
    RecordingLogViews views;
    std::unique_ptr<RadioLink> link;
};

}  // namespace zob::test
