// The user-information window as a model: the four user profiles, the eleven boxes of the chosen one,
// OK/Cancel, the "Profile Operations" menu (save, rename, copy, paste) and its rename mode. The Qt
// window (postcontest/qt/UserInfoWindow.h) shows it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {

inline constexpr int UserInfoBoxCount = 11;

// The call the operator stored through OK, kept while one post-contest dialog lasts: shown again, the
// window proposes it for that profile instead of the call of Preferences.
struct UserInfoChoice {
    int profile = 0;  // 1..4; 0: none chosen yet
    std::string call;
};

class UserInfo {
  public:
    // `saveSettings` writes the settings file (none: nothing is written); `choice`, where given, holds
    // the call chosen at an earlier showing and takes the one OK stores.
    UserInfo(ProgramState& s, Prompt& prompt, std::function<void()> saveSettings, UserInfoChoice* choice = nullptr);

    void Form_Load();
    // The list entry `index` (0-based) chosen.
    void ComboUserProfile_Click(int index);
    // The operator typed in the Callsign box.
    void TextCallsign_Change(const std::string& text);
    // The key beside the Callsign box: the box takes the other call its note names (none: nothing).
    void TakeOtherCall();
    void CmdOK_Click();
    void CmdCancel_Click() { unloaded_ = true; }
    void mnuPostUserSave_Click();
    void mnuPostUserCopy_Click();
    void mnuPostUserPaste_Click();
    void mnuPostUserRename_Click();
    void CmdRenameOK_Click();
    void CmdRenameCancel_Click();
    bool Unloaded() const { return unloaded_; }

    // --- What the window shows ---
    std::vector<std::string> ProfileNames;  // the list, in profile order
    int ProfileIndex = 0;                   // the chosen entry, 0-based
    std::array<std::string, UserInfoBoxCount> Textinfo;
    // The Callsign box proposes the call of Preferences, which the profile does not hold yet: it
    // reaches the profile, and the files, only through OK.
    bool CallsignProposed = false;
    // Beside the Callsign box: "from Preferences" where the profile holds no call, or the other call
    // the operator may want, with the key that takes it: the profile's where the box holds the call of
    // Preferences ("Profile: K2NEW (F2)"), Preferences' where it holds another ("Preferences: DL2NEW
    // (F2)"); empty when the box, the profile and Preferences agree.
    std::string CallsignNote;
    std::string OtherCall;  // what the key puts into the box; empty for none
    std::string LabelUserProfile = "User Profile:";
    bool LabelUserProfileRed = false;
    bool RenameMode = false;  // TextRename and its buttons shown, the list hidden
    std::string TextRename;
    bool PasteEnabled = false;
    bool CmdOKEnabled = true, CmdCancelEnabled = true;

  private:
    void FillList();
    void ShowProfile(int profile);
    void NoteCallsign();
    void StoreBoxes(int profile);
    int ProfileNamed(const std::string& name) const;

    ProgramState& s_;
    Prompt& prompt_;
    std::function<void()> save_;
    UserInfoChoice* choice_;
    bool savingFromMenu_ = false;
    bool unloaded_ = false;
};

}  // namespace zob
