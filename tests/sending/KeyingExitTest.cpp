// A termination signal in the middle of a dash: a child process keys a line whose every change is
// written to a pipe, on the real keying thread and clock, and ends through the program's one exit
// path (the signals' self-pipe, then the exit hooks). The last change the pipe carries is the release.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/KeyPolls.h"
#include "platform/linux/ExitProgramEnd.h"
#include "platform/linux/LinuxKeyingTimer.h"
#include "platform/linux/TermSignals.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "support/FakePlatform.h"
#include "KeyingCases.h"

namespace zob {
namespace {

// A serial port whose DTR changes are written to a pipe, "1" raised and "0" dropped.
class PipeKeyingPorts : public KeyingPorts {
  public:
    explicit PipeKeyingPorts(int fd) : fd_(fd) {}
    int OpenSerial(const std::string&, std::string&) override { return 7; }
    bool SetSerialDTR(int, bool on) override {
        const char c = on ? '1' : '0';
        return ::write(fd_, &c, 1) == 1;
    }
    bool FrobParallelControl(const std::string&, std::uint8_t, std::uint8_t) override { return false; }
    bool SetRelay(int, bool) override { return false; }
    bool SpeakerTone(int) override { return false; }

  private:
    int fd_;
};

// The child: keys ten dashes at 18 WPM (200 ms each) and waits for a signal as the event loop does.
[[noreturn]] void KeyUntilSignalled(int logFd) {
    auto s = MakeProgramState();
    test::FillKeyerTables(*s);
    s->settings.CWComport = "Com03";
    PipeKeyingPorts ports(logFd);
    RecordingRadioDTR radio;
    ScriptedPrompt prompt;
    KeyLines lines(*s, DeviceMap::Parse("[Com]\nCom03=/dev/cw\n"), ports, radio, prompt, "ZOBWIN130");
    lines.OpenKeyPort("CW");
    KeyLineOutput out(lines, lines.Resolve("CW"));
    LinuxKeyingTimer timer;
    KeyPolls keys;
    KeyingEngine engine(timer, keys);
    ExitProgramEnd end;
    end.AddExitHook("keying", [&] {
        engine.Stop(200);
        lines.CloseForExit();
    });
    TermSignals signals;
    if (!signals.Install()) std::_Exit(3);

    KeyingSnapshot snap;
    snap.speed = {18, 1000, DotLengthAt(1000, 18)};
    snap.method = TimingMethodKind::QueryPerf;
    for (int w = 18; w <= 50; ++w) snap.ditMsByWPM[static_cast<std::size_t>(w - 18)] = s->ref.DitMsByWPM[w];
    snap.patterns = test::DeliveredPatterns();
    KeyingJob job;
    job.body = "TTTTTTTTTT";
    engine.Start(snap, job, &out);

    pollfd p{signals.ReadFd(), POLLIN, 0};
    int ready = 0;
    do ready = ::poll(&p, 1, 20000);
    while (ready < 0 && errno == EINTR);
    if (ready != 1) std::_Exit(4);
    signals.Take();
    end.EndProgram(0);
}

TEST(KeyingExit, ASignalMidDashEndsWithTheLineReleased) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            KeyUntilSignalled(fds[1]);
        }
        ::close(fds[1]);
        std::string log;
        char c = 0;
        // The first dash goes down; the signal arrives inside it.
        while (log.empty() && ::read(fds[0], &c, 1) == 1) log += c;
        ASSERT_EQ(log, "1");
        ASSERT_EQ(::kill(child, sig), 0);
        while (::read(fds[0], &c, 1) == 1) log += c;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(log, "10");
    }
}

}  // namespace
}  // namespace zob
