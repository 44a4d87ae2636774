// Where the keyboard goes. The operator types into the main window's entry; a tool window (statistics,
// multipliers, messages, the partial check, the log browser, the voice panel) never holds the keyboard:
// it tells the window system so (Qt::WindowDoesNotAcceptFocus, the input hint of its X window), so that
// no window manager gives it the keyboard as it comes up or is clicked, and a click still acts on it.
// Keys typed while it is on the screen reach the window that has the keyboard.
#pragma once

#include <Qt>

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;
class QWindow;

namespace zob {

// The flags of a tool window of the main window: it takes no keyboard.
constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::WindowDoesNotAcceptFocus;

// Lends the keyboard to a tool window for a field of its own that the operator is to type into (the
// voice panel's label editor): with LEND true it takes and holds the keyboard; with LEND false it takes
// none again and hands the keyboard to the window it belongs to.
void LendKeyboard(QWidget& tool, bool lend);

// Whether W, a window, takes no keyboard (a tool window, unless it is lent it).
bool TakesNoKeyboard(const QWidget* w);

// The program's window that has the keyboard; FALLBACK when none has.
QWidget* KeyboardWindow(QWidget* fallback);

// Makes WINDOW (or the first window under it that takes the keyboard) the active window at once; with no
// window manager it has the keyboard from the server too, at once.
void ActivateNow(QWidget* window);

// Whether the program runs on an X server where no window manager runs (none has taken the screen: no
// owner of WM_S0, no _NET_SUPPORTING_WM_CHECK window on the root). Nothing gives a window the keyboard
// there but the program itself. False off X.
bool NoWindowManager();

// With no window manager: gives WINDOW, a top-level window on the screen, the keyboard at once (the X
// input focus, at the server's time, so that no later request of another program is undone). False when
// it is not on the screen yet.
bool GiveKeyboardNow(QWidget* window);

// With no window manager: the program's window that has the keyboard now, as the X server says; null
// when the keyboard is on no window of the program. OTHER_PROGRAM tells whether it is on a window of
// another program (not on the root window or none).
QWindow* XKeyboardWindow(bool* otherProgram);

// A tool window with keys of its own (the log browser's Enter and Esc). The keyboard stays with the
// window it belongs to, but once the operator clicked the tool window the keys that TAKES says are its
// own go to it. A key it has no use for goes where the keyboard is; a key of a QSO being typed (a
// letter, a digit, "/", a blank) also ends that, as do a click on any other window and the tool window's
// going.
void KeysAfterClick(QWidget& tool, std::function<bool(const QKeyEvent&)> takes);

// For the application, which sees every event first. The operator pressed a mouse button on RECEIVER.
void NoteClick(QObject* receiver);
// EVENT (a key, a shortcut's question) for RECEIVER goes to the tool window clicked last instead: true
// when it went there.
bool KeyToClickedWindow(QObject* receiver, QEvent* event);

}  // namespace zob
