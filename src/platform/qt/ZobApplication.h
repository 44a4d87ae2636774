// The application object. Every event goes through notify(): an error that escapes a handler (an
// index outside a table that damaged data reached, a failed allocation) is caught there, at the edge
// of the event loop, instead of ending the program with QSOs still waiting for the disk. The handler's
// operation is abandoned and `onHandlerError` is told what failed; the program goes on.
//
// A key goes to the window that has the keyboard when it is read, and that is not always where it was
// typed for. A burst typed fast is handed over together, each key marked for the window that had the
// keyboard then: those behind the key that closes a modal dialog or message box still reach the
// closed dialog, while its loop ends or after, and, in the moment before the window under it has the
// keyboard again, the window system gives keys to whatever window the pointer is over, a painted tool
// window that takes no keys. Such keys are for the window under the dialog or tool window: they are
// kept, in order, and given to it once they may: those of a closed dialog once the program is back in
// the loop the dialog was opened from (after what its answer started, a new log loaded say), the others
// at once. Those that may go now go before any other key. Only a dialog that still has its native
// window gets them: QDialog's own answer closes it, which drops the native window and with it every
// key marked for it, so a dialog that keys are typed behind hides instead (the contest dialog).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zob {

class ZobApplication : public QApplication {
    Q_OBJECT

  public:
    ZobApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Told once per error, with a text naming what failed. While it runs (it may show a message box,
    // whose events come through here too) a further error is only written to stderr.
    void SetHandlerErrorReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  private:
    void Report(QObject* receiver, QEvent* event, const std::string& error);
    // A key for a closed window or a tool window that takes no keys is kept for the window under it:
    // true when kept (it may have been given already).
    bool KeepKeyForWindowUnder(QObject* receiver, QEvent* event);
    // The keys kept, in order, to their windows, as far as they may go now.
    void DeliverKeptKeys();

    struct KeptKey {
        QPointer<QWindow> to;
        int loopLevel;  // given in a loop of this level or an outer one
        std::unique_ptr<QEvent> key;
    };
    std::vector<KeptKey> kept_;
    bool delivering_ = false;
    std::function<void(const std::string&)> report_;
    bool reporting_ = false;
};

}  // namespace zob
