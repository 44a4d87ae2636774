#include "platform/qt/QtKeyPolls.h"

#include <QEvent>
#include <QKeyEvent>

namespace zob {

bool QtKeyPolls::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it travels through: the first (not yet
    // accepted by a widget) counts, and the latch makes repeats harmless anyway.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
            case Qt::Key_Escape:
                polls_.esc = true;
                break;
            case Qt::Key_PageUp:
                polls_.faster = true;
                break;
            case Qt::Key_PageDown:
                polls_.slower = true;
                break;
            case Qt::Key_Plus:
                if (keypad) polls_.faster = true;
                break;
            case Qt::Key_Minus:
                if (keypad) polls_.slower = true;
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zob
