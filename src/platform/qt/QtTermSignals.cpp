/*
 * Passes termination signals to a callback from the event loop, through a notifier on the signal
 * pipe.
 */
#include "platform/qt/QtTermSignals.h"

#include <QSocketNotifier>

namespace zob {

QtTermSignals::QtTermSignals(std::function<void(int)> onSignal, std::function<void(int)> releaseLines,
                             QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    // On failure notifier_ stays null, which is what Installed() reports, and onSignal_ is never
    // called.
    if (!signals_.Install(std::move(releaseLines))) return;
    notifier_ = new QSocketNotifier(signals_.ReadFd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QtTermSignals::Deliver);
}

QtTermSignals::~QtTermSignals() = default;

void QtTermSignals::Deliver() {
    for (int sig : signals_.Take()) onSignal_(sig);
}

}  // namespace zob
