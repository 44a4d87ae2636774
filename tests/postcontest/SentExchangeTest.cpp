// The sent-exchange editor of the post-contest dialog and the user-information window, as models.
#include <gtest/gtest.h>

#include "base/ExchangeText.h"
#include "postcontest/PostFixture.h"
#include "postcontest/UserInfo.h"
#include "base/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "state/BuildProfile.h"

namespace zob::test {
namespace {

// Drives the post-contest dialog's sent-exchange editor and the user-information window as plain
// objects, with scripted answers in place of message boxes. A test puts values into the settings,
// opens the model, writes into its text fields and calls its click handlers, then compares the
// fields, the settings and a count of saves. Settings must be in place before `Open` or
// `Form_Load`, because these fill the boxes from them. `Editor` returns a dialog already in
// editing state and owned by its fixture; the profile tests build `UserInfo` over four filled
// profiles. The last test saves real files and compares their bytes.
struct Editor {
    PostFixture f;
    // Counts calls of the save seam. The lambda holds this object's address, so an `Editor` must
    // stay where it is while its dialog lives.
    int saves = 0;
    // Writes a log under the given contest id, loads the dialog on it and presses Edit. The
    // returned reference is valid only as long as this `Editor`.
    PostContest& Open(const std::string& id, char digit = ' ') {
        f.WriteLog(HeaderBytes(1, id, digit), {}, 60);
        PostContestSeams seams;
        seams.saveSettings = [this] { ++saves; };
        f.dialog = std::make_unique<PostContest>(f.s, f.p, f.prompt, f.writers, seams);
        EXPECT_TRUE(f.dialog->Form_Load());
        f.dialog->CmdEdit_Click();
        return *f.dialog;
    }
};

TEST(SentExchangeTest, SweepstakesValuesAreCheckedBeforeAnyIsStored) {
    struct Case {
        const char* prec;
        const char* check;
        const char* section;
        const char* refusal;  // nullptr: accepted
        // Index of the text box that must hold the focus after a refusal; not looked at in
        // accepted rows.
        int box;
    };
    // The accepted rows pin both ends of the check's range, 00 and 99, and that letters such as AB
    // pass. The refused -1 and 100 lie just outside it.
    const Case cases[] = {
        {"a", "AB", "oh", nullptr, 0},
        {"A", "00", "OH", nullptr, 0},
        {"U", "99", "EMA", nullptr, 0},
        {"AA", "72", "OH", "Precedence Error -- Must be A, B, M, Q, S, or U", 0},
        {"A", "-1", "OH", "Check Must be between 00 and 99", 2},
        {"A", "100", "OH", "Check Must be between 00 and 99", 2},
        {"A", "72", "XX", "Section is Invalid.", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prec) + " " + c.check + " " + c.section);
        Editor e;
        // The stored B and 55 differ from every precedence and check typed in the table, so a
        // value stored before a later box is refused would show.
        e.f.s.settings.ExchangeSSPrec = "B";
        e.f.s.settings.ExchangeSSCheck = "55";
        e.f.s.settings.ExchangeSSSection = "CT";
        PostContest& d = e.Open("SS9CW");
        // `Open` has already started editing, and the dialog's own OK and Cancel stay disabled
        // until the editor closes.
        EXPECT_FALSE(d.CmdOKEnabled || d.CmdCancelEnabled);
        ASSERT_TRUE(d.Text[3].visible);
        EXPECT_EQ(d.Text[0].text, "B");
        d.Text[0].text = c.prec;
        // Blanks and lower case are deliberate: the accepted rows expect K8ZZ in the settings and
        // in the label.
        d.Text[1].text = " k8zz ";
        d.Text[2].text = c.check;
        d.Text[3].text = c.section;
        // The answer has to be there before the click, because the message is shown and answered
        // inside the handler.
        if (c.refusal) e.f.prompt.Answer(MsgResult::OK);
        d.CmdEditOK_Click();
        if (c.refusal) {
            ASSERT_FALSE(e.f.prompt.shown.empty());
            EXPECT_EQ(e.f.prompt.shown.back().text, c.refusal);
            EXPECT_EQ(e.f.prompt.shown.back().title, "Exchange Error");
            EXPECT_TRUE(d.Editing);
            EXPECT_EQ(d.FocusedText, c.box);
            // A refused precedence selects one character even though AA has two; the other boxes
            // select their whole text, so -1 gives 2 and 100 gives 3.
            EXPECT_EQ(d.Text[c.box].selLength, c.box == 0 ? 1 : static_cast<int>(d.Text[c.box].text.size()));
            // Nothing typed is stored, nothing saved, and the dialog's buttons still wait.
            EXPECT_EQ(e.f.s.settings.ExchangeSSPrec, "B");
            EXPECT_EQ(e.f.s.settings.ExchangeSSCheck, "55");
            EXPECT_EQ(e.saves, 0);
            EXPECT_FALSE(d.CmdOKEnabled || d.CmdCancelEnabled);
        } else {
            EXPECT_FALSE(d.Editing);
            EXPECT_EQ(e.saves, 1);
            EXPECT_EQ(e.f.s.settings.ExchangeSSPrec, UpperCase(c.prec));
            EXPECT_EQ(e.f.s.settings.ExchangeSSCall, "K8ZZ");
            EXPECT_EQ(e.f.s.settings.ExchangeSSCheck, c.check);  // only trimmed
            // The first row, typed as a, AB and oh, reads "# A K8ZZ AB OH".
            EXPECT_EQ(d.LabelExchange, "# " + UpperCase(c.prec) + " K8ZZ " + c.check + " " + UpperCase(c.section));
            EXPECT_TRUE(d.CmdOKEnabled && d.CmdCancelEnabled && d.LabelExchangeVisible);
        }
    }
}

TEST(SentExchangeTest, OtherContestsBoxesAndRules) {
    {  // Generic: 20 characters keep 15, and the report box comes back.
        Editor e;
        PostContest& d = e.Open("GEN  ");
        // The report box is hidden while the editor is open.
        EXPECT_FALSE(d.CheckRST.visible);
        EXPECT_EQ(d.Label4, "Exchange");
        d.Text[0].text = "599 # abcdefghijklmn";
        d.CmdEditOK_Click();
        // "599 # " takes six of the fifteen places, which leaves nine letters, A to I.
        EXPECT_EQ(e.f.s.settings.ExchangeGeneric, "599 # ABCDEFGHI");
        EXPECT_TRUE(d.CheckRST.visible);
    }
    {  // The home contest from outside the state takes any text without a question.
        Editor e;
        PostContest& d = e.Open("ZOBOS");
        d.Text[0].text = "zz";
        d.CmdEditOK_Click();
        EXPECT_EQ(e.f.s.settings.ExchangeZOBMult, "ZZ");
        EXPECT_TRUE(e.f.prompt.shown.empty());
    }
    {  // In the state an unknown county is asked about, No by default; No keeps the editor open.
        Editor e;
        PostContest& d = e.Open("ZOBIN");
        d.Text[0].text = "zz";
        e.f.prompt.Answer(MsgResult::No);
        d.CmdEditOK_Click();
        ASSERT_FALSE(e.f.prompt.shown.empty());
        EXPECT_EQ(e.f.prompt.shown.back().title, "County Error");
        EXPECT_EQ(e.f.prompt.shown.back().defaultButton, MsgResult::No);
        EXPECT_TRUE(d.Editing);
        // Answering No stores nothing, though the box still holds the typed text.
        EXPECT_EQ(e.f.s.settings.ExchangeZOBMult, "");
        // The second click asks again about the same text, so it needs its own answer. The single
        // save counted below shows that the refused click saved nothing.
        e.f.prompt.Answer(MsgResult::Yes);
        d.CmdEditOK_Click();
        EXPECT_EQ(e.f.s.settings.ExchangeZOBMult, "ZZ");
        EXPECT_EQ(e.saves, 1);
    }
    {  // WPX: no boxes; OK saves and returns.
        Editor e;
        PostContest& d = e.Open("WPXCW", '2');
        // With no box to type in, no box has the focus, which the model shows as -1.
        EXPECT_EQ(d.FocusedText, -1);
        EXPECT_EQ(d.Label4, "Exchange Sent:");
        for (const PostTextBox& t : d.Text) EXPECT_FALSE(t.visible);
        d.CmdEditOK_Click();
        EXPECT_FALSE(d.Editing);
        EXPECT_EQ(e.saves, 1);
    }
    {  // Cancel after typing changes nothing.
        Editor e;
        e.f.s.settings.ExchangeSprintName = "JOE";
        PostContest& d = e.Open("SP CW");
        ASSERT_TRUE(d.Text[1].visible);
        d.Text[0].text = "ANN";
        d.Text[1].text = "MA";
        // Read after typing and just before Cancel, so the comparison below shows that Cancel
        // itself leaves the label alone.
        const std::string label = d.LabelExchange;
        d.CmdEditCancel_Click();
        EXPECT_EQ(e.f.s.settings.ExchangeSprintName, "JOE");
        EXPECT_EQ(d.LabelExchange, label);
        EXPECT_EQ(e.saves, 0);
    }
}

// --- User profiles ---

struct Profiles {
    // Members are built in the order they are declared: `s` refers into `state`, and `info` takes
    // both `s` and `prompt`, so these must come before it.
    std::unique_ptr<ProgramState> state = MakeProgramState();
    ProgramState& s = *state;
    ScriptedPrompt prompt;
    int saves = 0;
    UserInfo info{s, prompt, [this] { ++saves; }};
    Profiles() {
        const char* names[] = {"Home", "Field Day", "Club", "Portable"};
        // Profiles are numbered from 1 and the array of names from 0. Profile 3 thus becomes Club
        // with the call K3AA.
        for (int p = 1; p <= 4; ++p) {
            s.settings.UserProfile[p].ProfileName = names[p - 1];
            s.settings.UserProfile[p].Callsign = "K" + std::to_string(p) + "AA";
        }
    }
};

TEST(UserInfoTest, OpensOnTheNamedProfileOrTheFirst) {
    Profiles a;
    a.s.settings.CurrentUserProfileName = "Club";
    a.info.Form_Load();
    // The same choice is held twice with different bases: Club is profile 3 in the program state
    // and index 2 in the list.
    EXPECT_EQ(a.s.win.CurrentUserProfile, 3);
    EXPECT_EQ(a.info.ProfileIndex, 2);
    EXPECT_EQ(a.info.Textinfo[0], "K3AA");
    Profiles b;
    b.s.settings.CurrentUserProfileName = "Nobody";
    b.info.Form_Load();
    // A stored name that matches no profile falls back to profile 1.
    EXPECT_EQ(b.s.win.CurrentUserProfile, 1);
    EXPECT_EQ(b.info.ProfileNames, (std::vector<std::string>{"Home", "Field Day", "Club", "Portable"}));
}

TEST(UserInfoTest, OKCutsAndStoresAndCancelKeepsTheChosenProfile) {
    Profiles a;
    a.info.Form_Load();
    // The handler takes the list index, so 1 chooses profile 2, Field Day.
    a.info.ComboUserProfile_Click(1);
    a.info.Textinfo[0] = "  DL1ABCDEFGHIJKLM  ";  // 16 characters into 12
    a.info.Textinfo[8] = std::string(70, 'r');
    a.info.CmdOK_Click();
    EXPECT_TRUE(a.info.Unloaded());
    EXPECT_EQ(a.saves, 1);
    EXPECT_EQ(a.s.settings.CurrentUserProfileName, "Field Day");
    // Blanks are trimmed before the cut. Cut first, the two leading blanks would use up two of the
    // twelve places and the call would end at G.
    EXPECT_EQ(a.s.settings.UserProfile[2].Callsign.Trimmed(), "DL1ABCDEFGHI");
    // The cut shows in the box as well as in the stored profile: 70 characters become 60.
    EXPECT_EQ(a.info.Textinfo[8].size(), 60u);
    EXPECT_EQ(a.s.settings.UserProfile[2].Rig.Trimmed(), std::string(60, 'r'));

    Profiles b;
    b.info.Form_Load();
    b.info.ComboUserProfile_Click(3);
    b.info.Textinfo[0] = "CHANGED";
    b.info.CmdCancel_Click();
    // Choosing a profile takes effect at the click, so Cancel drops the typed call but leaves
    // profile 4 current.
    EXPECT_EQ(b.s.win.CurrentUserProfile, 4);
    EXPECT_EQ(b.s.settings.UserProfile[4].Callsign.Trimmed(), "K4AA");
    EXPECT_EQ(b.saves, 0);
}

// The Callsign box proposes the call of Preferences whatever the chosen profile holds; beside it stands
// "from Preferences" where the profile has no call, or the profile's other call with the key that takes
// it. The profile takes what the box holds only with OK; Cancel leaves it as it was.
TEST(UserInfoTest, TheCallOfPreferencesIsProposedOverEveryProfile) {
    struct Case {
        const char* profileCall;
        // True when the box shows the call of Preferences and the profile's own differs from it,
        // letter case aside.
        bool proposed;
        const char* note;
    };
    const Case cases[] = {
        {"", true, "from Preferences"},
        {"K2NEW", true, "Profile: K2NEW (F2)"},
        {"n1zz", false, ""},  // the same call, typed in lower case once
    };
    for (const Case& c : cases) {
        // Each row runs once with Cancel and once with OK from a fresh setup, since both exits
        // must start from the same proposal.
        for (bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.profileCall) + (ok ? ", OK" : ", Cancel"));
            Profiles a;
            // Blanks and lower case in Preferences are cleaned up for display: the box shows N1ZZ.
            a.s.settings.YourCall = " n1zz ";
            a.s.settings.UserProfile[2].Callsign = c.profileCall;
            a.info.Form_Load();
            a.info.ComboUserProfile_Click(1);
            EXPECT_EQ(a.info.Textinfo[0], "N1ZZ");
            EXPECT_EQ(a.info.CallsignProposed, c.proposed);
            EXPECT_EQ(a.info.CallsignNote, c.note);
            EXPECT_EQ(a.s.settings.UserProfile[2].Callsign.Trimmed(), c.profileCall);  // shown, not stored
            if (ok)
                a.info.CmdOK_Click();
            else
                a.info.CmdCancel_Click();
            // OK stores the box even where nothing was proposed, so the third row's n1zz becomes
            // N1ZZ.
            EXPECT_EQ(a.s.settings.UserProfile[2].Callsign.Trimmed(), ok ? "N1ZZ" : c.profileCall);
            if (ok) {
                // After OK the profile holds the same call as the box, so there is no longer
                // another call to offer.
                EXPECT_FALSE(a.info.CallsignProposed);
                EXPECT_EQ(a.info.CallsignNote, "");
            }
        }
    }
    // Without a call in Preferences the profile's own stands, and nothing is noted.
    for (const char* profileCall : {"", "K2NEW"}) {
        Profiles b;
        b.s.settings.UserProfile[1].Callsign = profileCall;
        b.info.Form_Load();
        EXPECT_EQ(b.info.Textinfo[0], profileCall);
        EXPECT_FALSE(b.info.CallsignProposed);
        EXPECT_EQ(b.info.CallsignNote, "");
        // With no call in Preferences there is nothing to switch to, and the key leaves the box as
        // it is.
        b.info.TakeOtherCall();
        EXPECT_EQ(b.info.Textinfo[0], profileCall);
    }
}

// Shown again within one post-contest dialog, the window proposes the call the operator chose at the
// earlier showing (by the key or typed), for that profile; another profile still gets Preferences' call.
TEST(UserInfoTest, TheCallChosenAtOneShowingIsProposedAtTheNext) {
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "by the key");
        Profiles a;
        a.s.settings.YourCall = "W2PREF";
        a.s.settings.UserProfile[1].Callsign = "K2PRO";
        // Carries the operator's choice from one window to the next, so it is declared outside the
        // block and outlives both.
        UserInfoChoice chosen;
        {
            // No save callback is given, so OK must also work without one.
            UserInfo first(a.s, a.prompt, nullptr, &chosen);
            first.Form_Load();
            ASSERT_EQ(first.Textinfo[0], "W2PREF");
            if (typed)
                first.TextCallsign_Change("k2pro");
            else
                first.TakeOtherCall();
            first.CmdOK_Click();
        }
        // The profile's own call was K2PRO from the start, so only `chosen` can make this window
        // open on it; without it W2PREF would be proposed again.
        UserInfo again(a.s, a.prompt, nullptr, &chosen);
        again.Form_Load();
        EXPECT_EQ(again.Textinfo[0], "K2PRO");
        EXPECT_EQ(again.CallsignNote, "Preferences: W2PREF (F2)");
        again.CmdOK_Click();
        EXPECT_EQ(a.s.settings.UserProfile[1].Callsign.Trimmed(), "K2PRO");
        // The remembered choice belongs to profile 1. Index 1 is profile 2, for which nothing was
        // chosen.
        again.ComboUserProfile_Click(1);
        EXPECT_EQ(again.Textinfo[0], "W2PREF") << "another profile";
    }
}

// The key takes the call the note names, and back again; a call typed over the proposal is noted
// against Preferences'; OK stores the box's call upper case.
TEST(UserInfoTest, TheKeyTakesTheOtherCallAndOKStoresTheBox) {
    Profiles a;
    a.s.settings.YourCall = "dl2new";
    a.s.settings.UserProfile[1].Callsign = "K2NEW";
    a.info.Form_Load();
    EXPECT_EQ(a.info.Textinfo[0], "DL2NEW");
    a.info.TakeOtherCall();
    EXPECT_EQ(a.info.Textinfo[0], "K2NEW");
    // The box now shows the profile's own call, so it no longer counts as a proposal, and the note
    // names the call of Preferences instead.
    EXPECT_FALSE(a.info.CallsignProposed);
    EXPECT_EQ(a.info.CallsignNote, "Preferences: DL2NEW (F2)");
    a.info.TakeOtherCall();
    EXPECT_EQ(a.info.Textinfo[0], "DL2NEW");
    EXPECT_EQ(a.info.CallsignNote, "Profile: K2NEW (F2)");
    // One letter short, the text matches neither call, and the note offers Preferences.
    a.info.TextCallsign_Change("dl2ne");
    EXPECT_EQ(a.info.CallsignNote, "Preferences: DL2NEW (F2)");
    // Typing the call of Preferences in full, in either case, counts as the proposal again, so the
    // note turns back to the profile's call.
    a.info.TextCallsign_Change("dl2new");
    EXPECT_EQ(a.info.CallsignNote, "Profile: K2NEW (F2)");
    a.info.TakeOtherCall();
    a.info.CmdOK_Click();
    EXPECT_EQ(a.s.settings.UserProfile[1].Callsign.Trimmed(), "K2NEW");
    // Another profile chosen shows the proposal again.
    Profiles b;
    b.s.settings.YourCall = "DL2NEW";
    b.info.Form_Load();
    // Index 2 is profile 3, whose call from the setup is K3AA.
    b.info.ComboUserProfile_Click(2);
    EXPECT_EQ(b.info.Textinfo[0], "DL2NEW");
    EXPECT_EQ(b.info.CallsignNote, "Profile: K3AA (F2)");
    b.info.TextCallsign_Change("dl2new/p");
    b.info.CmdOK_Click();
    EXPECT_EQ(b.s.settings.UserProfile[3].Callsign.Trimmed(), "DL2NEW/P");
}

TEST(UserInfoTest, RenameRefusesBlankAndTakenNamesAndCutsLongOnes) {
    Profiles a;
    a.info.Form_Load();
    a.info.mnuPostUserRename_Click();
    EXPECT_EQ(a.info.LabelUserProfile, "New Name:");
    EXPECT_TRUE(a.info.LabelUserProfileRed && a.info.RenameMode);
    // The window cannot be closed by its own buttons while a name is being entered.
    EXPECT_FALSE(a.info.CmdOKEnabled || a.info.CmdCancelEnabled);
    EXPECT_EQ(a.info.TextRename, "Home");
    a.prompt.Answer(MsgResult::OK);
    // The unchanged name is refused as a duplicate, so the check does not skip the profile being
    // renamed.
    a.info.CmdRenameOK_Click();  // its own name
    ASSERT_FALSE(a.prompt.shown.empty());
    EXPECT_EQ(a.prompt.shown.back().title, "Error -- Duplicate Name");
    // A refusal also ends rename mode, which is why each further attempt starts from the menu
    // again.
    EXPECT_FALSE(a.info.RenameMode);
    EXPECT_TRUE(a.info.CmdOKEnabled);
    a.info.mnuPostUserRename_Click();
    a.info.TextRename = "   ";
    a.prompt.Answer(MsgResult::OK);
    a.info.CmdRenameOK_Click();
    EXPECT_EQ(a.prompt.shown.back().title, "Error -- Blank Name");
    EXPECT_EQ(a.saves, 0);
    a.info.mnuPostUserRename_Click();
    a.info.TextRename = "Contest Station Main";  // 20 characters
    // Now 25 characters; the name is cut to the first 20, which drops exactly the added X's.
    a.info.TextRename += "XXXXX";
    a.info.CmdRenameOK_Click();
    EXPECT_EQ(a.s.settings.UserProfile[1].ProfileName.Trimmed(), "Contest Station Main");
    EXPECT_EQ(a.info.ProfileNames[0], "Contest Station Main");
    EXPECT_EQ(a.saves, 1);
    EXPECT_EQ(a.info.LabelUserProfile, "User Profile:");
}

TEST(UserInfoTest, PasteAsksAndNoChangesNothing) {
    Profiles a;
    a.info.Form_Load();
    a.info.mnuPostUserCopy_Click();
    // Copy takes profile 1, shown since loading, and makes Paste available; the target is chosen
    // afterwards.
    EXPECT_TRUE(a.info.PasteEnabled);
    a.info.ComboUserProfile_Click(2);
    a.prompt.Answer(MsgResult::No);
    a.info.mnuPostUserPaste_Click();
    EXPECT_EQ(a.info.Textinfo[0], "K3AA");
    EXPECT_EQ(a.s.settings.UserProfile[3].Callsign.Trimmed(), "K3AA");
    // The copied profile survives the No, so the second paste needs no new copy.
    a.prompt.Answer(MsgResult::Yes);
    a.info.mnuPostUserPaste_Click();
    ASSERT_FALSE(a.prompt.shown.empty());
    EXPECT_EQ(a.prompt.shown.back().title, "Warning -- Information will be overwritten");
    EXPECT_EQ(a.info.Textinfo[0], "K1AA");
    // Yes changes the stored profile at once, not just the boxes, though no file is written yet.
    EXPECT_EQ(a.s.settings.UserProfile[3].Callsign.Trimmed(), "K1AA");
    EXPECT_EQ(a.saves, 0);  // OK or Save Profile writes the file
    a.info.mnuPostUserSave_Click();
    EXPECT_EQ(a.saves, 1);
    EXPECT_FALSE(a.info.Unloaded());
}

TEST(UserInfoTest, TheSettingsFileAfterSaveAndRename) {
    Profiles a;
    a.info.Form_Load();
    a.info.ComboUserProfile_Click(1);
    a.info.Textinfo[2] = "EN91";
    a.info.mnuPostUserSave_Click();
    a.info.mnuPostUserRename_Click();
    a.info.TextRename = "Field";
    a.info.CmdRenameOK_Click();
    // Builds the file's text in memory, so this test needs no folder.
    const std::string text = SettingsText(a.s, BuildProfile::Current());
    // Profile 2 is the current one, so renaming it must also change the current name, which is
    // kept in the section of profile 1.
    const std::string want = "[User Profile 1]\r\nCurrentUserProfileName=Field\r\n\r\n"
                             "UserProfile.ProfileName=Home\r\nUserProfile.Callsign=K1AA\r\n";
    EXPECT_NE(text.find(want), std::string::npos) << text.substr(text.find("[User Profile 1]"), 200);
    const std::string second = "[User Profile 2]\r\nUserProfile.ProfileName=Field\r\nUserProfile.Callsign=K2AA\r\n"
                               "UserProfile.Operators=\r\nUserProfile.Location=EN91\r\n";
    EXPECT_NE(text.find(second), std::string::npos);
}

// The delivered settings file, loaded and saved through the window's Save Profile and Rename: each
// save rewrites the file whole, and it differs from the file before it only in the lines that were
// changed.
TEST(UserInfoTest, TheSettingsFileOnDiskAfterSaveAndRenameByteForByte) {
    const BuildProfile& build = BuildProfile::Current();
    TempDir dir;
    const std::string folder = dir.Path().string();
    const std::string path = SettingsPath(folder, build);
    // Works on a copy in a temporary folder, so the delivered file is never written to.
    WriteFileBytes(path, ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + build.SettingsFileName));
    auto state = MakeProgramState();
    ProgramState& s = *state;
    ScriptedPrompt prompt;
    PosixFileWriter writer;
    SettingsIo io{prompt, writer, nullptr};
    ASSERT_TRUE(LoadSettings(s, folder, build, io).io);
    // Saved once before `want` is read, so the baseline is what the program itself writes.
    // Differences that come only from a first rewrite cannot then be taken for changes made by the
    // window.
    ASSERT_TRUE(SaveSettings(s, false, folder, build, io));
    std::string want = ReadFileBytes(path);
    // Applies an expected change to the first match in `want`. The assertion leaves only this
    // lambda, so after a miss `want` stays unchanged and the test goes on.
    auto change = [&want](const std::string& from, const std::string& to) {
        const std::size_t at = want.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        want.replace(at, from.size(), to);
    };
    // Here the callback really writes the file, with the same folder and build as the baseline.
    UserInfo info{s, prompt, [&] { ASSERT_TRUE(SaveSettings(s, false, folder, build, io)); }};
    info.Form_Load();
    info.ComboUserProfile_Click(1);
    info.Textinfo[2] = "EN91";
    info.mnuPostUserSave_Click();
    // The leading line break ties the match to the start of a line. Index 1 is Portable in this
    // file, and saving that profile also records it as current.
    change("\r\nCurrentUserProfileName=Home Station\r\n", "\r\nCurrentUserProfileName=Portable\r\n");
    // The match runs from the profile's name down to its location, because an empty location line
    // alone would not tell which profile it belongs to.
    change("UserProfile.ProfileName=Portable\r\nUserProfile.Callsign=\r\nUserProfile.Operators=\r\n"
           "UserProfile.Location=\r\n",
           "UserProfile.ProfileName=Portable\r\nUserProfile.Callsign=\r\nUserProfile.Operators=\r\n"
           "UserProfile.Location=EN91\r\n");
    EXPECT_EQ(ReadFileBytes(path), want);
    info.mnuPostUserRename_Click();
    info.TextRename = "Field";
    info.CmdRenameOK_Click();
    // Builds on the `want` already changed by the first save, so the comparison also shows that
    // the rename kept the new location.
    change("\r\nCurrentUserProfileName=Portable\r\n", "\r\nCurrentUserProfileName=Field\r\n");
    change("UserProfile.ProfileName=Portable\r\n", "UserProfile.ProfileName=Field\r\n");
    EXPECT_EQ(ReadFileBytes(path), want);
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zob::test
