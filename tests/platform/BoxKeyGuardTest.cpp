// A box's keys, typed with time between them: the typing the box broke into goes on to the window under
// it, a key typed at the box before it could be read is refused, and one typed once it can be read
// answers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/BoxKeyGuard.h"

namespace zob {
namespace {

// What became of a key: the typing the box broke into, refused as typed at the box, or its answer.
enum class V { ForWindowUnder, Refused, Answer };

struct TimedKey {
    std::int64_t at;  // ms; the key that brought the box was typed at 0
    V verdict;
};

struct GuardCase {
    const char* what;
    std::optional<std::int64_t> lastKeyBefore;  // none: the box came with no key typed (a click, a timer)
    std::int64_t readable;                       // on the screen with the keyboard
    std::vector<TimedKey> keys;
    std::int64_t takesKeysFrom;  // once the keys above are typed
};

// Each row's times and verdicts by hand from the rules: keys typed before the box is on the screen, and
// keys 90 ms apart or closer, are the typing; after it is on the screen, a key more than 90 ms from the
// key before and from the key after is typed at the box, and so is every key after it; a box reads keys
// 250 ms after it is on the screen, and 400 ms after the last key typed before that.
const GuardCase kCases[] = {
    {"a stream typed behind Enter at 10 ms a key", 0, 30,
     {{10, V::ForWindowUnder}, {20, V::ForWindowUnder}, {30, V::ForWindowUnder}, {40, V::ForWindowUnder},
      {50, V::ForWindowUnder}, {60, V::ForWindowUnder}},
     460},
    {"a stream typed behind Enter at 40 ms a key, on past the box's 250 ms", 0, 30,
     {{40, V::ForWindowUnder}, {80, V::ForWindowUnder}, {120, V::ForWindowUnder}, {160, V::ForWindowUnder},
      {200, V::ForWindowUnder}, {240, V::ForWindowUnder}, {280, V::ForWindowUnder}, {320, V::ForWindowUnder},
      {360, V::ForWindowUnder}},
     760},
    {"a stream read only once the box had come (held as it came up)", 0, 300,
     {{40, V::ForWindowUnder}, {80, V::ForWindowUnder}, {120, V::ForWindowUnder}},
     550},
    {"one key 100 ms after the box shows, then the answer a second later", 0, 30,
     {{130, V::Refused}, {1130, V::Answer}},
     530},
    {"one key 150 ms after the box shows, then the answer again", 0, 30,
     {{180, V::Refused}, {1180, V::Answer}},
     580},
    {"Enter 150 ms after the box shows, then Y", 0, 30, {{180, V::Refused}, {700, V::Answer}}, 580},
    {"one key 300 ms after the box shows answers it", 0, 30, {{330, V::Answer}}, 280},
    {"a quick key and the answer again 300 ms on: the wait starts again at each", 0, 30,
     {{130, V::Refused}, {430, V::Refused}, {830, V::Answer}},
     830},
    {"a stream with gaps: each run of keys after a pause goes on with it", 0, 30,
     {{40, V::ForWindowUnder}, {80, V::ForWindowUnder}, {120, V::ForWindowUnder}, {400, V::ForWindowUnder},
      {430, V::ForWindowUnder}, {600, V::ForWindowUnder}, {640, V::ForWindowUnder}, {1100, V::Answer}},
     1040},
    {"a key alone inside a stream: it and every key after it are typed at the box", 0, 30,
     {{40, V::ForWindowUnder}, {80, V::ForWindowUnder}, {300, V::Refused}, {500, V::Refused},
      {530, V::Refused}, {1000, V::Answer}},
     930},
    {"a stream whose last gaps are the limit of one", 0, 30,
     {{40, V::ForWindowUnder}, {130, V::ForWindowUnder}, {221, V::Refused}},
     621},
    {"a key into a box that came with no key typed is typed at it", std::nullopt, 30,
     {{40, V::Refused}, {520, V::Answer}},
     440},
    {"a key long after the last one typed, before the box can be read", -5000, 30,
     {{100, V::Refused}, {600, V::Answer}},
     500},
    {"a box slow to come: the keys typed before it was on the screen, pauses and all, are the stream", 0, 400,
     {{200, V::ForWindowUnder}, {240, V::ForWindowUnder}, {390, V::ForWindowUnder}, {420, V::ForWindowUnder},
      {600, V::Refused}, {1100, V::Answer}},
     1000},
    {"keys typed after the box took an answer are all the box's", 0, 30,
     {{300, V::Answer}, {310, V::Answer}, {320, V::Answer}},
     280},
};

TEST(BoxKeyGuard, WhereEachKeyTypedAtABoxGoesByTheTimeBetweenThem) {
    constexpr std::int64_t kLongAfter = 1'000'000;
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BoxKeyGuard guard(c.lastKeyBefore);
        EXPECT_FALSE(guard.TakesKeysFrom());  // not before it is on the screen
        std::vector<V> got;
        auto press = [&](std::int64_t at) { got.push_back(guard.Press(at) ? V::Answer : V::ForWindowUnder); };
        std::size_t k = 0;
        // Keys typed before it was readable come first, then it is readable, then the rest.
        for (; k < c.keys.size() && c.keys[k].at < c.readable; ++k) press(c.keys[k].at);
        guard.Readable(c.readable);
        guard.Readable(c.readable + 500);  // only the first moment counts
        for (; k < c.keys.size(); ++k) press(c.keys[k].at);
        std::size_t kept = 0;
        for (V& v : got)
            if (v != V::Answer && guard.KindOf(kept++, kLongAfter) == BoxKeyGuard::Kind::AtTheBox) v = V::Refused;
        EXPECT_EQ(kept, guard.Kept());
        for (k = 0; k < c.keys.size(); ++k) EXPECT_EQ(got[k], c.keys[k].verdict) << "the key at " << c.keys[k].at;
        EXPECT_EQ(guard.TakesKeysFrom(), c.takesKeysFrom);
    }
}

TEST(BoxKeyGuard, TakesKeysOnlyOnceItCouldBeReadAndKnowsAKeyTypedAloneOnceTheNextComesOrTimePasses) {
    BoxKeyGuard guard(0);
    EXPECT_FALSE(guard.TakesKeysAt(1000));
    guard.Readable(100);
    EXPECT_FALSE(guard.TakesKeysAt(349));
    EXPECT_TRUE(guard.TakesKeysAt(350));
    EXPECT_FALSE(guard.Press(200));  // typed at it 200 ms after the key that brought it
    EXPECT_EQ(guard.KindOf(0, 290), BoxKeyGuard::Kind::Undecided);
    EXPECT_EQ(guard.KindOf(0, 291), BoxKeyGuard::Kind::AtTheBox);
    EXPECT_EQ(guard.KnownFrom(0), 291);  // 90 ms after it, whatever comes
    EXPECT_FALSE(guard.TakesKeysAt(599));
    EXPECT_TRUE(guard.TakesKeysAt(600));

    BoxKeyGuard run(0);
    run.Readable(100);
    EXPECT_FALSE(run.Press(200));
    EXPECT_EQ(run.KindOf(0, 250), BoxKeyGuard::Kind::Undecided);
    EXPECT_FALSE(run.Press(250));  // the next on its heels: a run
    EXPECT_EQ(run.KindOf(0, 250), BoxKeyGuard::Kind::Typing);
    EXPECT_EQ(run.KindOf(1, 5000), BoxKeyGuard::Kind::Typing);
}

}  // namespace
}  // namespace zob
