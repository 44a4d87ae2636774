#include "platform/qt/KeyboardBack.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xproto.h>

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
    // With no window manager Qt's activation asks the server for the keyboard at the time of the last
    // event it read: refused where the program gave the keyboard since (at the server's time, which is
    // later). What the program activates has it all the same.
    if (NoWindowManager()) GiveKeyboardNow(top);
}

namespace {

xcb_connection_t* XConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

bool AskNoWindowManager(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    // A manager owns the selection of the screen it manages (ICCCM), and names a window of its own on
    // the root window (EWMH) while it runs. Only-if-exists atoms: one never made names nothing.
    if (const xcb_atom_t selection = Atom(c, "WM_S0"); selection != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        const bool owned = r && r->owner != XCB_WINDOW_NONE;
        std::free(r);
        if (owned) return false;
    }
    if (const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK"); check != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t named = XCB_WINDOW_NONE;
        if (r && xcb_get_property_value_length(r) >= 4)
            named = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        std::free(r);
        if (named != XCB_WINDOW_NONE) {
            // A manager that ended leaves the property naming a window gone.
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, named), nullptr);
            const bool runs = a != nullptr;
            std::free(a);
            if (runs) return false;
        }
    }
    return true;
}

}  // namespace

bool NoWindowManager() {
    xcb_connection_t* c = XConnection();
    if (!c) return false;
    // Asked at every window shown or hidden: the server is asked again once a second at most, so that a
    // window's coming or going waits for no round trip to it (a manager that starts or ends is seen within
    // that second).
    static bool none = false;
    static std::optional<std::chrono::steady_clock::time_point> asked;
    const auto now = std::chrono::steady_clock::now();
    if (!asked || now - *asked >= std::chrono::seconds(1)) {
        none = AskNoWindowManager(c);
        asked = now;
    }
    return none;
}

bool GiveKeyboardNow(QWidget* window) {
    xcb_connection_t* c = XConnection();
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!c || !handle || !handle->handle() || !window->isVisible()) return false;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable) return false;  // the server refuses the keyboard to a window not on the screen
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

QWindow* XKeyboardWindow(bool* otherProgram) {
    if (otherProgram) *otherProgram = false;
    xcb_connection_t* c = XConnection();
    if (!c) return nullptr;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = r ? r->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    std::free(r);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && focus == screen->root))
        return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == focus) return w;
    if (otherProgram) *otherProgram = true;
    return nullptr;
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

// A key of a QSO being typed: a letter, a digit, "/" or a blank, with no Ctrl, Alt or Meta.
bool TypedForTheEntry(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key.text();
    return text.size() == 1 && (text[0].isLetterOrNumber() || text[0] == u'/' || text[0] == u' ');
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
        if (type == QEvent::KeyPress && TypedForTheEntry(key)) clicked = nullptr;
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
