#include "platform/qt/KeyboardBack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

struct KeysOfTool {
    QPointer<QWidget> tool;
    std::function<bool(const QKeyEvent&)> takes;
};
std::vector<KeysOfTool> toolsWithKeys;
QPointer<QWidget> clicked;  // the tool window clicked last, while its keys go to it
const KeysOfTool* clickedKeys = nullptr;

bool ChangesNoKey(int key) {
    switch (key) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
        case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock: case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

// The program's window EVENT's receiver belongs to.
QWidget* WindowOf(QObject* receiver) {
    if (!receiver) return nullptr;
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
    if (!receiver->isWindowType()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == receiver) return w;
    return nullptr;
}

}  // namespace

void KeysAfterClick(QWidget& tool, std::function<bool(const QKeyEvent&)> takes) {
    std::erase_if(toolsWithKeys, [](const KeysOfTool& k) { return !k.tool; });
    toolsWithKeys.push_back({&tool, std::move(takes)});
    clickedKeys = nullptr;
    clicked = nullptr;
}

void NoteClick(QObject* receiver) {
    QWidget* top = WindowOf(receiver);
    clicked = nullptr;
    clickedKeys = nullptr;
    for (const KeysOfTool& k : toolsWithKeys)
        if (k.tool && k.tool == top) {
            clicked = top;
            clickedKeys = &k;
        }
}

bool KeyToClickedWindow(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (!clicked || !clickedKeys) return false;
    if (!clicked->isVisible()) {
        clicked = nullptr;
        return false;
    }
    // Only keys for the window it belongs to, where the keyboard is: a dialog or a menu over it has its own.
    QWidget* owner = clicked->parentWidget() ? clicked->parentWidget()->window() : nullptr;
    if (!owner || WindowOf(receiver) != owner || QApplication::activePopupWidget()) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (ChangesNoKey(key.key())) return false;
    if (!clickedKeys->takes(key)) {
        if (type == QEvent::KeyPress) clicked = nullptr;
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        event->accept();  // no shortcut of the window under it reads it
        return true;
    }
    QWidget* to = clicked;
    QCoreApplication::sendEvent(to, event);
    return true;
}

}  // namespace zob
