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
inline void ShowTool(QWidget& w) {
    const QWidget* main = w.parentWidget();
    if ((w.windowState() & Qt::WindowMinimized) && !(main && main->isMinimized()))
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    if (!w.isVisible()) w.show();
}

}  // namespace zob
