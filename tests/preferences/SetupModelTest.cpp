/*
 * Drives SetupModel, the preferences dialog without a window, through its whole life: Load turns a
 * ProgramState into named controls, edits change those controls, and OK checks them and writes
 * them back to the state. The Opened fixture prepares the state, loads the model and supplies OK
 * with a save counter, a drive check and a scripted prompt that records the message boxes. Load
 * tests read the controls, interlock tests watch one control change others, and OK tests compare
 * the stored settings. A refused OK has to leave both the settings and the save count as they
 * were.
 */
#include <gtest/gtest.h>

#include "support/QuietSetupHooks.h"
#include "preferences/SetupModel.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace zob::test {
namespace {

// A dialog already loaded from a prepared state. The state, the model and the prompt share one
// lifetime, so a test can edit m, call OK and then look at s and prompt.
struct Opened {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    SetupModel m{BuildProfile::Current()};
    ScriptedPrompt prompt;
    // Calls of the save service, which tells an OK that saved from one that was refused.
    int saves = 0;
    // Drive letters that the check in OK() reports as having no folder. While it is empty each
    // drive passes.
    std::vector<std::string> unmapped;

    // The defaults come first and set runs after them, so a case can override any of them. Load
    // comes last because it fills the controls from the finished state. An empty std::function
    // tests false and is skipped, since calling it would throw.
    explicit Opened(const std::function<void(ProgramState&)>& set = {}) {
        s->settings.BackUpDrive = "[none]";
        s->settings.TimeCorrection = "8";
        // Both intervals lie within the 200 to 10000 ms that OK keeps, so neither is replaced on
        // the way through.
        s->settings.Radio1ComPollInterval = 1000;
        s->settings.Radio2ComPollInterval = 500;
        if (set) set(*s);
        m.Load(*s);
    }
    bool OK() {
        // The lambdas capture this, so the services must not outlive the fixture. The second one
        // answers true when the letter is not found in unmapped.
        const SetupServices services(
            [this] { ++saves; },
            [this](const std::string& d) { return std::find(unmapped.begin(), unmapped.end(), d) == unmapped.end(); },
            [] {}, test::QuietSetupHooks());
        return m.OK(*s, prompt, services);
    }
};

TEST(SetupLoad, ShowsEachSettingAsTheDialogOffersIt) {
    // set runs before the dialog is loaded. check gets a const model, so looking at the controls
    // cannot change them.
    struct Case {
        const char* what;
        std::function<void(ProgramState&)> set;
        std::function<void(const SetupModel&)> check;
    };
    // List indexes count from 0, and -1 means that no entry is chosen. The F5/F6 list starts at
    // ratio 1, so ratio 9 is index 8, while 0 and 10 lie outside it and fall back to index 0.
    const std::vector<Case> cases = {
        {"lower-case h matches no drive", [](auto& s) { s.settings.BackUpDrive = "h"; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboBackUp").listIndex, -1); }},
        {"drive I matches none", [](auto& s) { s.settings.BackUpDrive = "I"; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboBackUp").listIndex, -1); }},
        {"[none] is the first entry", [](auto& s) { s.settings.BackUpDrive = "[none]"; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboBackUp").listIndex, 0); }},
        {"latitude 90 shown with N", [](auto& s) { s.settings.StationLatitude = 90; },
         [](auto& m) {
             // The sign is split off: the text holds the size and the pair of boxes holds the
             // hemisphere. 90 is the last latitude that OK accepts; 90.5 is refused.
             EXPECT_EQ(m.Ctl("TextLatitude").text, "90");
             EXPECT_TRUE(m.Ctl("CheckLatNorth").checked);
             EXPECT_FALSE(m.Ctl("CheckLatSouth").checked);
         }},
        {"latitude -33.9 shown with S", [](auto& s) { s.settings.StationLatitude = -33.9f; },
         [](auto& m) {
             // The setting is a float, and -33.9f widened to double is about -33.9000015. The text
             // has to come out in the short form.
             EXPECT_EQ(m.Ctl("TextLatitude").text, "33.9");
             EXPECT_TRUE(m.Ctl("CheckLatSouth").checked);
             EXPECT_FALSE(m.Ctl("CheckLatNorth").checked);
         }},
        {"longitude -180 shown with W", [](auto& s) { s.settings.StationLongitude = -180; },
         [](auto& m) {
             EXPECT_EQ(m.Ctl("TextLongitude").text, "180");
             EXPECT_TRUE(m.Ctl("CheckLongWest").checked);
         }},
        {"longitude 180.5 shown too, so OK names it", [](auto& s) { s.settings.StationLongitude = 180.5f; },
         [](auto& m) {
             // Load does not clamp a longitude past 180.
             EXPECT_EQ(m.Ctl("TextLongitude").text, "180.5");
             EXPECT_TRUE(m.Ctl("CheckLongEast").checked);
             EXPECT_FALSE(m.Ctl("CheckLongWest").checked);
         }},
        {"SCP selection in lower case: All Calls", [](auto& s) { s.settings.SCPSelection = "us"; },
         [](auto& m) { EXPECT_EQ(m.ChosenOption("OptionSCP"), 0); }},
        {"SCP off still shows its choice, greyed",
         [](auto& s) {
             s.settings.SCPEnabled = false;
             s.settings.SCPSelection = "DX";
         },
         [](auto& m) {
             // ChosenOption gives the index inside the group, while a single button is reached by
             // a key such as "OptionSCP(2)". Greying the group leaves the choice in place.
             EXPECT_EQ(m.ChosenOption("OptionSCP"), 2);
             EXPECT_FALSE(m.Ctl("OptionSCP(2)").enabled);
         }},
        {"F5/F6 ratio 0 shows 1", [](auto& s) { s.entry.F5F6Ratio = 0; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboF5F6").listIndex, 0); }},
        {"F5/F6 ratio 10 shows 1", [](auto& s) { s.entry.F5F6Ratio = 10; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboF5F6").listIndex, 0); }},
        {"F5/F6 ratio 9 shows 9", [](auto& s) { s.entry.F5F6Ratio = 9; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboF5F6").listIndex, 8); }},
        {"Backslash with a capital B is no word", [](auto& s) { s.settings.Key1Mapping = "Backslash"; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboKey1").listIndex, 0); }},
        {"All selects All 3", [](auto& s) { s.settings.Key2Mapping = "All"; },
         [](auto& m) { EXPECT_EQ(m.Ctl("ComboKey2").listIndex, 4); }},
        {"TRUE in capitals is local time", [](auto& s) { s.settings.IsGMTFlag = "TRUE"; },
         [](auto& m) { EXPECT_EQ(m.ChosenOption("ButtonTimeSet"), 1); }},
        {"time 8: the bar's drawn value, the label as stored", [](auto& s) { s.settings.TimeCorrection = "8"; },
         [](auto& m) {
             EXPECT_EQ(m.Ctl("TimeScroll").value, 8);
             EXPECT_EQ(m.Ctl("TimeLabel").caption, "8");
         }},
        {"time \" 5\": the bar moves and rewrites the label", [](auto& s) { s.settings.TimeCorrection = " 5"; },
         [](auto& m) {
             EXPECT_EQ(m.Ctl("TimeScroll").value, 5);
             EXPECT_EQ(m.Ctl("TimeLabel").caption, "5");
         }},
        {"time 30: the bar at its end, the label as stored", [](auto& s) { s.settings.TimeCorrection = "30"; },
         [](auto& m) {
             // The bar ends at 12, so it cannot show 30. The label keeps the stored text, and that
             // is what lets OK write 30 back when the bar is not touched.
             EXPECT_EQ(m.Ctl("TimeScroll").value, 12);
             EXPECT_EQ(m.Ctl("TimeLabel").caption, "30");
         }},
        {"former logs off greys Select and Save", [](auto& s) { s.ref.InstaMatchUseFormerLogs = false; },
         [](auto& m) {
             EXPECT_FALSE(m.Ctl("SelectButton").enabled);
             EXPECT_FALSE(m.Ctl("SaveButton").enabled);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own state and model, so nothing set by one case reaches the next.
        Opened o(c.set);
        c.check(o.m);
        // Whatever was stored, the dialog opens on its first tab.
        EXPECT_EQ(o.m.SelectedTab(), 0);
    }
}

TEST(SetupTabs, EachTabShowsExactlyItsFramesAndKeepsValues) {
    Opened o;
    o.m.SetText("CallBox", "K1ABC");
    // The tabs are visited out of order and 0 comes up twice, so a frame left visible by the
    // previous tab, or not shown again on return, would be caught.
    for (int t : {7, 3, 0, 5, 0}) {
        o.m.SelectTab(t);
        for (const std::string& key : o.m.Keys()) {
            const SetupControl& c = o.m.Ctl(key);
            // Controls inside another control are skipped; the rule tested here concerns the
            // outermost ones, whose def.tab gives their tab.
            if (!c.def.parent.empty()) continue;
            EXPECT_EQ(c.visible, c.def.tab == t) << key << " on tab " << t;
        }
    }
    // The call typed before the five tab changes is still there, so SelectTab must not load the
    // controls anew.
    EXPECT_EQ(o.m.Ctl("CallBox").text, "K1ABC");
    EXPECT_FALSE(o.m.Ctl("FrameKeyMap").border);
    EXPECT_TRUE(o.m.Ctl("FrameGeneral").border);
    // The older build has no Icom voice frame and no Winkeyer output choice.
    SetupModel older(BuildProfile::Older());
    EXPECT_FALSE(older.Has("FrameIcomDVK"));
    EXPECT_FALSE(older.Has("OptionWKPort(1)"));
    EXPECT_TRUE(older.Has("CheckPTTbyWinkey"));
    EXPECT_EQ(older.Ctl("Label12").def.top, 1870);
}

// SetChecked puts a box into a given state, while Click turns it over as a user would. A Click
// that follows SetChecked(..., true) therefore unticks the box.
TEST(SetupInterlocks, PairsFollowersAndSpinners) {
    Opened o;
    o.m.SetChecked("CheckLatSouth", true);  // N was ticked: it clears
    EXPECT_FALSE(o.m.Ctl("CheckLatNorth").checked);
    o.m.Click("CheckLatSouth");  // unticking leaves both clear
    EXPECT_FALSE(o.m.Ctl("CheckLatNorth").checked);
    EXPECT_FALSE(o.m.Ctl("CheckLatSouth").checked);

    o.m.SetChecked("CheckSCP", true);
    EXPECT_TRUE(o.m.Ctl("OptionSCP(1)").enabled);
    o.m.Click("CheckSCP");
    EXPECT_FALSE(o.m.Ctl("OptionSCP(1)").enabled);
    o.m.SetChecked("CheckLogandSendF5", true);
    EXPECT_TRUE(o.m.Ctl("ComboF5F6").enabled);
    EXPECT_TRUE(o.m.Ctl("LabelF5F6").enabled);

    // Unlike the latitude boxes, which may both be clear, unticking one speaker box ticks the
    // other.
    o.m.SetChecked("CheckSpeaker(0)", true);
    EXPECT_FALSE(o.m.Ctl("CheckSpeaker(1)").checked);
    o.m.Click("CheckSpeaker(0)");
    EXPECT_TRUE(o.m.Ctl("CheckSpeaker(1)").checked);

    // The spinner counts from where it was: 4, one click up gives 5 (a vertical bar's value falls).
    o.m.LastR1Delay = 4;
    // 3 is below the 4 held in LastR1Delay, which makes this a click up: 4 + 1 = 5. The label is
    // written with a blank where a minus sign would stand.
    o.m.SetScroll("ScrollR1Delay", 3);
    EXPECT_EQ(o.m.LastR1Delay, 5);
    EXPECT_EQ(o.m.Ctl("LabelR1Delay").caption, " 5");
    // 9 is the upper end. The move to -1 is again a click up, and the delay stays at 9.
    o.m.LastR2Delay = 9;
    o.m.SetScroll("ScrollR2Delay", -1);
    EXPECT_EQ(o.m.LastR2Delay, 9);

    // The weight bar counts in hundredths, so 300 is 3, and the caption keeps the bare decimal
    // point.
    o.m.SetScroll("WeightScroll", 300);
    EXPECT_EQ(o.m.Ctl("Weightlabel").caption, "3.");
    // The ratio bar counts in tenths, so 40 is 4.0.
    o.m.SetScroll("ScrollWKDashDotRatio", 40);
    EXPECT_EQ(o.m.Ctl("lblWKShowDashDotRatio").caption, "4.0");
    o.m.SetScroll("HScrollSwapDelay", 200);
    EXPECT_EQ(o.m.Ctl("LabelSwapDelay").caption, "Swap Delay (ms):  200");
}

// The CW and SSB PTT boxes in both builds: the port, its labels and the delays are usable while either
// box is ticked, each mode's keyer-chip box while its own is; the older build has one such box, for CW,
// and keeps its rig-control box usable throughout.
TEST(SetupInterlocks, PTTBoxesEnableTheSharedControlsAndTheirKeyerBoxInBothBuilds) {
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        const bool split = build->SplitWinkeyPTT;
        SCOPED_TRACE(split ? "current build" : "older build");
        std::unique_ptr<ProgramState> s = MakeProgramState();
        s->settings.BackUpDrive = "[none]";
        // Both boxes start clear, so the first click on each one ticks it and the click list below
        // runs from a known state.
        s->settings.CWPTTActivated = false;
        s->settings.SSBPTTActivated = false;
        SetupModel m(*build);
        m.Load(*s);
        const char* cwWinkey = split ? "CheckCWPTTbyWinkey" : "CheckPTTbyWinkey";
        EXPECT_EQ(m.Has("CheckSSBPTTbyWinkey"), split);
        // As CW/SSB the clicks lead from 00 to 10, 11, 01, 00, 01, 11, 10 and back to 00. That
        // covers each single-box change between the four combinations, in both directions.
        const std::vector<const char*> clicks = {"CheckCWPTT", "CheckSSBPTT", "CheckCWPTT", "CheckSSBPTT",
                                                 "CheckSSBPTT", "CheckCWPTT", "CheckSSBPTT", "CheckCWPTT"};
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            m.Click(clicks[i]);
            const bool cw = m.Ctl("CheckCWPTT").checked, ssb = m.Ctl("CheckSSBPTT").checked;
            SCOPED_TRACE("after click " + std::to_string(i + 1) + ": CW " + std::to_string(cw) + ", SSB " +
                         std::to_string(ssb));
            for (const char* k : {"ComboPTTPort", "Label8", "Label12", "LabelR1Delay", "ScrollR1Delay",
                                  "LabelR2Delay", "ScrollR2Delay"})
                EXPECT_EQ(m.Ctl(k).enabled, cw || ssb) << k;
            EXPECT_EQ(m.Ctl("CheckPTTByRigControl").enabled, split ? cw || ssb : true);
            EXPECT_EQ(m.Ctl(cwWinkey).enabled, cw);
            // The older build has no SSB keyer box, so it may be asked about only in the current
            // one.
            if (split) {
                EXPECT_EQ(m.Ctl("CheckSSBPTTbyWinkey").enabled, ssb);
            }
        }
    }
}

TEST(SetupOK, StoresTheGeneralTimeListAndKeyTabs) {
    Opened o;
    // The blanks around the call are dropped and the letters become capitals.
    o.m.SetText("CallBox", "  k1abc/p ");
    // A decimal comma is accepted. Together with the S box ticked in the next step, "37,5" is
    // stored as -37.5.
    o.m.SetText("TextLatitude", "37,5");
    o.m.SetChecked("CheckLatSouth", true);
    o.m.SetText("TextLongitude", "180");
    // Entry 0 is "[none]", so index 3 is the third drive letter, C.
    o.m.SelectItem("ComboBackUp", 3);
    o.m.SetScroll("TimeScroll", 5);
    o.m.ChooseOption("ButtonTimeSet", 0);
    o.m.SetChecked("CheckSCP", true);
    o.m.ChooseOption("OptionSCP", 2);
    o.m.SetChecked("CheckLogandSendF5", true);
    // The list starts at ratio 1, so index 3 stores 4.
    o.m.SelectItem("ComboF5F6", 3);
    o.m.SetChecked("CheckKey1", true);
    o.m.SetChecked("CheckKey2", true);
    o.m.SelectItem("ComboKey1", 4);
    // "[none]" beside "All" on the other key is no conflict, so OK goes through.
    o.m.SelectItem("ComboKey2", 0);
    o.m.ChooseOption("OptionDupe", 2);
    ASSERT_TRUE(o.OK());
    const SettingsData& st = o.s->settings;
    EXPECT_EQ(st.YourCall, "K1ABC/P");
    EXPECT_FLOAT_EQ(st.StationLatitude, -37.5f);
    EXPECT_FLOAT_EQ(st.StationLongitude, 180.f);  // a stored 0 opens with "E"
    EXPECT_EQ(st.BackUpDrive, "C");
    EXPECT_EQ(st.TimeCorrection, " 5");
    // Button 0 stores exactly "True". The spelling matters, because "TRUE" is read back as button
    // 1, local time.
    EXPECT_EQ(st.IsGMTFlag, "True");
    EXPECT_EQ(st.SCPSelection, "DX");
    EXPECT_TRUE(st.SCPEnabled);
    EXPECT_EQ(o.s->entry.F5F6Ratio, 4);
    EXPECT_EQ(st.Key1Mapping, "All");
    EXPECT_EQ(st.Key2Mapping, "[none]");
    EXPECT_TRUE(st.DupeSendMsgFlag);
    EXPECT_EQ(o.saves, 1);
    EXPECT_TRUE(o.prompt.shown.empty());

    // For a negative correction the minus sign takes the place that the blank has in " 5".
    Opened neg;
    neg.m.SetScroll("TimeScroll", -5);
    ASSERT_TRUE(neg.OK());
    EXPECT_EQ(neg.s->settings.TimeCorrection, "-5");
    // A correction beyond the bar stays unless the bar is moved.
    Opened beyond([](auto& s) { s.settings.TimeCorrection = "30"; });
    ASSERT_TRUE(beyond.OK());
    EXPECT_EQ(beyond.s->settings.TimeCorrection, "30");
}

TEST(SetupOK, AFailedCheckTakesNothingAndSavesNothing) {
    struct Case {
        const char* what;
        std::function<void(SetupModel&)> edit;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"a typed minus sign", [](auto& m) { m.SetText("TextLatitude", "-37"); }, "Invalid Latitude"},
        {"not a number", [](auto& m) { m.SetText("TextLatitude", "37x"); }, "Invalid Latitude"},
        {"latitude beyond 90", [](auto& m) { m.SetText("TextLatitude", "90.5"); }, "Invalid Latitude"},
        {"longitude beyond 180", [](auto& m) { m.SetText("TextLongitude", "181"); }, "Invalid Longitude"},
        {"own call with a blank inside", [](auto& m) { m.SetText("CallBox", "K1 ABC"); }, "Invalid Call"},
        {"typed drive Z", [](auto& m) { m.TypeInCombo("ComboBackUp", "Z"); }, "Invalid Backup Drive"},
        {"All and uparrow",
         [](auto& m) {
             m.SetChecked("CheckKey1", true);
             m.SetChecked("CheckKey2", true);
             m.SelectItem("ComboKey1", 4);
             m.SelectItem("ComboKey2", 3);
         },
         "Key Mapping Conflict"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened o;
        // Two valid edits accompany the bad one. Had OK stored anything before the failing check,
        // the call or the dupe flag would show it.
        o.m.SetText("CallBox", "W1AW");
        o.m.ChooseOption("OptionDupe", 2);
        c.edit(o.m);
        o.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(o.OK());
        // One box means that the first failing check ends OK. The assertion also guards the access
        // to shown[0] below.
        ASSERT_EQ(o.prompt.shown.size(), 1u);
        EXPECT_EQ(o.prompt.shown[0].title, c.title);
        EXPECT_EQ(o.s->settings.YourCall, "");  // nothing stored before the failing check
        EXPECT_FALSE(o.s->settings.DupeSendMsgFlag);
        EXPECT_EQ(o.saves, 0);
    }
}

TEST(SetupOK, KeyMappingsAndDrivesThatPass) {
    Opened o;
    o.m.SetChecked("CheckKey1", true);
    o.m.SelectItem("ComboKey1", 4);
    o.m.SelectItem("ComboKey2", 3);  // box 2 not ticked: never a conflict
    // A typed letter is capitalised before it is stored, whereas a lower-case letter already in
    // the settings matches no entry at load.
    o.m.TypeInCombo("ComboBackUp", "e");
    o.unmapped = {"E"};
    o.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(o.OK());
    EXPECT_EQ(o.s->settings.BackUpDrive, "E");
    ASSERT_EQ(o.prompt.shown.size(), 1u);  // the drive has no folder here: said, and OK goes on
    EXPECT_NE(o.prompt.shown[0].text.find("devices.ini"), std::string::npos);
    EXPECT_EQ(o.saves, 1);
}

}  // namespace
}  // namespace zob::test
