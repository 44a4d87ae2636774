#include "platform/qt/QtEventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace zob {

bool QtEventWait::WaitUntil(int ms, const std::function<bool()>& done) {
    if (done()) return true;
    // The single-shot timer both ends the wait and wakes the loop when no other event comes.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(ms < 0 ? 0 : ms);
    QEventLoop loop;
    while (deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (done()) return true;
    }
    return done();
}

}  // namespace zob
