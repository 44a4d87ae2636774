#include "platform/linux/TermSignals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

namespace zob {
namespace {

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

// The process is not ended: each signal becomes one byte that the event loop can wait for.
TEST(TermSignals, EachSignalBecomesAByteOnThePipeAndTheProcessLives) {
    TermSignals signals;
    ASSERT_TRUE(signals.Install());
    EXPECT_FALSE(Readable(signals.ReadFd()));
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(Readable(signals.ReadFd()));
    EXPECT_EQ(signals.Take(), (std::vector<int>{SIGTERM, SIGHUP, SIGINT}));
    EXPECT_FALSE(Readable(signals.ReadFd()));
    EXPECT_TRUE(signals.Take().empty());
}

TEST(TermSignals, GoneTheyGiveTheSignalsTheirDefaultActionBack) {
    {
        TermSignals signals;
        ASSERT_TRUE(signals.Install());
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace zob
