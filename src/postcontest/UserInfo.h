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

class UserInfo {
  public:
    // `saveSettings` writes the settings file (none: nothing is written).
    UserInfo(ProgramState& s, Prompt& prompt, std::function<void()> saveSettings);

    void Form_Load();
    // The list entry `index` (0-based) chosen.
    void ComboUserProfile_Click(int index);
    // The operator typed in the Callsign box.
    void TextCallsign_Change(const std::string& text);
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
    // The profile has no call and Preferences has one: it stands in the Callsign box as a proposal,
    // marked as such, and reaches the profile only through OK.
    bool CallsignProposed = false;
    // Beside the Callsign box: "from Preferences" for the proposal, or Preferences' call where the
    // box holds another ("Preferences: DL7NEW"); empty when they agree.
    std::string CallsignNote;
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
    bool savingFromMenu_ = false;
    bool unloaded_ = false;
};

}  // namespace zob
