#pragma once

#include <QObject>
#include <QSerialPort>

#include <mutex>

#include "platform/SerialPort.h"

namespace zob {

// Errors in a row, with nothing read or written between them, after which a port whose device is still
// there counts as refusing every read and write: lost. A read that finds nothing after a readiness
// happens now and then; this many in a row only on a port that no longer works.
inline constexpr int kRefusalsBeforeLost = 10;

// A serial port on QSerialPort. It lives on the user-interface thread; its receive and error
// callbacks run there from the event loop. Only SetDtr and WriteFromAnyThread are made for other
// threads too.
class QtSerialPort : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    SerialError Open(const std::string& device, const SerialLineSettings& settings) override;
    bool IsOpen() const override;
    void Close() override;
    bool SetDtr(bool on) override;
    bool SetRts(bool on) override;
    SerialError Write(std::string_view bytes) override;
    std::string ReadAll() override;
    void Clear() override;
    void ClearInput() override;
    std::size_t BytesToWrite() const override;
    bool Flush(int ms) override;
    bool WriteFromAnyThread(std::string_view bytes, int ms) override;
    void OnReceive(std::function<void()> handler) override;
    void OnError(std::function<void(SerialError)> handler) override;
    std::string ErrorText() const override;

  private:
    QSerialPort port_;
    std::function<void()> onReceive_;
    std::function<void(SerialError)> onError_;
    std::string errorText_;
    // The descriptor SetDtr and WriteFromAnyThread use from other threads: lent once the port is open,
    // taken back under the lock before it closes (-1 while closed).
    std::mutex lentMutex_;
    int lentFd_ = -1;
    bool inCall_ = false;  // inside one of our own calls on the port
    // Errors in a row, each with the device still there, and no byte read or written between them.
    int refusals_ = 0;
    struct InCall {
        bool& flag;
        bool was;
        explicit InCall(bool& f) : flag(f), was(f) { flag = true; }
        ~InCall() { flag = was; }
    };
};

class QtSerialPorts : public SerialPorts {
  public:
    std::unique_ptr<SerialPort> Create() override { return std::make_unique<QtSerialPort>(); }
};

}  // namespace zob
