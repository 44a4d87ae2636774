// The keying lines: which output carries a line, the registry of asserted lines, the prompts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sending/KeyLines.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/RadioFixture.h"

namespace zob {
namespace {

struct Lines {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    VirtualKeyingTimer timer;
    RecordingKeyingPorts ports{[this] { return timer.NowNs(); }};
    RecordingRadioDTR radio;
    ScriptedPrompt prompt;
    // devices.ini as the lines read it, and how often they did.
    std::string devicesIni = "[Com]\nCom03=/dev/ttyUSB3\nCom05=/dev/ttyUSB5\n";
    int devicesReads = 0;
    KeyLines lines{*s,
                   [this] {
                       ++devicesReads;
                       return DeviceMap::Parse(devicesIni);
                   },
                   ports,
                   radio,
                   prompt,
                   "ZOBWIN130"};

    std::vector<std::string> Switches() {
        std::vector<std::string> out = radio.calls;
        for (const LineEdge& e : ports.Edges()) out.push_back(e.output + (e.on ? " on" : " off"));
        return out;
    }
};

TEST(KeyLines, RadioDTRCarriesItsLine) {
    struct Case {
        const char* name;
        Int16 dtr1, dtr2;
        bool radio1Shares, radio2Shares;
        const char* line;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // CW on radio 1's DTR: its own port Com03 is never opened or touched.
        {"CW on radio 1", DTRKeysCW, DTRKeysNone, false, false, "CW", {"Radio1Comm DTR on", "Radio1Comm DTR off"}},
        // Both radios carry PTT: radio 1 wins.
        {"PTT on both", DTRKeysPTT, DTRKeysPTT, false, false, "PTT", {"Radio1Comm DTR on", "Radio1Comm DTR off"}},
        // Radio 2 started on radio 1's open port: its DTR is Radio1Comm's.
        {"F9 shared", DTRKeysNone, DTRKeysF9, true, false, "F9", {"Radio1Comm DTR on", "Radio1Comm DTR off"}},
        {"radio 1 on radio 2's port", DTRKeysCW, DTRKeysNone, false, true, "CW",
         {"Radio2Comm DTR on", "Radio2Comm DTR off"}},
        // IcomDVK never goes on a radio's DTR.
        {"IcomDVK on its own port", DTRKeysCW, DTRKeysCW, false, false, "IcomDVK",
         {"DTR /dev/ttyUSB3 on", "DTR /dev/ttyUSB3 off"}},
    };
    for (const Case& c : cases) {
        Lines f;
        f.s->settings.UseDTRtoKey[1] = c.dtr1;
        f.s->settings.UseDTRtoKey[2] = c.dtr2;
        f.s->radio.Radio1SharesPort = c.radio1Shares;
        f.s->radio.Radio2SharesPort = c.radio2Shares;
        for (std::string* setting : {&f.s->settings.CWComport, &f.s->settings.PTTComPort, &f.s->settings.F9Comport,
                                     &f.s->settings.IcomDVKComPort})
            *setting = "Com03";
        EXPECT_EQ(f.lines.OpenKeyPort(c.line), 0) << c.name;
        EXPECT_TRUE(f.lines.KeyLineOn(c.line)) << c.name;
        EXPECT_TRUE(f.lines.KeyLineOff(c.line)) << c.name;
        EXPECT_EQ(f.Switches(), c.expected) << c.name;
        if (std::string(c.line) != "IcomDVK") {
            EXPECT_TRUE(f.ports.opened.empty()) << c.name;
        }
        EXPECT_TRUE(f.prompt.shown.empty()) << c.name;
    }
}

// The radio link lends the DTR of the CAT port it holds open: the line follows the port's open state,
// a port that refuses DTR gives the prompt with the empty port text, and a port closed under a keyed
// line leaves nothing keyed.
TEST(KeyLines, TheRadioLinkLendsItsOpenCATPortsDTR) {
    test::RadioFixture radios;
    radios.Radio(1, "Elecraft K3", "Com03");
    radios.st->settings.UseDTRtoKey[1] = DTRKeysCW;
    radios.st->settings.CWComport = "Com05";  // ignored: the radio's DTR carries CW
    RecordingKeyingPorts ports;
    ScriptedPrompt prompt;
    KeyLines lines(*radios.st, FixedDevicesIni(""), ports, radios.Link(), prompt, "ZOBWIN130");
    const std::string refused = "Error attempting to use port .  Press OK to ignore, or Cancel to abort the attempt.";
    FakeSerialLine& cat = radios.Port(1);

    // Not started: the port is closed, the line cannot be keyed, and releasing it is no failure.
    prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(lines.KeyLineOn("CW"));
    EXPECT_TRUE(lines.KeyLineOff("CW"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, refused);

    radios.Link().MenuStart(1);
    ASSERT_TRUE(cat.open);
    EXPECT_TRUE(lines.KeyLineOn("CW"));
    EXPECT_TRUE(cat.dtr);
    EXPECT_TRUE(lines.KeyLineOff("CW"));
    EXPECT_FALSE(cat.dtr);

    // Stopped while keyed: the close drops DTR, and the registry's release succeeds.
    EXPECT_TRUE(lines.KeyLineOn("CW"));
    radios.Link().MenuStop(1);
    EXPECT_FALSE(cat.open);
    EXPECT_FALSE(cat.dtr);
    EXPECT_TRUE(lines.ReleaseAll().empty());
    EXPECT_FALSE(lines.AnyAsserted());

    // A port without modem lines (a pseudo-terminal) refuses: the prompt, nothing asserted.
    cat.modemLines = false;
    radios.Link().MenuStart(1);
    prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(lines.KeyLineOn("CW"));
    EXPECT_FALSE(lines.AnyAsserted());
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, refused);
    EXPECT_TRUE(ports.opened.empty());
}

TEST(KeyLines, ParallelPortPinsReadModifyWriteTheControlRegister) {
    struct Case {
        const char* setting;
        std::uint8_t on, off;
    };
    // From a register holding 0xC4: pin 16 (bit 2, not inverted) and pin 14 (bit 1, inverted).
    const Case cases[] = {{"LPT1-pin 16", 0xC4, 0xC0}, {"LPT1-pin 14", 0xC4, 0xC6}, {"LPT1-pin 17", 0xC4, 0xCC}};
    for (const Case& c : cases) {
        Lines f;
        f.s->settings.CWComport = c.setting;
        f.lines.KeyLineOn("CW");
        f.lines.KeyLineOff("CW");
        EXPECT_EQ(f.ports.lptWrites, (std::vector<std::uint8_t>{c.on, c.off})) << c.setting;
    }
    // The strobe bit is set by the preparation, on LPT1 and LPT2 alike; other settings do nothing.
    Lines f;
    f.lines.InitLPTPort("LPT1-pin 14");
    f.lines.InitLPTPort("LPT2-pin 14");
    f.lines.InitLPTPort("Com03");
    EXPECT_EQ(f.ports.lptWrites, (std::vector<std::uint8_t>{0xC5, 0xC5}));
    EXPECT_EQ(f.Switches(), (std::vector<std::string>{"LPT /dev/parport0 on", "LPT /dev/parport1 on"}));
}

TEST(KeyLines, RelaysAndNone) {
    Lines f;
    f.s->settings.CWComport = "USB-Relay 3";
    f.s->settings.PTTComPort = "USB-Relay 4";
    f.s->settings.F9Comport = "[none]";
    f.lines.KeyLineOn("CW");
    f.lines.KeyLineOff("PTT");
    EXPECT_TRUE(f.lines.KeyLineOn("F9"));
    EXPECT_TRUE(f.lines.KeyLineOff("F9"));
    EXPECT_TRUE(f.lines.KeyLineOn("Bogus"));
    EXPECT_EQ(f.Switches(), (std::vector<std::string>{"Relay 3 on", "Relay 4 off"}));
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST(KeyLines, AMissingRelayBoardPromptsOnAssertOnly) {
    Lines f;
    f.ports.relayBoardPresent = false;
    f.s->settings.PTTComPort = "USB-Relay 2";
    f.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.lines.KeyLineOn("PTT"));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text,
              "Error attempting to use port USB-Relay 2.  Press OK to ignore, or Cancel to abort the attempt.");
    EXPECT_EQ(f.prompt.shown[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(f.prompt.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(f.lines.KeyLineOff("PTT"));
    EXPECT_EQ(f.prompt.shown.size(), 1u);
}

TEST(KeyLines, AnOpenPortStaysOnItsFirstPort) {
    Lines f;
    f.s->settings.CWComport = "Com03";
    EXPECT_EQ(f.lines.OpenKeyPort("CW"), 0);
    f.lines.KeyLineOn("CW");
    f.lines.KeyLineOff("CW");
    f.s->settings.CWComport = "Com05";
    EXPECT_EQ(f.lines.OpenKeyPort("CW"), 0);
    f.lines.KeyLineOn("CW");
    EXPECT_EQ(f.ports.opened, (std::vector<std::string>{"/dev/ttyUSB3"}));
    EXPECT_EQ(f.ports.EdgesOf("DTR /dev/ttyUSB3").size(), 3u);
}

// devices.ini changed while the program runs: each open reads it again. A port that failed opens on
// the newly mapped device; an open port whose name now leads elsewhere is released, closed and opened
// there; a parallel-port pin follows LPT1's new device. Keying an open serial line reads nothing.
TEST(KeyLines, ADevicesIniChangeReachesTheNextOpen) {
    {
        Lines f;
        f.s->settings.CWComport = "Com03";
        f.ports.failingDevices = {"/dev/ttyUSB3"};
        f.prompt.Answer(MsgResult::OK);
        EXPECT_EQ(f.lines.OpenKeyPort("CW"), 1);
        f.devicesIni = "[Com]\nCom03=/dev/ttyACM0\n";
        EXPECT_EQ(f.lines.OpenKeyPort("CW"), 0);
        const int reads = f.devicesReads;
        EXPECT_TRUE(f.lines.KeyLineOn("CW"));
        EXPECT_TRUE(f.lines.KeyLineOff("CW"));
        EXPECT_EQ(f.devicesReads, reads);
        EXPECT_EQ(f.ports.opened, (std::vector<std::string>{"/dev/ttyUSB3", "/dev/ttyACM0"}));
        EXPECT_EQ(f.Switches(), (std::vector<std::string>{"DTR /dev/ttyACM0 on", "DTR /dev/ttyACM0 off"}));
        EXPECT_EQ(f.prompt.shown.size(), 1u);
    }
    {
        Lines f;
        f.s->settings.PTTComPort = "Com03";
        EXPECT_EQ(f.lines.OpenKeyPort("PTT"), 0);
        EXPECT_TRUE(f.lines.KeyLineOn("PTT"));
        f.devicesIni = "[Com]\nCom03=/dev/ttyACM0\n";
        EXPECT_EQ(f.lines.OpenKeyPort("PTT"), 0);
        EXPECT_FALSE(f.lines.AnyAsserted());
        EXPECT_TRUE(f.lines.KeyLineOn("PTT"));
        EXPECT_TRUE(f.lines.KeyLineOff("PTT"));
        EXPECT_EQ(f.ports.opened, (std::vector<std::string>{"/dev/ttyUSB3", "/dev/ttyACM0"}));
        EXPECT_EQ(f.ports.closed, (std::vector<std::string>{"/dev/ttyUSB3"}));
        EXPECT_EQ(f.Switches(), (std::vector<std::string>{"DTR /dev/ttyUSB3 on", "DTR /dev/ttyUSB3 off",
                                                          "DTR /dev/ttyACM0 on", "DTR /dev/ttyACM0 off"}));
    }
    {
        // The two-radio line on a pin, keyed without a preparation.
        Lines f;
        f.s->settings.F9Comport = "LPT1-pin 16";
        f.devicesIni = "[LPT]\nLPT1=/dev/parport1\n";
        EXPECT_TRUE(f.lines.KeyLineOn("F9"));
        f.devicesIni = "[LPT]\nLPT1=/dev/parport2\n";
        f.lines.InitLPTPort("LPT1-pin 14");
        EXPECT_FALSE(f.lines.AnyAsserted());
        EXPECT_TRUE(f.lines.KeyLineOn("F9"));
        EXPECT_TRUE(f.lines.KeyLineOff("F9"));
        EXPECT_EQ(f.Switches(), (std::vector<std::string>{"LPT /dev/parport1 on", "LPT /dev/parport1 off",
                                                          "LPT /dev/parport2 on", "LPT /dev/parport2 on",
                                                          "LPT /dev/parport2 off"}));
    }
}

TEST(KeyLines, OpenFailurePromptsAndReturnsTheAnswer) {
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::OK}) {
        Lines f;
        f.s->settings.PTTComPort = "Com05";
        f.ports.failingDevices = {"/dev/ttyUSB5"};
        f.prompt.Answer(answer);
        EXPECT_EQ(f.lines.OpenKeyPort("PTT"), answer == MsgResult::Cancel ? 2 : 1);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text,
                  "Error attempting to open serial port for PTT.  Press OK to ignore, or Cancel to abort the attempt.");
        if (answer == MsgResult::OK) {
            // OK goes on with the port still closed: the assertion gives its own prompt.
            f.prompt.Answer(MsgResult::OK);
            EXPECT_FALSE(f.lines.KeyLineOn("PTT"));
            EXPECT_EQ(f.prompt.shown.size(), 2u);
            EXPECT_EQ(f.prompt.shown[1].text,
                      "Error attempting to use port Com05.  Press OK to ignore, or Cancel to abort the attempt.");
        }
    }
}

TEST(KeyLines, ReleaseAllReleasesEveryAssertedOutputOnce) {
    Lines f;
    f.s->settings.CWComport = "Com03";
    f.s->settings.PTTComPort = "LPT1-pin 16";
    f.s->settings.F9Comport = "USB-Relay 1";
    f.lines.OpenKeyPort("CW");
    f.lines.KeyLineOn("CW");
    f.lines.KeyLineOn("PTT");
    f.lines.KeyLineOn("F9");
    f.lines.KeyLineOff("F9");
    EXPECT_TRUE(f.lines.AnyAsserted());
    EXPECT_TRUE(f.lines.CloseForExit().empty());
    EXPECT_FALSE(f.lines.AnyAsserted());
    // After the exit's release nothing can be asserted again.
    EXPECT_FALSE(f.lines.Drive(f.lines.Resolve("CW"), true));
    EXPECT_EQ(f.Switches(), (std::vector<std::string>{"DTR /dev/ttyUSB3 on", "LPT /dev/parport0 on", "Relay 1 on",
                                                      "Relay 1 off", "LPT /dev/parport0 off",
                                                      "DTR /dev/ttyUSB3 off"}));
}

// An Icom voice memory still playing at the last release gets its stop, the same pulse that started it,
// before the lines are released; one taken back (Esc, Stop) or played out gets none, and after the
// release nothing pulses again.
TEST(KeyLines, TheLastReleasePulsesAnIcomMemoryStillPlaying) {
    const struct {
        const char* name;
        int forMs;
        bool takenBack;
        std::vector<std::string> switches;
    } rows[] = {
        {"playing", 60000, false, {"Relay 2 on", "Relay 2 off", "LPT /dev/parport0 off"}},
        {"taken back", 60000, true, {"LPT /dev/parport0 off"}},
        {"played out", 1, false, {"LPT /dev/parport0 off"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Lines f;
        f.s->settings.IcomDVKComPort = "USB-Relay 2";
        f.s->settings.PTTComPort = "LPT1-pin 16";
        f.lines.KeyLineOn("PTT");
        f.lines.PulseAtExit(f.lines.Resolve("IcomDVK"), 50, r.forMs);
        if (r.takenBack) f.lines.PulseAtExit({}, 0, 0);
        if (r.forMs == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // its time is over
        const std::size_t before = f.Switches().size();
        EXPECT_TRUE(f.lines.CloseForExit().empty());
        const std::vector<std::string> all = f.Switches();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), r.switches);
        EXPECT_TRUE(f.lines.CloseForExit().empty());
        EXPECT_EQ(f.Switches().size(), all.size());
    }
}

TEST(KeyLines, AFailedReleaseIsReported) {
    Lines f;
    f.s->settings.CWComport = "Com03";
    f.lines.OpenKeyPort("CW");
    f.lines.KeyLineOn("CW");
    f.ports.failingDevices = {"/dev/ttyUSB3"};
    EXPECT_EQ(f.lines.ReleaseAll(), (std::vector<std::string>{"Com03"}));
}

}  // namespace
}  // namespace zob
