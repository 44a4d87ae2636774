#include "platform/qt/KeyboardBack.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace zob {
bool TakesNoKeyboard(const QWidget* w) {
    // A lent keyboard is the native window's flag alone.
    const QWindow* h = w->windowHandle();
    return h ? bool(h->flags() & Qt::WindowDoesNotAcceptFocus) : bool(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

void LendKeyboard(QWidget& tool, bool lend) {
    QWidget* top = tool.window();
    if (QWindow* h = top->windowHandle()) h->setFlag(Qt::WindowDoesNotAcceptFocus, !lend);
    if (lend)
        ActivateNow(top);
    else if (QApplication::activeWindow() == top)
        ActivateNow(top->parentWidget());
}

QWidget* KeyboardWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : fallback;
}

void ActivateNow(QWidget* window) {
    QWidget* top = window ? window->window() : nullptr;
    // A tool window passes the keyboard on to the window it belongs to.
    while (top && TakesNoKeyboard(top) && top->parentWidget()) top = top->parentWidget()->window();
    if (!top || !top->isVisible() || TakesNoKeyboard(top)) return;
    top->activateWindow();
    QApplication::setActiveWindow(top);
}

}  // namespace zob
