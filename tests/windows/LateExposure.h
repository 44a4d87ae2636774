// A message box's first exposure held back: the keys a test types before it reach the box before the
// box is on the screen.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QMessageBox>
#include <QRect>
#include <QRegion>
#include <QWindow>

#include <cstdint>

#include "platform/qt/KeyTimes.h"

namespace zob::test {

// Holds back the first exposure of the next message box shown until Release(): the box is shown at
// once but comes on the screen only later, as under a window manager that maps it late or on a busy
// X server. Ahead of the box's own filter, which the box installs as it is shown.
class LateExposure : public QObject {
  public:
    LateExposure() { qApp->installEventFilter(this); }
    ~LateExposure() override { qApp->removeEventFilter(this); }
    QMessageBox* box = nullptr;
    std::int64_t shownAt = -1, exposedAt = -1;
    bool held = false;  // an exposure came before Release() and was held back
    void Release() {
        exposedAt = MonotonicNowMs();
        QWindow* w = box->windowHandle();
        QExposeEvent e(QRegion(QRect(QPoint(), w->size())));
        QCoreApplication::sendEvent(w, &e);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !box) {
            if (auto* b = qobject_cast<QMessageBox*>(o)) {
                box = b;
                shownAt = MonotonicNowMs();
                qApp->installEventFilter(this);  // first again
            }
        }
        if (e->type() == QEvent::Expose && box && o == box->windowHandle() && exposedAt < 0) {
            held = true;
            return true;
        }
        return false;
    }
};

}  // namespace zob::test
