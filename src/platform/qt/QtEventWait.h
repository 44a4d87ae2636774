#pragma once

#include <QTimer>
#include <vector>

#include "platform/EventWait.h"

namespace zob {

// Waits on Qt's event loop of the calling thread: every event is handled while it waits, and the
// condition is checked after each one.
//
// An operation run apart runs on a stack of its own: its waits hand the thread back to the loop that
// ran it, and a timer of that thread, which fires in whatever loop runs (a message box's as well),
// takes it on from each wait once its condition holds or its time is up. So a box opened by a key
// handled meanwhile never holds the operation: it runs to its end while the box waits for the
// operator. A wait inside a loop the operation itself opened (a box of its own) waits there, as any.
class QtEventWait : public EventWait {
  public:
    QtEventWait();
    ~QtEventWait() override;
    void RunApart(const std::function<void()>& operation) override;
    // Its own code: on its stack, not in a loop opened there (a box of its own).
    bool InOperation() const override;
    // On the thread's own stack, where every loop lets the timer take the operations on.
    bool OutsideOperations() const override;

  protected:
    bool Await(int ms, const std::function<bool()>& done) override;

  private:
    struct Apart;
    static void Enter(unsigned low, unsigned high);
    // Runs the operation's code from where it waits (or its start) to its next wait or its end.
    void Resume(Apart& a);
    // From within the operation: back to whoever resumed it, until Drive takes it on.
    bool Yield(Apart& a, int ms, const std::function<bool()>& done);
    // The timer's tick: the latest operation taken on where its wait is over.
    void Drive();

    std::vector<Apart*> aparts_;  // those not ended, in the order they began
    Apart* running_ = nullptr;    // whose code runs now
    QTimer driver_;
};

}  // namespace zob
