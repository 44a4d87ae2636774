// The preferences dialog's controls: which tab shows each one, what holds it, its caption and its place
// in twips. One row per control (an element of a control array is a row of its own); the dialog's
// model, its window and the tests all read this table.
#pragma once

#include <string>
#include <vector>

namespace zob {

struct BuildProfile;

enum class SetupKind { Frame, Label, TextBox, CheckBox, Option, Button, DropList, EditCombo, HScroll, VScroll };

struct SetupControlDef {
    int tab = 0;             // 0..7, the tab that shows the control
    std::string name;        // objectName
    int index = -1;          // element of a control array; -1 for a plain control
    SetupKind kind = SetupKind::Label;
    std::string parent;      // the frame that holds it; empty: the tab control itself
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips in the holder; height 0: the font's

    // "Name" or "Name(i)": how the model keys a control.
    std::string Key() const { return index < 0 ? name : name + "(" + std::to_string(index) + ")"; }
};

inline constexpr int SetupTabCount = 8;
inline constexpr const char* SetupTabCaptions[SetupTabCount] = {
    "General", "InstaMatch/SCP", "CW/DVK[1]", "Radio", "Key Mappings", "ENTER Key", "CW/DVK[2]", "Winkey"};

// Geometry of the dialog itself, in twips.
inline constexpr int SetupWidth = 6700, SetupHeight = 6400;
inline constexpr int SSTabLeft = 150, SSTabTop = 200, SSTabWidth = 6500, SSTabHeight = 5000;
inline constexpr int OKButtonLeft = 3500, CancelButtonLeft = 4800, SetupButtonTop = 5450;
inline constexpr int SetupButtonWidth = 795, SetupButtonHeight = 345;

// Every control of the dialog for that build, in the order the tabs list them.
std::vector<SetupControlDef> SetupLayout(const BuildProfile& build);

}  // namespace zob
