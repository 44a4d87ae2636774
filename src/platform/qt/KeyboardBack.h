// Where the keyboard goes when the program ends a step that took it from the main window (a log made
// or opened, a box answered, a file dialog or input box closed), or shows a tool window.
//
// A window manager gives the keyboard to a window of its own choosing as windows come and go: icewm
// gives it to a tool window that comes up while its main window has it (the partial check, as a call
// is typed; the statistics and multipliers, as a log loads), and back to that tool window when a dialog
// asked later goes. Such a tool window hands the keyboard back. Only under X, where a window manager
// decides.
#pragma once

class QWidget;

namespace zob {

// W, a tool window of the main window (statistics, multipliers, messages, the partial check), is about
// to be shown: it has the keyboard only when the operator gives it to it, and the window that has the
// keyboard now keeps it through the showing.
void ShowingToolWindow(QWidget& w);

// Keeps the keyboard on WINDOW until the operator's next key or click: a tool window made active
// meanwhile hands it back.
void KeepKeyboardOn(QWidget* window);

// The program's window that has the keyboard; FALLBACK when none has.
QWidget* KeyboardWindow(QWidget* fallback);

// Makes WINDOW the active window at once.
void ActivateNow(QWidget* window);

// Makes WINDOW the active window at once, and keeps the keyboard on it (KeepKeyboardOn).
void GiveKeyboardBack(QWidget* window);

}  // namespace zob
