// The termination signals delivered on Qt's event loop: the pipe of TermSignals watched by a socket
// notifier, and one call of `onSignal` for each signal that arrived. When the loop does not answer in
// time, or a second signal comes, TermSignals' watchdog calls `releaseLines` and ends the process.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/linux/TermSignals.h"

class QSocketNotifier;

namespace zob {

class QtTermSignals : public QObject {
    Q_OBJECT

  public:
    QtTermSignals(std::function<void(int)> onSignal, std::function<void(int)> releaseLines,
                  QObject* parent = nullptr);
    ~QtTermSignals() override;
    // False when the handlers could not be set; the signals then keep their default action.
    bool Installed() const { return notifier_ != nullptr; }

  private:
    void Deliver();
    TermSignals signals_;
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zob
