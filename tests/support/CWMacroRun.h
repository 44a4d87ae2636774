// Any text typed into the call field, the exchange field and the own call, sent with any message
// through the CW sender: handed to the keyer chip (what it is given is recorded) or keyed by the keying
// thread on the virtual clock. Each macro character of the message expands once, and what was typed
// is never expanded again, so the sent text has a bound; the line is up at the end. Shared by the
// seeded mutator (tests/sending/MutatedMacrosTest.cpp) and the libFuzzer target (tools/fuzz-cwmacros.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyPolls.h"
#include "sending/CWSender.h"
#include "sending/CWTiming.h"
#include "sending/KeyLines.h"
#include "sending/KeyerChip.h"
#include "sending/KeyingCases.h"
#include "settings/DevicesIni.h"
#include "state/ProgramState.h"
#include "support/CWSenderFakes.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"

namespace zob::test {

struct MacroCase {
    std::string message, call, exchange, ownCall, otherFreq;
    std::uint8_t flags = 0;
};

// A fuzzer's bytes as a case: the first byte holds the flags, the rest is the message, the call field,
// the exchange field, the own call and the other radio's frequency, split at "\n".
inline MacroCase MacroCaseOf(std::string_view bytes) {
    MacroCase c;
    if (bytes.empty()) return c;
    c.flags = static_cast<std::uint8_t>(bytes[0]);
    std::string* texts[] = {&c.message, &c.call, &c.exchange, &c.ownCall, &c.otherFreq};
    std::size_t i = 0;
    for (char ch : bytes.substr(1)) {
        if (ch == '\n' && i + 1 < std::size(texts))
            ++i;
        else
            *texts[i] += ch;
    }
    return c;
}

// The case written back as bytes (MacroCaseOf's inverse while no text holds "\n").
inline std::string MacroCaseBytes(const MacroCase& c) {
    return std::string(1, static_cast<char>(c.flags)) + c.message + "\n" + c.call + "\n" + c.exchange + "\n" +
           c.ownCall + "\n" + c.otherFreq;
}

// The keying thread keys every element of the text (on the virtual clock, still element by element):
// its texts are kept short; the keyer chip takes texts of any length, within reason.
inline MacroCase Bounded(MacroCase c) {
    const std::size_t limit = (c.flags & 1) ? 512 : 48;
    for (std::string* t : {&c.message, &c.call, &c.exchange, &c.ownCall, &c.otherFreq})
        if (t->size() > limit) t->resize(limit);
    return c;
}

struct MacroRun {
    bool chip = false;
    std::string handedOver;  // chip path: the body, or the call and the rest
    std::size_t bound = 0;   // the longest text one expansion of the message can give
    bool lineLeftKeyed = false;
    bool sendingLeftSet = false;
};

namespace macrorun {

// The chip's side: records what it is handed and ends at once.
class RecordingChip : public KeyerChip {
  public:
    bool IsOpen() const override { return true; }
    bool Busy() const override { return false; }
    KeyerMessageEnd SendMessage(const KeyerMessage& m, const std::function<void()>& endSteps) override {
        given += m.beginsWithAt ? m.call + m.rest : m.body;
        if (endSteps) endSteps();
        return KeyerMessageEnd::Sent;
    }
    void ShowHeldProblem() override {}
    void SetSpeed(int) override {}
    void Stop() override {}
    void Command(int, int, int) override {}
    std::string given;
};

}  // namespace macrorun

inline MacroRun RunMacros(const MacroCase& c) {
    using namespace macrorun;
    MacroRun run;
    run.chip = c.flags & 1;
    std::unique_ptr<ProgramState> s = MakeProgramState();
    FillKeyerTables(*s);
    SettingsData& in = s->settings;
    in.CWActivated = true;
    in.CWComport = "Com03";
    in.PTTComPort = "[none]";
    in.TimingMethod = "QueryPerf";
    in.CWSpeedIncrement = "2";
    in.YourCall = c.ownCall;
    in.CWCallCorrectEnabled = c.flags & 2;
    in.TypingEnabled = c.flags & 4;
    in.CWCorrectWholeCall = c.flags & 64;
    s->keyer.InsertKeyUsed = c.flags & 8;
    s->keyer.RefDotLength = 1000;
    s->keyer.CWSpeed = 50;  // the shortest elements: the virtual clock runs through them quickly
    s->keyer.DotLength = DotLengthAt(1000, 50);
    s->keyer.WinkeyPortOpen = run.chip;
    s->radio.TXRadio = s->radio.LogRadio = 1;
    s->radio.CurBand = 3;  // 20 m CW
    const Int16 contests[] = {CQWW, WPX, Sweepstakes, CWOpen};
    s->contest.ContestType = contests[(c.flags >> 4) & 3];
    s->calls.CurCall = c.call.substr(0, 10);
    s->log.QSONr = 1234;

    VirtualKeyingTimer timer;
    KeyPolls keys;
    RecordingKeyingPorts ports{[&timer] { return timer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    KeyLines lines{*s, FixedDevicesIni("[Com]\nCom03=/dev/cw\n"), ports, radioDtr, prompt, "ZOBWIN130"};
    KeyingEngine engine{timer, keys};
    PollingEventWait wait;
    CWRadios radio{*s};
    radio.otherFreq = c.otherFreq;
    QuietCWWindow window;
    CWEntryView view;
    view.text[0] = c.call;
    view.text[1] = c.exchange;
    view.focus = c.flags & 128 ? EntryField::Exchange : EntryField::Call;
    RecordingChip chip;
    {
        CWSender sender{CWSenderSeams{*s, &view, radio, window, lines, ports, timer, engine, keys, wait, prompt,
                                      "ZOBWIN130", nullptr, &chip}};
        sender.SendCWMessage(c.message, false);
    }
    // Every character of the message gives at most its longest expansion; a call correction adds the
    // call and "*" in front.
    const std::size_t longest = std::max({c.call.size(), c.exchange.size(), std::size_t{10}, c.ownCall.size(),
                                          c.otherFreq.size(), std::size_t{5}});
    run.bound = c.message.size() * longest + longest + 1;
    run.handedOver = chip.given;
    const auto edges = ports.EdgesOf("DTR /dev/cw");
    run.lineLeftKeyed = !edges.empty() && edges.back().on;
    run.sendingLeftSet = s->keyer.SendingCW;
    return run;
}

}  // namespace zob::test
