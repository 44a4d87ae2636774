// The keyboard-CW box of the main window: every character typed into it is sent as CW at once.
// A build with CapsLockKeyboardCW opens it with Caps Lock on a CW band-mode; Caps Lock in the box closes it.
#pragma once

#include <string>

#include "base/Types.h"

namespace zob {

class LogFormModel;
class StationActions;
struct BuildProfile;

// Line1's colours: dark red while keyboard CW is open, pure blue after it closed (0xRRGGBB).
inline constexpr int kKeyboardCWLineColour = 0xC00000;
inline constexpr int kEntryLineColour = 0x0000FF;
// The keyboard-CW box's left edge in twips while it is open.
inline constexpr int kKeyboardCWTextLeft = 2800;
// The key code of Caps Lock.
inline constexpr int kKeyCapsLock = 20;

// Opens the box: the file label hidden, label and box shown, the box emptied, Line1 dark red. The
// window then gives the box the focus.
void ShowKeyboardCW(LogFormModel& m);

// The box's text changed from `before` to `after`: the last character, upper-cased, is sent ("+" and
// "-" step the speed by 2). A change that adds no character (a deletion) sends nothing. A character
// typed while an earlier one is still being sent is sent after it: every character once, in the
// order typed, each a message of its own. The Esc path (Cancel) drops the characters still waiting.
void KeyboardCWText_Change(LogFormModel& m, StationActions& station, const std::string& before,
                           const std::string& after);

// A key in the box. Caps Lock closes keyboard CW and returns true: the window then puts the focus
// into InData(KeyboardCWField) with its caret at KeyboardCWSelStart.
bool KeyboardCWText_KeyDown(LogFormModel& m, int keyCode);

// Whether Caps Lock in the entry box opens the box: where the build says so, on a CW band-mode.
bool CapsLockOpensKeyboardCW(const BuildProfile& profile, Int16 curBand);

}  // namespace zob
