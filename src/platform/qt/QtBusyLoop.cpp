#include "platform/qt/QtBusyLoop.h"

#include <atomic>
#include <thread>

#include <QEventLoop>
#include <QTimer>

namespace zob {

double QtBusyLoop::TimePasses(std::int64_t count) {
    std::atomic<bool> done{false};
    double seconds = 0;
    std::thread worker([&] {
        seconds = LinuxBusyLoop::TimePasses(count);
        done = true;
    });
    // The windows repaint meanwhile, but no key or click is taken, as in the rest of the load.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done) loop.quit();
    });
    poll.start(20);
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return seconds;
}

}  // namespace zob
