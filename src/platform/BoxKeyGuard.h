// Which keys a message box takes as its answer. Keys reach a box from the Enter that brings it to its
// close, and not every one of them was typed at it. Each key carries the moment it was typed, and the box
// the moment it came on the screen (its first exposure); the two decide, on one clock, where the key goes:
//   - A key typed before the box's first exposure is the typing the box broke into (the next QSO of an
//     operator who had not seen it yet), and so is a key of that same run, kRunGapMs or less from the key
//     before it, once the run has a key typed before the exposure. The key that brought the box (the
//     Enter) starts no run: a key typed soon after it at a box already on the screen was typed at the
//     box. The typing is for the window under the box: it gets it after a Yes, and never otherwise.
//   - Any other key is typed at the box. It answers the box only if the box has an answer for it (a
//     button's letter, with or without Alt, Enter, Esc, Space: the box says which) and it is typed once
//     the box could be read (kReadMs on the screen) and apart from the key before it (kAloneMs or more
//     after it, whatever that key was: the one that brought the box, the typing, a refused key). Every
//     other key typed at the box is refused: the box rings the bell and shows its mark, the key counts as
//     the key before, and nothing else changes: the box stays up, guarded, for the operator's next press.
// So a refusal holds the box no longer than the operator's next press of an answer, however many keys it
// refused, and a stream of keys typed blind at it never answers it however long it goes on.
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

    // What the box can do with a key.
    enum class Key {
        Answer,  // the box has an answer for it: a button's letter, Enter, Esc, Space
        Other,   // any other key
    };

    enum class Kind {
        Typing,   // the typing the box broke into: for the window under it
        Refused,  // typed at the box: no answer of its, before it could be read, or in a burst
        Answer,   // typed at the box: the answer it has for that key
    };

    // LAST_KEY_BEFORE: when the last key read before the box came was typed (the key that brought it);
    // none when no key was typed.
    explicit BoxKeyGuard(std::optional<std::int64_t> lastKeyBefore) : last_(lastKeyBefore) {}

    // The box came on the screen at AT; only the first call counts.
    void OnScreen(std::int64_t at);
    // A key pressed at TYPED_AT, in the order typed: what it is.
    Kind Press(std::int64_t typedAt, Key key);
    // From when a key the box has an answer for answers it; none until it is on the screen.
    std::optional<std::int64_t> TakesKeysFrom() const;
    // Whether such a key typed at NOW would answer the box.
    bool TakesKeysAt(std::int64_t now) const;

  private:
    std::optional<std::int64_t> run_;  // the last key of the typing the box broke into, while it goes on
    std::optional<std::int64_t> onScreen_;
    std::optional<std::int64_t> last_;  // when the last key was typed, of any kind
};

}  // namespace zob
