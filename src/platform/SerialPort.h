// A serial port as the radio and keyer links use it: opened on a device path with its line settings,
// written in whole commands, read on receive events that arrive on the user-interface thread. The
// program uses the Qt implementation (platform/qt/QtSerialPort.h); tests a scripted fake
// (tests/support/FakeSerialPort.h) or the real port on a pseudo-terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zob {

enum class SerialParity { None, Even, Odd, Mark, Space };

// "1200,N,8,1" and the like.
struct SerialLineSettings {
    int baud = 1200;
    SerialParity parity = SerialParity::None;
    int dataBits = 8;  // 5..8
    int stopBits = 1;  // 1 or 2
};

enum class SerialError {
    None,
    NoDevice,          // no such device (or an empty name)
    PermissionDenied,  // the device may not be opened by this user
    Busy,              // another program holds the port
    AlreadyOpen,       // this port object is open already
    NotOpen,           // an operation that needs an open port
    BadSettings,       // the device refused the line settings
    Io,                // the device went away or refuses every read and write: the port is lost
    Transient,         // a read or write to be tried again (nothing read after a readiness, EAGAIN,
                       // EINTR): the device is still there and the port goes on reading and writing
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens `device` (a path such as /dev/ttyUSB0) with the line settings. DTR and RTS are left as
    // the device has them; set them afterwards.
    virtual SerialError Open(const std::string& device, const SerialLineSettings& settings) = 0;
    virtual bool IsOpen() const = 0;
    // Closes the port; nothing when it is not open. Unsent output may be dropped.
    virtual void Close() = 0;

    // The modem lines. False when the device has none (a pseudo-terminal) or the port is closed;
    // callers that only ask for a line state they can live without take that as no error.
    // SetDtr may be called from any thread while the owner's thread reads and writes the port (the
    // keying thread switches a radio's DTR on the CAT port): Close waits for a switch in progress and
    // drops DTR, so dropping it on a closed port succeeds. SetRts is for the owner's thread only.
    virtual bool SetDtr(bool on) = 0;
    virtual bool SetRts(bool on) = 0;

    // Writes the bytes as one output write; they leave in the background.
    virtual SerialError Write(std::string_view bytes) = 0;
    // Everything received and not read yet (empty when closed).
    virtual std::string ReadAll() = 0;
    // Throws away what was received and not read and what was written and not sent.
    virtual void Clear() = 0;
    // Throws away what was received and not read; what was written still goes out.
    virtual void ClearInput() = 0;
    // Bytes written and not sent on the wire yet (a device that stopped taking them keeps growing it).
    virtual std::size_t BytesToWrite() const = 0;
    // Waits at most `ms` for the bytes written to leave on the wire; false when they did not.
    virtual bool Flush(int ms) = 0;
    // From any thread, while the owner's thread may be anywhere (stuck in a call on this port
    // included): the bytes go straight to the device, ahead of what Write still buffers, and are
    // waited for at most `ms` to leave on the wire. For a radio's last command when the process is
    // about to end without its window thread; false when the port is closed or they did not leave.
    virtual bool WriteFromAnyThread(std::string_view bytes, int ms) = 0;

    // Called on the user-interface thread when bytes have arrived; the handler reads them with
    // ReadAll. One call may stand for any number of bytes.
    virtual void OnReceive(std::function<void()> handler) = 0;
    // Called on the user-interface thread when the open port reports an error of its own: Io when the
    // device is gone (unplugged, hung up) or refuses every read and write, Transient for a read or
    // write that is only to be tried again, after which the port goes on reading. The port stays
    // open until its owner closes it.
    virtual void OnError(std::function<void(SerialError)> handler) = 0;

    // The device's own words for the last error, for messages and logs.
    virtual std::string ErrorText() const = 0;
};

// Makes serial ports; the program's links each own the ports they make.
class SerialPorts {
  public:
    virtual ~SerialPorts() = default;
    virtual std::unique_ptr<SerialPort> Create() = 0;
};

}  // namespace zob
