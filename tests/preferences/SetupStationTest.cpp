// The station tabs of the preferences dialog: CW, PTT, voice keyer, radios and the Winkeyer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "preferences/SetupModel.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakeDeviceProbe.h"
#include "support/FakePlatform.h"

namespace zob::test {
namespace {

// A loaded dialog for the station tabs, with hooks that note down each call instead of touching a
// device. The hooks capture this, so services made here must not outlive the fixture.
struct Station {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    // Kept as a reference, so the profile passed in has to outlive the fixture.
    const BuildProfile& build;
    std::unique_ptr<SetupModel> m;
    ScriptedPrompt prompt;
    int saves = 0, winkeyUploads = 0, winkeyCloses = 0;
    // The two poll intervals of each call, radio 1 first.
    std::vector<std::pair<Int16, Int16>> polls;
    std::vector<std::pair<bool, bool>> voiceBoxes;
    // The radio number and the type entry with which the rig details form was opened.
    std::vector<std::pair<int, int>> rigForms;
    std::vector<std::string> links;  // "stop|start <radio> <type> <port> <baud>" as the link hook saw the settings

    // The defaults are written first, then set may override them, and the model is loaded last
    // from the result. Tests that need no special state leave set empty, and it is then skipped.
    explicit Station(const std::function<void(ProgramState&)>& set = {}, const BuildProfile& b = BuildProfile::Current())
        : build(b) {
        s->settings.BackUpDrive = "[none]";
        s->settings.Radio1ComPollInterval = 1000;
        s->settings.Radio2ComPollInterval = 1000;
        // 200 ms is a value that Load accepts. One out of range, such as 49, would be corrected in
        // the settings and blur what a test looks at.
        s->settings.RadioSwapDelayMsec = 200;
        if (set) set(*s);
        m = std::make_unique<SetupModel>(build);
        // Load gets the state itself and may correct it. A weight of 5, for example, is 3.0 in the
        // keyer as soon as Load returns, before any OK.
        m->Load(*s);
    }
    // Each call builds a new set of hooks, but they all write to the same members. What Details
    // does and what a later OK does therefore end up in one record.
    SetupServices Services() {
        return SetupServices([this] { ++saves; }, [](const std::string&) { return true; }, [this] { ++winkeyCloses; },
                             SetupStationHooks([this] { ++winkeyUploads; },
                                               [this](Int16 a, Int16 b) { polls.emplace_back(a, b); },
                                               [this](bool c, bool e) { voiceBoxes.emplace_back(c, e); },
                                               [this](int r, int t) {
                                                   rigForms.emplace_back(r, t);
                                                   // This check runs while the form is open: the button
                                                   // of radio 1 reads "Pushed" during its own form and
                                                   // has to stay "Details" during the form of radio 2.
                                                   EXPECT_EQ(m->Ctl("ButtonR1Details").caption,
                                                             r == 1 ? "Pushed" : "Details");
                                               },
                                               [this](int r, bool start) {
                                                   // What the link is stopped or started on.
                                                   const SettingsData& set = s->settings;
                                                   // The text is put together at the moment of the
                                                   // call. Had OK stored the new settings too early, a
                                                   // stop would show the new type or port instead of
                                                   // those the link ran on.
                                                   links.push_back(std::string(start ? "start " : "stop ") +
                                                                   std::to_string(r) + " " + set.Radio[r].Name + " " +
                                                                   (r == 1 ? set.Radio1ComPort : set.Radio2ComPort) +
                                                                   " " + std::to_string(set.Radio[r].BaudRate));
                                               }));
    }
    bool OK() { return m->OK(*s, prompt, Services()); }
    const SetupControl& C(const char* k) const { return m->Ctl(k); }
    // Gives the chosen entry, or the typed text in parentheses when none is chosen. A poll of 750,
    // which the list does not offer, therefore reads "(750)" and cannot pass for an entry.
    std::string Shown(const char* k) const {
        const SetupControl& c = m->Ctl(k);
        return c.listIndex >= 0 ? c.items[static_cast<std::size_t>(c.listIndex)] : "(" + c.text + ")";
    }
};

TEST(SetupStationLoad, ListsAndBarsShowWhatIsStoredOrTheirFallback) {
    // check gets the whole fixture, not just the model, because some cases look at values that
    // Load corrected in the state.
    struct Case {
        const char* what;
        std::function<void(ProgramState&)> set;
        std::function<void(const Station&)> check;
    };
    const std::vector<Case> cases = {
        {"Com1 and COM01 are no entries", [](auto& s) { s.settings.CWComport = "Com1"; s.settings.PTTComPort = "COM01"; },
         [](auto& t) { EXPECT_EQ(t.Shown("ComboCWPort"), "[none]"); EXPECT_EQ(t.Shown("ComboPTTPort"), "[none]"); }},
        {"weight 5 becomes 3.0 at once", [](auto& s) { s.settings.WeightText = "5"; },
         [](auto& t) {
             // 5 is out of range and is replaced in the keyer during the load. The bar counts in
             // hundredths, so the replacement 3.0 stands at 300.
             EXPECT_FLOAT_EQ(t.s->keyer.Weight, 3.0f);
             EXPECT_EQ(t.C("WeightScroll").value, 300);
             EXPECT_EQ(t.C("Weightlabel").caption, "3.");
         }},
        {"weight 2 stays at the drawn 200", [](auto& s) { s.settings.WeightText = "2"; },
         [](auto& t) { EXPECT_EQ(t.C("WeightScroll").value, 200); EXPECT_EQ(t.C("Weightlabel").caption, "2."); }},
        {"weight 4.5", [](auto& s) { s.settings.WeightText = "4.5"; },
         [](auto& t) { EXPECT_EQ(t.C("WeightScroll").value, 450); }},
        {"speaker wins over the Winkeyer",
         [](auto& s) { s.settings.CWSpeakerEnabled = true; s.settings.CWSendbyWinkey = true; },
         [](auto& t) { EXPECT_EQ(t.m->ChosenOption("OptionCWTo"), 1); }},
        {"CW off with the port output: the port list stays usable",
         [](auto& s) { s.settings.CWActivated = false; },
         [](auto& t) {
             // With CW off the choice of output is greyed, but the port list that belongs to the
             // chosen output remains enabled.
             EXPECT_TRUE(t.C("ComboCWPort").enabled);
             EXPECT_FALSE(t.C("OptionCWTo(0)").enabled);
         }},
        {"repeat 1200 shows 1500", [](auto& s) { s.settings.RepeatIntervalSSB = 1200; s.settings.RepeatIntervalCW = 3000; },
         [](auto& t) { EXPECT_EQ(t.Shown("ComboRepeatSSB"), "1500"); EXPECT_EQ(t.Shown("ComboRepeatCW"), "3000"); }},
        {"two-radio CQs 5 and 250", [](auto& s) { s.settings.DualCQsPlayNumber = 5; s.settings.DualCQsRepeatInterval = 250; },
         [](auto& t) { EXPECT_EQ(t.Shown("ComboCQsNumber"), "4"); EXPECT_EQ(t.Shown("ComboCQsInterval"), "200"); }},
        // The recordings are read from the program folder's voice/ while no folder is set; the folder of
        // the last file dialog is no place they are read from.
        {"empty WAV folder shows the program's voice folder",
         [](auto& s) { s.settings.OpenFilePath = "/logs"; s.log.AppDir = "/home/op/zobwin/"; },
         [](auto& t) { EXPECT_EQ(t.C("TextDVKCallFolder").text, "/home/op/zobwin/voice"); }},
        {"a WAV folder set is shown as set",
         [](auto& s) { s.settings.OpenFilePath = "/logs"; s.settings.AudioPath = "/voice/k1"; },
         [](auto& t) { EXPECT_EQ(t.C("TextDVKCallFolder").text, "/voice/k1"); }},
        {"delays 3 and 0", [](auto& s) { s.settings.Radio1Delay = 3; },
         [](auto& t) {
             // Load shows a delay without the leading blank that a step of the spinner writes. It
             // also sets LastR1Delay, so the next step counts from the stored 3.
             EXPECT_EQ(t.C("LabelR1Delay").caption, "3");
             EXPECT_EQ(t.C("LabelR2Delay").caption, "0");
             EXPECT_EQ(t.m->LastR1Delay, 3);
             EXPECT_FALSE(t.m->SkipDelayChange);
         }},
        {"CW PTT by rig control",
         [](auto& s) { s.settings.CWPTTActivated = true; s.settings.PTTByRigControl = true; },
         [](auto& t) {
             // When the rig keys PTT, the port and its label are greyed, but the delays stay
             // usable. The two keyer boxes still follow their own mode: CW PTT is on here and SSB
             // PTT is not.
             EXPECT_FALSE(t.C("ComboPTTPort").enabled);
             EXPECT_FALSE(t.C("Label8").enabled);
             EXPECT_TRUE(t.C("CheckPTTByRigControl").enabled);
             EXPECT_TRUE(t.C("ScrollR1Delay").enabled);
             EXPECT_TRUE(t.C("CheckCWPTTbyWinkey").enabled);
             EXPECT_FALSE(t.C("CheckSSBPTTbyWinkey").enabled);
         }},
        {"no PTT greys the whole group",
         [](auto&) {},
         [](auto& t) {
             EXPECT_FALSE(t.C("ComboPTTPort").enabled);
             // In this build the rig-control box is greyed along with the group; in the older
             // build it stays usable.
             EXPECT_FALSE(t.C("CheckPTTByRigControl").enabled);
             EXPECT_FALSE(t.C("ScrollR2Delay").enabled);
         }},
        {"radio types: trailing blanks match, a lower-case k does not",
         [](auto& s) { s.settings.Radio[1].Name = "Elecraft K3   "; s.settings.Radio[2].Name = "Elecraft k3"; },
         [](auto& t) { EXPECT_EQ(t.Shown("ComboR1Name"), "Elecraft K3"); EXPECT_EQ(t.Shown("ComboR2Name"), "[none]"); }},
        {"Com17 and poll 750", [](auto& s) { s.settings.Radio2ComPort = "Com17"; s.settings.Radio1ComPollInterval = 750; },
         [](auto& t) { EXPECT_EQ(t.Shown("ComboR2Port"), "[none]"); EXPECT_EQ(t.Shown("ComboR1Poll"), "(750)"); }},
        {"swap delay 49 becomes 200 at once", [](auto& s) { s.settings.RadioSwapDelayMsec = 49; },
         [](auto& t) {
             // The correction goes into the settings during the load, so it holds even if the
             // dialog is then cancelled.
             EXPECT_EQ(t.s->settings.RadioSwapDelayMsec, 200);
             EXPECT_EQ(t.C("LabelSwapDelay").caption, "Swap Delay (ms):  200");
         }},
        {"swap delay 500 stays", [](auto& s) { s.settings.RadioSwapDelayMsec = 500; },
         [](auto& t) { EXPECT_EQ(t.C("HScrollSwapDelay").value, 500); }},
        {"Winkeyer values out of range",
         [](auto& s) {
             // These are set together, and each one has to find its own fallback without
             // disturbing the others.
             s.settings.WinkeySidetoneFrequency = 600;
             s.settings.WinkeySidetoneOnOff = 5;
             s.settings.WinkeyPotSpeedMin = 28;
             s.settings.WinkeyPotSpeedMax = 28;
             s.settings.WinkeyDashDotRatio = "4.5";
             s.settings.WinkeyWeighting = -31;
             s.settings.WinkeyKeyComp = 50;
         },
         [](auto& t) {
             // 600 is not an entry of the list, which then shows 571. The other fallbacks are
             // sidetone choice 2, speeds 25 and 35, ratio 3.0 and weighting 0. The key
             // compensation of 50 is accepted and shown unchanged.
             EXPECT_EQ(t.Shown("ComboSidetone"), "571");
             EXPECT_EQ(t.m->ChosenOption("OptionSidetone"), 2);
             // A minimum equal to the maximum leaves no range for the speed pot, so both ends are
             // replaced, not just one.
             EXPECT_EQ(t.C("LblWKShowMin").caption, "25");
             EXPECT_EQ(t.C("LblWKShowMax").caption, "35");
             EXPECT_EQ(t.C("lblWKShowDashDotRatio").caption, "3.0");
             EXPECT_EQ(t.C("lblWKShowWeighting").caption, "0");
             EXPECT_EQ(t.C("lblWKShowKeyComp").caption, "50");
         }},
        {"ratio 2 shows 2.0", [](auto& s) { s.settings.WinkeyDashDotRatio = "2"; },
         [](auto& t) { EXPECT_EQ(t.C("lblWKShowDashDotRatio").caption, "2.0"); }},
        {"output 0 after a start is output 2", [](auto& s) { s.keyer.WinkeyOutputPort = 0; },
         [](auto& t) { EXPECT_EQ(t.m->ChosenOption("OptionWKPort"), 1); }},
        {"output 1", [](auto& s) { s.keyer.WinkeyOutputPort = 1; },
         [](auto& t) { EXPECT_EQ(t.m->ChosenOption("OptionWKPort"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station t(c.set);
        c.check(t);
    }
}

TEST(SetupStationLoad, TheOlderBuildOffersCom1ToCom8) {
    // The names of this build have no leading zero: "Com01" matches no entry and falls back to
    // "[none]", while "Com3" is found.
    Station t([](auto& s) { s.settings.CWComport = "Com01"; s.settings.WinkeyComPort = "Com3"; }, BuildProfile::Older());
    EXPECT_EQ(t.C("ComboCWPort").items.size(), 16u);
    // Nine entries are "[none]" and Com1 to Com8.
    EXPECT_EQ(t.C("ComboWinkeyPort").items.size(), 9u);
    EXPECT_EQ(t.Shown("ComboCWPort"), "[none]");
    EXPECT_EQ(t.Shown("ComboWinkeyPort"), "Com3");
    EXPECT_TRUE(t.C("CheckPTTByRigControl").enabled);  // never greyed there
}

TEST(SetupStationOK, PortWarningsComeInOrderAndCancelTakesNothing) {
    // Puts CW, PTT and SO2R on one port with SO2R and CW PTT switched on, so that each pair of
    // them gives a warning. The call is set too, as a mark to show whether OK stored anything.
    auto shared = [](ProgramState& s) {
        s.settings.CWComport = "Com03";
        s.settings.PTTComPort = "Com03";
        s.settings.F9Comport = "Com03";
        s.settings.F9Activated = true;
        s.settings.CWPTTActivated = true;
        s.settings.YourCall = "W1AW";
    };
    Station t(shared);
    // An edit with nothing wrong in it. It must be lost when a port warning further on is
    // cancelled.
    t.m->SetText("CallBox", "K1ABC");
    t.prompt.Answer(MsgResult::OK);      // a: CW and PTT
    t.prompt.Answer(MsgResult::Cancel);  // b: CW and SO2R
    EXPECT_FALSE(t.OK());
    // Cancel at the second warning ends OK, so the third one does not appear.
    ASSERT_EQ(t.prompt.shown.size(), 2u);
    EXPECT_EQ(t.prompt.shown[0].text,
              "You have selected the same port for CW Sending and PTT.  If you use both features, this could cause a "
              "conflict.  Press OK to continue or Cancel return to Setup.");
    // rfind with position 0 can match only at the start of the text, and a result of 0 therefore
    // means that the text begins with this sentence.
    EXPECT_EQ(t.prompt.shown[1].text.rfind("You have selected the same port for CW Sending and SO2R control.", 0), 0u);
    EXPECT_EQ(t.s->settings.YourCall, "W1AW");
    EXPECT_EQ(t.saves, 0);

    Station all(shared);
    for (int i = 0; i < 3; ++i) all.prompt.Answer(MsgResult::OK);  // a, b, c (SSB PTT is off: no d)
    EXPECT_TRUE(all.OK());
    EXPECT_EQ(all.prompt.shown.size(), 3u);

    // CW and SO2R share Com02 here, but a port counts for SO2R only while F9Activated is set.
    Station none([](auto& s) { s.settings.F9Activated = false; s.settings.CWComport = "Com02"; s.settings.F9Comport = "Com02"; });
    EXPECT_TRUE(none.OK());  // F9 off: no SO2R warning
    EXPECT_TRUE(none.prompt.shown.empty());
}

TEST(SetupStationOK, DTRConflictAndTypedNumbers) {
    // Makes a state setter that puts two active radios on Com04 with the given DTR functions. The
    // inner lambda captures by value because dtr1 and dtr2 are gone when it runs.
    auto sameport = [](int dtr1, int dtr2) {
        return [=](ProgramState& s) {
            s.settings.Radio1ComPort = s.settings.Radio2ComPort = "Com04";
            s.settings.Radio1ComActivated = s.settings.Radio2ComActivated = true;
            s.settings.UseDTRtoKey[1] = static_cast<Int16>(dtr1);
            s.settings.UseDTRtoKey[2] = static_cast<Int16>(dtr2);
        };
    };
    // One port has one DTR line, so functions 1 and 2 on it exclude each other.
    Station conflict(sameport(1, 2));
    conflict.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(conflict.OK());
    ASSERT_FALSE(conflict.prompt.shown.empty());
    EXPECT_NE(conflict.prompt.shown[0].text.find("DTR functions for each radio.  This can't work."), std::string::npos);
    // Both radios may share the line with the same function, and a 0 for one of them does not
    // conflict with the 2 of the other.
    for (auto pass : {sameport(1, 1), sameport(0, 2)}) {
        Station t(pass);
        EXPECT_TRUE(t.OK());
    }

    // Typed numbers give their leading numbers, to the nearest integer; a poll interval out of
    // 200..10000 ms becomes 1000.
    struct Typed {
        // control and text are what is typed where, stored reads the setting concerned after OK,
        // and expected is the number it must then hold.
        const char* control;
        const char* text;
        std::function<Int16(const ProgramState&)> stored;
        Int16 expected;
    };
    // Turns a pointer to a settings field into a function that reads this field, so one table can
    // cover several settings. The pointer is copied into the inner lambda, which outlives the
    // call.
    auto setting = [](Int16 SettingsData::*field) {
        return [field](const ProgramState& s) { return s.settings.*field; };
    };
    // 10000 is the last poll interval that is kept and 10001 the first that is replaced. "750 ms"
    // gives 750, because reading stops at the first character that does not belong to the number.
    // "fast" has no number and ends at 1000. The tie 2500.5 comes to 2500, not 2501.
    for (const Typed& c : std::vector<Typed>{
             {"ComboR1Poll", "150", setting(&SettingsData::Radio1ComPollInterval), 1000},
             {"ComboR1Poll", "10000", setting(&SettingsData::Radio1ComPollInterval), 10000},
             {"ComboR1Poll", "10001", setting(&SettingsData::Radio1ComPollInterval), 1000},
             {"ComboR2Poll", " 2500 ", setting(&SettingsData::Radio2ComPollInterval), 2500},
             {"ComboR2Poll", "750 ms", setting(&SettingsData::Radio2ComPollInterval), 750},
             {"ComboR2Poll", "fast", setting(&SettingsData::Radio2ComPollInterval), 1000},
             {"ComboRepeatCW", "2000 ms", setting(&SettingsData::RepeatIntervalCW), 2000},
             {"ComboRepeatSSB", "2500.5", setting(&SettingsData::RepeatIntervalSSB), 2500},
             {"ComboRepeatSSB", "0", setting(&SettingsData::RepeatIntervalSSB), 0},
             {"ComboCQsNumber", "6 CQs", setting(&SettingsData::DualCQsPlayNumber), 6},
             {"ComboCQsInterval", "300x", setting(&SettingsData::DualCQsRepeatInterval), 300}}) {
        SCOPED_TRACE(std::string(c.control) + " " + c.text);
        Station t;
        t.m->TypeInCombo(c.control, c.text);
        ASSERT_TRUE(t.OK());
        EXPECT_EQ(c.stored(*t.s), c.expected);
        // A poll interval that was replaced is still saved. The correction raises no refusal,
        // unlike the values tested further down.
        EXPECT_EQ(t.saves, 1);
    }
    // 99999 is also beyond an Int16, so its range has to be judged before it is narrowed to the
    // type of the setting.
    Station poll;
    poll.m->TypeInCombo("ComboR2Poll", "99999");
    ASSERT_TRUE(poll.OK());
    // The hook gets both intervals in one call: 1000 for radio 1 from the fixture, and the
    // corrected 1000 for radio 2, not the typed number.
    EXPECT_EQ(poll.polls, (std::vector<std::pair<Int16, Int16>>{{1000, 1000}}));

    // A pause or count below zero or beyond what the setting holds is refused and nothing is saved.
    for (auto [control, text] : std::vector<std::pair<const char*, const char*>>{
             {"ComboRepeatCW", "-5"}, {"ComboCQsInterval", "70000"}, {"ComboCQsNumber", "-2"}}) {
        SCOPED_TRACE(std::string(control) + " " + text);
        Station t;
        t.m->TypeInCombo(control, text);
        // The refusal shows a message box, and this is the answer to it.
        t.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(t.OK());
        EXPECT_EQ(t.saves, 0);
    }
    // The wording is compared for one control. Its upper limit, 32767, is the largest value an
    // Int16 can hold.
    Station refused;
    refused.m->TypeInCombo("ComboRepeatCW", "-5");
    refused.prompt.Answer(MsgResult::OK);
    refused.OK();
    ASSERT_EQ(refused.prompt.shown.size(), 1u);
    EXPECT_EQ(refused.prompt.shown[0].text, "The CW repeat interval must be a number from 0 to 32767 ms.");
}

TEST(SetupStationOK, RadiosWinkeyerAndVoiceBoxesTakeEffect) {
    // Radio 1 has no type but keeps an address, and entry 3 of RadioUserSettings holds the serial
    // settings for the type that radio 2 is about to get. The Winkeyer port is open, so OK has a
    // device to send its parameters to.
    Station t([](ProgramState& s) {
        s.settings.Radio[1].Address = "5C";
        s.settings.RadioUserSettings[3].BaudRate = 9600;
        s.settings.RadioUserSettings[3].Address = "64";
        s.keyer.WinkeyPortOpen = true;
        s.settings.CWPTTActivated = true;
        s.settings.CWPTTByWinkey = true;
        s.settings.WinkeySidetoneOnOff = 1;
        s.settings.DVKSendCallEnabled = true;
    });
    // Entry 0 is "[none]", so an index in this list equals the type's entry in RadioUserSettings,
    // here 3.
    t.m->SelectItem("ComboR2Name", 3);  // "Icom 756 Pro-A"
    t.m->ChooseOption("OptionWKPort", 0);
    // Details goes by what the list shows now, before any OK. That is why radio 2 already opens
    // the form for type 3 although its new type is not yet stored.
    t.m->Details(1, t.Services());      // radio 1 is "[none]": nothing
    t.m->Details(2, t.Services());
    ASSERT_TRUE(t.OK());
    EXPECT_EQ(t.rigForms, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(t.s->settings.Radio[1].Name, "[none]");
    EXPECT_EQ(t.s->settings.Radio[1].Address, "5C");  // "[none]" keeps the serial fields
    EXPECT_EQ(t.s->settings.Radio[2].Name, "Icom 756 Pro-A");
    // The 9600 baud and the address 64 were set for the type, and OK copies them to the radio that
    // now uses it.
    EXPECT_EQ(t.s->settings.Radio[2].BaudRate, 9600);
    EXPECT_EQ(t.s->settings.Radio[2].Address, "64");
    // The buttons count from 0 and the outputs from 1, so button 0 is output 1.
    EXPECT_EQ(t.s->keyer.WinkeyOutputPort, 1);
    // The terms are separate bits, so none can carry into another and the sum is 7.
    EXPECT_EQ(t.s->keyer.WinkeyPinConfig, 1 + 4 + 2);
    EXPECT_EQ(t.winkeyUploads, 1);
    EXPECT_EQ(t.voiceBoxes, (std::vector<std::pair<bool, bool>>{{true, false}}));

    Station closed;
    ASSERT_TRUE(closed.OK());
    EXPECT_EQ(closed.winkeyUploads, 0);  // parameters reach a closed Winkeyer when it opens
    // The pin configuration is worked out although the port is closed, ready for when it opens.
    EXPECT_EQ(closed.s->keyer.WinkeyPinConfig, 8);

    // The Winkeyer is active with its port open. Choosing the speaker as CW output then has to
    // shut it down during OK.
    Station older([](ProgramState& s) { s.keyer.WinkeyPortOpen = true; s.settings.WinkeyActivated = true; },
                  BuildProfile::Older());
    older.m->ChooseOption("OptionCWTo", 1);
    ASSERT_TRUE(older.OK());
    EXPECT_EQ(older.winkeyCloses, 1);  // the link is closed, not only marked closed
    EXPECT_FALSE(older.s->keyer.WinkeyPortOpen);
    EXPECT_FALSE(older.s->settings.WinkeyActivated);
}

// The list index of an item shown by a list.
int ItemOf(const SetupModel& m, const char* list, const std::string& text) {
    // A text that is not in the list gives the number of items, one past the last valid index, so
    // callers have to pass an entry that exists.
    const std::vector<std::string>& items = m.Ctl(list).items;
    return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
}

// The entry of RadioUserSettings that holds a radio type's serial settings.
int TypeEntry(const std::string& type) {
    // The entries of RadioUserSettings count from 1, hence the added 1. A name that is not in
    // RadioTypeNames gives its size plus one, which has to be ruled out before it is used as an
    // index.
    return static_cast<int>(std::find(RadioTypeNames.begin(), RadioTypeNames.end(), type) - RadioTypeNames.begin()) + 1;
}

// OK with a running radio whose type, serial settings or port changed: the link is stopped on what it
// ran with and started again on the new settings, once they hold. A radio not running, or a change of
// its poll period alone, is left alone; two Icoms sharing one port go together.
TEST(SetupStationOK, ARunningRadioWhoseTypeOrPortChangedIsStartedAgainOnTheNew) {
    // Makes a change that selects an entry by its text. Both pointers are captured as they are,
    // which works because the callers pass string literals.
    const auto pick = [](const char* list, const char* item) {
        return [list, item](Station& t) { t.m->SelectItem(list, ItemOf(*t.m, list, item)); };
    };
    // running sets whether radio 1 has a live link; icoms puts an Icom on each radio, with one
    // port shared between them. An empty links list means that no link may be touched.
    struct Case {
        const char* name;
        bool running, icoms;
        std::function<void(Station&)> change;
        std::vector<std::string> links;  // "stop|start <radio> <type> <port> <baud>"
    } cases[] = {
        {"type", true, false, pick("ComboR1Name", "Elecraft K3"),
         {"stop 1 Yaesu FT-1000 Com03 4800", "start 1 Elecraft K3 Com03 19200"}},
        {"port", true, false, pick("ComboR1Port", "Com05"),
         {"stop 1 Yaesu FT-1000 Com03 4800", "start 1 Yaesu FT-1000 Com05 4800"}},
        {"type and port", true, false,
         [&pick](Station& t) {
             // Both changes are made before a single OK, and they must lead to one stop and one
             // start, not a pair for each.
             pick("ComboR1Name", "Elecraft K3")(t);
             pick("ComboR1Port", "Com05")(t);
         },
         {"stop 1 Yaesu FT-1000 Com03 4800", "start 1 Elecraft K3 Com05 19200"}},
        // The type's serial settings changed in its details dialog, type and port as they were.
        {"serial settings alone", true, false,
         [](Station& t) { t.s->settings.RadioUserSettings[TypeEntry("Yaesu FT-1000")].BaudRate = 9600; },
         {"stop 1 Yaesu FT-1000 Com03 4800", "start 1 Yaesu FT-1000 Com03 9600"}},
        {"not running", false, false, pick("ComboR1Name", "Elecraft K3"), {}},
        {"poll period alone", true, false, [](Station& t) { t.m->SelectItem("ComboR1Poll", 0); }, {}},
        {"two Icoms on one port", true, true, pick("ComboR1Name", "Elecraft K3"),
         {"stop 1 Icom Generic-A Com03 4800", "stop 2 Icom Generic-B Com03 4800", "start 1 Elecraft K3 Com03 19200",
          "start 2 Icom Generic-B Com03 4800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station t([&c](ProgramState& s) {
            // All types get 4800 baud except the K3, so the speed in a recorded link tells whose
            // serial settings were in force: 4800 before the change to a K3 and 19200 after it.
            for (int type = 1; type <= RadioTypeCount; ++type) s.settings.RadioUserSettings[type].BaudRate = 4800;
            s.settings.RadioUserSettings[TypeEntry("Elecraft K3")].BaudRate = 19200;
            // Each radio runs on its type's serial settings, as a start gives them.
            const auto use = [&s](int r, const std::string& type) {
                // The bounds check keeps "[none]" from reading past the type entries. The name is
                // set after the copy, because assigning the whole entry would overwrite it.
                if (TypeEntry(type) <= RadioTypeCount) s.settings.Radio[r] = s.settings.RadioUserSettings[TypeEntry(type)];
                s.settings.Radio[r].Name = type;
            };
            use(1, c.icoms ? "Icom Generic-A" : "Yaesu FT-1000");
            use(2, c.icoms ? "Icom Generic-B" : "[none]");
            s.settings.Radio1ComPort = "Com03";
            s.settings.Radio2ComPort = c.icoms ? "Com03" : "[none]";
            s.radio.RadioActive[1] = c.running;
            s.radio.RadioActive[2] = c.icoms;
            // The flag must agree with the ports above: it is set just when both radios are on
            // Com03.
            s.radio.Radio1SharesPort = c.icoms;
        });
        c.change(t);
        ASSERT_TRUE(t.OK());
        // Comparing the vectors also compares the order. For the shared port both stops have to
        // come before the first start, since neither radio can be reopened while the other still
        // holds the port.
        EXPECT_EQ(t.links, c.links);
    }
}

TEST(SetupStationOK, ValuesBeyondTheirBarsAreKeptUnlessMoved) {
    // 250 is more than the overlap bar can show, and 12 is more than the 9 at which the delay
    // spinner ends.
    Station t([](ProgramState& s) { s.settings.DVKOverlapMsec = 250; s.settings.Radio1Delay = 12; });
    // The bar stands at its end, 100, while the label tells the stored value. OK must not take the
    // 100 for a choice of the user.
    EXPECT_EQ(t.C("HScrollDVKOverlap").value, 100);
    EXPECT_EQ(t.C("LabelDVKOverlap").caption, "Overlap (ms):  250");
    ASSERT_TRUE(t.OK());
    EXPECT_EQ(t.s->settings.DVKOverlapMsec, 250);
    EXPECT_EQ(t.s->settings.Radio1Delay, 12);

    Station moved([](ProgramState& s) { s.settings.DVKOverlapMsec = 250; });
    // Once the bar has been moved, its value counts and the stored 250 is given up.
    moved.m->SetScroll("HScrollDVKOverlap", 40);
    ASSERT_TRUE(moved.OK());
    EXPECT_EQ(moved.s->settings.DVKOverlapMsec, 40);
}

TEST(SetupStationOK, TheWavFolderPickerActsAtOnceAndATypedFolderIsRead) {
    Station t;
    // The dialog returns a file, and the setting takes the folder that holds it.
    t.prompt.AnswerFile(std::string("/voice/k1/cq.wav"));
    t.m->PickWavFolder(*t.s, t.prompt);
    EXPECT_EQ(t.s->settings.AudioPath, "/voice/k1");  // before OK, whatever ends the dialog
    EXPECT_EQ(t.C("TextDVKCallFolder").text, "/voice/k1");
    // No file means that the picker was cancelled, which leaves the folder chosen before.
    t.prompt.AnswerFile(std::nullopt);
    t.m->PickWavFolder(*t.s, t.prompt);
    EXPECT_EQ(t.s->settings.AudioPath, "/voice/k1");

    // The voice folder shown and left as it is: the setting stays empty, following the program folder.
    Station untouched([](ProgramState& s) { s.log.AppDir = "/home/op/zobwin/"; });
    ASSERT_TRUE(untouched.OK());
    EXPECT_EQ(untouched.s->settings.AudioPath, "");

    Station typed;
    // A typed folder that does not exist is reported in a box but stored all the same, so OK still
    // succeeds.
    typed.m->SetText("TextDVKCallFolder", "/no/such/folder");
    typed.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(typed.OK());
    EXPECT_EQ(typed.s->settings.AudioPath, "/no/such/folder");
    ASSERT_FALSE(typed.prompt.shown.empty());
    EXPECT_EQ(typed.prompt.shown.back().title, "WAV Folder");
}

// A computer with /dev/ttyS0 and two USB adapters, one of them mapped to Com05 in devices.ini.
struct Devices {
    FakeDeviceProbe probe;
    DeviceMap map = DeviceMap::Parse("[Com]\nCom05=/dev/ttyUSB0\n[LPT]\nLPT1=/dev/parport1\n");
    Devices() { probe.serialPorts = {"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyUSB0"}; }
};

TEST(SetupPortDevices, EachEntryShowsItsDeviceAndUnmappedPortsAreListedBelow) {
    Devices d;
    Station t;
    t.m->ShowPortDevices(PortDevices(d.map, &d.probe, t.build));
    // note is the device text expected beside entry; it is empty where no device is shown, as for
    // "[none]".
    struct Case {
        const char* list;
        const char* entry;
        const char* note;
    } cases[] = {
        {"ComboR1Port", "[none]", ""},
        {"ComboR1Port", "Com01", "/dev/ttyS0"},
        {"ComboR1Port", "Com02", "/dev/ttyS1 (missing)"},
        {"ComboR1Port", "Com05", "/dev/ttyUSB0"},
        {"ComboCWPort", "LPT1-pin 14", "/dev/parport1 (missing)"},
        {"ComboCWPort", "USB-Relay 2", ""},
        {"ComboWinkeyPort", "Com16", "/dev/ttyS15 (missing)"},
    };
    // Names without a map entry follow a fixed rule, ComNN to /dev/ttyS(NN-1): Com01 is ttyS0 and
    // Com16 is ttyS15. " (missing)" is added when the probe does not find the device.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.entry);
        const SetupControl& list = t.C(c.list);
        // notes runs parallel to items, one note for each entry. The assertion makes the index
        // found in items valid for notes as well.
        ASSERT_EQ(list.notes.size(), list.items.size());
        auto at = std::find(list.items.begin(), list.items.end(), c.entry);
        ASSERT_NE(at, list.items.end());
        EXPECT_EQ(list.notes[static_cast<std::size_t>(at - list.items.begin())], c.note);
    }
    // Only the adapter no name reaches, with the line that would map it to the first name whose
    // device is missing.
    for (const std::string& key : t.m->PortListKeys()) {
        // The hint is the same under each port list. Com01 is passed over in it because its ttyS0
        // is present, and the missing ttyS1 makes Com02 the first name that can be given away.
        ASSERT_EQ(t.C(key.c_str()).below.size(), 1u) << key;
        EXPECT_EQ(t.C(key.c_str()).below[0],
                  "/dev/ttyUSB1  no Com name leads here: add \"Com02=/dev/ttyUSB1\" under [Com] in devices.ini");
    }
    // Without a probe nothing is known of what is there.
    Station blind;
    blind.m->ShowPortDevices(PortDevices(d.map, nullptr, blind.build));
    // Index 2 is Com02. Its device is still named, but without " (missing)", and no unmapped
    // adapters can be listed either.
    EXPECT_EQ(blind.C("ComboR1Port").notes[2], "/dev/ttyS1");
    EXPECT_TRUE(blind.C("ComboR1Port").below.empty());
}

TEST(SetupPortDevices, TheOlderBuildsNamesReachTheSameDevices) {
    Devices d;
    // Replaces the map of the fixture, so ttyUSB0 loses its name here and ttyUSB1 gains one.
    d.map = DeviceMap::Parse("[Com]\nCom3=/dev/ttyUSB1\n");
    Station t({}, BuildProfile::Older());
    t.m->ShowPortDevices(PortDevices(d.map, &d.probe, t.build));
    const SetupControl& r1 = t.C("ComboR1Port");
    ASSERT_EQ(r1.items.size(), 9u);
    EXPECT_EQ(r1.items[3], "Com3");
    EXPECT_EQ(r1.notes[3], "/dev/ttyUSB1");
    // The same rule holds for names without a leading zero: Com1 is ttyS0.
    EXPECT_EQ(r1.notes[1], "/dev/ttyS0");
    ASSERT_EQ(r1.below.size(), 1u);
    // 13 characters are the 12 of the device name and the blank after it, so a longer name that
    // merely starts the same would not match.
    EXPECT_EQ(r1.below[0].substr(0, 13), "/dev/ttyUSB0 ");
}

TEST(SetupPortDevices, OKWarnsOfAChangedPortWhoseDeviceIsMissingAndGoesOn) {
    Devices d;
    // stored prepares the settings before the load and change edits the loaded dialog. The
    // difference matters, because a missing device is reported only for a port that was changed.
    struct Case {
        const char* what;
        std::function<void(ProgramState&)> stored;
        std::function<void(SetupModel&)> change;
        std::vector<std::string> warned;  // texts of the warnings, in order
    };
    // With this map and probe, entry 1 of the radio list is Com01 on the present ttyS0, and entry
    // 3 is Com03 on the missing ttyS2. An empty stored is skipped by the fixture.
    const std::vector<Case> cases = {
        {"a present port chosen", {}, [](SetupModel& m) { m.SelectItem("ComboR1Port", 1); }, {}},
        {"a missing port chosen",
         {},
         [](SetupModel& m) { m.SelectItem("ComboR1Port", 3); },
         {"The Radio 1 port Com03 leads to /dev/ttyS2, which is not on this computer now.  It will not open until "
          "the device is there or devices.ini maps Com03 to a device that is."}},
        {"a missing port stored and left alone", [](ProgramState& s) { s.settings.Radio1ComPort = "Com03"; },
         [](SetupModel&) {}, {}},
        {"two missing ports, the keying line first",
         {},
         [](SetupModel& m) {
             // Radio 2 is edited before CW, yet the CW warning is expected first: the order is
             // that of OK's own checks, not of the edits. Index 17 follows "[none]" and the
             // sixteen Com names.
             m.SelectItem("ComboR2Port", 4);
             m.SelectItem("ComboCWPort", 17);  // LPT1-pin 14
         },
         {"The CW port LPT1-pin 14 leads to /dev/parport1, which is not on this computer now.  It will not open "
          "until the device is there or devices.ini maps LPT1-pin 14 to a device that is.",
          "The Radio 2 port Com04 leads to /dev/ttyS3, which is not on this computer now.  It will not open until "
          "the device is there or devices.ini maps Com04 to a device that is."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station t(c.stored);
        t.m->ShowPortDevices(PortDevices(d.map, &d.probe, t.build));
        c.change(*t.m);
        // One answer for each expected warning, so that the final check on used answers also fails
        // when a warning does not come.
        for (std::size_t i = 0; i < c.warned.size(); ++i) t.prompt.Answer(MsgResult::OK);
        // A missing device is no reason to refuse; the settings are still stored and saved.
        ASSERT_TRUE(t.OK());
        EXPECT_EQ(t.saves, 1);
        std::vector<std::string> warned;
        // Filters by title, so that a box on another subject would not be counted as a port
        // warning.
        for (const ShownBox& b : t.prompt.shown)
            if (b.title == "Port Missing") warned.push_back(b.text);
        EXPECT_EQ(warned, c.warned);
        EXPECT_TRUE(t.prompt.AllAnswersUsed());
    }
}

TEST(SetupStationLoad, DelaySpinBoxesStepOneAtATimeWithinZeroToNine) {
    // The table holds a step each way from the middle, a step against each end, and one that
    // leaves 0.
    struct Case {
        Int16 stored;
        int direction;
        Int16 after;
        const char* label;
    } cases[] = {{4, +1, 5, " 5"}, {4, -1, 3, " 3"}, {9, +1, 9, " 9"}, {0, -1, 0, " 0"}, {0, +1, 1, " 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.direction > 0 ? " up" : " down"));
        Station t([&](ProgramState& s) { s.settings.Radio2Delay = c.stored; });
        // A direction of +1 raises the delay and -1 lowers it, here for radio 2.
        t.m->StepDelay(2, c.direction);
        EXPECT_EQ(t.m->LastR2Delay, c.after);
        // Load shows the delay without a blank, so " 9" after a step up from 9 means that the
        // label is written again even when the limit holds the value.
        EXPECT_EQ(t.C("LabelR2Delay").caption, c.label);
        ASSERT_TRUE(t.OK());
        EXPECT_EQ(t.s->settings.Radio2Delay, c.after);
    }
    // Two steps in a row count twice.
    Station t([](ProgramState& s) { s.settings.Radio1Delay = 2; });
    // The second step has to count from the result of the first, 2 to 3 to 4, and not from the
    // stored 2 again.
    t.m->StepDelay(1, +1);
    t.m->StepDelay(1, +1);
    EXPECT_EQ(t.C("LabelR1Delay").caption, " 4");
}

// A hook the program forgot to give is refused when the dialog's services are built, not found later
// as an OK that silently does nothing.
TEST(SetupServices, EveryHookMustBeGiven) {
    // Each line declares an empty function and a working one of the same type. Only whether a hook
    // is given matters here, so the working ones do nothing.
    const std::function<void()> none, save = [] {};
    const std::function<bool(const std::string&)> noDrives, drives = [](const std::string&) { return true; };
    const std::function<void(Int16, Int16)> noPolls, polls = [](Int16, Int16) {};
    const std::function<void(bool, bool)> noBoxes, boxes = [](bool, bool) {};
    const std::function<void(int, int)> noRigForm, rigForm = [](int, int) {};
    const std::function<void(int, bool)> noLink, link = [](int, bool) {};
    // Each entry leaves out exactly one hook and gives the rest, so a throw can be traced to that
    // hook. The last three pass complete station hooks, which leaves SetupServices itself as the
    // one to object.
    const std::vector<std::function<void()>> builds = {
        [&] { SetupStationHooks(none, polls, boxes, rigForm, link); },
        [&] { SetupStationHooks(save, noPolls, boxes, rigForm, link); },
        [&] { SetupStationHooks(save, polls, noBoxes, rigForm, link); },
        [&] { SetupStationHooks(save, polls, boxes, noRigForm, link); },
        [&] { SetupStationHooks(save, polls, boxes, rigForm, noLink); },
        [&] { SetupServices(none, drives, save, SetupStationHooks(save, polls, boxes, rigForm, link)); },
        [&] { SetupServices(save, noDrives, save, SetupStationHooks(save, polls, boxes, rigForm, link)); },
        [&] { SetupServices(save, drives, none, SetupStationHooks(save, polls, boxes, rigForm, link)); },
    };
    // The index printed on failure tells which hook was let through.
    for (std::size_t i = 0; i < builds.size(); ++i) EXPECT_THROW(builds[i](), std::invalid_argument) << i;
    EXPECT_NO_THROW(SetupServices(save, drives, save, SetupStationHooks(save, polls, boxes, rigForm, link)));
}

}  // namespace
}  // namespace zob::test
