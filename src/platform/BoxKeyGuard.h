// Which keys a message box takes as its answer. Keys reach a box from the moment it comes up, and not
// every one of them was typed at it:
//   - The keys typed behind the key that brought the box before it was on the screen, and those that go
//     on from them in runs, one on the heels of the other, are the typing the box broke into (the next
//     QSO of an operator who had not seen it yet). They are for the window under the box: it gets them
//     if the answer goes on with what was asked (a Yes). A pause in that typing (a busy machine, a
//     typist's breath) does not end it: a run of keys after it goes on with it.
//   - A key typed alone once the box is on the screen, more than kStreamGapMs after the key before it
//     and before the key after it, is typed at the box, and so is every key after it: an answer, never
//     the next call's first letter nor an Enter for the entry.
//   - An answer counts only once the box could be read: it has been on the screen with the keyboard for
//     kReadMs, and kQuietMs have passed since the last key before. A key typed at the box earlier is
//     refused (the box says so) and starts that wait again, as does every key before it can be read.
// Times are milliseconds on one clock: the moments keys were typed, and the moment the box had the
// keyboard. Whether a key was typed alone is known once the next key comes or kStreamGapMs have passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zob {

class BoxKeyGuard {
  public:
    static constexpr std::int64_t kReadMs = 250;
    static constexpr std::int64_t kQuietMs = 400;
    // Keys typed closer than this are one run of typing. A typist's keys in a burst come 10 to 40 ms
    // apart; no one answers a box within 90 ms of the key before.
    static constexpr std::int64_t kStreamGapMs = 90;

    enum class Kind {
        Typing,     // part of the typing the box broke into
        AtTheBox,   // typed at the box before it could be read: refused
        Undecided,  // typed alone so far: the next key, or the time, tells
    };

    // LAST_KEY_BEFORE: when the last key read before the box came was typed (the key that brought it);
    // none when no key was typed.
    explicit BoxKeyGuard(std::optional<std::int64_t> lastKeyBefore) : last_(lastKeyBefore) {}

    // The box is on the screen with the keyboard at AT; only the first call counts.
    void Readable(std::int64_t at);
    // A key pressed at TYPED_AT, in the order typed: true when it answers the box. A key that does not is
    // kept, numbered from 0 in the order pressed.
    bool Press(std::int64_t typedAt);
    // What the kept key N is, as far as known at NOW.
    Kind KindOf(std::size_t n, std::int64_t now) const;
    // From when the kept key N is known whatever comes: kStreamGapMs after it was typed.
    std::int64_t KnownFrom(std::size_t n) const { return typed_.at(n) + kStreamGapMs + 1; }
    std::size_t Kept() const { return typed_.size(); }
    // From when a key answers the box; none until it is readable.
    std::optional<std::int64_t> TakesKeysFrom() const;
    // Whether a key answers the box now: it has taken one, or one typed at NOW would be taken.
    bool TakesKeysAt(std::int64_t now) const;

  private:
    std::optional<std::int64_t> last_;   // the last key typed before the box came
    std::vector<std::int64_t> typed_;    // the keys kept, when typed
    std::optional<std::int64_t> readable_;
    std::int64_t quietFrom_ = INT64_MIN;  // no key answers before this
    bool taking_ = false;                 // an answer has been taken: every key after it is the box's
};

}  // namespace zob
