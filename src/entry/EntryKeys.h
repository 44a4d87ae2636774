// The entry box's key map: every key of the call and exchange fields, as the window's character,
// key, focus-in and focus-out events deliver it. Key codes are the virtual-key codes of the key map
// (F1 112 .. F12 123, Enter 13, Insert 45, letters 65..90, the quote key 222); the shift state is
// compared exactly: 1 Shift, 2 Ctrl, 4 Alt, so a combination matches no row that asks for one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "entry/EntryBoxContext.h"

namespace zob {

namespace vk {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F5 = 116,
                     F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123, Quote = 222;
// The neutral key that replaces a handled function key.
inline constexpr int Neutral = Right;
// A key the field must not act on at all.
inline constexpr int Swallowed = 0;
}  // namespace vk

namespace shift {
inline constexpr int None = 0, Shift = 1, Ctrl = 2, Alt = 4;
}

// The entry box takes keys, characters and focus only while a log is open: on the bare window of no log
// whatever still reaches its hidden fields does nothing.
inline bool EntryBoxTakesKeys(const ProgramState& st) { return st.log.LogState != NoLog; }

// The character handler: returns the character the field is to insert (upper case), or 0 when it is
// swallowed. "]" and "\" run the key handler with the neutral key so that their mappings act.
int InData_KeyPress(EntryBoxContext& c, EntryField index, int keyAscii);

// The key handler: returns the key the field is to receive in place of keyCode (vk::Neutral for a
// handled function key, vk::Swallowed where the handler has done all there is to do).
int InData_KeyDown(EntryBoxContext& c, EntryField index, int keyCode, int shiftState);

// A text pasted into a field, starting at `index`, goes in as typing it would: character by character
// through the key map, so a blank (a tab or a line break as well) does what Space does, in the call
// field moving on to the exchange field, and a character typing would not put into the field is
// dropped, as are those whose keys act instead of typing (the quote keys, "+", "-", "!", "]", "\"): a
// paste types, it presses no key. `insert` puts a character into a field at its caret, as the field
// does with a typed one. Blanks and line breaks around the whole text are left out.
void InData_Paste(EntryBoxContext& c, EntryField index, std::string_view text,
                  const std::function<void(EntryField, char)>& insert);

void InData_GotFocus(EntryBoxContext& c, EntryField index);
void InData_LostFocus(EntryBoxContext& c, EntryField index);

// The text the field will hold once the key has been applied (Backspace, Delete, or a character
// inserted at the caret), blanks at both ends removed first.
std::string PredictFieldText(EntryBoxContext& c, EntryField index, int keyCode);

// Ctrl/Alt+Z or X: both fields emptied, the hints hidden, the partial-check results blanked.
void ClearEntry(EntryBoxContext& c);
// Another log opened, made or picked from the recent list: nothing typed for the last log stays. Both
// fields emptied, the call in black, the dupe banner and the hints put away, the partial check's matches
// blanked, and what the checks found for the last entry forgotten. A silent reload of the same log does
// not come here: it keeps what the operator is typing.
void EmptyEntryBoxForAnotherLog(EntryBoxContext& c);
// Esc and the Cancel button: the station stops what goes out; when nothing did, the entry is cleared.
// The call field's text turns black either way (a dupe showed it red).
void CancelButton_Click(EntryBoxContext& c);

// The key handler's own steps, for the window's other callers.
void DupeRefresh(EntryBoxContext& c);
// After the entry's band changed with a call typed: the call's hints (partial matches, the
// worked-before lines, the country and prefix boxes) and its dupe check for the new band. An exchange
// the operator typed is left as it is. False when no call was checked.
bool RefreshCallHintsForBand(EntryBoxContext& c);
// The same after the operator changed the entry's band or mode (Ctrl+arrows, the other radio chosen), with
// the keyboard back to the main window; with no call typed, no call is current.
void RefreshCallForBand(EntryBoxContext& c);
void SwitchLoggingRadio(EntryBoxContext& c);

}  // namespace zob
