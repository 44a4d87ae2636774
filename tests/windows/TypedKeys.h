// Keys typed faster than the program handles them, as the window system hands them over: a burst of
// presses and releases queued at once, none handled before the last is queued.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cctype>
#include <string>
#include <vector>

namespace zob::test {

struct TypedKey {
    QEvent::Type type;
    Qt::Key key;
    QString text;
};

// The press and the release of every character of `text`: "\n" is Enter, a blank Space, "\x1b" Esc,
// letters and digits their keys.
inline std::vector<TypedKey> KeysTyped(const std::string& text) {
    std::vector<TypedKey> keys;
    for (const char c : text) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Qt::Key key = Qt::Key_unknown;
        QString typed(QChar::fromLatin1(c));
        if (c == '\n') {
            key = Qt::Key_Return;
            typed = "\r";
        } else if (c == ' ') {
            key = Qt::Key_Space;
        } else if (c == '\x1b') {
            key = Qt::Key_Escape;
        } else if (upper >= 'A' && upper <= 'Z') {
            key = static_cast<Qt::Key>(Qt::Key_A + (upper - 'A'));
        } else if (c >= '0' && c <= '9') {
            key = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
        }
        if (key == Qt::Key_unknown) ADD_FAILURE() << "no key for '" << c << "'";
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            keys.push_back({type, key, typed});
    }
    return keys;
}

// The keys of `text` queued for `native`, the native window that has the keyboard as they are typed,
// each handed by the window that owns it to whatever has its keyboard when it is handled. As the window
// system marks them, they are for that native window: once it is gone (a closed dialog's), a key
// reaches nothing and is lost.
inline void PostTyped(WId native, const std::string& text) {
    for (const TypedKey& k : KeysTyped(text)) {
        QMetaObject::invokeMethod(
            qApp,
            [native, k] {
                for (QWindow* w : QGuiApplication::allWindows()) {
                    if (!w->handle() || w->winId() != native) continue;
                    QKeyEvent event(k.type, k.key, Qt::NoModifier, k.text);
                    QCoreApplication::sendEvent(w, &event);
                    return;
                }
            },
            Qt::QueuedConnection);
    }
}

inline void PostTyped(QWindow* window, const std::string& text) {
    ASSERT_NE(window, nullptr);
    PostTyped(window->winId(), text);
}

}  // namespace zob::test
