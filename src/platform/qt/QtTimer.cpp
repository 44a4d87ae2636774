/*
 * Wraps QTimer behind the Timer interface, so ticks arrive through Qt's event loop.
 */
#include "platform/qt/QtTimer.h"

#include <QTimer>

namespace zob {

namespace {

class QtTimer : public Timer {
  public:
    QtTimer() {
        // Qt's default coarse type may stray by 5%, 50 ms on a 1000 ms interval.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Read at each timeout, so a handler set after construction still takes effect.
            if (onTick) onTick();
        });
    }
    void SetInterval(int ms) override { timer_.setInterval(ms); }
    int Interval() const override { return timer_.interval(); }
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimers::CreateTimer() {
    return std::make_unique<QtTimer>();
}

}  // namespace zob
