// Any bytes from the keyer chip: the link on a fake port takes them in pieces, one piece per step of
// the virtual clock, while it opens the chip, while it waits for a message and for one that begins with
// the call (the call field read as it goes), and between them. The operator presses Esc a minute into
// a wait, as a person would; a wait that outlasts that is a hang. Shared by the seeded mutator
// (tests/sending/MutatedKeyerBytesTest.cpp) and the libFuzzer target (tools/fuzz-keyerbytes.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sending/KeyerChip.h"
#include "sending/WinkeyLink.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/VirtualEventWait.h"
#include "support/WinkeyTestSettings.h"

namespace zob::test {

struct KeyerBytesRun {
    bool opened = false;
    int messages = 0;           // messages that came back
    std::int64_t longestWaitMs = 0;  // of a message's wait, on the virtual clock
    std::size_t longestEcho = 0;
    int lowestPot = 1000, highestPot = -1000;  // speeds shown on the pot label
    bool sendingLeftSet = false;
    int boxes = 0;
};

namespace keyerbytes {

// Esc once the wait has run this long.
inline constexpr std::int64_t kEscAfterMs = 60'000;

struct EscAfter : SendKeyLatches {
    FakeClock* clock = nullptr;
    std::int64_t at = 0;
    bool Take(SendKey key) override { return key == SendKey::Esc && clock->monotonicMs >= at; }
};

struct PotLabels : KeyerLabels {
    KeyerBytesRun* run = nullptr;
    void ShowPotSpeed(const std::string& t) override {
        const int v = std::stoi(t);
        run->lowestPot = std::min(run->lowestPot, v);
        run->highestPot = std::max(run->highestPot, v);
    }
    void ShowCWSpeed(const std::string&) override {}
    void ShowSpeedSource(const KeyerSpeedColours&) override {}
    void ShowClosed() override {}
};

}  // namespace keyerbytes

// `bytes` are what the chip sends, in phases separated by 0xFF (a byte the chip never sends): the
// first after the link asked for the echo, the second after the host open, one for each of the three
// messages from its hand-over, the rest after the last. Each phase arrives in pieces of 1..`maxPiece`
// bytes chosen by `splitSeed`, one piece per 5 ms step.
inline KeyerBytesRun RunKeyerBytes(std::string_view bytes, unsigned splitSeed, std::size_t maxPiece = 6) {
    using namespace keyerbytes;
    KeyerBytesRun run;
    std::unique_ptr<ProgramState> s = MakeProgramState();
    SetWinkeyTestSettings(*s, "/nonexistent-zob-keyer-bytes/");  // no devices.ini: Com05 is /dev/ttyS4
    s->settings.TypingEnabled = true;
    FakePlatform fake;
    for (int i = 0; i < 64; ++i) fake.prompt.Answer(MsgResult::OK);
    Platform p = fake.Get();
    FakeSerialPorts ports;
    VirtualEventWait wait{fake.clock, 5};
    p.serial = &ports;
    p.wait = &wait;
    PotLabels labels;
    labels.run = &run;
    EscAfter esc;
    esc.clock = &fake.clock;
    std::vector<std::string_view> phases;
    for (std::size_t from = 0;;) {
        const std::size_t sep = bytes.find('\xFF', from);
        phases.push_back(bytes.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from));
        if (sep == std::string_view::npos) break;
        from = sep + 1;
    }
    std::minstd_rand split(splitSeed + 1);
    std::size_t phase = 0, at = 0, allowed = 0;
    FakeSerialLine& line = ports.Line(0);
    wait.onTick = [&](std::int64_t) {
        if (allowed < 1 && line.written.find(std::string("\x00\x04", 2)) != std::string::npos) allowed = 1;
        if (allowed < 2 && line.written.find(std::string("\x00\x02", 2)) != std::string::npos) allowed = 2;
        while (phase < allowed && phase < phases.size()) {
            if (at >= phases[phase].size()) {
                ++phase;
                at = 0;
                continue;
            }
            const std::size_t len = std::min<std::size_t>(1 + split() % maxPiece, phases[phase].size() - at);
            line.Receive(std::string(phases[phase].substr(at, len)));
            at += len;
            break;
        }
    };
    {
        WinkeyLink link(*s, p, BuildProfile::Current(), labels);
        link.SetSendKeys(&esc);
        std::string field = "Q1AB";
        link.SetCallField([&] { return field += "C"; });
        link.WinkeyOpen();
        run.opened = s->keyer.WinkeyPortOpen;
        // A chip that failed the open but kept its port gets the messages too, so the waits meet the bytes.
        if (link.PortIsOpen()) s->keyer.WinkeyPortOpen = true;
        for (int k = 0; k < 3; ++k) {
            KeyerMessage m;
            m.beginsWithAt = k == 1;
            m.body = "CQ+ TEST-";
            m.call = "Q1AB";
            m.rest = " 5NN";
            s->keyer.WinkeySpeedMode = static_cast<Int16>(1 + k);
            allowed = std::max<std::size_t>(allowed, 3 + static_cast<std::size_t>(k));
            const std::int64_t start = fake.clock.monotonicMs;
            esc.at = start + kEscAfterMs;
            link.SendMessage(m, [] {});
            run.longestWaitMs = std::max(run.longestWaitMs, fake.clock.monotonicMs - start);
            run.longestEcho = std::max(run.longestEcho, s->keyer.WinkeyEcho.size());
            ++run.messages;
            if (!s->keyer.WinkeyPortOpen) break;
        }
        allowed = phases.size();
        // What is left arrives between messages.
        while (phase < phases.size() && line.open) wait.Wait(100);
        run.longestEcho = std::max(run.longestEcho, s->keyer.WinkeyEcho.size());
        run.sendingLeftSet = link.Busy() || s->keyer.SendingCW;
    }
    run.boxes = static_cast<int>(fake.prompt.shown.size());
    return run;
}

}  // namespace zob::test
