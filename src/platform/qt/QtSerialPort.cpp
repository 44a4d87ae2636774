#include "platform/qt/QtSerialPort.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

namespace zob {

namespace {

SerialError FromQt(QSerialPort::SerialPortError e) {
    switch (e) {
        case QSerialPort::NoError:
            return SerialError::None;
        case QSerialPort::DeviceNotFoundError:
            return SerialError::NoDevice;
        case QSerialPort::PermissionError:
            // Qt reports a port locked by another program (TIOCEXCL, lock file) as a permission error
            // too; the callers treat both alike.
            return SerialError::PermissionDenied;
        case QSerialPort::OpenError:
            return SerialError::AlreadyOpen;
        case QSerialPort::NotOpenError:
            return SerialError::NotOpen;
        case QSerialPort::UnsupportedOperationError:
            return SerialError::BadSettings;
        default:
            return SerialError::Io;
    }
}

QSerialPort::Parity ToQt(SerialParity p) {
    switch (p) {
        case SerialParity::Even:
            return QSerialPort::EvenParity;
        case SerialParity::Odd:
            return QSerialPort::OddParity;
        case SerialParity::Mark:
            return QSerialPort::MarkParity;
        case SerialParity::Space:
            return QSerialPort::SpaceParity;
        case SerialParity::None:
            break;
    }
    return QSerialPort::NoParity;
}

bool SwitchDtr(int fd, bool on) {
    int bits = TIOCM_DTR;
    return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

// Bytes the device driver holds that have not gone out on the wire yet.
std::size_t DriverUnsent(int fd) {
    int n = 0;
    return fd >= 0 && ioctl(fd, TIOCOUTQ, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Waits until the driver has clocked out what it holds; false when the deadline came first.
bool DriverDrained(int fd, const QDeadlineTimer& deadline) {
    while (DriverUnsent(fd) > 0) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    return true;
}

// The device behind the descriptor is gone: hung up (a USB adapter pulled, a pseudo-terminal whose
// other end closed) or no terminal any more. Qt's own error code cannot tell: a read that found
// nothing after a readiness is reported with whatever errno an earlier call left behind.
bool DeviceGone(int fd) {
    if (fd < 0) return true;
    pollfd p{fd, POLLIN | POLLOUT, 0};
    int n;
    do n = ::poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    if (n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    termios t{};
    if (::tcgetattr(fd, &t) == 0) return false;
    return errno == EIO || errno == ENXIO || errno == ENODEV || errno == EBADF;
}

// A lost port's descriptor stays readable (a hung-up terminal reads nothing at once, ever after): its
// notifiers would report the loss again and again until the owner closes the port. They rest meanwhile;
// the close removes them and an open makes new ones.
void StopNotifiers(QSerialPort& port) {
    for (QSocketNotifier* n : port.findChildren<QSocketNotifier*>()) n->setEnabled(false);
}

}  // namespace

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        refusals_ = 0;
        if (onReceive_) onReceive_();
    });
    QObject::connect(&port_, &QSerialPort::bytesWritten, [this] { refusals_ = 0; });
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError || !port_.isOpen()) return;
        const bool gone = DeviceGone(static_cast<int>(port_.handle()));
        // Qt stops reading after some failed reads (EAGAIN among them): a port whose device is still
        // there reads on, and so does one whose loss is to be reported once our own call is over.
        if (!gone || inCall_) port_.setReadBufferSize(port_.readBufferSize());
        // Errors of our own calls are returned by the call: a pseudo-terminal refusing DTR must not
        // count as a failed port, nor call back into the owner while it is inside this port.
        if (inCall_) return;
        errorText_ = port_.errorString().toStdString();
        if (!gone && ++refusals_ < kRefusalsBeforeLost) {
            if (onError_) onError_(SerialError::Transient);
            return;
        }
        StopNotifiers(port_);
        if (onError_) onError_(SerialError::Io);
    });
}

QtSerialPort::~QtSerialPort() {
    onReceive_ = nullptr;
    onError_ = nullptr;
    Close();
}

SerialError QtSerialPort::Open(const std::string& device, const SerialLineSettings& settings) {
    InCall guard(inCall_);
    if (port_.isOpen()) return SerialError::AlreadyOpen;
    if (device.empty()) {
        errorText_ = "no device";
        return SerialError::NoDevice;
    }
    // A name beginning with "/" is taken as the device path itself.
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        errorText_ = port_.errorString().toStdString();
        SerialError e = FromQt(port_.error());
        port_.clearError();
        return e == SerialError::None ? SerialError::Io : e;
    }
    bool ok = port_.setBaudRate(settings.baud) &&
              port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
              port_.setParity(ToQt(settings.parity)) &&
              port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
              port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        errorText_ = port_.errorString().toStdString();
        port_.clearError();
        port_.close();
        return SerialError::BadSettings;
    }
    refusals_ = 0;
    std::lock_guard lock(lentMutex_);
    lentFd_ = static_cast<int>(port_.handle());
    return SerialError::None;
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

void QtSerialPort::Close() {
    InCall guard(inCall_);
    {
        // A line keyed on this DTR is never left keyed by the close, whatever HUPCL says.
        std::lock_guard lock(lentMutex_);
        if (lentFd_ >= 0) SwitchDtr(lentFd_, false);
        lentFd_ = -1;
    }
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

bool QtSerialPort::SetDtr(bool on) {
    // Straight on the descriptor: QSerialPort itself may only be used on its own thread.
    std::lock_guard lock(lentMutex_);
    if (lentFd_ < 0) return !on;
    return SwitchDtr(lentFd_, on);
}

bool QtSerialPort::SetRts(bool on) {
    InCall guard(inCall_);
    if (!port_.isOpen()) return false;
    bool ok = port_.setRequestToSend(on);
    if (!ok) port_.clearError();
    return ok;
}

SerialError QtSerialPort::Write(std::string_view bytes) {
    InCall guard(inCall_);
    if (!port_.isOpen()) return SerialError::NotOpen;
    qint64 n = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (n != static_cast<qint64>(bytes.size())) {
        errorText_ = port_.errorString().toStdString();
        port_.clearError();
        return SerialError::Io;
    }
    return SerialError::None;
}

std::string QtSerialPort::ReadAll() {
    if (!port_.isOpen()) return {};
    QByteArray b = port_.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void QtSerialPort::Clear() {
    InCall guard(inCall_);
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

void QtSerialPort::ClearInput() {
    InCall guard(inCall_);
    if (port_.isOpen()) port_.clear(QSerialPort::Input);
}

bool QtSerialPort::Flush(int ms) {
    InCall guard(inCall_);
    if (!port_.isOpen()) return false;
    QDeadlineTimer deadline(ms);
    while (port_.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    // Qt's buffer is in the driver now; the driver still clocks it out.
    return DriverDrained(static_cast<int>(port_.handle()), deadline);
}

bool QtSerialPort::WriteFromAnyThread(std::string_view bytes, int ms) {
    // Straight on the descriptor, as SetDtr: QSerialPort and its buffer belong to the owner's thread.
    std::lock_guard lock(lentMutex_);
    if (lentFd_ < 0) return false;
    QDeadlineTimer deadline(ms);
    // The descriptor is non-blocking: a full output queue is waited out, not taken as a failure.
    while (!bytes.empty()) {
        const ssize_t n = ::write(lentFd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd p{lentFd_, POLLOUT, 0};
        if (deadline.hasExpired() ||
            (::poll(&p, 1, static_cast<int>(deadline.remainingTime())) < 0 && errno != EINTR))
            return false;
    }
    return DriverDrained(lentFd_, deadline);
}

void QtSerialPort::OnReceive(std::function<void()> handler) { onReceive_ = std::move(handler); }

void QtSerialPort::OnError(std::function<void(SerialError)> handler) { onError_ = std::move(handler); }

std::string QtSerialPort::ErrorText() const { return errorText_; }

std::size_t QtSerialPort::BytesToWrite() const {
    if (!port_.isOpen()) return 0;
    return static_cast<std::size_t>(port_.bytesToWrite()) + DriverUnsent(static_cast<int>(port_.handle()));
}

}  // namespace zob
