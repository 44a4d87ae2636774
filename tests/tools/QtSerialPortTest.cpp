// The Qt serial port on a pseudo-terminal: what the links rely on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace zob
