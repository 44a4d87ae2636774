#include "platform/qt/KeyboardBack.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <iterator>

namespace zob {
namespace {

constexpr const char* kToolWindow = "zobToolWindow";

bool IsToolWindow(const QObject* o) {
    if (!o->isWidgetType()) return false;
    const auto* w = static_cast<const QWidget*>(o);
    return w->isWindow() && w->property(kToolWindow).toBool();
}

// How long after a step or a showing a window manager's activation of a tool window is taken for its
// own doing: it comes as the windows come and go, an operator's click on the tool window much later.
constexpr int kKeepMs = 3000;

bool OnScreen(const QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); }

bool UnderX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Gives the keyboard back from tool windows the window manager made active: any of them until the
// operator's next key or click after a step (window_), and each one shown while another window had the
// keyboard, once, until the operator's next click or a key once it is on the screen (shown_); for
// kKeepMs at most.
class Keeper : public QObject {
  public:
    void Keep(QWidget* window) {
        window_ = window;
        Watch();
        QTimer::singleShot(kKeepMs, this, [this, window = QPointer<QWidget>(window)] {
            if (window_ == window) window_ = nullptr;
            UnwatchWhenIdle();
        });
    }
    void KeepThroughShow(QWidget* tool, QWidget* window) {
        shown_.insert(tool, window);
        Watch();
        QTimer::singleShot(kKeepMs, this, [this, tool, window = QPointer<QWidget>(window)] {
            if (shown_.value(tool) == window) shown_.remove(tool);
            UnwatchWhenIdle();
        });
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                if (e->spontaneous()) {
                    window_ = nullptr;
                    // A tool window on the screen before the key: the window manager's doing, if any,
                    // came with it.
                    for (auto i = shown_.begin(); i != shown_.end();)
                        i = OnScreen(i.key()) ? shown_.erase(i) : std::next(i);
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
                if (e->spontaneous()) {
                    window_ = nullptr;
                    shown_.clear();
                    ++clicks_;
                }
                break;
            case QEvent::WindowActivate:
                if (IsToolWindow(o)) {
                    auto* tool = static_cast<QWidget*>(o);
                    QPointer<QWidget> back = shown_.take(tool);
                    if (!back) back = window_;
                    if (back && back != tool) GiveBack(back);
                }
                break;
            default: break;
        }
        UnwatchWhenIdle();
        return false;
    }

  private:
    void Watch() {
        if (watching_) return;
        watching_ = true;
        qApp->installEventFilter(this);
    }
    void UnwatchWhenIdle() {
        if (!watching_ || window_ || !shown_.isEmpty() || giving_ > 0) return;
        watching_ = false;
        qApp->removeEventFilter(this);
    }
    // Once the events read with the activation are handled: a click that made the tool window active
    // (the window manager activates it before the press reaches it) leaves it so.
    void GiveBack(QPointer<QWidget> back) {
        ++giving_;
        QTimer::singleShot(0, this, [this, back, clicks = clicks_] {
            --giving_;
            UnwatchWhenIdle();
            QWidget* w = back;
            if (clicks != clicks_) return;
            if (!w || !w->isVisible() || w->isMinimized() || !w->isEnabled()) return;
            if (QApplication::activeModalWidget() || QApplication::activeWindow() == w) return;
            w->activateWindow();
        });
    }

    bool watching_ = false;
    int giving_ = 0;
    unsigned clicks_ = 0;
    QPointer<QWidget> window_;
    QHash<QWidget*, QPointer<QWidget>> shown_;
};

Keeper& TheKeeper() {
    static Keeper* keeper = new Keeper;  // lives as long as the application's event filters may call it
    return *keeper;
}

}  // namespace

void ShowingToolWindow(QWidget& w) {
    w.setProperty(kToolWindow, true);
    if (!UnderX() || w.isVisible()) return;
    QWidget* active = QApplication::activeWindow();
    if (active && active != &w && !IsToolWindow(active)) TheKeeper().KeepThroughShow(&w, active);
}

QWidget* KeyboardWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : fallback;
}

void ActivateNow(QWidget* window) {
    if (!window || !window->isVisible()) return;
    QWidget* top = window->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
}

void KeepKeyboardOn(QWidget* window) {
    if (!window || !window->isVisible()) return;
    if (UnderX()) TheKeeper().Keep(window->window());
}

void GiveKeyboardBack(QWidget* window) {
    ActivateNow(window);
    KeepKeyboardOn(window);
}

}  // namespace zob
