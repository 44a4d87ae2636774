// The application object. Every event goes through notify(): an error that escapes a handler (an
// index outside a table that damaged data reached, a failed allocation) is caught there, at the edge
// of the event loop, instead of ending the program with QSOs still waiting for the disk. The handler's
// operation is abandoned and `onHandlerError` is told what failed; the program goes on.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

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
    std::function<void(const std::string&)> report_;
    bool reporting_ = false;
};

}  // namespace zob
