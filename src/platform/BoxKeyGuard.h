// Which keys a message box takes as its answer. Keys reach a box from the moment it comes up, and not
// every one of them was typed at it. Each key carries the moment it was typed, and the box the moment it
// came on the screen; the two decide, on one clock, where the key goes:
//   - The keys typed before the box was on the screen, and those that go on from them in the same run,
//     each within kRunGapMs of the key before, are the typing the box broke into (the next QSO of an
//     operator who had not seen it yet). The key that brought the box starts that run. They are for the
//     window under the box: it gets them, and nothing else, if the answer goes on with what was asked (a
//     Yes).
//   - Every other key is typed at the box, and so is every key after it: the box's answer once it could
//     be read, refused before that. Never the next call's first letter nor an Enter for the entry,
//     however many keys follow it.
//   - An answer counts only once the box could be read (it has been on the screen for kReadMs) and
//     only from a key typed alone: kAloneMs or more after the key typed before it, whatever that key
//     was (the one that brought the box, the typing it broke into, a key it refused). A key typed at the
//     box earlier, or in a burst, is refused (the box says so). A refusal holds the box no longer than
//     the operator's next press: however many keys it refused, the first key he presses on his own once
//     he has read it (the "press again" the box asks for) answers it, and a stream of keys typed blind
//     at it never does, however long it goes on.
// Times are milliseconds on one clock: the moments keys were typed, and the moment the box came on the
// screen.
#pragma once

#include <cstdint>
#include <optional>

namespace zob {

class BoxKeyGuard {
  public:
    // The least time a person takes to see a box come and read its few words.
    static constexpr std::int64_t kReadMs = 250;
    // Keys typed closer than this are a burst, never a person's press: a typist's keys inside a word
    // come 10 to 150 ms apart (a practised one under 100 ms a key, a two-finger one still under 150 ms
    // inside the letters of a call he knows), while a person who sees a mark appear and presses a key
    // for it takes 200 ms at the least, a quick visual reaction, and usually 250 to 400 ms.
    static constexpr std::int64_t kAloneMs = 200;
    // Keys typed closer than this are one run of typing: a typist's keys in a burst come 10 to 40 ms
    // apart.
    static constexpr std::int64_t kRunGapMs = 90;

    enum class Kind {
        Typing,   // the typing the box broke into: for the window under it
        Refused,  // typed at the box before it could be read, or in a burst
        Answer,   // typed at the box once it could be read: its answer (and every key after it)
    };

    // LAST_KEY_BEFORE: when the last key read before the box came was typed (the key that brought it);
    // none when no key was typed.
    explicit BoxKeyGuard(std::optional<std::int64_t> lastKeyBefore)
        : run_(lastKeyBefore), last_(lastKeyBefore) {}

    // The box came on the screen at AT; only the first call counts.
    void OnScreen(std::int64_t at);
    // A key pressed at TYPED_AT, in the order typed: what it is.
    Kind Press(std::int64_t typedAt);
    // From when a key answers the box; none until it is on the screen.
    std::optional<std::int64_t> TakesKeysFrom() const;
    // Whether a key answers the box now: it has taken one, or one typed at NOW would be taken.
    bool TakesKeysAt(std::int64_t now) const;

  private:
    std::optional<std::int64_t> run_;  // the last key of the typing the box broke into, while it goes on
    std::optional<std::int64_t> onScreen_;
    std::optional<std::int64_t> last_;  // when the last key was typed, of any kind
    bool taking_ = false;                 // an answer has been taken: every key after it is the box's
};

}  // namespace zob
