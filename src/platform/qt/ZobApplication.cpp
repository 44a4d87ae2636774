#include "platform/qt/ZobApplication.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QShortcutEvent>
#include <QThread>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <exception>
#include <new>

#include <xcb/xproto.h>

#include "platform/ProgramEnd.h"
#include "platform/qt/KeyTimes.h"
#include "platform/qt/KeyboardBack.h"

namespace zob {

ZobApplication::ZobApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every pass of every event loop starts with one of the two: the kept keys go first once they may.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { DeliverKeptKeys(); });
        connect(d, &QAbstractEventDispatcher::awake, this, [this] { DeliverKeptKeys(); });
    }
    installNativeEventFilter(&modalKeys_);
    // A window that went took the keyboard all the same (its activation was handled after it went): the
    // modal window on top, else the main window, takes it back once the events of the moment are handled.
    connect(this, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w->isVisible()) NoteTypedInto(w);
        // With no window manager: the keyboard went to no window of the program, or to one gone.
        if ((!w || !w->isVisible()) && NoWindowManager()) {
            QTimer::singleShot(0, this, [this] { KeyboardToItsWindow(nullptr); });
            return;
        }
        if (!w || w->isVisible()) return;
        QTimer::singleShot(0, this, [] {
            const QWindow* now = QGuiApplication::focusWindow();
            if (now && now->isVisible()) return;
            QWidget* to = QApplication::activeModalWidget();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!to && t->isVisible() && t->windowType() == Qt::Window && !TakesNoKeyboard(t)) to = t;
            ActivateNow(to);
        });
    });
}

namespace {

// A window's property while it is shown modal: the level of the loop it was shown from.
constexpr const char* kOpenedAtLoopLevel = "zobOpenedAtLoopLevel";

// Whether the keyboard is on its way to a window: a modal window is shown and neither it nor a window
// of its own (a list it opened) has the keyboard yet, or no window has it (a dialog closed, the window
// under it not yet back). Qt drops a key read then, or hands it to a dialog that has gone. While a popup
// is open (a menu, a file name's completion list) Qt hands every key to the popup, whichever window has
// the keyboard: the keys are not held.
bool KeyboardOnItsWay() {
    if (QApplication::activePopupWidget()) return false;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return true;
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !modal->isVisible()) return false;
    for (const QWindow* own = focus; own; own = own->transientParent() ? own->transientParent() : own->parent())
        if (own == modal) return false;
    return true;
}

// A key event's 32 bytes, as xcb_send_event sends them (a release has the press's layout).
std::array<char, 32> KeyBytes(const xcb_generic_event_t* event) {
    std::array<char, 32> bytes{};
    std::memcpy(bytes.data(), event, sizeof(xcb_key_press_event_t));
    return bytes;
}

// The key event read as `bytes` (KeyBytes).
xcb_key_press_event_t KeyRead(const std::array<char, 32>& bytes) {
    xcb_key_press_event_t read;
    std::memcpy(&read, bytes.data(), sizeof read);
    return read;
}

// Whether a key event from the window system is the key read as `bytes`: the same key, pressed or
// released at the same moment.
bool SameKey(const std::array<char, 32>& bytes, const QKeyEvent* key) {
    const xcb_key_press_event_t read = KeyRead(bytes);
    const bool press = (read.response_type & 0x7f) == XCB_KEY_PRESS;
    const bool keyPress = key->type() == QEvent::KeyPress || key->type() == QEvent::ShortcutOverride;
    return press == keyPress && key->nativeScanCode() == read.detail && key->timestamp() == read.time;
}

// The program's window a key was read for, if it has one.
QWindow* KeyWindow(const std::array<char, 32>& bytes) {
    const xcb_window_t window = KeyRead(bytes).event;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == window) return w;
    return nullptr;
}

// Whether the modal window `modal` keeps keys from `window`.
bool Blocks(const QWindow* modal, const QWindow* window) {
    if (!window || window == modal || modal->isAncestorOf(window, QWindow::IncludeTransients)) return false;
    return modal->modality() != Qt::WindowModal || window->isAncestorOf(modal, QWindow::IncludeTransients);
}

}  // namespace

ZobApplication::ModalKeys::ModalKeys() : deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    deadline_->setInterval(3000);
    connect(deadline_, &QTimer::timeout, this, [this] {
        giveUp_ = true;
        returning_ = 0;  // a key the window system could not hand back (its window went) is not waited for
        Release();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        giveUp_ = false;
        Release();
    });
}

void ZobApplication::ModalKeys::Release() {
    if (held_.empty() || returning_ > 0) return;
    QWindow* to = QGuiApplication::focusWindow();
    if (!giveUp_ && KeyboardOnItsWay()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        held_.clear();
        reheld_ = 0;
        return;
    }
    for (std::array<char, 32>& bytes : held_) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(bytes.data());
        key->response_type &= 0x7f;
        if (to && to->handle()) key->event = static_cast<xcb_window_t>(to->winId());
        // No event mask: the window system hands it to the client that made the window, this program.
        xcb_send_event(x11->connection(), false, key->event, XCB_EVENT_MASK_NO_EVENT, bytes.data());
        ++returning_;
    }
    xcb_flush(x11->connection());
    held_.clear();
    reheld_ = 0;
    deadline_->start();  // now for them to come back
}

bool ZobApplication::ModalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    if ((event->response_type & 0x80) && returning_ > 0) {
        // One sent again, handed back: Qt reads it now, for the window with the keyboard, unless the
        // keyboard has moved on meanwhile (the answer of a box it was sent to closed the box), or one
        // handed back before it waits for that.
        --returning_;
        if (!giveUp_ && (reheld_ > 0 || KeyboardOnItsWay())) {
            // In front of the keys read meanwhile, which were typed after it.
            held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(reheld_++), KeyBytes(event));
            Release();
            return true;
        }
        if (returning_ == 0) Release();
        if (held_.empty() && returning_ == 0) deadline_->stop();
        return Pass(KeyBytes(event));
    }
    if (giveUp_ || (held_.empty() && returning_ == 0 && !KeyboardOnItsWay())) {
        return Pass(KeyBytes(event));
    }
    // Held behind those held or sent again before it, so that the keys keep their order.
    held_.push_back(KeyBytes(event));
    if (!deadline_->isActive()) deadline_->start();
    Release();
    return true;
}

bool ZobApplication::ModalKeys::Pass(const std::array<char, 32>& bytes) {
    passed_.push_back({bytes, std::chrono::steady_clock::now()});
    return false;
}

void ZobApplication::ModalKeys::Delivered(const QKeyEvent* key) {
    if (!key->spontaneous()) return;
    // Qt hands keys on in the order read: those before this one were dropped on the way (their window
    // gone, a shortcut with no field to ask).
    const auto passed = std::find_if(passed_.begin(), passed_.end(),
                                     [key](const Passed& p) { return SameKey(p.bytes, key); });
    if (passed != passed_.end()) {
        passed_.erase(passed_.begin(), passed + 1);
        return;
    }
    // Held as a modal window was shown, and handed on all the same (the window was hidden again before
    // Qt came to the key): it is not sent a second time. (Qt asks the shortcuts about a key even for a
    // blocked window: that question is no sign.)
    if (key->type() == QEvent::ShortcutOverride) return;
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [key](const std::array<char, 32>& b) { return SameKey(b, key); });
    if (held == held_.end()) return;
    if (static_cast<std::size_t>(held - held_.begin()) < reheld_) --reheld_;
    held_.erase(held);
}

void ZobApplication::ModalKeys::ModalShown(const QWindow* modal) {
    // Read just now, behind the key whose handler shows it; one noted longer ago was dropped by Qt
    // without a word and is not sent again.
    constexpr auto kJustRead = std::chrono::seconds(2);
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::array<char, 32>> blocked;
    for (const Passed& p : passed_)
        if (now - p.at < kJustRead && Blocks(modal, KeyWindow(p.bytes))) blocked.push_back(p.bytes);
    passed_.clear();
    if (blocked.empty()) return;
    // Read before any key held now, and before those sent again that have not come back.
    held_.insert(held_.begin(), blocked.begin(), blocked.end());
    reheld_ += blocked.size();
    if (!deadline_->isActive()) deadline_->start();
}

bool ZobApplication::KeepKeyForWindowUnder(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // The key being given goes where it is sent. One read meanwhile, in a loop that what it started runs
    // (a message a function key sends), is kept behind those still to go.
    if (delivering_ && event == delivered_) return false;
    if (!receiver || !receiver->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(receiver);
    QWindow* under = window->transientParent();
    // A key read for a popup (a list, a menu) once it closed is not handed on: the Return that chose an
    // item of a dialog's list would press the dialog's default button as well.
    const bool closed = !window->isVisible() && window->type() != Qt::Popup;
    if (!under || !closed) {
        // Those kept before it go first, where they may.
        DeliverKeptKeys();
        return false;
    }
    // A closed modal dialog: what its answer starts comes first, so its keys wait for the loop it was
    // opened from, which its own loop may still be running over.
    int level = QThread::currentThread()->loopLevel();
    if (const QVariant openedAt = window->property(kOpenedAtLoopLevel); closed && openedAt.isValid())
        level = std::min(level, openedAt.toInt());
    kept_.push_back({under, level, std::unique_ptr<QEvent>(event->clone())});
    DeliverKeptKeys();
    return true;
}

void ZobApplication::DeliverKeptKeys() {
    if (kept_.empty() || delivering_) return;
    delivering_ = true;
    const int level = QThread::currentThread()->loopLevel();
    std::size_t n = 0;
    // In order: a key waits while one kept before it waits.
    for (; n < kept_.size() && level <= kept_[n].loopLevel; ++n) {
        delivered_ = kept_[n].key.get();
        if (QWindow* to = kept_[n].to) sendEvent(to, delivered_);
    }
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(n));
    delivered_ = nullptr;
    delivering_ = false;
}

void ZobApplication::NoteKeyboardBefore(QWindow* modal) {
    std::erase_if(keyboardBefore_, [](const auto& p) { return !p.first || !p.second; });
    // None has it while a menu that opened the window closes: the window it belongs to then.
    QWindow* before = QGuiApplication::focusWindow();
    if (!before) before = modal->transientParent();
    if (!before || before == modal) return;
    for (auto& p : keyboardBefore_)
        if (p.first == modal) {
            p.second = before;
            return;
        }
    keyboardBefore_.emplace_back(modal, before);
}

void ZobApplication::KeyboardBackFrom(QWindow* closed) {
    const auto it = std::find_if(keyboardBefore_.begin(), keyboardBefore_.end(),
                                 [closed](const auto& p) { return p.first == closed; });
    if (it == keyboardBefore_.end()) return;
    QPointer<QWindow> before = it->second;
    keyboardBefore_.erase(it);
    // A window manager gives the keyboard back in its own time, and without one no window has it: keys
    // typed behind the answer would go wherever the pointer is. The window that had it takes it at once,
    // unless another window has it already.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus != closed && focus->isVisible()) return;
    if (!before || !before->isVisible()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == before) {
            ActivateNow(w);
            return;
        }
}

namespace {

// A window of the program that the operator types into, on the screen: not a tool window (unless lent
// the keyboard), a menu, a list or a tip.
QWidget* TypedIntoWidget(const QWindow* window) {
    if (!window || !window->isVisible() || !window->isTopLevel()) return nullptr;
    switch (window->type()) {
        case Qt::Popup: case Qt::ToolTip: case Qt::SplashScreen: case Qt::Desktop: case Qt::ForeignWindow:
            return nullptr;
        default:
            break;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return TakesNoKeyboard(w) ? nullptr : w;
    return nullptr;
}

// A window whose coming or going may move the keyboard: a top-level window, not a menu, list or tip
// (which hold the keyboard only while they are open, and give it back themselves).
bool MovesKeyboard(QObject* receiver) {
    if (!receiver || !receiver->isWindowType()) return false;
    const auto* window = static_cast<QWindow*>(receiver);
    return window->isTopLevel() && window->type() != Qt::Popup && window->type() != Qt::ToolTip;
}

}  // namespace

void ZobApplication::NoteTypedInto(QWindow* window) {
    if (!TypedIntoWidget(window)) return;
    std::erase_if(typedInto_, [window](const QPointer<QWindow>& w) { return !w || w == window; });
    typedInto_.insert(typedInto_.begin(), window);
}

void ZobApplication::KeyboardToItsWindow(const QWindow* came) {
    if (QCoreApplication::closingDown() || QApplication::activePopupWidget()) return;
    if (!NoWindowManager()) return;
    bool otherProgram = false;
    QWindow* has = XKeyboardWindow(&otherProgram);
    QWidget* to = nullptr;
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && !modal->isVisible()) modal = nullptr;
    // Another program's window that has it keeps it, but for a modal window of the program that came.
    if (otherProgram && (!modal || modal != came)) return;
    if (modal) {
        // The newest modal window, or a window of its own (a dialog it opened), keeps it.
        if (has && has->isVisible() && (has == modal || modal->isAncestorOf(has, QWindow::IncludeTransients)))
            return;
        to = TypedIntoWidget(modal);
    } else {
        // A window of the program on the screen that has it keeps it: one typed into, or a tool window
        // another program gave it (the program never does).
        if (has && has->isVisible() && has->isTopLevel() && has->type() != Qt::Popup && has->type() != Qt::ToolTip)
            return;
        for (const QPointer<QWindow>& w : typedInto_)
            if ((to = TypedIntoWidget(w))) break;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!to && t->isVisible() && t->windowType() == Qt::Window && !TakesNoKeyboard(t)) to = t;
    }
    if (!to) return;
    // A window not on the screen yet takes it once the server has it there (its first expose).
    onceOnScreen_ = GiveKeyboardNow(to) ? nullptr : to->windowHandle();
}

void ZobApplication::PassKeyboardOnFromToolWindow(QObject* receiver) {
    if (!receiver || !receiver->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(receiver);
    if (!w->isWindow() || !TakesNoKeyboard(w)) return;
    // A window that takes no keyboard was made active all the same (a platform that activates every
    // window it shows): the window it belongs to takes the keyboard back, once the activation is done.
    QTimer::singleShot(0, w, [w] {
        if (QApplication::activeWindow() == w) ActivateNow(w);
    });
}

namespace {

// A button's shortcut (Alt and its underlined letter) clicks it at once. Qt's own shows the button
// pressed for a moment first and clicks it after: the keys typed meanwhile still reach the dialog's
// fields, and its OK saves them (the next call typed into a message).
bool ClickedAtOnce(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return false;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
    if (!button->isEnabled() || !button->isVisible()) return false;
    if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

}  // namespace

bool ZobApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
        modalKeys_.Delivered(static_cast<const QKeyEvent*>(event));
    // The last key typed: a box that comes up tells the typing it broke into by it (QtPrompt).
    if (type == QEvent::KeyPress) NoteKeyTyped(*static_cast<const QKeyEvent*>(event));
    // Where a key goes: to a tool window that takes it after a click, or kept for the window under a
    // closed box, or to the window that has the keyboard.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) NoteClick(receiver);
    if (KeyToClickedWindow(receiver, event)) return true;
    if (KeepKeyForWindowUnder(receiver, event)) return true;
    if (type == QEvent::Show && receiver && receiver->isWindowType()) {
        auto* window = static_cast<QWindow*>(receiver);
        window->setProperty(kOpenedAtLoopLevel,
                            window->isModal() ? QVariant(QThread::currentThread()->loopLevel()) : QVariant());
        if (window->isModal()) {
            modalKeys_.ModalShown(window);
            NoteKeyboardBefore(window);
        }
    }
    if (type == QEvent::WindowActivate) PassKeyboardOnFromToolWindow(receiver);
    try {
        if (ClickedAtOnce(receiver, event)) return true;
        if (type == QEvent::Hide && receiver && receiver->isWindowType()) {
            const bool handled = QApplication::notify(receiver, event);
            // Unmapped, and out of the modal windows: where no window manager gives the keyboard, the
            // window that is to have it gets it before anything else is read. So it does as the last menu
            // or list goes (where the keyboard is right already, nothing moves): a dialog that closed
            // while a list of its own was still open (Enter on a file dialog's completion list) left the
            // keyboard on no window, the list holding it until now. A window the program's next step
            // lends it takes it from there (the voice panel's label editor, once its file is chosen).
            auto* window = static_cast<QWindow*>(receiver);
            const bool noManager = NoWindowManager();
            if (!MovesKeyboard(receiver) || !noManager) KeyboardBackFrom(window);
            if (noManager && (MovesKeyboard(receiver) || window->type() == Qt::Popup))
                KeyboardToItsWindow(nullptr);
            return handled;
        }
        if (type == QEvent::Show && MovesKeyboard(receiver)) {
            const bool handled = QApplication::notify(receiver, event);
            // Shown before it is a modal window and on the screen: looked at once it is.
            auto* window = static_cast<QWindow*>(receiver);
            const QWidget* w = TypedIntoWidget(window);
            if (w && !w->testAttribute(Qt::WA_ShowWithoutActivating)) NoteTypedInto(window);
            if (NoWindowManager())
                QTimer::singleShot(0, this, [this, came = QPointer<QWindow>(window)] { KeyboardToItsWindow(came); });
            return handled;
        }
        if (type == QEvent::Expose && receiver && receiver == onceOnScreen_ &&
            static_cast<QWindow*>(receiver)->isExposed()) {
            const bool handled = QApplication::notify(receiver, event);
            onceOnScreen_ = nullptr;
            KeyboardToItsWindow(static_cast<QWindow*>(receiver));
            return handled;
        }
        return QApplication::notify(receiver, event);
    } catch (const ProgramEndRequested&) {
        throw;  // only the tests' program end throws; it is theirs to catch
    } catch (const std::bad_alloc&) {
        Report(receiver, event, "out of memory");
    } catch (const std::exception& e) {
        Report(receiver, event, e.what());
    } catch (...) {
        Report(receiver, event, "an unknown error");
    }
    return false;
}

void ZobApplication::Report(QObject* receiver, QEvent* event, const std::string& error) {
    std::string where;
    if (receiver) {
        const QString name = receiver->objectName();
        where = !name.isEmpty() ? name.toStdString() : receiver->metaObject()->className();
    }
    const char* kind = event ? QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()) : nullptr;
    const std::string what = error + " (" + (kind ? std::string(kind) + " event" : std::string("event")) +
                             (where.empty() ? "" : " of " + where) + ")";
    std::fprintf(stderr, "zobwin: a handler failed: %s\n", what.c_str());
    if (reporting_ || !report_) return;
    reporting_ = true;
    try {
        report_(what);
    } catch (const ProgramEndRequested&) {
        reporting_ = false;
        throw;
    } catch (...) {
        std::fprintf(stderr, "zobwin: reporting the failure failed too\n");
    }
    reporting_ = false;
}

}  // namespace zob
