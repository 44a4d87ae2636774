// A box's keys, each with the moment it was typed: the typing the box broke into goes on to the window
// under it, a key typed at the box before it could be read is refused, and one typed once it can be read
// answers it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/BoxKeyGuard.h"

namespace zob {
namespace {

using V = BoxKeyGuard::Kind;

struct TimedKey {
    std::int64_t at;  // ms; the key that brought the box was typed at 0
    V verdict;
};
using Keys = std::vector<TimedKey>;

// N keys GAP_MS apart from FIRST on, each read as V (a QSO typed in one go).
Keys Run(std::int64_t first, std::int64_t gap, int n, V v) {
    Keys keys;
    for (int i = 0; i < n; ++i) keys.push_back({first + i * gap, v});
    return keys;
}

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct GuardCase {
    const char* what;
    std::optional<std::int64_t> lastKeyBefore;  // none: the box came with no key typed (a click, a timer)
    std::int64_t onScreen;
    Keys keys;
    std::int64_t takesKeysFrom;  // once the keys above are typed
};

// "k2abc 5" and Enter: a QSO typed right behind a key.
constexpr int kQSO = 8;

// Each row's times and verdicts by hand from the rules: keys typed before the box is on the screen, and
// each key 90 ms or less from the one before in a run going on from them (the key that brought the box
// starts it), are the typing; every other key is typed at the box, and so is every key after it; a key
// typed at the box answers it when the box has been on the screen 250 ms and the key comes 200 ms or more
// after the key before it, whichever that was; else it is refused.
const GuardCase kCases[] = {
    {"a stream typed behind Enter at 10 ms a key", 0, 30, Run(10, 10, 6, V::Typing), 280},
    {"a stream typed behind Enter at 40 ms a key, on past the box's 250 ms", 0, 30, Run(40, 40, 9, V::Typing),
     560},
    {"a stream at 10 ms a key going on across the box's coming", 0, 45, Run(10, 10, kQSO, V::Typing), 295},
    {"a stream at 40 ms a key going on across the box's coming", 0, 100, Run(40, 40, kQSO, V::Typing), 520},
    {"a stream read only once the box had come (held as it came up)", 0, 300, Run(40, 40, 3, V::Typing), 550},
    {"one key 100 ms after the box shows, then the answer a second later",
     0,
     30,
     {{130, V::Refused}, {1130, V::Answer}},
     330},
    {"one key 150 ms after the box shows, then the answer again",
     0,
     30,
     {{180, V::Refused}, {1180, V::Answer}},
     380},
    {"Enter 150 ms after the box shows, then Y", 0, 30, {{180, V::Refused}, {700, V::Answer}}, 380},
    {"one key 300 ms after the box shows answers it", 0, 30, {{330, V::Answer}}, 280},
    // "Press again": the operator who reads the mark presses the same key once more, a person's press
    // apart from the refused one, and it answers.
    {"a key refused, the same key 250 ms later", 0, 30, {{180, V::Refused}, {430, V::Answer}}, 380},
    {"a key refused, the same key 300 ms later", 0, 30, {{180, V::Refused}, {480, V::Answer}}, 380},
    {"a key refused, the same key 350 ms later", 0, 30, {{180, V::Refused}, {530, V::Answer}}, 380},
    {"a key refused, the same key 450 ms later", 0, 30, {{180, V::Refused}, {630, V::Answer}}, 380},
    {"a key refused 100 ms after the box shows, the same key 250 ms later", 0, 30,
     {{130, V::Refused}, {380, V::Answer}}, 330},
    {"a key refused 240 ms after the box shows, the same key 250 ms later", 0, 30,
     {{270, V::Refused}, {520, V::Answer}}, 470},
    // A key alone before the box could be read is refused, and the next press still answers.
    {"a key refused, pressed again 150 ms later (refused: a burst), then 335 ms later", 0, 30,
     {{180, V::Refused}, {330, V::Refused}, {665, V::Answer}}, 530},
    {"presses 335 ms apart from 150 ms after the box: the second answers", 0, 30,
     {{180, V::Refused}, {515, V::Answer}, {850, V::Answer}}, 380},
    {"a key alone 230 ms after the box shows is refused: the box could not be read yet", 0, 100,
     {{120, V::Refused}, {330, V::Refused}, {530, V::Answer}}, 530},
    // An operator who expected the question, answered it and went on with the next QSO: the answer came
    // too early, and neither it nor the QSO behind it is kept for the entry or answers the box.
    {"Y 100 ms after the box shows, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(140, 10, kQSO, V::Refused) + Keys{{1000, V::Answer}}, 410},
    {"Y 100 ms after the box shows, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(170, 40, kQSO, V::Refused) + Keys{{1200, V::Answer}}, 650},
    {"Y 100 ms after the box shows, a QSO behind it at 150 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(280, 150, kQSO, V::Refused), 1530},
    {"Y 150 ms after the box shows, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{180, V::Refused}} + Run(190, 10, kQSO, V::Refused) + Keys{{1000, V::Answer}}, 460},
    {"Y 150 ms after the box shows, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{180, V::Refused}} + Run(220, 40, kQSO, V::Refused) + Keys{{1200, V::Answer}}, 700},
    {"Y 150 ms after the box shows, a QSO behind it at 150 ms a key, then Y alone", 0, 30,
     Keys{{180, V::Refused}} + Run(330, 150, kQSO, V::Refused) + Keys{{1580, V::Answer}}, 1580},
    {"Enter, then a QSO at 150 ms a key: slower than a run, still a burst typed at the box", 0, 30,
     Run(150, 150, kQSO, V::Refused), 1400},
    {"Y 250 ms after the box shows answers it, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{280, V::Answer}} + Run(290, 10, kQSO, V::Answer), 280},
    {"Y 250 ms after the box shows answers it, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{280, V::Answer}} + Run(320, 40, kQSO, V::Answer), 280},
    {"a pause ends the typing: the bursts of keys after it are typed at the box", 0, 30,
     Run(40, 40, 3, V::Typing) + Run(230, 30, 2, V::Refused) + Run(400, 40, 2, V::Refused) +
         Keys{{700, V::Answer}},
     640},
    {"a key alone inside a stream: it and every key after it are typed at the box",
     0,
     30,
     {{40, V::Typing},
      {80, V::Typing},
      {200, V::Refused},
      {350, V::Refused},
      {380, V::Refused},
      {600, V::Answer}},
     580},
    {"a stream whose last gaps are the limit of one",
     0,
     30,
     {{40, V::Typing}, {130, V::Typing}, {221, V::Refused}},
     421},
    {"a key into a box that came with no key typed is typed at it",
     std::nullopt,
     30,
     {{40, V::Refused}, {520, V::Answer}},
     280},
    {"a key long after the last one typed, before the box can be read",
     -5000,
     30,
     {{100, V::Refused}, {600, V::Answer}},
     300},
    {"a box slow to come: the keys typed before it was on the screen, pauses and all, are the stream",
     0,
     400,
     {{200, V::Typing},
      {240, V::Typing},
      {390, V::Typing},
      {420, V::Typing},
      {600, V::Refused},
      {1100, V::Answer}},
     800},
    {"keys typed after the box took an answer are all the box's",
     0,
     30,
     {{300, V::Answer}, {310, V::Answer}, {320, V::Answer}},
     280},
};

TEST(BoxKeyGuard, WhereEachKeyTypedAtABoxGoesByWhenItWasTypedAndWhenTheBoxCame) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BoxKeyGuard guard(c.lastKeyBefore);
        EXPECT_FALSE(guard.TakesKeysFrom());  // not before it is on the screen
        std::size_t k = 0;
        // Keys typed before it was on the screen come first, then it is on the screen, then the rest.
        for (; k < c.keys.size() && c.keys[k].at < c.onScreen; ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        guard.OnScreen(c.onScreen);
        guard.OnScreen(c.onScreen + 500);  // only the first moment counts
        for (; k < c.keys.size(); ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        EXPECT_EQ(guard.TakesKeysFrom(), c.takesKeysFrom);
    }
}

// Keys are often read only after the box came (held while it came up): a key is judged by when it was
// typed, not by when it was read.
TEST(BoxKeyGuard, AKeyReadAfterTheBoxCameIsJudgedByWhenItWasTyped) {
    BoxKeyGuard guard(0);
    guard.OnScreen(400);
    EXPECT_EQ(guard.Press(300), V::Typing);  // typed before it came: the typing, a pause or not
    EXPECT_EQ(guard.Press(380), V::Typing);
    EXPECT_EQ(guard.Press(420), V::Typing);   // going on from it once the box was there
    EXPECT_EQ(guard.Press(520), V::Refused);  // after a pause, with the box there: typed at it
    EXPECT_EQ(guard.Press(540), V::Refused);  // and so is every key after it
}

TEST(BoxKeyGuard, TakesKeysOnlyOnceItCouldBeRead) {
    BoxKeyGuard guard(0);
    EXPECT_FALSE(guard.TakesKeysAt(1000));
    guard.OnScreen(100);
    EXPECT_FALSE(guard.TakesKeysAt(349));
    EXPECT_TRUE(guard.TakesKeysAt(350));
    EXPECT_EQ(guard.Press(200), V::Refused);  // typed at it 200 ms after the key that brought it
    EXPECT_FALSE(guard.TakesKeysAt(399));     // a key 199 ms after it would be the same burst
    EXPECT_TRUE(guard.TakesKeysAt(400));
    EXPECT_EQ(guard.Press(400), V::Answer);
    EXPECT_TRUE(guard.TakesKeysAt(0));
}

}  // namespace
}  // namespace zob
