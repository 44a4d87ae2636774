// The voice keyer's player tells the end or failure of the last stream it was asked to play: an older
// stream that ends or fails after a newer Play was asked for, before the sound thread took that Play,
// says nothing of the newer stream, which is not done (and not failed) until it has itself played.
// The device stops the sound thread where each row says, so the order is the test's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/linux/AlsaClipPlayer.h"
#include "support/SteppedSoundDevice.h"

namespace zob {
namespace {

using test::SteppedSoundDevice;
using Call = SteppedSoundDevice::Call;
using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

constexpr std::chrono::milliseconds kWithin{5000};

Samples Frames(std::int16_t level) {
    return std::make_shared<const std::vector<std::int16_t>>(4, level);
}

std::vector<std::int16_t> Joined(const std::vector<Samples>& streams) {
    std::vector<std::int16_t> all;
    for (const Samples& s : streams) all.insert(all.end(), s->begin(), s->end());
    return all;
}

// True once `done` holds; false after `within` (the player's outcome is a flag read by polling).
template <class F>
bool Eventually(F done, std::chrono::milliseconds within = kWithin) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

struct OlderOutcome {
    const char* name;
    Call heldIn;      // where the older stream stands when the newer Play is asked for
    long writeError;  // what its held write answers (0: it takes the frames)
    bool fails;
};

void PrintTo(const OlderOutcome& row, std::ostream* os) {
    *os << row.name;
}

class ClipPlayerStreamOrder : public ::testing::TestWithParam<OlderOutcome> {
  protected:
    void TearDown() override { device_.Unblock(); }

    // The held older stream goes on with the row's outcome.
    void LetOlderGoOn() { device_.Release(GetParam().writeError); }

    SteppedSoundDevice device_;
    AlsaClipPlayer player_{device_};
};

TEST_P(ClipPlayerStreamOrder, AnOlderStreamsEndOrFailureIsNotTheNewerPlays) {
    const OlderOutcome& row = GetParam();
    ASSERT_TRUE(player_.Open("stepped", 8000, 1)) << player_.Error();

    // Alone, the stream's outcome is its own: the device's end or failure reaches the player.
    const Samples alone = Frames(1);
    device_.HoldNext(row.heldIn);
    player_.Play(alone);
    ASSERT_TRUE(device_.WaitHeld(kWithin))
        << "the sound thread never reached the held call of the lone stream";
    LetOlderGoOn();
    ASSERT_TRUE(Eventually([&] { return player_.StreamDone(); })) << "the lone stream never ended";
    EXPECT_EQ(player_.Failed(), row.fails) << player_.Error();

    // A is held in the device; B is asked for before the sound thread can take it; then A goes on.
    const Samples a = Frames(2), b = Frames(3);
    device_.HoldNext(row.heldIn);
    player_.Play(a);
    ASSERT_TRUE(device_.WaitHeld(kWithin)) << "the sound thread never reached the held call of A";
    player_.Play(b);
    device_.HoldNext(Call::Write);
    LetOlderGoOn();
    // The sound thread has taken B and stands in B's write: A's outcome is behind it.
    ASSERT_TRUE(device_.WaitHeld(kWithin)) << "the sound thread never reached B's write";
    EXPECT_FALSE(player_.StreamDone()) << "A's end was taken for B's before B was written";
    EXPECT_FALSE(player_.Failed()) << "A's failure was taken for B's: " << player_.Error();
    device_.Release();
    ASSERT_TRUE(Eventually([&] { return player_.StreamDone(); })) << "B never ended";
    EXPECT_FALSE(player_.Failed()) << player_.Error();

    std::vector<Samples> played;
    if (!row.fails) played.push_back(alone);
    if (!row.fails) played.push_back(a);
    played.push_back(b);
    EXPECT_EQ(device_.Written(), Joined(played));
}

INSTANTIATE_TEST_SUITE_P(Rows, ClipPlayerStreamOrder,
                         ::testing::Values(OlderOutcome{"EndsInItsWrite", Call::Write, 0, false},
                                           OlderOutcome{"EndsInItsDrain", Call::Drain, 0, false},
                                           OlderOutcome{"FailsInItsWrite", Call::Write, -EIO, true}),
                         [](const ::testing::TestParamInfo<OlderOutcome>& info) { return info.param.name; });

}  // namespace
}  // namespace zob
