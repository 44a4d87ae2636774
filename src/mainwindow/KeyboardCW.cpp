#include "mainwindow/KeyboardCW.h"

#include <cctype>

#include "entry/StationActions.h"
#include "state/LogFormModel.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {

void ShowKeyboardCW(LogFormModel& m) {
    m.FileIDLabel.visible = false;
    m.KeyboardCWLabel.caption = "Keyboard CW (Caps Lock to Close):";
    m.KeyboardCWLabel.left = 20;
    m.KeyboardCWLabel.width = kKeyboardCWTextLeft - 20 - 20;  // the whole caption, up to the box
    m.KeyboardCWLabel.visible = true;
    m.KeyboardCWText.left = kKeyboardCWTextLeft;
    m.KeyboardCWText.caption.clear();
    m.KeyboardCWText.visible = true;
    m.Line1.foreColor = kKeyboardCWLineColour;
}

void KeyboardCWText_Change(LogFormModel& m, StationActions& station, const std::string& before,
                           const std::string& after) {
    m.KeyboardCWText.caption = after;
    if (after.size() <= before.size() || after.empty()) return;
    m.KeyboardCWPending += static_cast<char>(std::toupper(static_cast<unsigned char>(after.back())));
    // The sender lets window events through while a character goes out, so a key typed meanwhile
    // runs this handler inside the earlier character's send. Sent from there it would go on air
    // first; it waits in line instead, and the outermost handler sends the line in the order typed.
    if (m.KeyboardCWSending) return;
    m.KeyboardCWSending = true;
    struct Sending {
        LogFormModel& m;
        ~Sending() { m.KeyboardCWSending = false; }
    } sending{m};
    while (!m.KeyboardCWPending.empty()) {
        const char c = m.KeyboardCWPending.front();
        m.KeyboardCWPending.erase(0, 1);
        if (c == '+')
            station.ChangeCWSpeed(2);
        else if (c == '-')
            station.ChangeCWSpeed(-2);
        else
            station.SendCWMessage(std::string(1, c), false);
    }
}

bool KeyboardCWText_KeyDown(LogFormModel& m, int keyCode) {
    if (keyCode != kKeyCapsLock) return false;
    m.KeyboardCWLabel.visible = false;
    m.KeyboardCWText.visible = false;
    m.FileIDLabel.visible = true;
    m.Line1.foreColor = kEntryLineColour;
    return true;
}

bool CapsLockOpensKeyboardCW(const BuildProfile& profile, Int16 curBand) {
    return profile.CapsLockKeyboardCW && IsCWBandMode(curBand);
}

}  // namespace zob
