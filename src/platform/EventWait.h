// The wait of long operations (opening the keyer, sending a message): it lets window, timer and port
// events run until a condition holds or the time is up, so the window stays alive and Esc gets
// through. The program waits on Qt's event loop (platform/qt/QtEventWait.h); tests on a virtual clock.
#pragma once

#include <functional>

namespace zob {

class EventWait {
  public:
    virtual ~EventWait() = default;
    // Lets events run until `done` returns true (checked before the first event and after each one)
    // or `ms` milliseconds have passed; returns what `done` said last.
    virtual bool WaitUntil(int ms, const std::function<bool()>& done) = 0;
    // Runs `operation` (a message from its start to its end) so that no window's loop stops it: a box or
    // dialog opened meanwhile (a key handled in one of its waits) waits for the operator while the
    // operation's waits go on being checked and its steps run to its end. Returns once it has ended,
    // which may be later than that end: when the loops opened above the caller have closed. Of
    // operations started one in another's wait, only the latest runs on until it ends.
    virtual void RunApart(const std::function<void()>& operation) = 0;
    // Lets events run for `ms` milliseconds.
    void Wait(int ms) {
        WaitUntil(ms, [] { return false; });
    }
};

}  // namespace zob
