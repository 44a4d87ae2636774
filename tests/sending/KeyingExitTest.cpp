// A termination signal in the middle of a dash: a child process keys a line whose every change is
// written to a pipe, on the real keying thread and clock, and ends through the program's one exit
// path (the signals' self-pipe, then the exit hooks), or, when its window thread is stuck, through the
// signals' watchdog. The last change the pipe carries is the release.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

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
    void CloseSerial(int) override {}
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

// How the child's window thread meets the signal.
enum class Window {
    Answers,         // takes the signal and ends through the exit path
    AnswersSlowly,   // takes it, then its exit path waits for a byte from the parent
    NeverReturns,    // stuck: it never reads the signal pipe
};

// The child: keys ten dashes at 18 WPM (200 ms each) with the watchdog's release wired as the program
// wires it, and meets the signal as `window` says. `goFd`: the byte that lets a slow exit path go on.
[[noreturn]] void KeyUntilSignalled(int logFd, Window window, int answerWithinMs, int goFd) {
    auto s = MakeProgramState();
    test::FillKeyerTables(*s);
    s->settings.CWComport = "Com03";
    PipeKeyingPorts ports(logFd);
    RecordingRadioDTR radio;
    ScriptedPrompt prompt;
    KeyLines lines(*s, FixedDevicesIni("[Com]\nCom03=/dev/cw\n"), ports, radio, prompt, "ZOBWIN130");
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
    if (!signals.Install([&lines](int) { lines.CloseForExit(); }, answerWithinMs)) std::_Exit(3);

    KeyingSnapshot snap;
    snap.speed = {18, 1000, DotLengthAt(1000, 18)};
    snap.method = TimingMethodKind::QueryPerf;
    for (int w = 18; w <= 50; ++w) snap.ditMsByWPM[static_cast<std::size_t>(w - 18)] = s->ref.DitMsByWPM[w];
    snap.patterns = test::DeliveredPatterns();
    KeyingJob job;
    job.body = "TTTTTTTTTT";
    engine.Start(snap, job, &out);

    if (window == Window::NeverReturns)
        for (;;) ::pause();
    pollfd p{signals.ReadFd(), POLLIN, 0};
    int ready = 0;
    do ready = ::poll(&p, 1, 20000);
    while (ready < 0 && errno == EINTR);
    if (ready != 1) std::_Exit(4);
    signals.Take();
    if (window == Window::AnswersSlowly) {
        const char answered = 'A';
        if (::write(logFd, &answered, 1) != 1) std::_Exit(5);
        char go = 0;
        while (::read(goFd, &go, 1) < 0 && errno == EINTR) {
        }
    }
    end.EndProgram(0);
}

struct Child {
    pid_t pid = -1;
    int log = -1;  // the line's changes, and 'A' once a slow window has taken the signal
    int go = -1;   // a byte here lets a slow exit path go on
};

Child StartChild(Window window, int answerWithinMs) {
    int logPipe[2], goPipe[2];
    if (::pipe(logPipe) != 0 || ::pipe(goPipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(logPipe[0]);
        ::close(goPipe[1]);
        KeyUntilSignalled(logPipe[1], window, answerWithinMs, goPipe[0]);
    }
    ::close(logPipe[1]);
    ::close(goPipe[0]);
    return {pid, logPipe[0], goPipe[1]};
}

// Reads the line's changes until `stop` is read or the child has closed its end; false when nothing
// came for a minute (the child is then killed, so that a test that fails does not hang).
bool ReadUntil(Child& c, std::string& log, char stop = '\0') {
    char ch = 0;
    for (;;) {
        pollfd p{c.log, POLLIN, 0};
        int ready = ::poll(&p, 1, 60000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 1) {
            ::kill(c.pid, SIGKILL);
            return false;
        }
        if (::read(c.log, &ch, 1) != 1) return true;
        log += ch;
        if (stop && ch == stop) return true;
    }
}

int WaitForEnd(Child& c) {
    ::close(c.log);
    ::close(c.go);
    int status = 0;
    if (::waitpid(c.pid, &status, 0) != c.pid) return -1;
    return status;
}

TEST(KeyingExit, ASignalMidDashEndsWithTheLineReleased) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Child c = StartChild(Window::Answers, TermSignals::kAnswerWithinMs);
        ASSERT_GE(c.pid, 0);
        std::string log;
        // The first dash goes down; the signal arrives inside it.
        ASSERT_TRUE(ReadUntil(c, log, '1'));
        ASSERT_EQ(log, "1");
        ASSERT_EQ(::kill(c.pid, sig), 0);
        ASSERT_TRUE(ReadUntil(c, log));
        const int status = WaitForEnd(c);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(log, "10");
    }
}

// The window thread never returns: the watchdog releases the line from its own thread when the answer
// time is over, or at once on a second signal, and the signal that forced the end ends the process.
TEST(KeyingExit, AStuckWindowThreadStillEndsWithTheLineReleased) {
    struct Case {
        const char* why;
        int answerWithinMs;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"no answer in time", 300, {SIGTERM}},
        {"no answer in time", 300, {SIGHUP}},
        // An answer time no test outlives: only the second signal can end it. (Two signals pending at
        // once arrive lowest number first, so either may be the second.)
        {"a second signal", 3600 * 1000, {SIGTERM, SIGINT}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.why) + " " + std::to_string(k.sent.back()));
        Child c = StartChild(Window::NeverReturns, k.answerWithinMs);
        ASSERT_GE(c.pid, 0);
        std::string log;
        ASSERT_TRUE(ReadUntil(c, log, '1'));
        for (int sig : k.sent) ASSERT_EQ(::kill(c.pid, sig), 0);
        ASSERT_TRUE(ReadUntil(c, log)) << "the process did not end: " << log;
        const int status = WaitForEnd(c);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_NE(std::find(k.sent.begin(), k.sent.end(), WTERMSIG(status)), k.sent.end()) << WTERMSIG(status);
        // Dashes may have gone on meanwhile; the last change is the release, nothing keyed after it.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), '0') << log;
        EXPECT_EQ(log.find("11"), std::string::npos) << log;
    }
}

// A window that took the signal keeps the one exit path however long it takes: the watchdog only
// waits for a second signal then.
TEST(KeyingExit, AnAnsweredSignalKeepsTheExitPathPastTheAnswerTime) {
    Child c = StartChild(Window::AnswersSlowly, 200);
    ASSERT_GE(c.pid, 0);
    std::string log;
    ASSERT_TRUE(ReadUntil(c, log, '1'));
    ASSERT_EQ(::kill(c.pid, SIGTERM), 0);
    ASSERT_TRUE(ReadUntil(c, log, 'A'));
    // Five times the answer time: a watchdog that did not stand down would have ended it by now.
    ::usleep(1000 * 1000);
    ASSERT_EQ(::write(c.go, "g", 1), 1);
    ASSERT_TRUE(ReadUntil(c, log));
    const int status = WaitForEnd(c);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '0') << log;
}

}  // namespace
}  // namespace zob
