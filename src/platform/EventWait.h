// The wait of long operations (opening the keyer, sending a message): it lets window, timer and port
// events run until a condition holds or the time is up, so the window stays alive and Esc gets
// through. The program waits on Qt's event loop (platform/qt/QtEventWait.h); tests on a virtual clock.
#pragma once

#include <functional>
#include <vector>

namespace zob {

class EventWait {
  public:
    virtual ~EventWait() = default;
    // Lets events run until `done` returns true (checked before the first event and after each one)
    // or `ms` milliseconds have passed; returns what `done` said last.
    bool WaitUntil(int ms, const std::function<bool()>& done) {
        ++waiting_;
        struct Out {
            int& n;
            ~Out() { --n; }
        } out{waiting_};
        return Await(ms, done);
    }
    // Runs `operation` (a message from its start to its end) so that no window's loop stops it: a box or
    // dialog opened meanwhile (a key handled in one of its waits) waits for the operator while the
    // operation's waits go on being checked and its steps run to its end. Returns once it has ended,
    // which may be later than that end: when the loops opened above the caller have closed.
    // Here: in place, as a plain call, so that the events its waits let through run inside it.
    virtual void RunApart(const std::function<void()>& operation) {
        opened_.push_back(waiting_);
        struct Out {
            std::vector<int>& v;
            ~Out() { v.pop_back(); }
        } out{opened_};
        operation();
    }
    // True when the caller is the code of the operation run apart now (a step of it), not a handler that
    // one of its waits runs, nor one run in a box it opened.
    virtual bool InOperation() const { return !opened_.empty() && waiting_ == opened_.back(); }
    // True when a wait here lets the operation run apart go on to its end: the caller runs neither in
    // it nor in one of its waits.
    virtual bool OutsideOperations() const { return opened_.empty(); }
    // Lets events run for `ms` milliseconds.
    void Wait(int ms) {
        WaitUntil(ms, [] { return false; });
    }

  protected:
    // The wait itself, as WaitUntil says.
    virtual bool Await(int ms, const std::function<bool()>& done) = 0;

  private:
    int waiting_ = 0;            // waits begun and not ended
    std::vector<int> opened_;    // for each operation run in place, the waits begun when it began
};

}  // namespace zob
