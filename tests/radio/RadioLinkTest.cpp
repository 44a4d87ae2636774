// The radio links on fake ports: starting and stopping, shared CI-V ports, writes, the poll and its
// queue, replies to labels and bands, and radios that stop answering or lose their port.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "entry/CommitEntry.h"
#include "radio/CatFamily.h"
#include "radio/RigCommands.h"
#include "support/RadioFixture.h"

namespace zob::test {
namespace {

const std::string kIcomPoll = B({0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD});
std::string IcomFreq(int addr, std::initializer_list<int> bcd) {
    std::string s = B({0xFE, 0xFE, 0xE0, addr, 0x03});
    for (int b : bcd) s += static_cast<char>(b);
    return s + B({0xFD});
}
std::string IcomMode(int addr, int mode) {
    return B({0xFE, 0xFE, 0xE0, addr, 0x04, mode, 0x01, 0xFD});
}
std::string IF(const std::string& hz11, char mode) {
    return "IF" + hz11 + "     +0000" + "00" + " 00" + "0" + mode + "000001 ;";
}

struct Refusal {
    const char* type1;
    const char* port1;
    const char* type2;
    const char* port2;
    const char* address2;
    const char* text;
    MsgIcon icon;
    const char* title;
    const char* reason;  // why the radio is not started, as a message on it says later
};

TEST(RadioStart, RefusalsWithTheirTextsAndTitles) {
    const Refusal cases[] = {
        {"Icom Generic-A", "Com03", "[none]", "Com04", "5C",
         "There is no radio selected to use as Radio 2.  Select a radio from the File|Preferences menu.",
         MsgIcon::Critical, "No Radio Selected", "no radio is selected for it"},
        {"Icom Generic-A", "Com03", "Kenwood Generic", "Com03", "5C",
         "Both radios are set to use the same comport, which is already open for the other radio. This is "
         "allowed only when both are Icoms.  Please select another com port for this radio.",
         MsgIcon::Critical, "Can't Start Radio 2", "its port is open for the other radio"},
        {"Icom Generic-A", "Com03", "Icom Generic-B", "Com04", "5X",
         "The CI-V address of Radio 2 (\"5X\") is not one or two hexadecimal digits.  Set it in the radio's "
         "details under File|Preferences.",
         MsgIcon::Critical, "Can't Start Radio 2", "its CI-V address is not valid"},
        {"Icom Generic-A", "Com03", "Elecraft K3", "[none]", "5C",
         "Error attempting to open port for Radio2. Check Settings in File|Preferences menu and Comm Port "
         "availability.\n\n[none]: no such serial port",
         MsgIcon::Exclamation, "Error in Attempting to Open Comm Port", "its port could not be opened: [none]: no such serial port"},
    };
    for (const Refusal& c : cases) {
        RadioFixture f;
        f.Radio(1, c.type1, c.port1);
        f.Radio(2, c.type2, c.port2, c.address2);
        f.Link().MenuStart(1);
        f.fake.prompt.Answer(MsgResult::OK);
        f.Link().MenuStart(2);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u) << c.title;
        EXPECT_EQ(f.fake.prompt.shown[0].text, c.text);
        EXPECT_EQ(f.fake.prompt.shown[0].title, c.title);
        EXPECT_EQ(f.fake.prompt.shown[0].icon, c.icon);
        EXPECT_FALSE(f.st->radio.RadioActive[2]);
        EXPECT_TRUE(f.st->radio.RadioActive[1]);
        EXPECT_FALSE(f.Link().PollTimer(2).IsActive());
        // What is refused on it later says why.
        ASSERT_TRUE(f.Link().StartFailed(2));
        EXPECT_FALSE(f.Link().StartFailed(1));
        f.fake.prompt.Answer(MsgResult::OK);
        f.Link().ShowStartFailed(2, "Nothing was sent");
        ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
        EXPECT_EQ(f.fake.prompt.shown[1].title, "Radio 2 Not Started");
        EXPECT_EQ(f.fake.prompt.shown[1].text, std::string("Nothing was sent: Radio 2 is not started, since its start "
                                                           "failed (") +
                                                   c.reason + ").  Start it again from the Radio/WK menu once that is "
                                                              "put right.");
    }
}

// A start that failed is the radio's until a start works or Stop is chosen; a radio never started, or
// stopped, has no failed start (a message on it goes as it always did).
TEST(RadioStart, AFailedStartStandsUntilAStartWorksOrStop) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "Stop" : "a start that works");
        RadioFixture f;
        f.Radio(1, "Elecraft K3", "Com03");
        EXPECT_FALSE(f.Link().StartFailed(1));
        f.Port(1).openResult = SerialError::NoDevice;
        f.fake.prompt.Answer(MsgResult::OK);
        f.Link().MenuStart(1);
        EXPECT_TRUE(f.Link().StartFailed(1));
        EXPECT_FALSE(f.Link().PortLost(1));
        f.Port(1).openResult = SerialError::None;
        if (stop) f.Link().MenuStop(1);
        else f.Link().MenuStart(1);
        EXPECT_FALSE(f.Link().StartFailed(1));
        EXPECT_EQ(f.st->radio.RadioActive[1], !stop);
    }
}

TEST(RadioStart, AnOpenErrorNamesTheDeviceAndTheSystemsReason) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link();
    f.Port(1).openResult = SerialError::PermissionDenied;
    f.fake.prompt.Answer(MsgResult::OK);
    f.Link().MenuStart(1);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_TRUE(f.fake.prompt.shown[0].text.ends_with("\n\n/dev/fake03: Permission denied"));
    EXPECT_FALSE(f.st->radio.RadioActive[1]);
}

TEST(RadioStart, LineSettingsAndPollPeriod) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.st->settings.Radio[1].BaudRate = 4800;
    f.st->settings.Radio[1].Parity = "E";
    f.st->settings.Radio[1].StopBits = 2;
    f.st->settings.Radio[1].DTRHigh = true;
    f.st->settings.Radio1ComPollInterval = 0;  // hand-edited: would spin the event loop
    f.st->settings.Radio2ComPollInterval = 10000;
    f.Link().MenuStart(1);
    ASSERT_EQ(f.Port(1).settings.size(), 1u);
    const SerialLineSettings& line = f.Port(1).settings[0];
    EXPECT_EQ(line.baud, 4800);
    EXPECT_EQ(line.parity, SerialParity::Even);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.stopBits, 2);
    EXPECT_TRUE(f.Port(1).dtr);
    EXPECT_FALSE(f.Port(1).rts);
    EXPECT_EQ(f.Port(1).opens, std::vector<std::string>{"/dev/fake03"});
    EXPECT_EQ(f.Link().PollTimer(1).Interval(), 1000);
    EXPECT_EQ(f.Link().PollTimer(2).Interval(), 10000);
    EXPECT_TRUE(f.Link().PollTimer(1).IsActive());
    EXPECT_FALSE(f.Link().PollTimer(2).IsActive());
    // Starting it again only turns the poll on.
    f.Link().MenuStart(1);
    EXPECT_EQ(f.Port(1).opens.size(), 1u);
}

TEST(RadioStart, TwoIcomsShareOnePort) {
    RadioFixture f;
    f.Radio(1, "Icom Generic-A", "Com03", "5C");
    f.Radio(2, "Icom 756 Pro-B", "Com03", "6e");
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    EXPECT_TRUE(f.st->radio.Radio1SharesPort);
    EXPECT_FALSE(f.st->radio.Radio2SharesPort);
    EXPECT_TRUE(f.Port(2).opens.empty());
    // Radio 2's commands go out on radio 1's port; its replies come back there, told apart by address.
    f.Link().PollRadio(2);
    ASSERT_EQ(f.Port(1).writes.size(), 1u);
    EXPECT_EQ(f.Port(1).writes[0], B({0xFE, 0xFE, 0x6E, 0xE0, 0x03, 0xFD}));
    f.Link().PollRadio(1);
    f.Port(1).Receive(IcomFreq(0x6E, {0x00, 0x50, 0x02, 0x14, 0x00}) + IcomFreq(0x5C, {0x00, 0x50, 0x02, 0x07, 0x00}));
    EXPECT_FLOAT_EQ(f.st->radio.RadioFreq[2], 14025.0f);
    EXPECT_FLOAT_EQ(f.st->radio.RadioFreq[1], 7025.0f);
    // Stopping radio 1 while radio 2 uses the port leaves it open.
    f.Link().MenuStop(1);
    EXPECT_TRUE(f.Port(1).open);
    f.Link().PollRadio(2);
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.back(), B({0xFE, 0xFE, 0x6E, 0xE0, 0x03, 0xFD}));
    f.Link().MenuStop(2);
    EXPECT_FALSE(f.Port(1).open);
}

TEST(RadioWrite, PurposesBuffersAndUnsentOutput) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Radio(2, "Kenwood Generic", "Com04");
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    // Bytes received and not yet read, and bytes written and not yet sent: the first port's unread
    // bytes go, the second's stay; what was written before (a command a moment ago) goes out on both.
    for (int p : {1, 2}) {
        f.Port(p).inbox = "IF";
        f.Port(p).unsent = 7;
    }
    EXPECT_EQ(f.Link().SendRigCommand(1, "RC;", 0), RigWrite::Written);
    EXPECT_EQ(f.Port(1).inbox, "");
    EXPECT_EQ(f.Port(1).inputClears, 1);
    EXPECT_EQ(f.Port(1).unsent, 7u);
    EXPECT_EQ(f.Port(1).clears, 0);
    EXPECT_EQ(f.Link().SendRigCommand(2, "RC;", 0), RigWrite::Written);
    EXPECT_EQ(f.Port(2).inbox, "IF");
    EXPECT_EQ(f.Port(2).unsent, 7u);
    EXPECT_EQ(f.Port(2).clears + f.Port(2).inputClears, 0);
    EXPECT_EQ(f.Link().SendRigCommand(1, "RC;", 10), RigWrite::NotWritten);
    EXPECT_EQ(f.Link().SendRigCommand(1, "RC;", -1), RigWrite::NotWritten);
    EXPECT_EQ(f.Link().SendRigCommand(1, "", 4), RigWrite::NotWritten);
    EXPECT_EQ(f.Link().SendRigCommand(1, "PC;", 9), RigWrite::Written);
    // A port whose radio stopped taking bytes drops new commands; the first port's are emptied instead.
    f.Port(2).unsent = kMaxUnsentBytes + 1;
    EXPECT_EQ(f.Link().SendRigCommand(2, "IF;", 4), RigWrite::Dropped);
    f.Port(1).unsent = kMaxUnsentBytes + 1;
    EXPECT_EQ(f.Link().SendRigCommand(1, "IF;", 4), RigWrite::Written);
    EXPECT_EQ(f.Port(1).unsent, 0u);
    EXPECT_EQ(f.Port(1).clears, 1);
    EXPECT_EQ(f.Port(1).flushes, 1);
    f.Port(1).writeResult = SerialError::Io;
    EXPECT_EQ(f.Link().SendRigCommand(1, "IF;", 4), RigWrite::Failed);
    f.Link().MenuStop(2);
    EXPECT_EQ(f.Link().SendRigCommand(2, "IF;", 4), RigWrite::PortNotOpen);
}

TEST(RadioWrite, TwoIcomsOnOnePortDropItsUnreadInputForCommandsToRadio1sPort) {
    // Radio 2 riding on radio 1's port drops its unread input; radio 1 riding on radio 2's port does
    // not. What was written before goes out either way.
    struct Case {
        int firstStarted;
        int commandTo;
        int clears;
    } cases[] = {{1, 2, 1}, {1, 1, 1}, {2, 1, 0}, {2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstStarted) + " " + std::to_string(c.commandTo));
        RadioFixture f;
        f.Radio(1, "Icom Generic-A", "Com03", "5C");
        f.Radio(2, "Icom 756 Pro-B", "Com03", "6E");
        f.Link().MenuStart(c.firstStarted);
        f.Link().MenuStart(3 - c.firstStarted);
        FakeSerialLine& shared = f.Port(c.firstStarted);
        shared.unsent = 3;
        shared.inbox = "\xFE";
        EXPECT_EQ(f.Link().SendRigCommand(static_cast<Int16>(c.commandTo), B({0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD}), 4),
                  RigWrite::Written);
        EXPECT_EQ(shared.inputClears, c.clears);
        EXPECT_EQ(shared.inbox, c.clears ? "" : "\xFE");
        EXPECT_EQ(shared.clears, 0);
        EXPECT_EQ(shared.unsent, 3u);
    }
}

TEST(RadioWrite, OlderBuildWritesPurposesUpToEight) {
    RadioFixture f(BuildProfile::Older());
    f.Radio(1, "Elecraft K3", "Com3");
    f.Link().MenuStart(1);
    EXPECT_EQ(f.Port(1).opens, std::vector<std::string>{"/dev/fake3"});
    EXPECT_EQ(f.Link().SendRigCommand(1, "PC;", 8), RigWrite::Written);
    EXPECT_EQ(f.Link().SendRigCommand(1, "PC;", 9), RigWrite::NotWritten);
}

TEST(RadioQueue, FourSlotsAndOneModePollPerRadio) {
    RadioFixture f;
    RadioLink& link = f.Link();
    for (int i = 0; i < 5; ++i) link.QueueRequest(3, 1, 0, 0);
    int used = 0;
    for (int i = 1; i <= 4; ++i) used += f.st->radio.RigQueue[i].InUse;
    EXPECT_EQ(used, 1);
    for (int i = 0; i < 5; ++i) link.QueueRequest(1, 2, 0, static_cast<Int16>(i));
    used = 0;
    for (int i = 1; i <= 4; ++i) used += f.st->radio.RigQueue[i].InUse;
    EXPECT_EQ(used, 4);
    EXPECT_EQ(f.st->radio.RigQueue[4].Mode, 2);  // the fifth (mode 4) was dropped
    link.ShiftRigQueue();
    EXPECT_EQ(f.st->radio.RigQueue[1].Request, 1);
    EXPECT_FALSE(f.st->radio.RigQueue[4].InUse);
}

TEST(RadioPoll, IcomPollReplyModePollAndBand) {
    RadioFixture f;
    f.Radio(1, "Icom Generic-A", "Com03");
    f.st->log.QSONr = 57;
    f.Link().MenuStart(1);
    f.timers.Advance(500);
    ASSERT_EQ(f.Port(1).writes.size(), 1u);
    EXPECT_EQ(f.Port(1).writes[0], kIcomPoll);
    EXPECT_EQ(f.st->radio.LastPolledRadio, 1);
    // The echo of the poll, then the reply in two pieces: the mode poll follows the complete reply.
    f.Port(1).Receive(kIcomPoll + IcomFreq(0x5C, {0x00, 0x50, 0x02}).substr(0, 7));
    EXPECT_EQ(f.Port(1).writes.size(), 1u);
    f.Port(1).Receive(B({0x02, 0x14, 0x00, 0xFD}));
    ASSERT_EQ(f.Port(1).writes.size(), 2u);
    EXPECT_EQ(f.Port(1).writes[1], B({0xFE, 0xFE, 0x5C, 0xE0, 0x04, 0xFD}));
    EXPECT_EQ(f.st->radio.CurBand, 0);  // a frequency alone leaves the band
    f.Port(1).Receive(IcomMode(0x5C, 0x03));
    EXPECT_EQ(f.view.label[1], "R1 14025.00 CW");
    EXPECT_FALSE(f.view.grey[1]);
    EXPECT_EQ(f.st->radio.CurBand, 3);
    EXPECT_EQ(f.st->radio.Radio1Band, 3);
    EXPECT_FLOAT_EQ(f.st->radio.Radio1BandFreq[3], 14025.0f);
    EXPECT_GE(f.view.qsoNrShown, 1);
}

TEST(RadioPoll, SecondPortShowsTheFrequencyAsItComes) {
    RadioFixture f;
    f.Radio(2, "Elecraft K3", "Com04");
    f.Link().MenuStart(2);
    f.Port(2).Receive(IF("00014025500", '2'));
    EXPECT_EQ(f.view.label[2], "R2 14025.5 USB");
    EXPECT_EQ(f.st->radio.Radio2Band, 11);
    EXPECT_EQ(f.st->radio.CurBand, 0);  // radio 2 does not log
}

TEST(RadioPoll, BandFollowRules) {
    struct Case {
        bool phone, cw;
        const char* hz11;
        char mode;
        Int16 band;
    } cases[] = {
        {false, true, "00007040000", '2', 4},    // USB reported in a CW-only contest: 40 m CW
        {true, true, "00018150000", '2', 18},    // 17 m phone
        {true, false, "00010120000", '2', 23},   // 30 m is always CW
        {true, true, "00014025000", '5', 0},     // unknown mode: band unchanged
        {true, true, "00144200000", '3', 8},     // 2 m
        {true, true, "00005000000", '3', 0},     // no band
    };
    for (const Case& c : cases) {
        RadioFixture f;
        f.st->contest.ModeAllowed[1] = c.phone;
        f.st->contest.ModeAllowed[2] = c.cw;
        f.Radio(1, "Kenwood Generic", "Com03");
        f.Link().MenuStart(1);
        f.Port(1).Receive(IF(c.hz11, c.mode));
        EXPECT_EQ(f.st->radio.CurBand, c.band) << c.hz11;
    }
    // A band the contest does not use changes nothing, not even the memory.
    RadioFixture f;
    f.st->contest.BandEnabled[3] = false;
    f.Radio(1, "Kenwood Generic", "Com03");
    f.Link().MenuStart(1);
    f.Port(1).Receive(IF("00014025000", '3'));
    EXPECT_EQ(f.st->radio.CurBand, 0);
    EXPECT_FLOAT_EQ(f.st->radio.Radio1BandFreq[3], 0.0f);
    EXPECT_EQ(f.view.label[1], "R1 14025.00 CW");
}

// The entry's sending row follows the logging radio's mode, once at each change of mode: not for a band
// change in the same mode, nor for the radio that does not log. A QSY that lands in the other mode does
// the same.
TEST(RadioPoll, TheSendingRowFollowsTheLoggingRadiosMode) {
    RadioFixture f;
    f.Radio(1, "Kenwood Generic", "Com03");
    f.Radio(2, "Kenwood Generic", "Com04");
    f.st->radio.CurBand = 3;
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    const struct {
        int radio;
        const char* hz11;
        char mode;
        std::vector<std::string> rows;
    } steps[] = {
        {1, "00014025000", '3', {}},               // 20 m CW, as the entry is
        {1, "00014250000", '2', {"phone"}},        // the operator turns the mode: USB
        {1, "00007150000", '1', {"phone"}},        // 40 m LSB: still phone
        {2, "00021025000", '3', {"phone"}},        // radio 2 does not log
        {1, "00007025000", '3', {"phone", "CW"}},  // back to CW
    };
    for (const auto& step : steps) {
        f.Port(step.radio).Receive(IF(step.hz11, step.mode));
        EXPECT_EQ(f.view.rows, step.rows) << step.hz11;
        f.timers.Advance(1000);  // the next poll takes the next reply
    }
    EXPECT_EQ(f.st->radio.CurBand, 4);
    ShowBandChange(*f.st, f.view, f.views, 14250, 4);  // a QSY left CurBand as it was
    EXPECT_EQ(f.view.rows.size(), 2u);
    f.st->radio.CurBand = 11;
    ShowBandChange(*f.st, f.view, f.views, 14250, 4);  // a QSY from 40 m CW to 20 m phone
    ASSERT_EQ(f.view.rows.size(), 3u);
    EXPECT_EQ(f.view.rows.back(), "phone");
}

TEST(RadioPoll, K3ShortRepliesOnTheWay) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link().MenuStart(1);
    f.Port(1).Receive("PC050;TQ0;");
    EXPECT_EQ(f.st->radio.QuickMem.Power.Trimmed(), "050");
    EXPECT_TRUE(f.st->voice.K3TxEnded);
}

TEST(RadioPoll, NoReplyAfterThreePollsAndBack) {
    RadioFixture f;
    f.Radio(1, "Icom Generic-A", "Com03");
    f.Radio(2, "Elecraft K3", "Com04");
    f.Link().MenuStart(1);
    f.Link().QueueRequest(1, 2, 0, 3);
    f.timers.Advance(1500);
    EXPECT_NE(f.view.label[1], "R1 no reply");
    f.timers.Advance(500);
    EXPECT_EQ(f.view.label[1], "R1 no reply");
    EXPECT_TRUE(f.view.grey[1]);
    // The silent radio has lost its mode polls; radio 2's set-mode is still waiting.
    EXPECT_TRUE(f.st->radio.RigQueue[1].InUse);
    EXPECT_EQ(f.st->radio.RigQueue[1].RadioNr, 2);
    EXPECT_FALSE(f.st->radio.RigQueue[2].InUse);
    f.Port(1).Receive(IcomMode(0x5C, 0x01));
    EXPECT_FALSE(f.view.grey[1]);
    EXPECT_EQ(f.view.label[1].substr(0, 3), "R1 ");
}

TEST(RadioPoll, LostPortIsReopenedWhileStarted) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link().MenuStart(1);
    f.Port(1).openResult = SerialError::NoDevice;
    f.Port(1).Fail(SerialError::Io);
    EXPECT_EQ(f.view.label[1], "R1 port lost");
    EXPECT_TRUE(f.view.grey[1]);
    EXPECT_TRUE(f.fake.prompt.shown.empty());  // no message box mid-contest
    f.timers.Advance(4000);
    EXPECT_FALSE(f.Port(1).open);
    EXPECT_EQ(f.view.label[1], "R1 port lost");
    f.Port(1).openResult = SerialError::None;
    f.timers.Advance(2000);
    EXPECT_TRUE(f.Port(1).open);
    EXPECT_EQ(f.Port(1).opens.size(), 2u);
    EXPECT_EQ(f.view.label[1], "R1");
    f.Port(1).Receive(IF("00007025000", '3'));
    EXPECT_EQ(f.view.label[1], "R1 7025.00 CW");
    // Stopped radios are not reopened.
    f.Port(1).Fail(SerialError::Io);
    f.Link().MenuStop(1);
    const std::size_t opens = f.Port(1).opens.size();
    f.timers.Advance(10000);
    EXPECT_EQ(f.Port(1).opens.size(), opens);
    EXPECT_EQ(f.view.label[1], "R1");
}

// Only a device that is gone loses the port: after a read or write to be tried again the link stays,
// and the next message's PTT goes out; a device gone is lost, refuses the PTT and is opened again.
TEST(RadioPoll, AReadToBeTriedAgainKeepsTheLinkADeviceGoneIsLostAndReopened) {
    for (const SerialError e : {SerialError::Transient, SerialError::Io}) {
        const bool gone = e != SerialError::Transient;
        SCOPED_TRACE(gone ? "gone" : "to be tried again");
        RadioFixture f;
        f.st->settings.PTTByRigControl = true;
        f.Radio(1, "Elecraft K3", "Com03");
        f.Link().MenuStart(1);
        f.Port(1).Receive(IF("00014025000", '3'));
        ASSERT_EQ(f.view.label[1], "R1 14025.00 CW");
        f.Port(1).Fail(e);
        EXPECT_EQ(f.view.label[1], gone ? "R1 port lost" : "R1 14025.00 CW");
        EXPECT_EQ(f.Link().PortLost(1), gone);
        f.Port(1).ClearWritten();
        EXPECT_EQ(f.Link().SendRigCommand(1, "TX;", kRigTransmit), gone ? RigWrite::PortNotOpen : RigWrite::Written);
        EXPECT_EQ(f.Port(1).written, gone ? "" : "TX;");
        f.Link().SendRigCommand(1, "RX;", kRigReceive);
        f.timers.Advance(kReopenMs);
        EXPECT_EQ(f.Port(1).opens.size(), gone ? 2u : 1u);
        EXPECT_FALSE(f.Link().PortLost(1));
        f.timers.Advance(1000);  // the next poll
        f.Port(1).Receive(IF("00007025000", '3'));
        EXPECT_EQ(f.view.label[1], "R1 7025.00 CW");
    }
}

// The link marks a radio silent that stops answering or loses its port, and answering again clears
// it: a QSO logged while it is silent stores no frequency, not the last one the radio gave.
TEST(RadioPoll, ASilentRadioGivesTheQSONoFrequency) {
    const struct {
        const char* how;
        void (*silence)(RadioFixture&);
        const char* label;
    } ways[] = {
        {"three polls unanswered", [](RadioFixture& f) { f.timers.Advance(2000); }, "R1 no reply"},
        {"the port lost", [](RadioFixture& f) { f.Port(1).Fail(SerialError::Io); }, "R1 port lost"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        RadioFixture f;
        f.Radio(1, "Kenwood Generic", "Com03");
        f.st->radio.CurBand = 4;
        f.Link().MenuStart(1);
        f.Port(1).Receive(IF("00007025000", '3'));
        ASSERT_EQ(f.view.label[1], "R1 7025.00 CW");
        EXPECT_FALSE(f.st->radio.RadioSilent[1]);
        EXPECT_FLOAT_EQ(LoggedFrequency(*f.st), 7025.0f);
        w.silence(f);
        EXPECT_EQ(f.view.label[1], w.label);
        EXPECT_TRUE(f.st->radio.RadioSilent[1]);
        EXPECT_FLOAT_EQ(LoggedFrequency(*f.st), 0.0f);
        // The next reply, on a port open again: the radio answers and its frequency is logged.
        f.timers.Advance(6000);
        ASSERT_TRUE(f.Port(1).open);
        f.Port(1).Receive(IF("00007026000", '3'));
        EXPECT_FALSE(f.st->radio.RadioSilent[1]);
        EXPECT_EQ(f.view.label[1], "R1 7026.00 CW");
        EXPECT_FLOAT_EQ(LoggedFrequency(*f.st), 7026.0f);
    }
}

TEST(RadioPoll, YaesuPollEmptiesTheBufferSoACutReplyCannotMisalign) {
    RadioFixture f;
    f.Radio(1, "Yaesu FT-1000", "Com03");
    f.Link().MenuStart(1);
    f.timers.Advance(500);
    f.Port(1).Receive(B({0x00, 0x15, 0x66}));  // cut short
    f.timers.Advance(500);
    f.Port(1).Receive(B({0x00, 0x0A, 0xB8, 0x24, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(f.st->radio.RadioFreq[1], 7025.0f);
    EXPECT_EQ(f.st->radio.CurBand, 4);
}

TEST(RadioStop, ARadioLeftTransmittingGetsReceiveFirst) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link().MenuStart(1);
    f.Link().SendRigCommand(1, "TX;", 5);
    f.Link().MenuStop(1);
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.back(), "RX;");
    EXPECT_FALSE(f.Port(1).open);
    EXPECT_FALSE(f.Link().PollTimer(1).IsActive());
    EXPECT_EQ(f.view.label[1], "R1");
    // The exit hook: only a radio whose last PTT command was transmit.
    f.Link().MenuStart(1);
    f.Link().TakeRadiosToReceive();
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.back(), "RX;");
    const std::size_t n = f.Port(1).writes.size();
    f.Link().SendRigCommand(1, "TX;", 5);
    f.Link().TakeRadiosToReceive();
    EXPECT_EQ(f.Port(1).writes.size(), n + 2);
}

// The end the watchdog forces when the window thread does not answer: from its own thread, every radio
// still keyed by CAT gets its own receive command on the port that carries it (the second Icom of a
// shared bus too), a radio already back on receive gets nothing, and no transmit follows the release.
TEST(RadioStop, AForcedEndTakesEveryRadioKeyedByCatToReceiveFromAnotherThread) {
    struct Case {
        const char* name;
        const char* type2;
        const char* port2;
        const char* address2;
        bool radio2BackOnReceive;
    };
    for (const Case& c : {Case{"K3 and Icom on two ports", "Icom Generic-A", "Com04", "5C", false},
                          Case{"two Icoms on one port", "Icom 756 Pro-B", "Com03", "6E", false},
                          Case{"radio 2 back on receive", "Icom Generic-A", "Com04", "5C", true}}) {
        SCOPED_TRACE(c.name);
        RadioFixture f;
        f.st->settings.PTTByRigControl = true;
        const bool shared = std::string(c.port2) == "Com03";
        f.Radio(1, shared ? "Icom Generic-A" : "Elecraft K3", "Com03", "5C");
        f.Radio(2, c.type2, c.port2, c.address2);
        f.Link().MenuStart(1);
        f.Link().MenuStart(2);
        FakeSerialLine& port2 = f.Port(shared ? 1 : 2);
        std::string off[3];
        for (Int16 r : {1, 2}) {
            off[r] = RigPTTCommand(*f.st, r, kRigReceive);
            ASSERT_FALSE(off[r].empty());
            ASSERT_EQ(f.Link().SendRigCommand(r, RigPTTCommand(*f.st, r, kRigTransmit), kRigTransmit), RigWrite::Written);
        }
        if (c.radio2BackOnReceive) f.Link().SendRigCommand(2, off[2], kRigReceive);
        ASSERT_NE(off[1], off[2]);

        std::vector<int> notReleased{-1};
        std::thread watchdog([&] { notReleased = f.Link().ReleaseCatPttFromAnyThread(); });
        watchdog.join();
        EXPECT_TRUE(notReleased.empty());
        const std::string radio2Off = c.radio2BackOnReceive ? "" : off[2];
        if (shared) {
            EXPECT_EQ(f.Port(1).writtenFromAnyThread, off[1] + radio2Off);
        } else {
            EXPECT_EQ(f.Port(1).writtenFromAnyThread, off[1]);
            EXPECT_EQ(port2.writtenFromAnyThread, radio2Off);
        }
        // Nothing takes a radio to transmit again; a receive still goes.
        const std::size_t writes = f.Port(1).writes.size();
        EXPECT_EQ(f.Link().SendRigCommand(1, RigPTTCommand(*f.st, 1, kRigTransmit), kRigTransmit), RigWrite::NotWritten);
        EXPECT_EQ(f.Port(1).writes.size(), writes);
        EXPECT_EQ(f.Link().SendRigCommand(1, off[1], kRigReceive), RigWrite::Written);
    }
}

// A command taking a radio to transmit has left its port, through the driver, when SendRigCommand
// returns: the CW keyed after its lead, on a clock of its own, never reaches a radio still on receive
// because the event loop had not yet run to write the command out.
TEST(RadioLink, ACommandTakingARadioToTransmitHasLeftItsPortWhenItReturns) {
    for (const char* type : {"Elecraft K3", "Icom Generic-A"}) {
        SCOPED_TRACE(type);
        RadioFixture f;
        f.st->settings.PTTByRigControl = true;
        f.Radio(1, type, "Com03", "5C");
        f.Link().MenuStart(1);
        FakeSerialLine& port = f.Port(1);
        const std::string tx = RigPTTCommand(*f.st, 1, kRigTransmit);
        ASSERT_EQ(f.Link().SendRigCommand(1, tx, kRigTransmit), RigWrite::Written);
        ASSERT_TRUE(port.written.ends_with(tx));
        ASSERT_FALSE(port.flushedAt.empty());
        EXPECT_EQ(port.flushedAt.back(), port.written.size());
    }
}

// One radio is told to transmit only once the other's release has left its port: a release the K3's
// port still held when it returned is waited out there before the Icom's transmit command is written,
// and one that cannot leave keeps the Icom on receive (the K3 may still transmit).
TEST(RadioLink, TheOtherRadiosReleaseLeavesItsPortBeforeARadioIsKeyed) {
    for (const bool leaves : {true, false}) {
        SCOPED_TRACE(leaves ? "the release leaves" : "the release stays in its port");
        RadioFixture f;
        f.st->settings.PTTByRigControl = true;
        f.Radio(1, "Elecraft K3", "Com03");
        f.Radio(2, "Icom Generic-A", "Com04", "5C");
        f.Link().MenuStart(1);
        f.Link().MenuStart(2);
        const std::string tx2 = RigPTTCommand(*f.st, 2, kRigTransmit);
        ASSERT_EQ(f.Link().SendRigCommand(1, "TX;", kRigTransmit), RigWrite::Written);
        f.Port(1).drains = false;
        ASSERT_EQ(f.Link().SendRigCommand(1, "RX;", kRigReceive), RigWrite::Written);
        f.Port(1).drains = leaves;
        const int flushes = f.Port(1).flushes;
        EXPECT_EQ(f.Link().SendRigCommand(2, tx2, kRigTransmit),
                  leaves ? RigWrite::Written : RigWrite::OtherNotReleased);
        EXPECT_EQ(f.Port(1).flushes, flushes + 1);
        EXPECT_EQ(f.Port(2).written.ends_with(tx2), leaves);
        if (!leaves) {
            // The box says what kept radio 2 on receive: radio 1 not released; its port is not lost.
            f.fake.prompt.Answer(MsgResult::OK);
            f.Link().ShowOtherNotReleased(2, "The message was not sent");
            ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
            EXPECT_EQ(f.fake.prompt.shown[0].title, "Radio 1 Not Released");
            const std::string& text = f.fake.prompt.shown[0].text;
            EXPECT_EQ(text.rfind("The message was not sent: Radio 1 may still be transmitting", 0), 0u) << text;
            EXPECT_NE(text.find("(Com03, /dev/fake03)"), std::string::npos) << text;
            EXPECT_NE(text.find("Radio 2 was not told to transmit"), std::string::npos) << text;
            EXPECT_EQ(text.find("is lost"), std::string::npos) << text;
        }
        // Out once: the next transmit waits for nothing.
        f.Port(1).drains = true;
        EXPECT_EQ(f.Link().SendRigCommand(2, tx2, kRigTransmit), RigWrite::Written);
    }
}

// A radio whose port refuses the release is named.
TEST(RadioStop, AForcedEndNamesARadioWhoseReceiveCommandDidNotLeave) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link().MenuStart(1);
    f.Link().SendRigCommand(1, "TX;", kRigTransmit);
    f.Port(1).writeResult = SerialError::Io;
    EXPECT_EQ(f.Link().ReleaseCatPttFromAnyThread(), std::vector<int>{1});
}

// A voice memory still playing when the watchdog ends the program is stopped with the text its player
// gave, before the radio's receive command; one taken back (Esc, Stop) or played out is left alone, and
// one whose stop did not leave names its radio.
TEST(RadioStop, AForcedEndStopsAVoiceMemoryStillPlayingBeforeTheReceive) {
    const struct {
        const char* name;
        int forMs;
        bool takenBack, keyed, refused;
        const char* written;
    } rows[] = {
        {"playing, keyed by CAT", 60000, false, true, false, "K31;swt42;RX;"},
        {"playing", 60000, false, false, false, "K31;swt42;"},
        {"taken back", 60000, true, true, false, "RX;"},
        {"played out", 1, false, false, false, ""},
        {"the port refuses", 60000, false, false, true, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RadioFixture f;
        f.Radio(1, "Elecraft K3", "Com03");
        f.Link().MenuStart(1);
        if (r.keyed) f.Link().SendRigCommand(1, "TX;", kRigTransmit);
        f.Link().WriteAtForcedEnd(1, "K31;swt42;", r.forMs);
        if (r.takenBack) f.Link().WriteAtForcedEnd(1, "", 0);
        if (r.forMs == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // its time is over
        if (r.refused) f.Port(1).writeResult = SerialError::Io;
        std::vector<int> notReleased{-1};
        std::thread watchdog([&] { notReleased = f.Link().ReleaseCatPttFromAnyThread(); });
        watchdog.join();
        EXPECT_EQ(notReleased, r.refused ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(f.Port(1).writtenFromAnyThread, r.written);
    }
}

// A CAT PTT is a state the radio keeps: a program killed while it transmitted left it on. With PTT by
// rig control each radio's link begins with that radio's PTT-off, before its first poll; on a port
// reopened after it was lost too, and for an Icom that joins the other Icom's port.
TEST(RadioStart, WithPTTByRigControlALinkBeginsWithPTTOff) {
    for (const bool byRig : {true, false}) {
        SCOPED_TRACE(byRig ? "PTT by rig control" : "PTT by a line");
        RadioFixture f;
        f.st->settings.PTTByRigControl = byRig;
        f.Radio(1, "Elecraft K3", "Com03");
        f.Radio(2, "Icom Generic-A", "Com04");
        f.Link().MenuStart(1);
        f.Link().MenuStart(2);
        f.timers.Advance(500);  // the first polls
        const std::string icomOff = RigPTTCommand(*f.st, 2, kRigReceive);
        ASSERT_FALSE(icomOff.empty());
        ASSERT_GE(f.Port(1).writes.size(), 1u);
        ASSERT_GE(f.Port(2).writes.size(), 1u);
        EXPECT_EQ(f.Port(1).writes[0] == "RX;", byRig);
        EXPECT_EQ(f.Port(2).writes[0] == icomOff, byRig);
        EXPECT_EQ(std::count(f.Port(1).writes.begin(), f.Port(1).writes.end(), "RX;"), byRig ? 1 : 0);
        // The port comes back after it was lost: PTT off again, first.
        f.Port(1).Fail(SerialError::Io);
        f.Port(1).writes.clear();
        f.timers.Advance(kReopenMs);
        ASSERT_TRUE(f.Port(1).open);
        f.timers.Advance(500);
        ASSERT_FALSE(f.Port(1).writes.empty());
        EXPECT_EQ(f.Port(1).writes[0] == "RX;", byRig);
    }
    // Two Icoms on one bus: the second radio's link starts on the first one's port.
    RadioFixture f;
    f.st->settings.PTTByRigControl = true;
    f.Radio(1, "Icom Generic-A", "Com03", "5C");
    f.Radio(2, "Icom 756 Pro-B", "Com03", "6E");
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    const std::vector<std::string> bothOff{RigPTTCommand(*f.st, 1, kRigReceive), RigPTTCommand(*f.st, 2, kRigReceive)};
    EXPECT_EQ(f.Port(1).writes, bothOff);
    // Their shared port lost and back: each radio on the bus gets its PTT-off again, first.
    f.Port(1).Fail(SerialError::Io);
    f.Port(1).writes.clear();
    f.timers.Advance(kReopenMs);
    ASSERT_TRUE(f.Port(1).open);
    ASSERT_GE(f.Port(1).writes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(f.Port(1).writes.begin(), f.Port(1).writes.begin() + 2), bothOff);
}

TEST(RadioStop, EveryProgramEndTakesATransmittingRadioToReceiveAndWaitsForIt) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Radio(2, "Icom Generic-A", "Com04");
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    f.Link().SendRigCommand(2, RigPTTCommand(*f.st, 2, kRigTransmit), kRigTransmit);
    const int flushed = f.Port(2).flushes;
    EXPECT_THROW(f.fake.end.EndProgram(0), ProgramEndRequested);
    ASSERT_FALSE(f.Port(2).writes.empty());
    EXPECT_EQ(f.Port(2).writes.back(), RigPTTCommand(*f.st, 2, kRigReceive));
    EXPECT_GE(f.Port(2).flushes, flushed + 1);  // the release is through the driver before the end
    EXPECT_EQ(f.Port(1).flushes, 0);  // radio 1 never transmitted: nothing written, nothing waited for
    EXPECT_EQ(f.Port(1).writes.size(), 0u);
    // A link that is gone leaves no hook behind.
    f.link.reset();
    EXPECT_EQ(f.fake.end.ExitHookCount(), 0u);
}

// What another part wrote to a port and has not left it reaches the radio before the program is gone:
// a message that took its radio to receive itself (so the link has no radio left to take there), a
// poll. On every end through the exit hooks, and when the link goes without them.
TEST(RadioStop, EveryProgramEndDeliversWhatWasWrittenToAPortWhoeverWroteIt) {
    for (const bool hooks : {true, false}) {
        SCOPED_TRACE(hooks ? "exit hooks" : "link destroyed");
        RadioFixture f;
        f.Radio(1, "Elecraft K3", "Com03");
        f.Radio(2, "Icom Generic-A", "Com04");
        f.Link().MenuStart(1);
        f.Link().MenuStart(2);
        f.Link().SendRigCommand(1, "TX;", kRigTransmit);
        f.Link().SendRigCommand(1, "RX;", kRigReceive);  // the message's own end
        f.Port(1).unsent = 3;
        const int flushed = f.Port(1).flushes;
        if (hooks)
            EXPECT_THROW(f.fake.end.EndProgram(0), ProgramEndRequested);
        else
            f.link.reset();
        EXPECT_EQ(f.Port(1).flushes, flushed + 1);
        EXPECT_EQ(std::count(f.Port(1).writes.begin(), f.Port(1).writes.end(), "RX;"), 1);  // not sent again
        EXPECT_EQ(f.Port(2).flushes, 0);  // nothing left in it
    }
}

TEST(RadioPoll, SetPollIntervalsNeitherStartsNorStops) {
    RadioFixture f;
    f.Radio(1, "Elecraft K3", "Com03");
    f.Link().MenuStart(1);
    f.st->settings.Radio1ComPollInterval = 200;
    f.st->settings.Radio2ComPollInterval = 300;
    f.Link().SetPollIntervals();
    EXPECT_EQ(f.Link().PollTimer(1).Interval(), 200);
    EXPECT_EQ(f.Link().PollTimer(2).Interval(), 300);
    EXPECT_TRUE(f.Link().PollTimer(1).IsActive());
    EXPECT_FALSE(f.Link().PollTimer(2).IsActive());
    f.Link().SetRadioPolling(false);
    EXPECT_FALSE(f.Link().PollTimer(1).IsActive());
    f.Link().SetRadioPolling(true);
    EXPECT_TRUE(f.Link().PollTimer(1).IsActive());
    EXPECT_FALSE(f.Link().PollTimer(2).IsActive());
}

}  // namespace
}  // namespace zob::test
