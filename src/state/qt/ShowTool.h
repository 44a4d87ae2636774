// Showing a tool window of the main window.
#pragma once

#include <QWidget>

#include "platform/qt/KeyboardBack.h"

namespace zob {

// Shows a tool window on the screen, not minimized. A window manager minimizes the main window's tool
// windows with it (they are its transients), and a window keeps that state: a hidden one shown in it would
// be mapped asking to come up minimized (WM_HINTS, _NET_WM_STATE_HIDDEN), and the manager would minimize
// its whole group again, the restored main window too; a shown one still minimized is mapped again, which
// asks the manager to restore it. While the main window is minimized its tool windows stay as they are.
// It comes up without taking the keyboard, which it never holds (KeyboardBack.h, kToolWindowFlags).
//
// A window hidden and shown again at once (a load lays the statistics out anew) asks the manager to map
// it while the manager still holds it: a manager that takes the window back only afterwards (icewm)
// drops the request, and the window stays off the screen while the program shows it. Such a window is
// mapped again as soon as the manager has let it go, or, while the main window is minimized, when it is
// shown once the main window is back.
void ShowTool(QWidget& w);

}  // namespace zob
