// The key map of the entry box: each row of the table with its shift state compared exactly, the
// remapped keys, the character handler, the call memory and the moves between the fields.
#include <functional>

#include "EntryBoxFixture.h"

namespace zob::test {
namespace {

constexpr int kCW = 3;      // 20 m CW
constexpr int kPhone = 11;  // 20 m phone

struct KeyRow {
    const char* why;
    int key;
    int shift;
    int band;
    std::function<void(ProgramState&)> setup;
    Lines actions;    // what the station and the windows were asked, in order
    int received;     // the key the field receives
};

class KeyMap : public EntryBoxFixture {};

TEST_F(KeyMap, EveryRowOfTheTable) {
    auto cwOn = [](ProgramState& s) { s.settings.CWActivated = true; };
    const std::vector<KeyRow> rows = {
        {"F1 on phone sends, the field gets the neutral key", vk::F1, 0, kPhone, {}, {"SendFunctionKeyMessage(112,0)"}, vk::Neutral},
        {"Shift+F1 sends on the other radio", vk::F1, shift::Shift, kPhone, {}, {"SendFunctionKeyMessage(112,1)"}, vk::Neutral},
        {"Ctrl+F1 is an ordinary message", vk::F1, shift::Ctrl, kCW, cwOn, {"SendFunctionKeyMessage(112,0)"}, vk::Neutral},
        {"Ctrl+Shift+F12 is not a two-radio message", vk::F12, 3, kCW, cwOn, {"SendFunctionKeyMessage(123,0)"}, vk::Neutral},
        {"F3 on CW with CW sending off sends nothing", vk::F1 + 2, 0, kCW, {}, {}, vk::Neutral},
        {"F3 on CW through a Winkeyer that is not open sends nothing and says so", vk::F1 + 2, 0, kCW,
         [](ProgramState& s) { s.settings.CWActivated = s.settings.CWSendbyWinkey = true; }, {}, vk::Neutral},
        {"F3 through an open Winkeyer", vk::F1 + 2, 0, kCW,
         [](ProgramState& s) {
             s.settings.CWActivated = s.settings.CWSendbyWinkey = true;
             s.keyer.WinkeyPortOpen = true;
         },
         {"SendFunctionKeyMessage(114,0)"}, vk::Neutral},
        {"F8 on phone does nothing", vk::F8, 0, kPhone, {}, {}, vk::F8},
        {"F9 selects the other radio", vk::F9, 0, kCW, {}, {"SelectRadio(0,F)"}, vk::F9},
        {"Shift+F9 selects too", vk::F9, shift::Shift, kCW, {}, {"SelectRadio(0,F)"}, vk::F9},
        {"Ctrl+F9 swaps the frequencies", vk::F9, shift::Ctrl, kCW, {}, {"SwapRadioFrequencies"}, vk::F9},
        {"Alt+F9 swaps the frequencies", vk::F9, shift::Alt, kCW, {}, {"SwapRadioFrequencies"}, vk::F9},
        {"Ctrl+W with the Winkeyer closed does nothing", 'W', shift::Ctrl, kCW, {}, {}, vk::Swallowed},
        {"Alt+W steps the Winkeyer's speed source", 'W', shift::Alt, kCW,
         [](ProgramState& s) {
             s.keyer.WinkeyPortOpen = true;
             s.keyer.WinkeySpeedMode = 3;
         },
         {"WinkeySpeedSource"}, vk::Swallowed},
        {"Page Up is faster by the increment", vk::PageUp, 0, kCW,
         [](ProgramState& s) { s.settings.CWSpeedIncrement = "2"; }, {"ChangeCWSpeed(2)"}, vk::PageUp},
        {"Page Down with Ctrl is slower", vk::PageDown, shift::Ctrl, kCW,
         [](ProgramState& s) { s.settings.CWSpeedIncrement = "3"; }, {"ChangeCWSpeed(-3)"}, vk::PageDown},
        {"Page Up while CW is sent does nothing", vk::PageUp, 0, kCW,
         [](ProgramState& s) { s.keyer.SendingCW = true; }, {}, vk::PageUp},
        {"Ctrl+Shift+Up matches no row", vk::Up, 3, kCW, {}, {}, vk::Up},
        {"Shift+Down matches no row", vk::Down, shift::Shift, kCW, {}, {}, vk::Down},
        {"Tab does nothing", vk::Tab, 0, kCW, {}, {}, vk::Swallowed},
        {"Enter commits with its field and shift", vk::Enter, shift::Shift, kCW, {}, {"CommitEntry(0,1)"}, vk::Swallowed},
        {"the quote key does nothing unless it logs", vk::Quote, 0, kCW, {}, {}, vk::Quote},
        {"the quote key logs like Enter", vk::Quote, 0, kCW,
         [](ProgramState& s) { s.settings.LogandSendF6Enabled = true; }, {"CommitEntry(0,0)"}, vk::Swallowed},
        {"Up mapped as F9 selects the other radio", vk::Up, 0, kCW,
         [](ProgramState& s) {
             s.settings.Key2IsMapped = true;
             s.settings.Key2Mapping = "uparrow";
         },
         {"SelectRadio(0,F)"}, vk::F9},
        {"Up mapped through All acts as Insert", vk::Up, 0, kCW,
         [](ProgramState& s) {
             s.settings.Key1IsMapped = true;
             s.settings.Key1Mapping = "All";
             s.settings.CWMacros(CQWW, 10) = "TU 5NN";
         },
         {"SendCWMessage(TU 5NN)"}, vk::Swallowed},
        {"an unmapped key passes", 191, 0, kCW, {}, {}, 191},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(r.why);
        EntryBoxRig b;
        b.st->radio.CurBand = static_cast<Int16>(r.band);
        b.Type("K1ABC");
        if (r.setup) r.setup(*b.st);
        const bool saysSo = std::string_view(r.why).ends_with("says so");
        if (saysSo) b.prompt.Answer(MsgResult::OK);
        EXPECT_EQ(b.Key(r.key, r.shift), r.received);
        EXPECT_EQ(b.actions, r.actions);
        EXPECT_EQ(b.prompt.shown.size(), saysSo ? 1u : 0u);
    }
}

TEST_F(KeyMap, F5ResetsTheLogAndSendCountOnlyOnCW) {
    st->entry.F5F6Count = 3;
    st->radio.CurBand = kPhone;
    Key(vk::F5);
    EXPECT_EQ(st->entry.F5F6Count, 3);
    st->radio.CurBand = kCW;
    st->settings.CWActivated = true;
    Key(vk::F6);
    EXPECT_EQ(st->entry.F5F6Count, 1);
}

TEST_F(KeyMap, F8SendsTheCallFieldAndAsksForABandChange) {
    st->settings.CWActivated = true;
    Type(" Q40 ");
    Key(vk::F8);
    Type("Q30");
    Key(vk::F8);
    Type("Q160");
    Key(vk::F8);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(NW 40?)", "SendCWMessage(Q30)", "SendCWMessage(NW 160?)"}));
}

// ARRL DX: the US/VE map is the DX side's window. From W/VE the window keeps its country lines when
// F9 selects a radio or a radio reports another band; from the DX side the map follows the band.
TEST_F(KeyMap, TheARRLMapFollowsTheBandOnTheDXSideOnly) {
    struct RadioViewRecorder : RadioView {
        void ShowFreqLabel(int, const std::string&, bool) override {}
        void ShowQSONrLabel() override {}
        void ShowSendingRow(bool) override {}
        void ActivateWindow() override { ++activations; }
        void ShowCallHintsForBand() override {}
        int activations = 0;
    };
    Contest(ARRLDX);
    for (bool wve : {true, false}) {
        SCOPED_TRACE(wve ? "W/VE" : "DX");
        st->contest.ARRLSideWVE = wve;
        actions.clear();
        view.activations = 0;
        RadioViewRecorder radioView;
        st->radio.CurBand = 3;
        Key(vk::F9);
        RadioBandUpdate(*st, radioView, views, 1, 4, 7025);  // the logging radio now on 40 m
        ShowBandChange(*st, radioView, views, 3525, 4);      // a QSY that changed the band
        if (wve) {
            EXPECT_EQ(actions, (Lines{"SelectRadio(0,F)"}));
            EXPECT_EQ(view.activations, 0);
            EXPECT_EQ(radioView.activations, 0);
        } else {
            EXPECT_EQ(actions, (Lines{"SelectRadio(0,F)", "ShowARRLMults(3)", "ShowARRLMults(4)", "ShowARRLMults(4)"}));
            EXPECT_EQ(view.activations, 1);
            EXPECT_EQ(radioView.activations, 2);
        }
    }
}

TEST_F(KeyMap, F10SwitchesTheLoggingRadioAndItsBand) {
    st->radio.Radio2Band = 12;
    st->log.QSONr = 7;
    Contest(NAQP);
    EXPECT_EQ(Key(vk::F10), vk::Neutral);
    EXPECT_EQ(st->radio.LogRadio, 2);
    EXPECT_EQ(st->radio.CurBand, 12);
    EXPECT_EQ(st->radio.Radio1Band, kCW);
    EXPECT_EQ(form.ActiveLogLabel.caption, "Log R2");
    EXPECT_EQ(form.ActiveLogLabel.foreColor, 0xFF0000);
    EXPECT_EQ(form.QSONrLabel.caption, "QSO Nr  7    (40m SSB)");
    EXPECT_EQ(actions, (Lines{"ShowNAQPMap(12)"}));
    // The other radio on phone: the entry shows the voice keyer's row.
    EXPECT_TRUE(form.CheckCall.visible);
    EXPECT_FALSE(form.ScrollCWPC.visible);
    Key(vk::F10, shift::Alt);
    EXPECT_EQ(st->radio.LogRadio, 1);
    EXPECT_EQ(st->radio.CurBand, kCW);
    EXPECT_EQ(form.ActiveLogLabel.caption, "Log R1");
    EXPECT_EQ(form.QSONrLabel.foreColor, 0x0000FF);
    EXPECT_EQ(form.QSONrLabel.caption, "QSO Nr  7    (20m CW)");
    EXPECT_FALSE(form.CheckCall.visible);
    EXPECT_TRUE(form.ScrollCWPC.visible);
}

TEST_F(KeyMap, CtrlROnlyTogglesAutomaticRITClearing) {
    Key('R', shift::Ctrl);
    EXPECT_TRUE(st->keyer.AutoClearRIT);
    Key('R', shift::Alt);  // a letter for the live hints
    Key('R', 3);
    EXPECT_TRUE(st->keyer.AutoClearRIT);
    Key('R', shift::Ctrl);
    EXPECT_FALSE(st->keyer.AutoClearRIT);
}

TEST_F(KeyMap, CtrlZClearsTheEntryAndItsHints) {
    Type("K1ABC", "14");
    form.lblDupe.visible = true;
    form.lblCallsign.visible = form.lblExchange.visible = false;
    form.NeedPfxLabel.visible = form.LblWpxCountry.visible = form.Modelabel.visible = true;
    form.CallMatchLabel1.visible = true;
    view.focus = EntryField::Exchange;
    EXPECT_EQ(Key('Z', shift::Ctrl, EntryField::Exchange), vk::Swallowed);
    EXPECT_EQ(view.text[0], "");
    EXPECT_EQ(view.text[1], "");
    EXPECT_FALSE(form.lblDupe.visible);
    EXPECT_TRUE(form.lblCallsign.visible && form.lblExchange.visible);
    EXPECT_FALSE(form.NeedPfxLabel.visible || form.NeedPfxLabel.enabled);
    EXPECT_FALSE(form.LblWpxCountry.visible || form.Modelabel.visible || form.CallMatchLabel1.visible);
    EXPECT_EQ(view.focus, EntryField::Call);
    // CQ WW: the country window keeps only its header.
    EXPECT_EQ(actions, (Lines{"ClearPartialMatches", "ClearMultWindow", "ShowMultHeader"}));

    actions.clear();
    Type("K1ABC", "14");
    Key('X', 3);  // Ctrl+Shift+X is a letter, not the clearing
    EXPECT_EQ(view.text[0], "K1ABC");
    Key('X', shift::Alt);
    EXPECT_EQ(view.text[0], "");
}

// A red call is the dupe sign of the call in the field. Each way of emptying the entry box by key
// takes it away with the call; the next call is black unless its own check finds it a dupe.
TEST_F(KeyMap, EmptyingTheEntryLeavesTheNextCallItsOwnDupeColour) {
    Log("K1ABC", kCW);
    auto enterExchange = [&](const char* call) {
        view.FocusField(EntryField::Call);
        Type(call);
        Key(vk::Space, 0, EntryField::Call, ' ');  // to the exchange field: the call is checked
        ASSERT_EQ(view.focus, EntryField::Exchange);
    };
    struct Way {
        const char* what;
        int key;
        int shift;
    };
    for (const Way w : {Way{"Ctrl+Z", 'Z', shift::Ctrl}, Way{"Alt+X", 'X', shift::Alt}, Way{"Ctrl+M", 'M', shift::Ctrl}}) {
        SCOPED_TRACE(w.what);
        enterExchange("K1ABC");
        ASSERT_EQ(form.InData[0].foreColor, 0xFF0000);
        Key(w.key, w.shift, EntryField::Exchange);
        EXPECT_EQ(view.text[0], "");
        EXPECT_EQ(form.InData[0].foreColor, 0x000000);
        EXPECT_FALSE(st->calls.DupeFound);
        enterExchange("W1AW");
        EXPECT_EQ(form.InData[0].foreColor, 0x000000);
        enterExchange("K1ABC");
        EXPECT_EQ(form.InData[0].foreColor, 0xFF0000);
        Key('Z', shift::Ctrl, EntryField::Exchange);
    }
}

TEST_F(KeyMap, TheCharacterHandler) {
    Contest(Sprint);
    // Lower case becomes upper case; quotes never reach a field.
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, 'k'), 'K');
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, '"'), 0);
    EXPECT_EQ(InData_KeyPress(box, EntryField::Exchange, '\''), 0);
    // A blank: swallowed in the call field, kept in a Sprint exchange, never typed in WPX.
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, ' '), 0);
    EXPECT_EQ(InData_KeyPress(box, EntryField::Exchange, ' '), ' ');
    Contest(WPX);
    EXPECT_EQ(InData_KeyPress(box, EntryField::Exchange, ' '), 0);
    // "]" with no mapping disappears and does nothing else.
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, ']'), 0);
    EXPECT_TRUE(actions.empty());
}

TEST_F(KeyMap, PlusAndMinusStepTheCWSpeedOrTheVoiceSet) {
    st->settings.CWSpeedIncrement = "2";
    st->keyer.CWSpeed = 28;
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, '+'), 0);
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, '!'), 0);
    EXPECT_EQ(InData_KeyPress(box, EntryField::Call, '-'), 0);
    EXPECT_EQ(actions, (Lines{"ChangeCWSpeed(2)", "ChangeCWSpeed(-2)", "ChangeCWSpeed(-2)"}));
    EXPECT_EQ(form.lblSpeedCW.caption, "26");

    st->radio.CurBand = kPhone;
    st->settings.DVKCallExchMode = DVKAlwaysFast;
    st->settings.DVKFastModeEnabled = st->settings.DVKMixedModeEnabled = true;
    InData_KeyPress(box, EntryField::Call, '+');  // normal is off: fast -> mixed
    EXPECT_EQ(st->settings.DVKCallExchMode, DVKMixedMode);
    EXPECT_EQ(form.DVKSpeedLabel.caption, "Mixed");
    InData_KeyPress(box, EntryField::Call, '-');
    EXPECT_EQ(st->settings.DVKCallExchMode, DVKAlwaysFast);
    st->settings.DVKMixedModeEnabled = false;  // no other set: nothing changes
    InData_KeyPress(box, EntryField::Call, '+');
    EXPECT_EQ(st->settings.DVKCallExchMode, DVKAlwaysFast);
}

TEST_F(KeyMap, RightBracketMappedToInsertChecksTheCallFromTheExchangeField) {
    st->settings.Key1IsMapped = true;
    st->settings.Key1Mapping = "rightbracket";
    st->settings.CWMacros(CQWW, 11) = "TU";
    Log("K1ABC", kCW);
    Type("K1ABC", "5");
    view.focus = EntryField::Exchange;
    EXPECT_EQ(InData_KeyPress(box, EntryField::Exchange, ']'), 0);
    EXPECT_TRUE(st->entry.InsertHandled);
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_EQ(form.InData[0].foreColor, 0xFF0000);
    EXPECT_TRUE(form.lblDupe.visible);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(TU)"}));
}

TEST_F(KeyMap, SpaceMovesBetweenTheFields) {
    Contest(WPX);
    Key(vk::Space, 0, EntryField::Call, ' ');
    EXPECT_EQ(view.focus, EntryField::Exchange);
    Key(vk::Space, 0, EntryField::Exchange, ' ');
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(view.text[0] + view.text[1], "");
    Contest(Sprint);
    Key(vk::Space, 0, EntryField::Call, ' ');
    EXPECT_EQ(view.focus, EntryField::Exchange);
    Key(vk::Space, 0, EntryField::Exchange, ' ');  // the blank is part of a Sprint exchange
    EXPECT_EQ(view.focus, EntryField::Exchange);
    EXPECT_EQ(view.text[1], " ");
}

// A paste goes in as typing would put it, field by field: a blank in the call field moves on to the
// exchange field (and, where the exchange has no blanks, back again), and a character whose key acts
// is dropped without acting.
TEST(KeyMapPaste, APasteGoesInAsTypingWouldFieldByField) {
    const EntryField call = EntryField::Call, exchange = EntryField::Exchange;
    const struct {
        const char* why;
        Int16 contest;
        EntryField into;
        std::string pasted;
        const char* callField;
        const char* exchangeField;
    } rows[] = {
        {"a blank moves on to the exchange", ZOB, call, "K3PASTE QW7B3 XY", "K3PASTE", "QW7B3 XY"},
        {"lower case; a tab and a line break part words", ZOB, call, "k3abc\t5\ncnta", "K3ABC", "5 CNTA"},
        {"blanks and line breaks around the text", ZOB, call, "  w1aw \r\n", "W1AW", ""},
        {"keys that act are no characters", ZOB, call, "W1\"A'W+-!]\\", "W1AW", ""},
        {"into the exchange", ZOB, exchange, "5 cnta", "", "5 CNTA"},
        {"an exchange without blanks sends the rest back", WPX, call, "pa3abc 5nn 12", "PA3ABC12", "5NN"},
        {"a call with its serial", WPX, call, "pa3abc12", "PA3ABC12", ""},
    };
    for (const auto& r : rows) {
        EntryBoxRig rig;
        rig.Contest(r.contest);
        rig.st->settings.CWSpeedIncrement = "2";
        rig.view.focus = r.into;
        InData_Paste(rig.box, r.into, r.pasted, [&](EntryField f, char ch) {
            const int i = f == EntryField::Call ? 0 : 1;
            rig.view.text[i].insert(static_cast<std::size_t>(rig.view.caret[i]), 1, ch);
            ++rig.view.caret[i];
        });
        EXPECT_EQ(rig.view.text[0], r.callField) << r.why;
        EXPECT_EQ(rig.view.text[1], r.exchangeField) << r.why;
        for (const std::string& a : rig.actions)
            for (const char* acting :
                 {"CommitEntry", "ChangeCWSpeed", "SendFunctionKeyMessage", "SendCWMessage"})
                EXPECT_NE(a.rfind(acting, 0), 0u) << r.why << ": " << a;
    }
}

TEST_F(KeyMap, TheCallMemoryRecallsWholeCallsWithTheCaretAtTheEnd) {
    for (const char* call : {"DL1ABC", "VE3/K1ABCD", "W1AW"}) {
        Type(call, "599");
        EXPECT_EQ(Key('M', shift::Ctrl), vk::Swallowed);
        EXPECT_EQ(view.text[0] + view.text[1], "");
    }
    Type("   ");
    Key('M', shift::Alt);  // an empty call is not memorised
    EXPECT_EQ(st->entry.CallHistory[1].RTrimmed(), "W1AW");

    // Right after start the position is 0: Alt+Up recalls slot 1, then slot 5 (still blank).
    EXPECT_EQ(Key(vk::Up, shift::Alt), vk::Swallowed);
    EXPECT_EQ(view.text[0], "W1AW");
    Key(vk::Up, shift::Alt);
    EXPECT_EQ(view.text[0], "");
    Key(vk::Up, shift::Alt);
    Key(vk::Up, shift::Alt);
    Key(vk::Up, shift::Alt);  // slot 2
    EXPECT_EQ(view.text[0], "VE3/K1ABCD");
    // The tenth character stays: the whole call, the caret after it.
    EXPECT_EQ(view.caret[0], 10);
    Key(vk::Down, shift::Alt);
    EXPECT_EQ(view.text[0], "DL1ABC");
    Key(vk::Left, shift::Alt);
    EXPECT_EQ(view.text[0], "W1AW");
    EXPECT_EQ(st->entry.CallHistoryPos, 1);
    Key(vk::Down, shift::Ctrl | shift::Alt);  // a combination recalls nothing
    EXPECT_EQ(view.text[0], "W1AW");
}

TEST_F(KeyMap, ACallLongerThanTheMemoryKeepsItsFirstTenCharacters) {
    Type("VP2E/K1ABCD");
    Key('M', shift::Ctrl);
    Key(vk::Right, shift::Alt);
    EXPECT_EQ(view.text[0], "VP2E/K1ABC");
}

TEST_F(KeyMap, CtrlArrowsStepBandAndModeThenRecheckTheCall) {
    Log("K1ABC", 4);  // 40 m CW
    Type("K1ABC");
    Key(vk::Down, shift::Ctrl);
    EXPECT_EQ(st->radio.CurBand, 23);  // 30 m CW, the next lower band
    EXPECT_FALSE(st->calls.DupeFound);
    Key(vk::Down, shift::Ctrl);
    EXPECT_EQ(st->radio.CurBand, 4);
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_EQ(form.InData[0].foreColor, 0xFF0000);
    Key(vk::Right, shift::Ctrl);
    EXPECT_EQ(st->radio.CurBand, 12);
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_EQ(form.InData[0].foreColor, 0x000000);
}

TEST_F(KeyMap, EnteringTheExchangeFieldChecksThenPrefills) {
    Contest(Sprint);
    Log("K1ABC", kCW, "MA", 0, "BOB");
    Type("K1ABC");
    Key(vk::Space, 0, EntryField::Call, ' ');
    EXPECT_EQ(view.text[1], " BOB MA");
    EXPECT_TRUE(st->calls.PrevWkdFound);

    // An exchange that begins with a digit is left alone, but the check still runs.
    view.FocusField(EntryField::Call);
    Type("K1ABC", "12 BOB");
    st->calls.PrevWkdFound = false;
    view.FocusField(EntryField::Exchange);
    EXPECT_TRUE(st->calls.PrevWkdFound);
    EXPECT_EQ(view.text[1], "12 BOB");

    // The focus leaving the call field hides the call-match lines.
    form.CallMatchLabel1.visible = true;
    InData_LostFocus(box, EntryField::Call);
    EXPECT_FALSE(form.CallMatchLabel1.visible);
}

// Esc with nothing being sent empties both fields, puts the call field back in black and the call
// field's focus; the country window is cleared to its header only where the contest shows the call's
// country there: in ARRL DX that is the W/VE side, and a station outside W/VE keeps its multiplier
// window as it is.
TEST(EscKey, WithNothingSentClearsTheEntryAndTheCallColour) {
    struct Case {
        const char* what;
        Int16 contest;
        bool wveSide;
        Lines actions;
    };
    const Lines cleared = {"CancelButtonClick", "ClearPartialMatches"};
    const Lines countryHeader = {"CancelButtonClick", "ClearPartialMatches", "ClearMultWindow", "ShowMultHeader"};
    const std::vector<Case> cases = {
        {"CQ WW", CQWW, false, countryHeader},
        {"ARRL DX on the W/VE side", ARRLDX, true, countryHeader},
        {"ARRL DX from outside W/VE", ARRLDX, false, cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryBoxRig r;
        r.Contest(c.contest);
        r.st->contest.ARRLSideWVE = c.wveSide;
        r.station.sending = false;
        r.Type("K1ABC", "14");
        r.view.SetCallFieldColour(kCallColourDupe);
        r.view.focus = EntryField::Exchange;
        CancelButton_Click(r.box);
        EXPECT_EQ(r.view.text[0], "");
        EXPECT_EQ(r.view.text[1], "");
        EXPECT_EQ(r.form.InData[0].foreColor, 0x000000);
        EXPECT_EQ(r.view.focus, EntryField::Call);
        EXPECT_EQ(r.actions, c.actions);
    }
}

// Esc while a message is being sent stops it and keeps the entry; the call field goes back to black.
TEST(EscKey, WhileSendingStopsTheMessageAndKeepsTheEntry) {
    EntryBoxRig r;
    r.Type("K1ABC", "14");
    r.view.SetCallFieldColour(kCallColourDupe);
    CancelButton_Click(r.box);
    EXPECT_EQ(r.view.text[0], "K1ABC");
    EXPECT_EQ(r.view.text[1], "14");
    EXPECT_EQ(r.form.InData[0].foreColor, 0x000000);
    EXPECT_EQ(r.actions, Lines{"CancelButtonClick"});
}

// With no log open (after the post-contest pass, or File/Open and File/New before their log is loaded)
// the fields are hidden, and whatever key still reaches them does nothing: no commit, no message, no
// character, no pre-fill from the closed log's QSOs.
TEST(NoLogOpen, NoKeyCharacterOrFocusActs) {
    struct Key {
        const char* what;
        int key, shift;
        char ch;
    };
    const Key keys[] = {
        {"Enter", vk::Enter, 0, 0},          {"the quote key that logs", vk::Quote, 0, '\''},
        {"F1", vk::F1, 0, 0},                {"Insert", vk::Insert, 0, 0},
        {"Ctrl+Z", 'Z', shift::Ctrl, 0},     {"a letter", 'W', 0, 'w'},
        {"a digit", '4', 0, '4'},            {"Page Up", vk::PageUp, 0, 0},
        {"plus", 187, 0, '+'},               {"F10", vk::F10, 0, 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        EntryBoxRig r;
        r.st->log.LogState = NoLog;
        r.st->settings.CWActivated = true;
        r.st->settings.LogandSendF6Enabled = true;
        r.Type("G4ABC", "15");
        for (EntryField field : {EntryField::Call, EntryField::Exchange}) {
            EXPECT_EQ(InData_KeyDown(r.box, field, k.key, k.shift), vk::Swallowed);
            if (k.ch) {
                EXPECT_EQ(InData_KeyPress(r.box, field, k.ch), 0);
            }
        }
        EXPECT_EQ(r.view.text[0], "G4ABC");
        EXPECT_EQ(r.view.text[1], "15");
        EXPECT_EQ(r.actions, Lines{});
        EXPECT_EQ(r.st->radio.LogRadio, 1);
    }
    // The exchange field taking the focus pre-fills nothing from the closed log's QSO with the station.
    EntryBoxRig r;
    r.Contest(Sprint);
    r.Log("K1ABC", kCW, "MA", 0, "BOB");
    r.st->log.LogState = NoLog;
    r.Type("K1ABC");
    r.view.FocusField(EntryField::Exchange);
    EXPECT_EQ(r.view.text[1], "");
    EXPECT_FALSE(r.st->calls.PrevWkdFound);
}

// Another log opened or made: the call and exchange left in the box, its red, the dupe banner, the
// hints, the partial check's matches and the check's findings for that call are all gone, while the
// country window painted for the new log is left alone.
TEST(AnotherLog, EmptiesTheEntryBoxAndForgetsTheLastChecks) {
    EntryBoxRig r;
    r.Log("G4ABC", kCW);
    r.Type("G4ABC", "15 15");
    r.view.SetCallFieldColour(kCallColourDupe);
    r.view.ShowDupeBanner("DUPE");
    r.form.NeedPfxLabel.visible = r.form.Modelabel.visible = r.form.CallMatchLabel1.visible = true;
    r.st->calls.CurCall = "G4ABC";
    r.st->calls.DupeFound = r.st->calls.PrevWkdFound = true;
    r.st->entry.ExchangeError = true;
    r.st->entry.CheckedFor = {"G4ABC", 2, kCW};
    EmptyEntryBoxForAnotherLog(r.box);
    EXPECT_EQ(r.view.text[0], "");
    EXPECT_EQ(r.view.text[1], "");
    EXPECT_EQ(r.form.InData[0].foreColor, 0x000000);
    EXPECT_FALSE(r.form.lblDupe.visible);
    EXPECT_EQ(r.form.lblDupe.caption, "");
    EXPECT_FALSE(r.form.NeedPfxLabel.visible || r.form.Modelabel.visible || r.form.CallMatchLabel1.visible);
    EXPECT_EQ(r.st->calls.CurCall, "");
    EXPECT_FALSE(r.st->calls.DupeFound || r.st->calls.PrevWkdFound || r.st->entry.ExchangeError);
    EXPECT_EQ(r.st->entry.CheckedFor, EntryState::DupecheckSubject{});
    EXPECT_EQ(r.actions, Lines{"ClearPartialMatches"});
}

}  // namespace
}  // namespace zob::test
