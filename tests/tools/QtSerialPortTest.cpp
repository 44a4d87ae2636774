// The Qt serial port on a pseudo-terminal: what the links rely on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtSerialPort.h"
#include "tools/QtApp.h"

namespace zob {
namespace {

struct Pty {
    int master = -1, slave = -1;
    std::string path;
    Pty() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    std::string ReadMaster(QtEventWait& wait, std::size_t want) {
        std::string got;
        wait.WaitUntil(2000, [&] {
            char buf[256];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            return got.size() >= want;
        });
        return got;
    }
};

TEST(QtSerialPortTest, WritesReadsAndReportsOnAPseudoTerminal) {
    test::EnsureQtApp();
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    QtSerialPort port;
    QtEventWait wait;
    int events = 0;
    port.OnReceive([&] { events++; });
    ASSERT_EQ(port.Open(pty.path, SerialLineSettings{}), SerialError::None);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Open(pty.path, SerialLineSettings{}), SerialError::AlreadyOpen);
    // A pseudo-terminal has no modem lines: refused, and the port stays usable.
    port.SetDtr(true);
    port.SetRts(false);

    ASSERT_EQ(port.Write(std::string("\x00\x04" "C", 3)), SerialError::None);
    EXPECT_EQ(pty.ReadMaster(wait, 3), std::string("\x00\x04" "C", 3));

    ASSERT_EQ(write(pty.master, "\xC0" "C", 2), 2);
    std::string got;
    EXPECT_TRUE(wait.WaitUntil(2000, [&] {
        got += port.ReadAll();
        return got.size() >= 2;
    }));
    EXPECT_EQ(got, "\xC0" "C");
    EXPECT_GE(events, 1);

    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Write("x"), SerialError::NotOpen);
    EXPECT_EQ(port.ReadAll(), "");
    // Reopened after a close.
    EXPECT_EQ(port.Open(pty.path, SerialLineSettings{}), SerialError::None);
}

// The Qt port on a pseudo-terminal whose input is emptied, when asked, as soon as bytes arrive and before
// the port reads them (as a radio link's next command empties it): the port is told it may read and
// finds nothing. The emptier's notifier comes before the port's, so the event loop runs it first.
struct EmptiedPort {
    Pty pty;
    QSocketNotifier emptier{pty.slave, QSocketNotifier::Read};
    int empties = 0;    // inputs still to be emptied
    int leftErrno = 0;  // what the emptying leaves in errno for the port's read to find
    QtSerialPort port;
    QtEventWait wait;
    std::vector<SerialError> errors;
    std::string got;

    EmptiedPort() {
        QObject::connect(&emptier, &QSocketNotifier::activated, [this] {
            if (empties == 0) return;
            --empties;
            tcflush(pty.slave, TCIFLUSH);
            errno = leftErrno;
        });
        port.OnError([this](SerialError e) { errors.push_back(e); });
        port.OnReceive([this] { got += port.ReadAll(); });
    }
    // Bytes from the device that are emptied before the port reads them: waits for the port's error.
    bool Emptied(const char* bytes) {
        empties = 1;
        const std::size_t before = errors.size();
        return write(pty.master, bytes, std::strlen(bytes)) > 0 &&
               wait.WaitUntil(2000, [&] { return empties == 0 && errors.size() > before; });
    }
    bool Received(const char* bytes) {
        got.clear();
        return write(pty.master, bytes, std::strlen(bytes)) > 0 && wait.WaitUntil(2000, [&] { return got == bytes; });
    }
};

// A read that finds nothing after the port was reported readable is to be tried again, whatever errno
// it left behind (Qt stops reading after EAGAIN): the port says so and reads the next bytes. A
// pseudo-terminal whose other end closed is gone: lost, and said once more at most.
TEST(QtSerialPortTest, NothingReadAfterAReadinessIsTransientAClosedTerminalIsLost) {
    test::EnsureQtApp();
    for (const int leftErrno : {EAGAIN, EINTR, 0}) {
        SCOPED_TRACE(leftErrno);
        EmptiedPort e;
        ASSERT_FALSE(e.pty.path.empty());
        ASSERT_EQ(e.port.Open(e.pty.path, SerialLineSettings{}), SerialError::None);
        e.leftErrno = leftErrno;
        ASSERT_TRUE(e.Emptied("IF;"));
        EXPECT_EQ(e.got, "");  // the bytes were gone before the port read
        EXPECT_EQ(e.errors, std::vector<SerialError>{SerialError::Transient});
        EXPECT_TRUE(e.Received("FA;")) << e.got;
        ASSERT_EQ(e.port.Write("RX;"), SerialError::None);
        EXPECT_EQ(e.pty.ReadMaster(e.wait, 3), "RX;");
        EXPECT_EQ(e.errors.size(), 1u);

        // The other end closes: the next read or write finds the device gone.
        close(e.pty.master);
        e.pty.master = -1;
        e.port.Write("TX;");
        EXPECT_TRUE(e.wait.WaitUntil(2000, [&] { return e.errors.back() == SerialError::Io; }));
        // Not said again and again while the owner has not closed the port yet: five rounds of the
        // event loop add nothing.
        const std::size_t said = e.errors.size();
        int rounds = 0;
        std::function<void()> round = [&] {
            if (++rounds < 5) QTimer::singleShot(0, round);
        };
        QTimer::singleShot(0, round);
        ASSERT_TRUE(e.wait.WaitUntil(2000, [&] { return rounds == 5; }));
        EXPECT_EQ(e.errors.size(), said);
        EXPECT_EQ(std::count(e.errors.begin(), e.errors.end(), SerialError::Transient), 1);
    }
}

// Reads that find nothing, one after another with nothing read or written between them, are a port
// that refuses every read: the last of kRefusalsBeforeLost is reported as lost. A byte read between
// them starts the count again.
TEST(QtSerialPortTest, ReadsThatFailTimeAfterTimeWithNothingBetweenLoseThePort) {
    test::EnsureQtApp();
    EmptiedPort e;
    ASSERT_FALSE(e.pty.path.empty());
    ASSERT_EQ(e.port.Open(e.pty.path, SerialLineSettings{}), SerialError::None);
    for (int i = 1; i < kRefusalsBeforeLost; ++i) ASSERT_TRUE(e.Emptied("IF;"));
    EXPECT_TRUE(e.Received("FA;"));
    for (int i = 1; i < kRefusalsBeforeLost; ++i) ASSERT_TRUE(e.Emptied("IF;"));
    EXPECT_EQ(e.errors, std::vector<SerialError>(2 * (kRefusalsBeforeLost - 1), SerialError::Transient));
    ASSERT_TRUE(e.Emptied("IF;"));
    EXPECT_EQ(e.errors.back(), SerialError::Io);
}

TEST(QtSerialPortTest, AMissingDeviceOrAnEmptyNameIsNoDevice) {
    test::EnsureQtApp();
    QtSerialPort port;
    EXPECT_EQ(port.Open("/dev/zob-no-such-port", SerialLineSettings{}), SerialError::NoDevice);
    EXPECT_EQ(port.Open("", SerialLineSettings{}), SerialError::NoDevice);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.SetDtr(true));
}

// The keying thread switches DTR while the port's own thread opens, writes and closes it: a switch
// never reaches a closed or reused descriptor, and a closed port keys nothing.
TEST(QtSerialPortTest, DtrIsSwitchedFromAnotherThreadWhileThePortOpensAndCloses) {
    test::EnsureQtApp();
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    QtSerialPort port;
    std::atomic<bool> stop{false};
    std::atomic<int> switches{0}, keyedWhileClosed{0};
    std::thread keying([&] {
        while (!stop.load()) {
            port.SetDtr(true);
            port.SetDtr(false);
            switches.fetch_add(1);
        }
    });
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(port.Open(pty.path, SerialLineSettings{}), SerialError::None);
        port.Write("x");
        port.Close();
        if (port.SetDtr(true)) keyedWhileClosed.fetch_add(1);
    }
    while (switches.load() < 100) std::this_thread::yield();
    stop = true;
    keying.join();
    EXPECT_EQ(keyedWhileClosed.load(), 0);
    EXPECT_FALSE(port.SetDtr(true));
    EXPECT_TRUE(port.SetDtr(false));  // a closed port's DTR is down
}

// The last command to a radio when the window thread is stuck: written from another thread while the
// owner's thread runs no event loop (a Qt write would wait for it), the bytes reach the device at once.
TEST(QtSerialPortTest, AWriteFromAnotherThreadLeavesWithoutTheOwnersEventLoop) {
    test::EnsureQtApp();
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    QtSerialPort port;
    ASSERT_EQ(port.Open(pty.path, SerialLineSettings{}), SerialError::None);
    bool sent = false;
    std::thread([&] { sent = port.WriteFromAnyThread("RX;", 1000); }).join();
    EXPECT_TRUE(sent);
    // Waited for on the device's other end, with no event loop run meanwhile.
    std::string got;
    while (got.size() < 3) {
        pollfd p{pty.master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        char buf[16];
        const ssize_t n = read(pty.master, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, "RX;");
    port.Close();
    std::thread([&] { sent = port.WriteFromAnyThread("RX;", 1000); }).join();
    EXPECT_FALSE(sent);
}

TEST(QtEventWaitTest, EndsWhenDoneOrWhenTheTimeIsUp) {
    test::EnsureQtApp();
    QtEventWait wait;
    EXPECT_TRUE(wait.WaitUntil(5000, [] { return true; }));
    int calls = 0;
    EXPECT_FALSE(wait.WaitUntil(20, [&] {
        calls++;
        return false;
    }));
    EXPECT_GE(calls, 1);
}

// A box opened by an event that the operation's wait handles: the operation goes on to its end while
// the box's loop runs, and the box sees it ended.
TEST(QtEventWaitTest, AnOperationRunApartEndsWhileALoopOpenedAboveItRuns) {
    test::EnsureQtApp();
    QtEventWait wait;
    std::vector<std::string> steps;
    bool endSeenByTheBox = false;
    QTimer::singleShot(5, [&] {
        QEventLoop box;
        QTimer bound, poll;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &box, &QEventLoop::quit);
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!steps.empty() && steps.back() == "end") box.quit();
        });
        bound.start(10000);
        poll.start();
        box.exec();
        endSeenByTheBox = !steps.empty() && steps.back() == "end";
        steps.push_back("box closed");
    });
    wait.RunApart([&] {
        steps.push_back("start");
        wait.WaitUntil(50, [] { return false; });  // the box opens in here
        steps.push_back("end");
    });
    EXPECT_TRUE(endSeenByTheBox);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "end", "box closed"}));
}

// An operation begun by an event in another's wait holds that one until it has ended, as a call would;
// what an operation throws reaches its caller.
TEST(QtEventWaitTest, TheLatestOperationRunsOnAndWhatItThrowsReachesItsCaller) {
    test::EnsureQtApp();
    QtEventWait wait;
    std::vector<std::string> steps;
    QTimer::singleShot(0, [&] {
        wait.RunApart([&] {
            steps.push_back("inner start");
            wait.WaitUntil(30, [] { return false; });
            steps.push_back("inner end");
        });
    });
    wait.RunApart([&] {
        steps.push_back("outer start");
        wait.WaitUntil(5, [] { return false; });
        steps.push_back("outer end");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_THROW(wait.RunApart([&] {
        wait.WaitUntil(1, [] { return false; });
        throw std::runtime_error("port gone");
    }),
                 std::runtime_error);
}

}  // namespace
}  // namespace zob
