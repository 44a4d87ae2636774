// The steps of the commit around the QSO: text commands, the refusals before anything changes, the
// home contest's repeat, log and send, the blank new record, and the write that fails and is made good.
#include "entry/CommitEntry.h"

#include <algorithm>
#include <filesystem>

#include "logfile/CallCodeSum.h"

#include "CommitFixture.h"
#include "logfile/DateCode.h"
#include "logfile/QSOWrite.h"
#include "refdata/SCPList.h"
#include "entry/TextCommands.h"
#include "mainwindow/LogFormHandlers.h"
#include "state/LogStateReset.h"

namespace zob::test {

// --- Text commands: what the parser makes of the call field ---

struct ParseCase {
    const char* typed;
    Int16 code;
    Single freq;  // checked for code 4 only
};

TEST_F(CommitFixture, ParseTextCommandCodes) {
    NewLog({CQWW, true});
    St().radio.Radio1BandFreq[12] = 7150;
    const ParseCase cases[] = {
        {"R", 1, 0},          {" RPT ", 1, 0},    {"TM2", 5, 0},        {"TMSHOW", 6, 0},
        {"STO", 8, 0},        {"RCL", 9, 0},      {"PWR", 10, 0},       {"TU3", 11, 0},
        {"TU0", 11, 0},       {"TU10", 0, 0},     {"INT", 0, 0},        {"INT9", 0, 0},
        {"INT900", 0, 0},     {"INT2", 7, 0},     {"14025", 4, 14025},  {"1800", 0, 0},
        {"1800.5", 4, 1800.5}, {"148000", 0, 0},  {"5000", 0, 0},       {"40", 4, 7025},
        {"040", 0, 0},        {"40.0", 0, 0},     {"4E1", 0, 0},        {"K1ABC", 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Int16 code = -1;
        Single freq = 0;
        ParseTextCommand(St(), c.typed, station, code, freq);
        EXPECT_EQ(code, c.code);
        if (c.code == 4) { EXPECT_FLOAT_EQ(freq, c.freq); }
    }
    EXPECT_EQ(St().settings.TimingMethod, "VBTimer");
    const std::pair<const char*, const char*> methods[] = {
        {"TM1", "Math"}, {"TM2", "VBTimer"}, {"TM3", "Winmm"}, {"TM4", "QueryPerf"}};
    for (const auto& [typed, method] : methods) {
        EXPECT_FALSE(Enter(typed, ""));
        EXPECT_EQ(St().settings.TimingMethod, method) << typed;
    }
    EXPECT_EQ(St().entry.F5F6Ratio, 1);  // TU0 came last
    // "40" while the logging radio works 40 m phone takes the phone memory.
    St().radio.Radio1Band = 12;
    Int16 code = 0;
    Single freq = 0;
    ParseTextCommand(St(), "40", station, code, freq);
    EXPECT_EQ(code, 4);
    EXPECT_FLOAT_EQ(freq, 7150);
}

TEST_F(CommitFixture, RepeatIntervalsByBandMode) {
    NewLog({CQWW, true});
    const std::pair<const char*, Int16> cases[] = {{"INT2", 2000}, {"INT25", 2500}, {"INT250", 2500},
                                                   {"INT2500", 2500}};
    for (const auto& [typed, ms] : cases) {
        St().settings.RepeatIntervalCW = 0;
        EXPECT_FALSE(Enter(typed, "")) << typed;
        EXPECT_EQ(St().settings.RepeatIntervalCW, ms) << typed;
    }
    St().radio.CurBand = 22;  // 17 m CW
    EXPECT_FALSE(Enter("INT3", ""));
    EXPECT_EQ(St().settings.RepeatIntervalCW, 3000);
    St().radio.CurBand = 11;
    EXPECT_FALSE(Enter("INT4", "keep"));
    EXPECT_EQ(St().settings.RepeatIntervalSSB, 4000);
    EXPECT_EQ(view.text[0], "");
    EXPECT_EQ(view.text[1], "keep");  // a command leaves the exchange field alone
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(FileSize(), 26);
}

TEST_F(CommitFixture, TimingShowTwiceAndTheRatio) {
    NewLog({CQWW, true});
    EXPECT_FALSE(Enter("TMSHOW", ""));
    EXPECT_TRUE(St().keyer.ShowCWTiming);
    EXPECT_FALSE(Enter("TMSHOW", ""));
    EXPECT_FALSE(St().keyer.ShowCWTiming);
    EXPECT_FALSE(Enter("TUX", ""));
    EXPECT_EQ(St().entry.F5F6Ratio, 1);
    EXPECT_FALSE(Enter("TU7", ""));
    EXPECT_EQ(St().entry.F5F6Ratio, 7);
    ASSERT_FALSE(views.calls.empty());
    EXPECT_EQ(views.calls.back(), "ClearPartial");
}

// --- "R": the last QSO back into the entry box ---

TEST_F(CommitFixture, RecallInCQWWPutsCallAndZoneBack) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    f.logForm.model.NeedPfxLabel.caption = "JA1";
    EXPECT_FALSE(Enter("R", ""));
    EXPECT_EQ(view.text[0], "JA1ABC");
    EXPECT_EQ(view.text[1], "25");
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_EQ(f.logForm.model.NeedPfxLabel.caption, "");
    EXPECT_EQ(St().log.QSONr, 2);
}

TEST_F(CommitFixture, RecallInARRLDXShowsPowerOrState) {
    NewLog({ARRLDX, true, false, true, false, "NA", true});
    ASSERT_TRUE(Enter("DL1ABC", "100"));
    EXPECT_FALSE(Enter("RPT", ""));
    EXPECT_EQ(view.text[1], "100");

    NewLog({ARRLDX, true, false, false, false, "EU", false});
    ASSERT_TRUE(Enter("K1ABC", "MA"));
    EXPECT_FALSE(Enter("R", ""));
    EXPECT_EQ(view.text[0], "K1ABC");
    EXPECT_EQ(view.text[1], "MA");
}

TEST_F(CommitFixture, RecallInNAQPNamesTheRowOrKeepsAnUnknownText) {
    NewLog({NAQP, true});
    ASSERT_TRUE(Enter("K1ABC", "BOB OH"));
    EXPECT_FALSE(Enter("R", ""));
    EXPECT_EQ(view.text[1], "BOB OH");
    // A multiplier outside the table is stored as its text and recalled as it is.
    ASSERT_TRUE(Enter("K2ABC", "JIM 123"));
    EXPECT_EQ(RawRecord(2).substr(20, 5), "123  ");
    EXPECT_FALSE(Enter("R", ""));
    EXPECT_EQ(view.text[0], "K2ABC");
    EXPECT_EQ(view.text[1], "JIM 123");
}

// "R" in another contest, or in an empty log, is no command; as a call it holds no digit: refused.
TEST_F(CommitFixture, RIsNoCommandInOtherContestsAndInAnEmptyLogAndNoCall) {
    NewLog({GenericLog, true});
    ASSERT_TRUE(Enter("K1ABC", ""));
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("R", ""));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Invalid Callsign");
    EXPECT_EQ(St().log.QSONr, 2);

    NewLog({CQWW, true, false, false, false, "EU"});
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("R", "14"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].title, "Invalid Callsign");
    EXPECT_EQ(FileSize(), 26);
}

// --- Frequency memory and power ---

TEST_F(CommitFixture, StoreRecallAndPower) {
    NewLog({NAQP, true});
    St().settings.Radio[1].Name = "Elecraft K3";
    EXPECT_FALSE(Enter("RCL", ""));  // nothing stored yet: only the entry box is cleared
    EXPECT_TRUE(station.calls.empty());

    f.logForm.model.NeedPfxLabel.caption = "K1";
    EXPECT_FALSE(Enter("STO", ""));
    EXPECT_EQ(St().radio.QuickMem.Radio, 1);
    EXPECT_FLOAT_EQ(St().radio.QuickMem.Freq, 14025.5f);
    EXPECT_EQ(St().radio.QuickMem.Band, 3);
    EXPECT_EQ(f.logForm.model.NeedPfxLabel.caption, "");
    EXPECT_EQ(station.calls,
              (std::vector<std::string>{"Poll off", "Pause 100", "Rig 1 [PC;] 7", "Poll on"}));

    station.calls.clear();
    views.calls.clear();
    St().radio.QuickMem.Power = "050";  // the radio's reply
    EXPECT_FALSE(Enter("RCL", ""));
    EXPECT_EQ(station.calls,
              (std::vector<std::string>{"Select 1", "QSY 1 check 14025.5", "Rig 1 [PC050;] 8"}));
    ASSERT_FALSE(views.calls.empty());
    EXPECT_EQ(views.calls.front(), "NAQPMap 3");
    EXPECT_EQ(f.logForm.activations, 1);

    station.calls.clear();
    EXPECT_FALSE(Enter("PWR", ""));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"Rig 1 [PC100;] 8"}));
}

// ARRL DX from W/VE keeps its country lines on RCL; the DX side's US/VE map follows the radio.
TEST_F(CommitFixture, RecallShowsTheARRLMapOnTheDXSideOnly) {
    for (bool wve : {true, false}) {
        SCOPED_TRACE(wve ? "W/VE" : "DX");
        NewLog({ARRLDX, true, false, wve, false, wve ? "NA" : "EU", wve});
        St().settings.Radio[1].Name = "Elecraft K3";
        EXPECT_FALSE(Enter("STO", ""));
        views.calls.clear();
        f.logForm.activations = 0;
        EXPECT_FALSE(Enter("RCL", ""));
        const bool mapShown = std::find(views.calls.begin(), views.calls.end(), "ARRLMults 3") != views.calls.end();
        EXPECT_EQ(mapShown, !wve);
        EXPECT_EQ(f.logForm.activations, wve ? 0 : 1);
    }
}

TEST_F(CommitFixture, APowerReplyCarryingCommandsIsNotSentBack) {
    NewLog({CQWW, true});
    St().settings.Radio[1].Name = "Elecraft K3";
    EXPECT_FALSE(Enter("STO", ""));
    for (const char* reply : {"1;F", "9;", "   ", "1 2"}) {
        station.calls.clear();
        St().radio.QuickMem.Power = reply;
        EXPECT_FALSE(Enter("RCL", ""));
        ASSERT_EQ(station.calls.size(), 3u);
        EXPECT_EQ(station.calls[2], "Rig 1 [] 8") << reply;
    }
}

// RCL that leaves the stored radio where it is says why, and still clears the call field.
TEST_F(CommitFixture, RecallSaysWhyItDidNotTuneTheStoredRadio) {
    NewLog({CQWW, true});
    St().settings.Radio[1].Name = "Yaesu FT-817";
    EXPECT_FALSE(Enter("STO", ""));
    ASSERT_FLOAT_EQ(St().radio.QuickMem.Freq, 14025.5f);
    struct Case {
        const char* what;
        QSYResult result;
        bool started;
        const char* text;  // empty: no box
    } cases[] = {
        {"tuned", QSYResult::Tuned, true, ""},
        {"no band", QSYResult::NoActiveBand, true,
         "RCL did not tune radio 1: the stored frequency, 14025.50 kHz, is not in a band that this contest "
         "uses."},
        {"no command", QSYResult::CannotTune, true,
         "RCL did not tune radio 1 to 14025.50 kHz: the program cannot set the frequency of a Yaesu FT-817."},
        {"stopped", QSYResult::Tuned, false,
         "RCL did not tune radio 1 to 14025.50 kHz: the program does not control radio 1 now.  Start it from "
         "the Radio/WK menu and enter RCL again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        station.calls.clear();
        f.fake.prompt.shown.clear();
        station.qsyResult = c.result;
        St().radio.RadioActive[1] = c.started;
        if (*c.text) f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter("RCL", ""));
        EXPECT_EQ(view.text[0], "");
        ASSERT_EQ(station.calls.size(), c.started ? 3u : 1u);
        EXPECT_EQ(station.calls[0], "Select 1");
        if (!*c.text) {
            EXPECT_TRUE(f.fake.prompt.shown.empty());
            continue;
        }
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].text, c.text);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Frequency Not Recalled");
    }
}

TEST_F(CommitFixture, RadioCommandsWithoutACATLinkOnlyClear) {
    NewLog({CQWW, true});
    St().radio.RadioActive[1] = false;
    for (const char* typed : {"STO", "PWR", "14025"}) {
        EXPECT_FALSE(Enter(typed, "")) << typed;
        EXPECT_EQ(view.text[0], "") << typed;
    }
    EXPECT_EQ(St().radio.QuickMem.Radio, 0);
    EXPECT_TRUE(station.calls.empty());
    // Radio 1's start failed: the typed frequency goes to it, which says why it is not tuned.
    station.failedStart = 1;
    for (const char* typed : {"STO", "PWR", "14025"}) EXPECT_FALSE(Enter(typed, "")) << typed;
    EXPECT_EQ(station.calls, (std::vector<std::string>{"QSY 1 check 14025"}));
    station.failedStart = 0;
    station.calls.clear();
    St().radio.RadioActive[1] = true;
    St().settings.Radio[1].Name = "Kenwood TS-570";
    EXPECT_FALSE(Enter("PWR", ""));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"Rig 1 [] 8"}));  // other radio types: no command
    station.calls.clear();
    EXPECT_FALSE(Enter("7025", ""));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"QSY 1 check 7025"}));
}

// --- Refusals: nothing is logged ---

TEST_F(CommitFixture, EmptyCallFieldSendsF1UnlessShift) {
    NewLog({CQWW, true});
    St().settings.SendF1Enabled = true;
    EXPECT_FALSE(Enter("", "5"));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"F1"}));
    EXPECT_FALSE(Enter("", "5", 1, 1));
    EXPECT_EQ(station.calls.size(), 1u);
    St().settings.SendF1Enabled = false;
    EXPECT_FALSE(Enter("", "5"));
    EXPECT_FALSE(Enter("   ", "5"));  // blanks alone are no call
    EXPECT_EQ(station.calls.size(), 1u);
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(FileSize(), 26);
}

// The question offers the call as it would be stored: the blanks around it, "." and "?" are no part of
// it, so they neither make a call too long nor take a place among its ten characters.
TEST_F(CommitFixture, OverlongCallIsCutOnYesOnly) {
    NewLog({CQWW, true, false, false, false, "EU"});
    EXPECT_TRUE(Enter("  JA1ABC.?   ", "25"));  // 13 characters in the field, six in the call
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(FileRecord(1).Call, "JA1ABC");

    f.fake.prompt.Answer(MsgResult::No);
    EXPECT_FALSE(Enter("KH6/JA1.ABCD", "25"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "Only 10 characters allowed for Callsign.  Truncate entry to KH6/JA1ABC?");
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Entry Too Long");
    EXPECT_EQ(St().log.QSONr, 2);
    f.fake.prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(Enter("KH6/JA1.ABCD", "25"));
    EXPECT_EQ(f.fake.prompt.shown.back().text, f.fake.prompt.shown[0].text);
    EXPECT_EQ(FileRecord(2).Call, "KH6/JA1ABC");
}

// No call is stored with a blank inside (typing cannot put one there, a paste of another program
// could): refused, the entry kept.
TEST_F(CommitFixture, ACallWithABlankInsideIsRefused) {
    NewLog({ZOB, true, true});
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("K3PASTE QW7B3", "5 XX"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "A callsign cannot contain a blank.  Correct the call field.");
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(view.text[0], "K3PASTE QW7B3");
    EXPECT_EQ(view.text[1], "5 XX");
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(FileSize(), 26);
}

// Digits after a complete call while the exchange holds a number too: a blank typed in an exchange
// without blanks sent "12" of "5NN 12" back behind the call, or a number was typed after the call and
// in the exchange. Refused, never logged with a call the station did not give; the entry stays as typed
// with the digits selected.
TEST_F(CommitFixture, DigitsAfterTheCallWithANumberInTheExchangeAreRefused) {
    const ContestChoice wpx{WPX, true, false, false, false, "EU"},
        ten{ARRL10, true, false, false, false, "EU"}, aa{AllAsian, true, false, false, false, "EU"},
        arrlW{ARRLDX, true, false, true, false, "NA", true}, cqww{CQWW, true, false, false, false, "EU"};
    const struct {
        const char* why;
        ContestChoice contest;
        const char* call;
        const char* exchange;
        int selStart = 0, selLength = 0;
    } refused[] = {
        {"WPX 5NN 12", wpx, "PA3ABC12", "5NN", 6, 2},
        {"WPX 1 2", wpx, "G3XYZ2", "1", 5, 1},
        {"WPX serial after the call and in the exchange", wpx, "W1AW5", "7", 4, 1},
        {"ARRL 10 m 599 5", ten, "F5ABC5", "599", 5, 1},
        {"All Asian 2 5", aa, "VU2ABC5", "2", 6, 1},
        {"ARRL DX 1 0 0", arrlW, "JA1ABC0", "10", 6, 1},
    };
    for (const auto& r : refused) {
        NewLog(r.contest);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter(r.call, r.exchange)) << r.why;
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u) << r.why;
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Digits After Call") << r.why;
        EXPECT_NE(f.fake.prompt.shown[0].text.find("digits after the call"), std::string::npos) << r.why;
        EXPECT_EQ(view.selection, (FieldSelection{EntryField::Call, r.selStart, r.selLength})) << r.why;
        EXPECT_EQ(view.focus, EntryField::Call) << r.why;
        EXPECT_EQ(view.text[0], r.call) << r.why;
        EXPECT_EQ(view.text[1], r.exchange) << r.why;
        EXPECT_EQ(St().log.QSONr, 1) << r.why;
        EXPECT_EQ(FileSize(), 26) << r.why;
    }

    // A portable form is a call; a number after the call with the exchange empty is the exchange.
    const struct {
        const char* why;
        ContestChoice contest;
        const char* call;
        const char* exchange;
        const char* logged;
        Int16 hisNr;
    } accepted[] = {
        {"WPX portable", wpx, "W1AW/4", "5", "W1AW/4", 5},
        {"ARRL 10 m portable", ten, "K1ABC/3", "12", "K1ABC/3", 12},
        {"WPX serial after the call", wpx, "PA3ABC12", "", "PA3ABC", 12},
        {"CQ WW zone after the call", cqww, "DL1ABC14", "", "DL1ABC", 14},
        // CQ WW fills the exchange with its zone guess while the call is typed: the zone typed after the
        // call wins over it, as before.
        {"CQ WW zone after the call over the guess", cqww, "DL1ABC15", " 14", "DL1ABC", 15},
        {"All Asian call ending in a letter", aa, "3DA0RU", "45", "3DA0RU", 45},
        // A station of MASTER.SCP whose call ends in digits after its "/" is that station.
        {"WPX station of the call list", wpx, "F6GPT/33", "5", "F6GPT/33", 5},
        {"ARRL DX station of the call list", arrlW, "VE2GT/150", "100", "VE2GT/150", 100},
    };
    for (const auto& r : accepted) {
        NewLog(r.contest);
        ParseSCPText(St(), "F6GPT/33\nVE2GT/150\n");
        // The exchange as the hints guessed it.
        if (r.exchange[0] == ' ') {
            St().entry.ExchangeGuess = r.exchange;
            St().entry.ExchangeGuessEntry = St().entry.EntriesCleared;
        }
        EXPECT_TRUE(Enter(r.call, r.exchange)) << r.why << f.fake.prompt.shown.size();
        EXPECT_EQ(FileRecord(1).Call, r.logged) << r.why;
        EXPECT_EQ(FileRecord(1).HisNr, r.hisNr) << r.why;
    }
}

// CQ WW: a zone typed after the call and another typed in the exchange field are refused together, as
// the four contests refuse digits after the call with a number in the exchange: one of the two zones
// would be logged and the other dropped without a word. The same zone in both, or the exchange holding
// only the hints' guess, is logged with that zone.
TEST_F(CommitFixture, CQWWZoneAfterTheCallAndAnotherInTheExchangeAreRefused) {
    const struct {
        const char* call;
        const char* exchange;
        bool guessed;       // the exchange is the hints' guess, as written
        const char* logged;  // nullptr: refused, the zone's digits selected in the call field
        Int16 zone;
        int selStart = 0, selLength = 0;
    } rows[] = {
        {"VK100ANZW1", "14", false, nullptr, 0, 9, 1},
        {"DL1ABC15", "14", false, nullptr, 0, 6, 2},
        {"K2ABC/15", "14 DL", false, nullptr, 0, 7, 1},
        {"DL1ABC15", "599 15", false, nullptr, 0, 6, 2},
        {"DL1ABC15", "15", false, "DL1ABC", 15},
        {"DL1ABC5", "05", false, "DL1ABC", 5},
        {"VK100ANZW1", " 30", true, "VK100ANZW", 1},
        {"VK100ANZW1", "", false, "VK100ANZW", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.call) + " | " + r.exchange);
        NewLog({CQWW, true, false, false, false, "EU"});
        f.fake.prompt.shown.clear();
        if (r.guessed) {
            St().entry.ExchangeGuess = r.exchange;
            St().entry.ExchangeGuessEntry = St().entry.EntriesCleared;
        }
        if (!r.logged) f.fake.prompt.Answer(MsgResult::OK);
        const bool logged = Enter(r.call, r.exchange);
        if (r.logged) {
            ASSERT_TRUE(logged) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown[0].text);
            EXPECT_EQ(FileRecord(1).Call.RTrimmed(), r.logged);
            EXPECT_EQ(FileRecord(1).HisNr, r.zone);
            continue;
        }
        EXPECT_FALSE(logged);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Digits After Call");
        EXPECT_EQ(view.selection, (FieldSelection{EntryField::Call, r.selStart, r.selLength}));
        EXPECT_EQ(view.focus, EntryField::Call);
        EXPECT_EQ(view.text[1], r.exchange);
        EXPECT_EQ(St().log.QSONr, 1);
        EXPECT_EQ(FileSize(), 26);
    }
}

TEST_F(CommitFixture, ExchangeRefusalsSelectTheFaultyText) {
    NewLog({AllAsian, true, false, false, false, "EU"});
    // An age is digits: the letter O for a zero is refused, not read as the digits in front of it.
    for (const char* age : {"", "-1", "100", "4O", "O4"}) {
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter("JA1ABC", age)) << age;
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u) << age;
        EXPECT_EQ(f.fake.prompt.shown[0].text, "Enter two-digit age between 00 and 99.");
    }
    EXPECT_TRUE(Enter("JA1ABC", "0"));
    EXPECT_TRUE(Enter("JA2ABC", "99"));

    NewLog({WPX, true, false, false, false, "EU"});
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("DL1AB12345", ""));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "Number must be between 1 and 9999.");
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Call, 5, 5}));
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(St().calls.WPXPrefixCount, 0);
    EXPECT_EQ(FileSize(), 26);
}

TEST_F(CommitFixture, ZoneAndStandardRefusalsLogNothing) {
    NewLog({CQWW, true, false, false, false, "EU"});
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("JA1ABC", "41"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Invalid Zone");
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 0, 2}));
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_FALSE(St().entry.ExchangeError);

    NewLog({Sweepstakes, true});
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("K1ABC", "123 A 73 XX"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].title, "Exchange Error");
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(St().calls.WorkedCallCount, 0);
    EXPECT_EQ(St().score.TotalMults, 0);
    EXPECT_EQ(FileSize(), 26);
}

// ARRL DX from the W/VE side: the parser judges the first four digits of the power, but the record
// stores the whole number; one the record cannot hold is refused, never stored as another number.
TEST_F(CommitFixture, APowerTheRecordCannotHoldIsRefusedAndNothingIsLogged) {
    NewLog({ARRLDX, true, false, true, false, "NA", true});
    for (const char* power : {"100100", "100 100"}) {
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        ASSERT_FALSE(Enter("DL1ABC", power)) << power;
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u) << power;
        EXPECT_EQ(f.fake.prompt.shown[0].text, "Power must be between 1 and 1500.") << power;
        EXPECT_EQ(view.selection,
                  (FieldSelection{EntryField::Exchange, 0, static_cast<int>(std::string(power).size())}));
        EXPECT_EQ(view.text[1], power) << "the exchange stays for the operator to mend";
        EXPECT_EQ(St().log.QSONr, 1);
        EXPECT_EQ(St().calls.WorkedCallCount, 0);
        EXPECT_EQ(FileSize(), 26);
    }
    // What is logged is the power the parser judged, its digits whatever stands between them.
    EXPECT_TRUE(Enter("DL1ABC", "1/00"));
    EXPECT_EQ(FileRecord(1).HisNr, 100);
    EXPECT_TRUE(Enter("DL2ABC", "15000"));
    EXPECT_EQ(FileRecord(2).HisNr, 15000);
}

// The record stores the field as the parser judged it: on the DX side of ARRL DX "tx/" is TX, a
// multiplier at the commit and again when the log is read back.
TEST_F(CommitFixture, TheStoredStateIsTheOneTheParserJudged) {
    NewLog({ARRLDX, true, false, false, false, "EU", false});
    ASSERT_TRUE(Enter("K5ABC", "tx/"));
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "TX");
    EXPECT_EQ(St().score.TotalMults, 1);
    Reopen();
    EXPECT_EQ(St().score.TotalMults, 1);
}

// Sweepstakes: a check and section heard again and typed after the first ones replace them, and the
// call stays the one in the call field.
TEST_F(CommitFixture, ASweepstakesCorrectionReplacesCheckAndSectionNotTheCall) {
    NewLog({Sweepstakes, true});
    ASSERT_TRUE(Enter("W4ABC", "12 a 72 ct 75 ct"));
    EXPECT_EQ(FileRecord(1).Call, "W4ABC");
    EXPECT_EQ(FileRecord(1).HisNr, 12);
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "A75CT");
}

TEST_F(CommitFixture, TheLogsBoundIsRefusedBeforeAnythingChanges) {
    NewLog({CQWW, true, false, false, false, "EU"});
    St().log.QSONr = MaxQSOs + 1;  // 9000 QSOs logged
    const auto before = St().calls.WorkedCallCount;
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("JA1ABC", "25"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Log Full");
    EXPECT_EQ(St().log.QSONr, MaxQSOs + 1);
    EXPECT_EQ(St().calls.WorkedCallCount, before);
    EXPECT_EQ(St().score.TotalMults, 0);
    EXPECT_EQ(FileSize(), 26);
}

// A closed log (the post-contest pass closes it: no log open, the tallies reset) takes nothing, whatever
// reaches the commit: a call with its serial, a call too long for the field (no question about cutting
// it), Enter in the exchange field, an empty call (no F1), a frequency. Its file keeps every byte and its
// first QSO stays in memory as it was.
TEST_F(CommitFixture, WithNoLogOpenNothingIsLoggedAskedOrSent) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("DL1ABC", "14"));
    ProgramState& st = St();
    const std::string closed = ReadFileBytes(LogPath());
    st.log.LogState = NoLog;
    ResetLogState(st, nullptr);
    struct Typed {
        const char* call;
        const char* exchange;
        Int16 index;
    };
    for (const Typed& t : {Typed{"W1AW44", "", 0}, Typed{"DL1ABCDEFGHIJ", "", 0}, Typed{"W1AW", "5", 1},
                           Typed{"", "", 0}, Typed{"14025", "", 0}}) {
        EXPECT_FALSE(Enter(t.call, t.exchange, t.index)) << t.call;
    }
    EXPECT_EQ(ReadFileBytes(LogPath()), closed);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_TRUE(station.calls.empty());
    EXPECT_EQ(st.log.QSONr, 1);
    EXPECT_EQ(st.log.Log60[1].Call.Trimmed(), "DL1ABC");
    EXPECT_EQ(st.score.QSOPoints, 0);
    EXPECT_EQ(st.score.TotalMults, 0);
    EXPECT_EQ(st.calls.WorkedCallCount, 0);
}

// --- The call and its lists ---

TEST_F(CommitFixture, DotsQuestionMarksCWOpenCallsAndPortableCalls) {
    NewLog({CWOpen, true});
    ASSERT_TRUE(Enter("K1.A?BC", "1 BOB"));
    EXPECT_EQ(FileRecord(1).Call, "K1ABC");
    EXPECT_EQ(St().calls.CallText[1], "K1ABC");
    EXPECT_EQ(St().calls.WorkedCalls[1], "K1ABC03");
    // Past the old bound of 1000 calls the list keeps growing and every call still counts.
    St().calls.CWOCallCount = 1000;
    St().calls.CWOCalls.resize(1001);
    ASSERT_TRUE(Enter("K2ABC", "2 JIM"));
    EXPECT_EQ(St().calls.CWOCallCount, 1001);
    EXPECT_EQ(St().score.TotalMults, 1001);
    ASSERT_TRUE(Enter("K2ABC", "3 JIM"));  // a dupe, and no new call
    EXPECT_EQ(St().calls.CWOCallCount, 1001);

    ASSERT_TRUE(Enter("DL/K1XYZ", "4 AL"));
    ASSERT_TRUE(Enter("K1XYZ/P", "5 AL"));
    ASSERT_TRUE(Enter("OE1A/W1AB", "6 AL"));
    ASSERT_TRUE(Enter("DL/K1XYZ", "7 AL"));  // known: no second entry
    ASSERT_EQ(St().calls.PortableCallCount, 3);
    EXPECT_EQ(St().calls.PortableCalls(1, 2), "K1XYZ");
    EXPECT_EQ(St().calls.PortableCalls(2, 2), "K1XYZ");
    EXPECT_EQ(St().calls.PortableCalls(3, 2), "OE1A");
}

TEST_F(CommitFixture, ANewRecordStartsBlankAfterTheDupeBanner) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    St().log.Log60[1].Name = "LEFTOVER";  // what the banner copies into the work record
    St().log.Log60[1].Reserved = "JUNKJUNKJUNK";
    ASSERT_TRUE(Enter("JA1ABC", "25"));  // a dupe: the banner shows QSO 1 first
    EXPECT_TRUE(view.dupeBanner.has_value());
    EXPECT_EQ(RawRecord(2).substr(26, 10), std::string(10, ' '));
    EXPECT_EQ(RawRecord(2).substr(48, 12), std::string(12, ' '));
}

TEST_F(CommitFixture, InsertHasShownTheBannerAlready) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    St().entry.InsertHandled = true;
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    EXPECT_TRUE(St().calls.DupeFound);
    EXPECT_FALSE(view.dupeBanner.has_value());
    EXPECT_EQ(RawRecord(2).substr(25, 1), "0");
}

TEST_F(CommitFixture, TimeCorrectionMovesTheDate) {
    NewLog({CQWW, true, false, false, false, "EU"});
    St().settings.IsGMTFlag = "False";
    St().settings.TimeCorrection = "5";
    f.fake.clock.now = LocalDateTime{2026, 12, 31, 21, 30, 0};
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    EXPECT_EQ(FileRecord(1).QSOTime, 230);
    EXPECT_EQ(FileRecord(1).QSODate, GetGMTDate(f.fake.clock.now, 1));
    St().settings.TimeCorrection = "-8";
    f.fake.clock.now = LocalDateTime{2027, 1, 1, 5, 10, 0};
    ASSERT_TRUE(Enter("JA2ABC", "25"));
    EXPECT_EQ(FileRecord(2).QSOTime, 2110);
    EXPECT_EQ(FileRecord(2).QSODate, GetGMTDate(f.fake.clock.now, -1));
}

// Corrections of any size move the hour into 0..23 and the date by the whole days that took, across
// midnight, a month's end and a year's end.
TEST_F(CommitFixture, TimeCorrectionsOfAnySizeGiveAnHourOfTheDayAndTheMatchingDate) {
    struct Case {
        const char* correction;
        LocalDateTime clock;
        Int16 time;
        CivilDate date;
    };
    const LocalDateTime yearEnd{2026, 12, 31, 23, 40, 0}, monthStart{2027, 3, 1, 0, 20, 0};
    const Case cases[] = {
        {"0", yearEnd, 2340, {2026, 12, 31}},   {"1", yearEnd, 40, {2027, 1, 1}},
        {"-1", yearEnd, 2240, {2026, 12, 31}},  {"23", yearEnd, 2240, {2027, 1, 1}},
        {"-23", yearEnd, 40, {2026, 12, 31}},   {"24", yearEnd, 2340, {2027, 1, 1}},
        {"-24", yearEnd, 2340, {2026, 12, 30}}, {"30", yearEnd, 540, {2027, 1, 2}},
        {"-30", yearEnd, 1740, {2026, 12, 30}}, {"49", yearEnd, 40, {2027, 1, 3}},
        {"0", monthStart, 20, {2027, 3, 1}},    {"1", monthStart, 120, {2027, 3, 1}},
        {"-1", monthStart, 2320, {2027, 2, 28}}, {"23", monthStart, 2320, {2027, 3, 1}},
        {"-23", monthStart, 120, {2027, 2, 28}}, {"24", monthStart, 20, {2027, 3, 2}},
        {"-24", monthStart, 20, {2027, 2, 28}},  {"30", monthStart, 620, {2027, 3, 2}},
        {"-30", monthStart, 1820, {2027, 2, 27}}, {"49", monthStart, 120, {2027, 3, 3}},
    };
    NewLog({CQWW, true, false, false, false, "EU"});
    St().settings.IsGMTFlag = "False";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.correction) + " at " + std::to_string(c.clock.day) + "." +
                     std::to_string(c.clock.month) + ". " + std::to_string(c.clock.hour));
        St().settings.TimeCorrection = c.correction;
        f.fake.clock.now = c.clock;
        ASSERT_TRUE(Enter("JA" + std::to_string(++n) + "AB", "25"));
        EXPECT_EQ(FileRecord(n).QSOTime, c.time);
        EXPECT_EQ(FileRecord(n).QSODate, EncodeDateCode(c.date));
    }
}

TEST_F(CommitFixture, FrequencyOutsideHFOrWithoutCATIsZero) {
    NewLog({CQWW, true, false, false, false, "EU"});
    St().radio.Radio1BandFreq[3] = 50100;
    ASSERT_TRUE(Enter("JA1ABC", "25"));
    EXPECT_EQ(RawRecord(1).substr(36, 10), "0         ");
    St().radio.RadioActive[1] = false;
    St().radio.Radio1BandFreq[3] = 14025;
    St().radio.LogRadio = 2;
    ASSERT_TRUE(Enter("JA2ABC", "25"));
    EXPECT_EQ(RawRecord(2).substr(36, 12), "0         2 ");
}

// --- After the QSO ---

TEST_F(CommitFixture, HomeContestSlashRepeatsTheStationAndSendsNothing) {
    NewLog({ZOB, true, false, true});
    St().keyer.LastMsgHadCall = true;
    St().settings.LogandSendF5Enabled = true;
    ASSERT_TRUE(Enter("K1ABC", "123 ALDN/"));
    EXPECT_EQ(RawRecord(1).substr(25, 1), "0");
    EXPECT_EQ(view.text[0], "K1ABC");
    EXPECT_EQ(view.text[1], "123");
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Exchange, 3, 0}));
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_TRUE(station.calls.empty());
}

TEST_F(CommitFixture, LogAndSendByTheRatio) {
    NewLog({CQWW, true, false, false, false, "EU"});
    St().keyer.LastMsgHadCall = true;
    St().settings.LogandSendF5Enabled = true;
    St().settings.LogandSendF6Enabled = true;
    St().entry.F5F6Ratio = 3;
    St().entry.F5F6Count = 1;
    const char* calls[] = {"JA1AA", "JA1AB", "JA1AC", "JA1AD"};
    for (const char* c : calls) ASSERT_TRUE(Enter(c, "25"));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"F6", "F6", "F5", "F6"}));
    station.calls.clear();
    ASSERT_TRUE(Enter("JA1AE", "25", 0, 1));  // Shift
    ASSERT_TRUE(Enter("JA1AF", "25", 0, 2));  // Ctrl
    EXPECT_TRUE(station.calls.empty());
    ASSERT_TRUE(Enter("JA1AG", "25", 0, 4));  // Alt still sends
    EXPECT_EQ(station.calls, (std::vector<std::string>{"F6"}));
    station.calls.clear();
    St().entry.ApostropheLogging = true;  // the quote key: always F6, count untouched
    const Int16 count = St().entry.F5F6Count;
    ASSERT_TRUE(Enter("JA1AH", "25"));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"F6"}));
    EXPECT_EQ(St().entry.F5F6Count, count);
    St().entry.ApostropheLogging = false;
    St().keyer.LastMsgHadCall = false;
    station.calls.clear();
    ASSERT_TRUE(Enter("JA1AI", "25"));
    EXPECT_TRUE(station.calls.empty());
}

TEST_F(CommitFixture, RatioTwoFromProgramStart) {
    NewLog({CQWW, true, false, false, false, "EU"});
    St().keyer.LastMsgHadCall = true;
    St().settings.LogandSendF5Enabled = true;
    St().entry.F5F6Ratio = 2;
    St().entry.F5F6Count = 0;
    ASSERT_TRUE(Enter("JA1AA", "25"));
    ASSERT_TRUE(Enter("JA1AB", "25"));
    EXPECT_EQ(station.calls, (std::vector<std::string>{"F6", "F5"}));
}

TEST_F(CommitFixture, DisplaysAfterAQSO) {
    NewLog({WPX, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1ABC", "5"));
    EXPECT_EQ(views.calls, (std::vector<std::string>{"PrefixMax 1", "PrefixPage 1", "LogEnd 1",
                                                     "ClearPartial if shown"}));
    EXPECT_FALSE(f.logForm.model.lblDupe.visible);
    EXPECT_TRUE(f.logForm.model.lblCallsign.visible);
    EXPECT_FALSE(f.logForm.model.NeedPfxLabel.visible);
    EXPECT_EQ(view.lastQSOLine.substr(0, 6), "Last: ");
    EXPECT_EQ(f.fake.prompt.shown.size(), 0u);

    NewLog({ZOB, true, false, true});
    views.calls.clear();
    for (int i = 0; i < 9; ++i) St().ref.ZOBMults(i + 1, 1) = "C" + std::to_string(i + 1);
    // The grid of eight: 8 ends the first line, 9 begins the second.
    ASSERT_TRUE(Enter("K1ABC", "1 C1"));
    ASSERT_TRUE(Enter("K2ABC", "2 C8"));
    ASSERT_TRUE(Enter("K3ABC", "3 C9"));
    ASSERT_TRUE(Enter("K4ABC", "4 C9"));  // worked already: no cell
    EXPECT_EQ(views.cells, (std::vector<MultCell>{{0, 0, "$C1    ", false},
                                                  {7 * 6 * 120, 0, "$C8    ", false},
                                                  {0, 195, "$C9    ", false}}));
}

// --- The write ---

TEST_F(CommitFixture, AFailedWriteIsReportedKeptAndWrittenInOrderLater) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ASSERT_TRUE(Enter("JA1AA", "25"));
    const std::string saved = ReadFileBytes(LogPath());
    std::filesystem::remove(LogPath());  // the stick is pulled

    f.fake.prompt.Answer(MsgResult::Retry);
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("JA1AB", "25"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 3u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_NE(f.fake.prompt.shown[0].text.find("No such file"), std::string::npos);
    EXPECT_EQ(f.fake.prompt.shown[2].title, "QSO Not Written");
    EXPECT_NE(f.fake.prompt.shown[2].text.find("QSO 2 is not in the log file yet"), std::string::npos);
    EXPECT_EQ(St().log.QSONr, 3);
    EXPECT_EQ(St().log.FirstUnwrittenQSO, 2);
    EXPECT_EQ(UnwrittenQSOCount(St()), 1);

    // Still failing: the later QSO waits behind it, nothing is written out of order.
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("JA1AC", "25"));
    EXPECT_NE(f.fake.prompt.shown.back().text.find("QSOs 2 to 3 are"), std::string::npos);

    WriteFileBytes(LogPath(), saved);  // the stick is back
    f.fake.prompt.shown.clear();
    ASSERT_TRUE(Enter("JA1AD", "25"));
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(St().log.FirstUnwrittenQSO, 0);
    EXPECT_EQ(FileSize(), 5 * 60);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(FileRecord(n), St().log.Log60[n]) << n;
}

TEST_F(CommitFixture, ExitGivesAnUnwrittenQSOItsLastChance) {
    NewLog({CQWW, true, false, false, false, "EU"});
    const std::string saved = ReadFileBytes(LogPath());
    std::filesystem::remove(LogPath());
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("JA1AA", "25"));

    // Still failing: the operator may stay. The file error, then only what leaving would do: no word of
    // a next QSO that leaving the log would never bring.
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::No);
    mnuFileExit_Click(f.app);
    EXPECT_TRUE(f.logForm.model.ExitCancelled);
    EXPECT_FALSE(f.fake.end.ended);
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "File or Disk Error");
    EXPECT_EQ(f.fake.prompt.shown[1].text,
              "1 QSO is still not in the log file and will be lost.  Leave the log anyway?");

    // A new log would drop it the same way: the operator may stay.
    f.fake.prompt.Answer(MsgResult::Yes);  // a new log in place of the open one
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::No);
    mnuFileNewLog_Click(f.app);
    EXPECT_EQ(St().log.QSONr, 2);
    EXPECT_EQ(UnwrittenQSOCount(St()), 1);
    EXPECT_EQ(f.contestDialog.shown, 0);

    // And so would the post-contest pass of any log: the operator stays before a log is chosen.
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::No);
    int passes = 0;
    mnuFilePostContest_Click(f.app, false, [&] { ++passes; });
    EXPECT_TRUE(f.fake.prompt.fileDialogs.empty());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(St().log.LogState, LogInNamedFile);
    EXPECT_EQ(UnwrittenQSOCount(St()), 1);

    // The file is back: the QSO is written and the exit goes on.
    WriteFileBytes(LogPath(), saved);
    f.fake.prompt.Answer(MsgResult::Yes);
    EXPECT_THROW(mnuFileExit_Click(f.app), ProgramEndRequested);
    EXPECT_EQ(FileRecord(1).Call, "JA1AA");
    EXPECT_EQ(UnwrittenQSOCount(St()), 0);
}

TEST_F(CommitFixture, SaveAsTakesAnUnwrittenQSOFromMemory) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ProgramState& st = St();
    const std::string working = f.WorkingFile();
    ASSERT_TRUE(CreateLog(working, LogHeader::FromRecord(st.log.CurLogHeader)));
    st.log.LogFilePath = working;
    st.log.LogState = LogInWorkingFile;
    ASSERT_TRUE(Enter("JA1AA", "25"));
    // The working file is gone: the next QSO cannot be written.
    std::filesystem::remove(working);
    f.fake.prompt.Answer(MsgResult::Cancel);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("JA1AB", "25"));
    ASSERT_EQ(UnwrittenQSOCount(st), 1);

    const std::string saved = f.dir.Path().string() + "/SAVED.ZOB";
    f.fake.prompt.AnswerFile(saved);
    ASSERT_TRUE(mnuFileSave_Click(f.app));
    EXPECT_EQ(st.log.LogFilePath, saved);
    EXPECT_EQ(UnwrittenQSOCount(st), 0);
    const std::string bytes = ReadFileBytes(saved);
    ASSERT_EQ(bytes.size(), 3u * 60);
    const LogEntry60 second =
        DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 120, RecordForm::Full60);
    EXPECT_EQ(second, st.log.Log60[2]);
}

// --- A log of an older record form ---

TEST_F(CommitFixture, A26ByteLogIsRewrittenBeforeItsFirstNewQSO) {
    NewLog({CQWW, true, false, false, false, "EU"});
    ProgramState& st = St();
    LogHeader header = LogHeader::FromRecord(st.log.CurLogHeader);
    header.FormatFlag = 0;
    std::vector<LogEntry60> old(2);
    old[0].Call = "DL1AA";
    old[0].BandModeIndex = 3;
    old[0].QSOTime = 1200;
    old[0].MyNr = 1;
    old[0].Mult = "DL";
    old[0].Points = "1";
    old[1] = old[0];
    old[1].Call = "DL1AB";
    old[1].MyNr = 2;
    ASSERT_TRUE(WriteLog(LogPath(), header, RecordForm::Short26, old));
    const std::string original = ReadFileBytes(LogPath());
    ASSERT_EQ(original.size(), 78u);
    st.log.CurLogHeader = header.ToRecord();
    st.log.NewFormat = false;
    for (int i = 0; i < 2; ++i) {
        const LogEntry60& q = old[static_cast<std::size_t>(i)];
        st.log.Log26[i + 1] = q;  // as the loader holds a 26-byte log, with its dupe keys
        st.calls.CallSum[i + 1] = CallCodeSum(q.Call.RTrimmed());
        st.calls.CallText[i + 1] = q.Call.RTrimmed();
    }
    st.log.QSONr = 3;

    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(Enter("DL1AB", "14"));  // the dupe check sees the converted log
    EXPECT_TRUE(st.calls.DupeFound);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Log Record Form");
    const std::string kept = f.dir.Path().string() + "/TEST-26.ZOB";
    EXPECT_NE(f.fake.prompt.shown[0].text.find(kept), std::string::npos);
    EXPECT_EQ(ReadFileBytes(kept), original);

    EXPECT_EQ(FileSize(), 4 * 60);
    LogHeader now;
    ASSERT_TRUE(ReadLogHeader(LogPath(), now));
    EXPECT_EQ(now.FormatFlag, 1);
    EXPECT_EQ(LogRecordForm(now), RecordForm::Full60);
    EXPECT_EQ(FileRecord(1).Call, "DL1AA");
    EXPECT_EQ(FileRecord(2).Call, "DL1AB");
    EXPECT_EQ(FileRecord(3).Call, "DL1AB");
    EXPECT_EQ(FileRecord(3).Points, "0");
    EXPECT_EQ(st.log.Log60[2].Call, "DL1AB");
    EXPECT_TRUE(st.log.NewFormat);

    // The next QSO needs no rewrite.
    ASSERT_TRUE(Enter("JA1ABD", "25"));
    EXPECT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(FileSize(), 5 * 60);
}

TEST_F(CommitFixture, ARewriteThatFailsRefusesTheQSOAndChangesNothing) {
    NewLog({Sprint, true});
    ProgramState& st = St();
    LogHeader header = LogHeader::FromRecord(st.log.CurLogHeader);
    header.FormatFlag = 0;
    st.log.CurLogHeader = header.ToRecord();
    st.log.NewFormat = false;
    std::filesystem::remove(LogPath());  // cannot be read, so cannot be kept
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("K1ABC", "123 BOB OH"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Log Record Form");
    EXPECT_EQ(st.log.QSONr, 1);
    EXPECT_EQ(st.score.TotalMults, 0);
    EXPECT_EQ(st.calls.WorkedCallCount, 0);
    EXPECT_FALSE(st.log.NewFormat);
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

}  // namespace zob::test
