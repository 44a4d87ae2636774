#include "platform/qt/ZobApplication.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QMetaEnum>
#include <QThread>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/ProgramEnd.h"

namespace zob {

ZobApplication::ZobApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every pass of every event loop starts with one of the two: the kept keys go first once they may.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { DeliverKeptKeys(); });
        connect(d, &QAbstractEventDispatcher::awake, this, [this] { DeliverKeptKeys(); });
    }
}

namespace {

// A window's property while it is shown modal: the level of the loop it was shown from.
constexpr const char* kOpenedAtLoopLevel = "zobOpenedAtLoopLevel";

// The top-level widget of a window: no window of the program takes the keyboard when it has no widget
// or when neither it nor any of its widgets takes focus (the painted tool windows).
bool TakesKeyboard(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window) continue;
        if (w->focusPolicy() != Qt::NoFocus) return true;
        for (const QWidget* child : w->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus) return true;
        return false;
    }
    return false;
}

}  // namespace

bool ZobApplication::KeepKeyForWindowUnder(QObject* receiver, QEvent* event) {
    if (delivering_) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!receiver || !receiver->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(receiver);
    QWindow* under = window->transientParent();
    // A key read for a popup (a list, a menu) once it closed is not handed on: the Return that chose an
    // item of a dialog's list would press the dialog's default button as well.
    const bool closed = !window->isVisible() && window->type() != Qt::Popup;
    if (!under || !(closed || (window->type() == Qt::Tool && !TakesKeyboard(window)))) {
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
    for (; n < kept_.size() && level <= kept_[n].loopLevel; ++n)
        if (QWindow* to = kept_[n].to) sendEvent(to, kept_[n].key.get());
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(n));
    delivering_ = false;
}

bool ZobApplication::notify(QObject* receiver, QEvent* event) {
    if (KeepKeyForWindowUnder(receiver, event)) return true;
    if (event->type() == QEvent::Show && receiver && receiver->isWindowType()) {
        auto* window = static_cast<QWindow*>(receiver);
        window->setProperty(kOpenedAtLoopLevel,
                            window->isModal() ? QVariant(QThread::currentThread()->loopLevel()) : QVariant());
    }
    try {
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
