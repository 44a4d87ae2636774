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

using V = BoxKeyGuard::Verdict;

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

// Each row's times and verdicts by hand from the rules: keys 90 ms apart or closer are one stream; a box
// reads keys 250 ms after it is readable, and 400 ms after the last key typed before that.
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
    {"one key 300 ms after the box shows answers it", 0, 30, {{330, V::Answer}}, 280},
    {"a quick key and the answer again 300 ms on: the wait starts again at each", 0, 30,
     {{130, V::Refused}, {430, V::Refused}, {830, V::Answer}},
     830},
    {"a stream with a gap: the key after the pause, and every key after it, is typed at the box", 0, 30,
     {{40, V::ForWindowUnder}, {80, V::ForWindowUnder}, {120, V::ForWindowUnder}, {400, V::Refused},
      {430, V::Refused}, {460, V::Refused}, {900, V::Answer}},
     860},
    {"a stream whose last gap is the limit of one", 0, 30,
     {{40, V::ForWindowUnder}, {130, V::ForWindowUnder}, {221, V::Refused}},
     621},
    {"keys into a box that came with no key typed are typed at it", std::nullopt, 30,
     {{40, V::Refused}, {70, V::Refused}, {520, V::Answer}},
     470},
    {"a key long after the last one typed, before the box can be read", -5000, 30,
     {{100, V::Refused}, {600, V::Answer}},
     500},
    {"keys typed after the box took an answer are all the box's", 0, 30,
     {{300, V::Answer}, {310, V::Answer}, {320, V::Answer}},
     280},
};

TEST(BoxKeyGuard, WhereEachKeyTypedAtABoxGoesByTheTimeBetweenThem) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BoxKeyGuard guard(c.lastKeyBefore);
        EXPECT_FALSE(guard.TakesKeysFrom());  // not before it is on the screen
        std::size_t k = 0;
        // Keys typed before it was readable come first, then it is readable, then the rest.
        for (; k < c.keys.size() && c.keys[k].at < c.readable; ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        guard.Readable(c.readable);
        guard.Readable(c.readable + 500);  // only the first moment counts
        for (; k < c.keys.size(); ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        EXPECT_EQ(guard.TakesKeysFrom(), c.takesKeysFrom);
    }
}

TEST(BoxKeyGuard, TakesKeysOnlyOnceItCouldBeRead) {
    BoxKeyGuard guard(0);
    EXPECT_FALSE(guard.TakesKeysAt(1000));
    guard.Readable(100);
    EXPECT_FALSE(guard.TakesKeysAt(349));
    EXPECT_TRUE(guard.TakesKeysAt(350));
    EXPECT_EQ(guard.Press(200), V::Refused);  // typed at it 200 ms after the key that brought it
    EXPECT_FALSE(guard.TakesKeysAt(599));
    EXPECT_TRUE(guard.TakesKeysAt(600));
}

}  // namespace
}  // namespace zob
