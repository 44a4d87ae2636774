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
    // Lets events run for `ms` milliseconds.
    void Wait(int ms) {
        WaitUntil(ms, [] { return false; });
    }
};

}  // namespace zob
