/*
 * Runs the dialog in which the operator edits the station data of the stored profiles and picks
 * the one in use. Showing a profile copies its fields into Textinfo, and edits stay in those boxes
 * until StoreBoxes writes them back on OK, on the menu's save or on a paste; changing to another
 * profile before that drops them. ProfileIndex counts from 0 and the current profile number in
 * s_.win from 1. NoteCallsign compares the callsign box with Preferences and the stored profile to
 * offer the other call.
 */
#include "postcontest/UserInfo.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "state/UserProfileFields.h"

namespace zob {

namespace {

constexpr std::size_t kLongestText = 60;

std::string RTrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The form in which calls are compared, so that case and outer blanks make no difference.
std::string CallOf(const std::string& text) { return UpperCase(TrimBlanks(text)); }

}  // namespace

// `saveSettings` may be empty and `choice` may be null; both are tested wherever they are used.
UserInfo::UserInfo(ProgramState& s, Prompt& prompt, std::function<void()> saveSettings, UserInfoChoice* choice)
    : s_(s), prompt_(prompt), save_(std::move(saveSettings)), choice_(choice) {}

// The profile (1..4) whose name, trailing blanks aside, equals `name`; 0 for none.
int UserInfo::ProfileNamed(const std::string& name) const {
    const std::string wanted = RTrim(name);
    for (int p = 1; p <= UserProfileCount; ++p)
        if (s_.settings.UserProfile[p].ProfileName.RTrimmed() == wanted) return p;
    return 0;
}

void UserInfo::FillList() {
    ProfileNames.clear();
    for (int p = 1; p <= UserProfileCount; ++p) ProfileNames.push_back(s_.settings.UserProfile[p].ProfileName.Trimmed());
}

// The box proposes the call of Preferences whatever the profile holds: an operator who changed it there
// means the files to carry it. Without a call in Preferences the profile's own stands; a call the
// operator chose for this profile at an earlier showing stands over both.
void UserInfo::ShowProfile(int profile) {
    s_.win.CurrentUserProfile = static_cast<Int16>(profile);
    ProfileIndex = profile - 1;
    const auto& fields = UserProfileFields();
    // Boxes count from 0 and fields from 1, so box k belongs to field k + 1. Box 0 is the
    // callsign.
    for (int k = 0; k < UserInfoBoxCount; ++k) Textinfo[k] = fields[k + 1].get(s_.settings.UserProfile[profile]);
    const std::string ownCall = CallOf(s_.settings.YourCall);
    if (choice_ && choice_->profile == profile && !choice_->call.empty())
        Textinfo[0] = choice_->call;
    else if (!ownCall.empty())
        Textinfo[0] = ownCall;
    NoteCallsign();
}

void UserInfo::NoteCallsign() {
    const std::string ownCall = CallOf(s_.settings.YourCall);
    const std::string boxCall = CallOf(Textinfo[0]);
    const Int16 p = s_.win.CurrentUserProfile;
    const std::string profileCall =
        CallOf(s_.settings.UserProfile[p >= 1 && p <= UserProfileCount ? p : 1].Callsign.Trimmed());
    // True while the box shows the call of Preferences and the profile still holds another call or
    // none.
    CallsignProposed = !ownCall.empty() && boxCall == ownCall && profileCall != ownCall;
    CallsignNote.clear();
    OtherCall.clear();
    if (ownCall.empty()) return;
    // The call offered is the one the box does not show. With A in Preferences and B in the
    // profile, a box with A offers B; once B is taken, A is offered, so repeated use swaps the
    // two.
    if (boxCall != ownCall)
        OtherCall = ownCall;
    else if (!profileCall.empty() && profileCall != ownCall)
        OtherCall = profileCall;
    if (!OtherCall.empty())
        CallsignNote = (OtherCall == ownCall ? "Preferences: " : "Profile: ") + OtherCall + " (F2)";
    else if (profileCall.empty())
        CallsignNote = "from Preferences";
}

void UserInfo::TextCallsign_Change(const std::string& text) {
    Textinfo[0] = text;
    NoteCallsign();
}

void UserInfo::TakeOtherCall() {
    if (OtherCall.empty()) return;
    Textinfo[0] = OtherCall;
    NoteCallsign();
}

// The trimmed texts of the boxes into the profile, each cut to its field.
void UserInfo::StoreBoxes(int profile) {
    const auto& fields = UserProfileFields();
    Textinfo[0] = UpperCase(Textinfo[0]);  // a call, as the Cabrillo file and the summary write it
    for (int k = 0; k < UserInfoBoxCount; ++k) fields[k + 1].set(s_.settings.UserProfile[profile], TrimBlanks(Textinfo[k]));
    NoteCallsign();  // what the boxes hold is the profile's now
}

void UserInfo::Form_Load() {
    PasteEnabled = false;
    RenameMode = false;
    FillList();
    // A saved name that no profile bears any more gives 0, and profile 1 is shown.
    const int p = ProfileNamed(s_.settings.CurrentUserProfileName);
    ShowProfile(p == 0 ? 1 : p);
}

void UserInfo::ComboUserProfile_Click(int index) {
    if (index < 0 || index >= static_cast<int>(ProfileNames.size())) return;
    const int p = ProfileNamed(ProfileNames[static_cast<std::size_t>(index)]);
    if (p != 0) ShowProfile(p);
}

void UserInfo::CmdOK_Click() {
    int p = ProfileIndex >= 0 && ProfileIndex < static_cast<int>(ProfileNames.size())
                ? ProfileNamed(ProfileNames[static_cast<std::size_t>(ProfileIndex)])
                : 0;
    if (p == 0) p = 1;
    s_.win.CurrentUserProfile = static_cast<Int16>(p);
    s_.settings.CurrentUserProfileName = s_.settings.UserProfile[p].ProfileName.Trimmed();
    for (std::string& t : Textinfo) {
        t = TrimBlanks(t);
        if (t.size() > kLongestText) t.resize(kLongestText);
    }
    StoreBoxes(p);
    // Comes after StoreBoxes so that the call is kept in upper case. ShowProfile puts it before
    // the call of Preferences when the same profile is shown again.
    if (choice_) *choice_ = {p, Textinfo[0]};
    if (save_) save_();
    if (!savingFromMenu_) unloaded_ = true;
}

void UserInfo::mnuPostUserSave_Click() {
    // Makes CmdOK_Click store and save as usual but leave the dialog open.
    savingFromMenu_ = true;
    CmdOK_Click();
    savingFromMenu_ = false;
}

// Copies what the boxes show, unsaved edits included. Form_Load clears PasteEnabled, so a paste
// needs a copy made since the dialog was loaded.
void UserInfo::mnuPostUserCopy_Click() {
    PasteEnabled = true;
    const auto& fields = UserProfileFields();
    for (int k = 0; k < UserInfoBoxCount; ++k) fields[k + 1].set(s_.win.UserProfileCopy, TrimBlanks(Textinfo[k]));
}

void UserInfo::mnuPostUserPaste_Click() {
    if (!PasteEnabled) return;
    if (prompt_.ShowMsgBox("Do you want to replace the User Data on the displayed Profile?", MsgButtons::YesNo,
                           MsgIcon::Question, "Warning -- Information will be overwritten") != MsgResult::Yes)
        return;
    const auto& fields = UserProfileFields();
    for (int k = 0; k < UserInfoBoxCount; ++k) Textinfo[k] = fields[k + 1].get(s_.win.UserProfileCopy);
    const Int16 p = s_.win.CurrentUserProfile;
    // The pasted data replaces the profile in memory at once; save_ is not called here and runs
    // with the next OK, menu save or successful rename.
    StoreBoxes(p >= 1 && p <= UserProfileCount ? p : 1);
}

void UserInfo::mnuPostUserRename_Click() {
    RenameMode = true;
    LabelUserProfile = "New Name:";
    LabelUserProfileRed = true;
    TextRename = ProfileIndex >= 0 && ProfileIndex < static_cast<int>(ProfileNames.size())
                     ? ProfileNames[static_cast<std::size_t>(ProfileIndex)]
                     : "";
    // Both buttons stay off until the rename ends, so the dialog cannot be confirmed or cancelled
    // halfway through it.
    CmdOKEnabled = CmdCancelEnabled = false;
}

void UserInfo::CmdRenameOK_Click() {
    const std::string name = TrimBlanks(TextRename);
    // The name as the field will hold it. Comparing the typed text instead would let two long
    // names that differ only beyond the field's width end up stored alike.
    const std::string stored = decltype(UserProfileRecord::ProfileName)(name).RTrimmed();
    if (name.empty()) {
        prompt_.ShowMsgBox("Blank Names are not allowed.  Try again.", MsgButtons::OK, MsgIcon::Critical,
                           "Error -- Blank Name");
    } else if (ProfileNamed(stored) != 0) {
        // An unchanged name lands here as well, because the search includes the profile that is
        // being renamed.
        prompt_.ShowMsgBox("The new name is the same as that of another User Profile.  Choose another name.",
                           MsgButtons::OK, MsgIcon::Critical, "Error -- Duplicate Name");
    } else {
        Int16 p = s_.win.CurrentUserProfile;
        if (p < 1 || p > UserProfileCount) p = 1;
        s_.settings.UserProfile[p].ProfileName = name;
        if (save_) save_();
        FillList();
        ProfileIndex = p - 1;
    }
    // Rename mode ends after an error too, so another try starts again from the menu.
    CmdRenameCancel_Click();
}

void UserInfo::CmdRenameCancel_Click() {
    RenameMode = false;
    CmdOKEnabled = CmdCancelEnabled = true;
    LabelUserProfile = "User Profile:";
    LabelUserProfileRed = false;
}

}  // namespace zob
