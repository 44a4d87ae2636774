// A box's keys, each with the moment it was typed and whether the box has an answer for it: the typing
// the box broke into goes on to the window under it; a key typed at the box answers it when it is one of
// its answers, typed once it could be read and apart from the key before; every other key is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/BoxKeyGuard.h"

namespace zob {
namespace {

using V = BoxKeyGuard::Kind;
using K = BoxKeyGuard::Key;

struct TimedKey {
    std::int64_t at;  // ms; the key that brought the box was typed at 0
    V verdict;
    K key = K::Answer;  // one the box has an answer for unless said
};
using Keys = std::vector<TimedKey>;

// N keys GAP_MS apart from FIRST on, each read as V (a QSO typed in one go).
Keys Run(std::int64_t first, std::int64_t gap, int n, V v, K key = K::Answer) {
    Keys keys;
    for (int i = 0; i < n; ++i) keys.push_back({first + i * gap, v, key});
    return keys;
}

// TEXT typed at 40 ms a key from FIRST on, each key read as V: Y, Enter and the blank are answers of a
// Yes/No box, every other key none of its.
Keys Typed(std::int64_t first, const std::string& text, V v) {
    Keys keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool answers = c == 'y' || c == 'n' || c == '\n' || c == ' ';
        keys.push_back({first + static_cast<std::int64_t>(i) * 40, v, answers ? K::Answer : K::Other});
    }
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
// each key 90 ms or less from the one before in a run that has a key typed before the box came (the key
// that brought the box starts none), are the typing; every other key is typed at the box, and answers it
// when the box has an answer for it, has been on the screen 250 ms and the key comes 200 ms or more after
// the key before it, whichever that was; else it is refused. Every key counts as the key before the next.
const GuardCase kCases[] = {
    {"a stream typed behind Enter at 10 ms a key", 0, 30, Run(10, 10, 6, V::Typing), 280},
    {"a stream at 40 ms a key behind an Enter whose box was on the screen before its first key: typed at the"
     " box",
     0, 30, Run(40, 40, 9, V::Refused), 560},
    {"a stream at 10 ms a key going on across the box's coming", 0, 45, Run(10, 10, kQSO, V::Typing), 295},
    {"a stream at 40 ms a key going on across the box's coming", 0, 100, Run(40, 40, kQSO, V::Typing), 520},
    {"a stream read only once the box had come (held as it came up)", 0, 300, Run(40, 40, 3, V::Typing), 550},
    {"one key 100 ms after the box shows, then the answer a second later",
     0,
     30,
     {{130, V::Refused}, {1130, V::Answer}},
     1330},
    {"one key 150 ms after the box shows, then the answer again",
     0,
     30,
     {{180, V::Refused}, {1180, V::Answer}},
     1380},
    {"Enter 150 ms after the box shows, then Y", 0, 30, {{180, V::Refused}, {700, V::Answer}}, 900},
    {"one key 300 ms after the box shows answers it", 0, 30, {{330, V::Answer}}, 530},
    // "Press again": the operator who reads the mark presses the same key once more, a person's press
    // apart from the refused one, and it answers.
    {"a key refused, the same key 250 ms later", 0, 30, {{180, V::Refused}, {430, V::Answer}}, 630},
    {"a key refused, the same key 300 ms later", 0, 30, {{180, V::Refused}, {480, V::Answer}}, 680},
    {"a key refused, the same key 350 ms later", 0, 30, {{180, V::Refused}, {530, V::Answer}}, 730},
    {"a key refused, the same key 450 ms later", 0, 30, {{180, V::Refused}, {630, V::Answer}}, 830},
    {"a key refused 100 ms after the box shows, the same key 250 ms later", 0, 30,
     {{130, V::Refused}, {380, V::Answer}}, 580},
    {"a key refused 240 ms after the box shows, the same key 250 ms later", 0, 30,
     {{270, V::Refused}, {520, V::Answer}}, 720},
    // A key alone before the box could be read is refused, and the next press still answers.
    {"a key refused, pressed again 150 ms later (refused: a burst), then 335 ms later", 0, 30,
     {{180, V::Refused}, {330, V::Refused}, {665, V::Answer}}, 865},
    {"presses 335 ms apart from 150 ms after the box: the second answers", 0, 30,
     {{180, V::Refused}, {515, V::Answer}, {850, V::Answer}}, 1050},
    {"a key alone 230 ms after the box shows is refused: the box could not be read yet", 0, 100,
     {{120, V::Refused}, {330, V::Refused}, {530, V::Answer}}, 730},
    // An operator who expected the question, answered it and went on with the next QSO: the answer came
    // too early, and neither it nor the QSO behind it is kept for the entry or answers the box.
    {"Y 100 ms after the box shows, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(140, 10, kQSO, V::Refused) + Keys{{1000, V::Answer}}, 1200},
    {"Y 100 ms after the box shows, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(170, 40, kQSO, V::Refused) + Keys{{1200, V::Answer}}, 1400},
    {"Y 100 ms after the box shows, a QSO behind it at 150 ms a key", 0, 30,
     Keys{{130, V::Refused}} + Run(280, 150, kQSO, V::Refused), 1530},
    {"Y 150 ms after the box shows, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{180, V::Refused}} + Run(190, 10, kQSO, V::Refused) + Keys{{1000, V::Answer}}, 1200},
    {"Y 150 ms after the box shows, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{180, V::Refused}} + Run(220, 40, kQSO, V::Refused) + Keys{{1200, V::Answer}}, 1400},
    {"Y 150 ms after the box shows, a QSO behind it at 150 ms a key, then Y alone", 0, 30,
     Keys{{180, V::Refused}} + Run(330, 150, kQSO, V::Refused) + Keys{{1580, V::Answer}}, 1780},
    {"Enter, then a QSO at 150 ms a key: slower than a run, still a burst typed at the box", 0, 30,
     Run(150, 150, kQSO, V::Refused), 1400},
    // The answer closes the box; the keys typed right behind it are a burst, and none answers again.
    {"Y 250 ms after the box shows answers it, a QSO behind it at 10 ms a key", 0, 30,
     Keys{{280, V::Answer}} + Run(290, 10, kQSO, V::Refused), 560},
    {"Y 250 ms after the box shows answers it, a QSO behind it at 40 ms a key", 0, 30,
     Keys{{280, V::Answer}} + Run(320, 40, kQSO, V::Refused), 800},
    {"a pause ends the typing: the bursts of keys after it are typed at the box", 0, 60,
     Run(40, 40, 3, V::Typing) + Run(230, 30, 2, V::Refused) + Run(400, 40, 2, V::Refused) +
         Keys{{700, V::Answer}},
     900},
    {"a key alone inside a stream: it and every key after it are typed at the box",
     0,
     60,
     {{40, V::Typing},
      {80, V::Typing},
      {200, V::Refused},
      {350, V::Refused},
      {380, V::Refused},
      {600, V::Answer}},
     800},
    {"a stream whose last gaps are the limit of one",
     0,
     50,
     {{40, V::Typing}, {130, V::Typing}, {221, V::Refused}},
     421},
    {"a key into a box that came with no key typed is typed at it",
     std::nullopt,
     30,
     {{40, V::Refused}, {520, V::Answer}},
     720},
    {"a key long after the last one typed, before the box can be read",
     -5000,
     30,
     {{100, V::Refused}, {600, V::Answer}},
     800},
    {"a box slow to come: the keys typed before it was on the screen, pauses and all, are the stream",
     0,
     400,
     {{200, V::Typing},
      {240, V::Typing},
      {390, V::Typing},
      {420, V::Typing},
      {600, V::Refused},
      {1100, V::Answer}},
     1300},
    // A key the box has no answer for is refused wherever it is typed at the box, and the box stays
    // guarded: a burst typed behind it never answers, a person's press of one of its keys does.
    {"B alone once the box can be read, then YB0XX 28 and Enter at 40 ms a key, then Y alone", 0, 30,
     Keys{{430, V::Refused, K::Other}} + Typed(530, "yb0xx 28\n", V::Refused) + Keys{{1250, V::Answer}}, 1450},
    {"K alone once the box can be read, then 2AXX 5 and Enter at 40 ms a key", 0, 30,
     Keys{{430, V::Refused, K::Other}} + Typed(530, "2axx 5\n", V::Refused), 970},
    {"two keys with no answer, each alone, then Y alone", 0, 30,
     {{400, V::Refused, K::Other}, {700, V::Refused, K::Other}, {1000, V::Answer}}, 1200},
    // The key that brought the box starts no run: with the box already on the screen, keys typed within
    // 90 ms of it were typed at the box.
    {"Y 80 ms after the Enter, the box on the screen 40 ms after it", 0, 40, {{80, V::Refused}, {450, V::Answer}},
     650},
    {"Enter 80 ms after the Enter, the box on the screen 40 ms after it", 0, 40,
     {{80, V::Refused}, {500, V::Answer}}, 700},
    {"N 80 ms after the Enter, the box on the screen 40 ms after it", 0, 40, {{80, V::Refused}}, 290},
    {"Y three times 20 ms apart, the box on the screen 5 ms after the Enter", 0, 5,
     {{20, V::Refused}, {40, V::Refused}, {60, V::Refused}}, 260},
    {"a key typed before the box came starts the run: the next within 90 ms is typing", 0, 50,
     {{20, V::Typing, K::Other}, {80, V::Typing}, {150, V::Typing}}, 350},
    // A two-finger typist who types the next call blind at 250 ms a key behind a question: a key before
    // the box can be read is refused, and every key after it is a key on its own; the first that is one
    // of the box's answers answers it (here the blank: the focused button).
    {"YB0HK 28 typed blind at 250 ms a key from 250 ms after the Enter", 0, 30,
     {{250, V::Refused}, {500, V::Refused, K::Other}, {750, V::Refused, K::Other},
      {1000, V::Refused, K::Other}, {1250, V::Refused, K::Other}, {1500, V::Answer}},
     1700},
    {"YB0HK 28 typed blind at 300 ms a key from 300 ms after the Enter: its Y answers", 0, 30,
     {{300, V::Answer}}, 500},
};

TEST(BoxKeyGuard, WhereEachKeyTypedAtABoxGoesByWhenItWasTypedAndWhenTheBoxCame) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.what);
        BoxKeyGuard guard(c.lastKeyBefore);
        EXPECT_FALSE(guard.TakesKeysFrom());  // not before it is on the screen
        std::size_t k = 0;
        // Keys typed before it was on the screen come first, then it is on the screen, then the rest.
        for (; k < c.keys.size() && c.keys[k].at < c.onScreen; ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at, c.keys[k].key), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        guard.OnScreen(c.onScreen);
        guard.OnScreen(c.onScreen + 500);  // only the first moment counts
        for (; k < c.keys.size(); ++k)
            EXPECT_EQ(guard.Press(c.keys[k].at, c.keys[k].key), c.keys[k].verdict) << "the key at " << c.keys[k].at;
        EXPECT_EQ(guard.TakesKeysFrom(), c.takesKeysFrom);
    }
}

// Keys are often read only after the box came (held while it came up): a key is judged by when it was
// typed, not by when it was read.
TEST(BoxKeyGuard, AKeyReadAfterTheBoxCameIsJudgedByWhenItWasTyped) {
    BoxKeyGuard guard(0);
    guard.OnScreen(400);
    EXPECT_EQ(guard.Press(300, K::Other), V::Typing);  // typed before it came: the typing, a pause or not
    EXPECT_EQ(guard.Press(380, K::Answer), V::Typing);
    EXPECT_EQ(guard.Press(420, K::Answer), V::Typing);   // going on from it once the box was there
    EXPECT_EQ(guard.Press(520, K::Other), V::Refused);   // after a pause, with the box there: typed at it
    EXPECT_EQ(guard.Press(540, K::Answer), V::Refused);  // and so is every key after it
}

TEST(BoxKeyGuard, TakesKeysOnlyOnceItCouldBeRead) {
    BoxKeyGuard guard(0);
    EXPECT_FALSE(guard.TakesKeysAt(1000));
    guard.OnScreen(100);
    EXPECT_FALSE(guard.TakesKeysAt(349));
    EXPECT_TRUE(guard.TakesKeysAt(350));
    EXPECT_EQ(guard.Press(200, K::Answer), V::Refused);  // typed at it 200 ms after the key that brought it
    EXPECT_FALSE(guard.TakesKeysAt(399));                // a key 199 ms after it would be the same burst
    EXPECT_TRUE(guard.TakesKeysAt(400));
    EXPECT_EQ(guard.Press(400, K::Answer), V::Answer);
    EXPECT_FALSE(guard.TakesKeysAt(599));  // the answer is the key before the next one too
}

// The rule over the two kinds of key (one the box has an answer for, and any other) at each moment from
// the Enter that brings the box (typed at 0) to its close. Each row's key is followed by a key of no
// answer 40 ms later (the same run, or a burst typed at the box) and one of the box's answers alone
// 300 ms after that: a box that did not take the key stays up and guarded for a person's press.
TEST(BoxKeyGuard, EachKindOfKeyAtEachMomentFromTheEnterToTheClose) {
    const struct {
        const char* moment;
        std::int64_t onScreen;
        Keys before;     // typed before the key
        std::int64_t at;
        V ifAnswer, ifOther;  // the key's verdict as one of the box's answers, and as any other key
    } rows[] = {
        {"before the exposure", 200, {}, 100, V::Typing, V::Typing},
        {"after the exposure within 90 ms of the Enter, no key between", 30, {}, 80, V::Refused, V::Refused},
        {"after the exposure within 90 ms of the Enter, a key typed before the exposure between", 50,
         {{20, V::Typing, K::Other}}, 80, V::Typing, V::Typing},
        {"before the box could be read", 30, {}, 200, V::Refused, V::Refused},
        {"once it could be read, alone", 30, {}, 400, V::Answer, V::Refused},
        {"once it could be read, in a burst", 30, {{400, V::Refused, K::Other}}, 440, V::Refused, V::Refused},
        {"once it could be read, after a refused key", 30, {{400, V::Refused, K::Other}}, 650, V::Answer,
         V::Refused},
    };
    for (const auto& r : rows)
        for (const K key : {K::Answer, K::Other}) {
            SCOPED_TRACE(std::string(r.moment) + (key == K::Answer ? ", one of its answers" : ", no answer of its"));
            const V want = key == K::Answer ? r.ifAnswer : r.ifOther;
            BoxKeyGuard guard(0);
            Keys keys = r.before + Keys{{r.at, want, key}};
            if (want != V::Answer)
                keys = keys + Keys{{r.at + 40, want == V::Typing ? V::Typing : V::Refused, K::Other},
                                   {std::max<std::int64_t>(r.at + 340, r.onScreen + 250), V::Answer}};
            bool shown = false;
            for (const TimedKey& k : keys) {
                if (!shown && k.at >= r.onScreen) {
                    guard.OnScreen(r.onScreen);
                    shown = true;
                }
                EXPECT_EQ(guard.Press(k.at, k.key), k.verdict) << "the key at " << k.at;
            }
        }
}

}  // namespace
}  // namespace zob
